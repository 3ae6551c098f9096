/*
 * Shows stored orders or delivery notes in a list and brings the chosen one onto the entry screen.
 * One class serves both kinds: the Listalaji given to the constructor supplies the titles, columns
 * and settings places, and later decides which loader is called. The list, sorting and search
 * belong to the base class. The three opening buttons share avaa() and differ only in the
 * Avaustapa they pass.
 */
#include "orders/frmTilaukset.h"

#include "ui_frmTilaukset.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "documents/screen/entry_globals.h"
#include "platform/forms/screen.h"
#include "report_engine/clipboard_output.h"
#include "report_engine/report_engine.h"

#include <QPushButton>

namespace forms = platform::forms;
using Tilaus::Avaustapa;

// Keeps a reference to laji and not a copy, so laji must outlive the window.
frmTilaukset::frmTilaukset(platform::dao::Recordset &lista, const Tilaus::Listalaji &laji, QWidget *parent)
    : LaskuluetteloIkkuna(lista,
                          {laji.avaaKohde, laji.avaaArvot, laji.avaaPaikka, false, 2500, laji.otsikot,
                           Tilaus::listanSarakkeet(laji, false), true},
                          parent),
      m_laji(laji), ui(std::make_unique<Ui::frmTilaukset>())
{
    ui->setupUi(this);
    setObjectName(laji.avaaIkkuna);
    setWindowTitle(laji.tilaus ? QStringLiteral("Avaa tilaus") : QStringLiteral("Avaa lähete"));
    cmdAvaa = ui->cmdAvaa;
    cmdAvaaPohjaksi = ui->cmdAvaaPohjaksi;
    cmdAvaaPohjaksiVainRivit = ui->cmdAvaaPohjaksiVainRivit;
    cmdPaperille = ui->cmdPaperille;
    cmdLeikepoydalle = ui->cmdLeikepoydalle;
    // Printing and copying are offered for delivery notes only.
    cmdPaperille->setVisible(!laji.tilaus);
    cmdLeikepoydalle->setVisible(!laji.tilaus);
    // The inherited button list is filled before kytke() is called. The hidden buttons are in it
    // too.
    m_alanapit = {cmdAvaa, cmdAvaaPohjaksi, cmdAvaaPohjaksiVainRivit, ui->cmdPeruuta, cmdPaperille, cmdLeikepoydalle};
    VareZevYht2::trap({0, laji.avaaIkkuna, QStringLiteral("Form_Load")}, {}, [&] {
        kytke();
        // Chosen before lataa(), so that descending order is already set when the list is loaded.
        optDesc->setChecked(true);
        lataa();
        txtEtsi->clear();  // the quick-search text is not carried over
    });
    // Enter takes only the rows of the chosen document, unless the focus is on another button.
    cmdAvaaPohjaksiVainRivit->setDefault(true);
    connect(cmdAvaa, &QPushButton::clicked, this, [this] { avaa(Avaustapa::Korjattavaksi); });
    connect(cmdAvaaPohjaksi, &QPushButton::clicked, this, [this] { avaa(Avaustapa::Pohjaksi); });
    connect(cmdAvaaPohjaksiVainRivit, &QPushButton::clicked, this, [this] { avaa(Avaustapa::VainRivit); });
    connect(cmdPaperille, &QPushButton::clicked, this, [this] { paperille(); });
    connect(cmdLeikepoydalle, &QPushButton::clicked, this, [this] { leikepoydalle(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { peruuta(); });
    connect(cmdKeskitaIkkuna, &QPushButton::clicked, this, [this] { keskita(true); });
}

frmTilaukset::~frmTilaukset() = default;

void frmTilaukset::avaa(Avaustapa tapa)
{
    // Indexed by the value of tapa, so the names must stay in the order of the Avaustapa values,
    // and a new value needs a name here. Korjattavaksi, for example, has to meet "cmdAvaa_Click".
    static const char *const rutiinit[] = {"cmdAvaa_Click", "cmdAvaaPohjaksi_Click", "cmdAvaaPohjaksiVainRivit_Click"};
    VareZevYht2::trap({0, m_moduuli, QString::fromLatin1(rutiinit[int(tapa)])}, {}, [&] {
        try {
            tallennaAsetukset(true);
            forms::setMousePointer(forms::vbHourglass);
            // With no current row this fails before anything but the settings files is changed.
            const QString tunniste = m_lista.Fields["Laskuntunniste"].Value().toString();
            // True only when the document is opened for correction; the other two ways reset it to
            // false. It is set before the loader runs.
            LsGlobaalit::gAvattuKorjattavaksi = tapa == Avaustapa::Korjattavaksi;
            // The identifier has been copied out of the current row by now, so the list is no
            // longer needed. DoEvents() lets the window vanish from the screen before the loading
            // starts.
            close();
            forms::DoEvents();
            if (m_laji.tilaus)
                Tilaus::PohjaksiTilaus(tunniste, false, tapa);
            else
                Lahete::PohjaksiLahete(tunniste, false, tapa);
            forms::setMousePointer(forms::vbDefault);
        } catch (...) {
            // The pointer is restored on failure as well, and the error goes on to trap(), which
            // reports it under the name of the button.
            forms::setMousePointer(forms::vbDefault);
            throw;
        }
    });
}

void frmTilaukset::paperille()
{
    VareZevYht2::trap({0, m_moduuli, QStringLiteral("cmdPaperille_Click")}, {}, [&] {
        // A clone has a current record of its own, so going through it for printing does not move
        // the row selected in the window.
        platform::dao::Recordset kopio = m_lista.Clone();
        VareZevYht2::se_RsPaperilleOletuksin(kopio, QStringLiteral("Lähetteet"), QString(), QString(), QString(),
                                             QString(), QString(), QString(), 0, QString());
    });
}

void frmTilaukset::leikepoydalle()
{
    VareZevYht2::trap({0, m_moduuli, QStringLiteral("cmdLeikepoydalle_Click")}, {}, [&] {
        // Cloned for the same reason as in paperille(): the selection stays where it was.
        platform::dao::Recordset kopio = m_lista.Clone();
        VareZevYht2::se_RsLeikepoydalle(kopio);
    });
}

void frmTilaukset::peruuta()
{
    VareZevYht2::trap({0, m_moduuli, QStringLiteral("cmdPeruuta_Click")}, {}, [&] {
        // The argument is false here and true when a document is opened, so the base class can
        // tell leaving from choosing.
        tallennaAsetukset(false);
        close();
    });
}
