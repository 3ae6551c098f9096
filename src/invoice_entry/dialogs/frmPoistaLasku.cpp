/*
 * Lists stored documents and deletes the one on the current row once the user has agreed. The base
 * class supplies the list, search and window settings; this class adds the delete and cancel
 * actions. poista() builds its question from the current record, saves the settings, deletes and
 * then closes. Errors travel through the trap, after the mouse pointer has been restored.
 */
#include "invoice_entry/dialogs/frmPoistaLasku.h"

#include "ui_frmPoistaLasku.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "documents/stored/document_deletion.h"
#include "documents/stored/stored_document_lists.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"

#include <QLineEdit>
#include <QPushButton>

namespace forms = platform::forms;

frmPoistaLasku::frmPoistaLasku(QWidget *parent)
    : LaskuluetteloIkkuna(LsLaskunSyotto::gPoistettavatRs,
                          {QStringLiteral("poislasku"), QStringLiteral("laskpois.oma"), QStringLiteral("laspoipa.oma"),
                           false, 2500},
                          parent),
      ui(std::make_unique<Ui::frmPoistaLasku>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmPoistaLasku"));
    cmdPoistaLasku = ui->cmdPoistaLasku;
    m_alanapit = {cmdPoistaLasku, ui->cmdPeruuta};
    // The controls from setupUi must exist before the base class connects and loads them, and the
    // search text is cleared last so that nothing from loading remains in it.
    VareZevYht2::trap({0, QStringLiteral("frmPoistaLasku"), QStringLiteral("Form_Load")}, {}, [&] {
        kytke();
        lataa();
        txtEtsi->clear();  // the quick-search text is not carried over
    });
    connect(cmdPoistaLasku, &QPushButton::clicked, this, [this] { poista(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { peruuta(); });
    connect(cmdKeskitaIkkuna, &QPushButton::clicked, this, [this] { keskita(true); });
}

frmPoistaLasku::~frmPoistaLasku() = default;

void frmPoistaLasku::poista()
{
    VareZevYht2::trap({0, m_moduuli, QStringLiteral("cmdPoistaLasku_Click")}, {}, [&] {
        try {
            // Reads the list's current record at each call, so the question and the deletion refer
            // to the same row as long as the list does not move.
            auto arvo = [&](const char *kentta) { return m_lista.Fields[kentta].Value().toString(); };
            const QString numero = arvo("Laskunnumero");
            const QString kysymys = QStringLiteral("Haluatko varmasti poistaa laskun ") + numero +
                                    QStringLiteral(" / ") + arvo("Päivämäärä") + QStringLiteral(" / ") +
                                    arvo("Laskutusnimi") + QStringLiteral(" ?");
            // The second button, No, is the default, so a bare Enter does not delete. Any answer
            // but Yes leaves before settings or data are touched.
            if (forms::MsgBox(kysymys, forms::vbYesNo + forms::vbDefaultButton2, QStringLiteral("LASKUN POISTAMINEN")) !=
                forms::vbYes)
                return;
            tallennaAsetukset(true);
            forms::setMousePointer(forms::vbHourglass);
            // Fetched while the row still exists; the deletion needs both this identifier and the
            // number.
            const QString tunniste = arvo("Laskuntunniste");
            LsLaskunSyotto::PoistaTallennettuAsiakirja(tunniste, numero);  // refreshes the product window too
            close();
            forms::setMousePointer(forms::vbDefault);
        } catch (...) {
            // The hourglass applies beyond this window, so it is taken off before the error goes
            // on to the trap.
            forms::setMousePointer(forms::vbDefault);
            throw;
        }
    });
}

void frmPoistaLasku::peruuta()
{
    VareZevYht2::trap({0, m_moduuli, QStringLiteral("cmdPeruuta_Click")}, {}, [&] {
        tallennaAsetukset(false);
        close();
    });
}
