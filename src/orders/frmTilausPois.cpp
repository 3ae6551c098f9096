/*
 * Lists stored orders or delivery notes and deletes the one the user picks. The Listalaji given to
 * the constructor sets the wording, columns and settings places, and it also tells the delete
 * routine which kind of document is meant. The base class handles the list and its search, while
 * poista() asks its two questions about the current row before anything is removed.
 */
#include "orders/frmTilausPois.h"

#include "ui_frmTilausPois.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"

#include <QPushButton>

namespace forms = platform::forms;

// laji is kept by reference and is needed again when deleting, so it must live longer than the
// window.
frmTilausPois::frmTilausPois(platform::dao::Recordset &lista, const Tilaus::Listalaji &laji, QWidget *parent)
    : LaskuluetteloIkkuna(lista,
                          {laji.poisKohde, laji.poisArvot, laji.poisPaikka, false, 2500, laji.otsikot,
                           Tilaus::listanSarakkeet(laji, true), true},
                          parent),
      m_laji(laji), ui(std::make_unique<Ui::frmTilausPois>())
{
    ui->setupUi(this);
    setObjectName(laji.poisIkkuna);
    setWindowTitle(laji.tilaus ? QStringLiteral("Poista tilaus") : QStringLiteral("Poista lähete"));
    cmdPoista = ui->cmdPoista;
    m_alanapit = {cmdPoista, ui->cmdPeruuta};
    VareZevYht2::trap({0, laji.poisIkkuna, QStringLiteral("Form_Load")}, {}, [&] {
        // The inherited controls are used only after this call, and the button list above is set
        // before it.
        kytke();
        optDesc->setChecked(true);
        lataa();
        txtEtsi->clear();
    });
    cmdPoista->setDefault(true);
    connect(cmdPoista, &QPushButton::clicked, this, [this] { poista(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { peruuta(); });
    connect(cmdKeskitaIkkuna, &QPushButton::clicked, this, [this] { keskita(true); });
}

frmTilausPois::~frmTilausPois() = default;

void frmTilausPois::poista()
{
    VareZevYht2::trap({0, m_moduuli, QStringLiteral("cmdPoista_Click")}, {}, [&] {
        try {
            // Reads from the current row at each call, so the row must not change between the
            // questions.
            auto arvo = [&](const char *kentta) { return m_lista.Fields[kentta].Value().toString(); };
            const bool tilaus = m_laji.tilaus;
            const QString kysymys = (tilaus ? QStringLiteral("Haluatko varmasti poistaa tilauksen ")
                                            : QStringLiteral("Haluatko varmasti poistaa lähetteen ")) +
                                    arvo("Laskuntunniste") + QStringLiteral(" / ") + arvo("Päivämäärä") +
                                    QStringLiteral(" / ") + arvo("Laskutusnimi") + QStringLiteral(" ?");
            // "No" is the default button, so a hasty Enter does not delete. Any answer but "Yes"
            // leaves the window open and the settings unsaved.
            if (forms::MsgBox(kysymys, forms::vbYesNo + forms::vbDefaultButton2,
                              tilaus ? QStringLiteral("TILAUKSEN POISTAMINEN") : QStringLiteral("LÄHETTEEN POISTAMINEN")) !=
                forms::vbYes)
                return;
            tallennaAsetukset(true);
            // Copied out before the delete, because the row it comes from may then be gone.
            const QString tunniste = arvo("Laskuntunniste");
            // For number 1024 the text is "Poistetaanko tilaus '1024' levyltä?" for an order and
            // "Poistetaanko lähete 1024" for a delivery note.
            const QString toinen = tilaus ? QStringLiteral("Poistetaanko tilaus '") + tunniste + QStringLiteral("' levyltä?")
                                          : QStringLiteral("Poistetaanko lähete ") + tunniste;
            if (forms::MsgBox(toinen, forms::vbYesNo) == forms::vbYes) {
                // Lives only for the length of the delete, so the waiting pointer does not cover
                // the questions.
                forms::HourGlass kello;
                Tilaus::PoistaTallennettu(m_laji, tunniste);
            }
            // Reached after either answer to the second question: "No" keeps the document but
            // still closes the window.
            close();
        } catch (...) {
            // Puts the normal pointer back before the error goes on to trap() for reporting.
            forms::setMousePointer(forms::vbDefault);
            throw;
        }
    });
}

void frmTilausPois::peruuta()
{
    VareZevYht2::trap({0, m_moduuli, QStringLiteral("cmdPeruuta_Click")}, {}, [&] {
        // Passes false where poista() passes true, as no document was chosen.
        tallennaAsetukset(false);
        close();
    });
}
