/*
 * Asks for the period, accounts and file of the payments journal and runs it, by account or not
 * according to `tileittain`. Both menu commands share one dialog and one path through `aja`.
 */
#include "ledger/payments_journal_menu.h"

#include "company/ledger_settings.h"
#include "foundation/dates.h"
#include "foundation/session_globals.h"
#include "journals/payments_journal.h"
#include "ledger/frmSuoritusPvk.h"
#include "platform/forms/modal.h"

#include <QLineEdit>

namespace KoRsTulosta {

namespace {

void aja(bool tileittain)
{
    frmSuoritusPvk &d = frmSuoritusPvk::lomake();
    // The file is proposed anew at every opening.
    d.txtPolku->setText(QmvAloitus::gTyoHakemisto + QStringLiteral("_siirto2.qbp"));
    // Assumed cancelled until the dialog's code says otherwise: unless the flag has been cleared
    // by the time `showModal` returns, nothing is run.
    QmvAloitus::gPeruutettu = true;
    platform::forms::showModal(d);
    if (d.cancelled() || QmvAloitus::gPeruutettu)
        return;
    SuPvk::Asetukset a;
    a.alku = VareZevYht2::pvmTekstista(d.txtAlkaen->text());
    a.loppu = VareZevYht2::pvmTekstista(d.txtPaattyen->text());
    a.myyntisaamiset = d.txtMyyntisaamiset->text().trimmed();
    a.saadutEnnakot = d.txtSaadutEnnakot->text().trimmed();
    a.tositelaji = d.txtTositelaji->text();
    // These two accounts come from the ledger settings rather than the dialog, and are read after
    // it closes.
    a.maksutili = RsTiedosto::RsPerustieto(QStringLiteral("MAKSUTILI"));
    a.perintakulutili = RsTiedosto::RsPerustieto(QStringLiteral("PERINTÄKULUTILI"));
    SuPvk::aja(a, d.txtPolku->text().trimmed(), tileittain);
}

}  // namespace

void Suorituspaivakirja()
{
    aja(false);
}

void SuorituspaivakirjaTileittain()
{
    aja(true);
}

}  // namespace KoRsTulosta
