// The user's own list layouts of the registers: the dialog on the layout's file, the menu item's
// new caption in both register windows, and the own-layout report.
#include "registers/frmOmatuloste.h"
#include "registers/register_lists.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/form_values.h"
#include "foundation/numbers_money.h"
#include "platform/forms/modal.h"
#include "registers/frmRajattu.h"
#include "registers/frmRivitila.h"
#include "registers/register_globals.h"
#include "report_engine/print_globals.h"
#include "report_engine/report_own_layout.h"

#include <QAction>
#include <QLineEdit>
#include <cmath>

namespace KoRsTulosta {

namespace {

void nimeaValikossa(const QString &kohta, const QString &otsikko)
{
    // A register window that isn't loaded gives a null entry here and is passed over.
    for (QWidget *ikkuna : {static_cast<QWidget *>(frmRivitila::ladattu()), static_cast<QWidget *>(frmRajattu::ladattu())}) {
        if (!ikkuna)
            continue;
        if (QAction *a = ikkuna->findChild<QAction *>(kohta))
            a->setText(otsikko);
    }
}

void omatuloste(bool tuotteet, const QString &lahde, int n)
{
    const QString tiedosto = omatulosteenTiedosto(n);
    // Each round builds a fresh dialog and fills it from the layout's file. A test print comes
    // back here, so the values saved just before printing reappear for further editing;
    // cancelling, a failed save, plain saving and a real print all end the loop.
    for (;;) {
        frmOmatuloste d(KoAstuote::gKortistonTietueet);
        VareZevYht2::se_LueLomakkeenArvot(tiedosto, &d);
        platform::forms::showModal(d);
        if (VareZevYht2::gPeruttu)
            return;
        if (!VareZevYht2::se_TallennaLomakkeenArvot(tiedosto, &d))
            return;
        const QString tagi = d.tagi();
        if (tagi == QLatin1String("tallenna"))
            return;
        // For n = 3 the product register's action is "mnuOmatulosteTk1(3)". findChild looks it up
        // by object name, so the text has to match exactly or no caption changes.
        nimeaValikossa(QStringLiteral("%1(%2)")
                           .arg(tuotteet ? QStringLiteral("mnuOmatulosteTk1") : QStringLiteral("mnuOmatulosteAk1"))
                           .arg(n),
                       d.txtMenuNimi->text());
        // A source other than "frmRivitila" is taken as the subset window.
        platform::dao::Recordset rivit = listanRivit(lahde == QLatin1String("frmRivitila") ? lahde : QStringLiteral("frmRajattu"));
        const bool testi = tagi == VareZevYht2::kTestituloste;
        // The limit has to be set before the report call below, which a test print and a real one
        // share.
        if (testi)
            VareZevYht2::gTulosteenSivuraja = 1;
        VareZevYht2::se_RsOmaPaperille(rivit, d.txtPaaotsikko->text(), d.txtOtsikko2->text(), d.txtOtsikko3->text(),
                                       d.kenttalista(), d.otsikkolista(), d.leveyslista(), d.muotolista(),
                                       tuotteet ? tagi : QString(),
                                       int(std::lround(VareZevYht2::fe_yleisval(d.txtFonttikoko->text()))), QString());
        if (!testi)
            return;
    }
}

}  // namespace

QString omatulosteenTiedosto(int n)
{
    // Kinds other than "tuote" and "pika" use "aktulos"; layout 3 of the product register is
    // "tktulos3.oma".
    const QString alku = KoAstuote::gKortistonLaji == QLatin1String("tuote") ? QStringLiteral("tktulos")
                         : KoAstuote::gKortistonLaji == QLatin1String("pika") ? QStringLiteral("pktulos")
                                                                               : QStringLiteral("aktulos");
    // Folder and name are joined without a separator, so gTyoHakemisto has to end with one.
    return QmvAloitus::gTyoHakemisto + alku + QString::number(n) + QStringLiteral(".oma");
}

// Chooses the Ak menu item only; the file still follows the open register's kind, so in the "pika"
// register the layout comes from a "pktulos" file.
void OmatulosteAk(const QString &lahde, int n)
{
    VareZevYht2::trap({3150, QStringLiteral("KoRsTulosta"), QStringLiteral("OmatulosteAk")}, {},
                      [&] { omatuloste(false, lahde, n); });
}

void OmatulosteTk(const QString &lahde, int n)
{
    VareZevYht2::trap({3151, QStringLiteral("KoRsTulosta"), QStringLiteral("OmatulosteTk")}, {},
                      [&] { omatuloste(true, lahde, n); });
}

}  // namespace KoRsTulosta
