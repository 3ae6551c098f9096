/*
 * Runs the print-settings commands of the menus. Each dialog command passes its own name, a window
 * name and a dialog's run function to one helper, which calls it inside the error trap. The two
 * logo commands open the same dialog and differ just in the names a report would carry. The left
 * margin command has no dialog class: it asks for a text and writes it to a file in the folder
 * gTyoHakemisto.
 */
#include "invoice_print/print_settings_menu.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "invoice_print/barcode_dialogs.h"
#include "invoice_print/frmLogo.h"
#include "invoice_print/frmLomAlku.h"
#include "invoice_print/frmLomAlku2008.h"
#include "invoice_print/frmMaaritaTuoterivit.h"
#include "invoice_print/frmMaaritaViivakoodiLaskunTuoteriville.h"
#include "invoice_print/total_and_copy_dialogs.h"
#include "platform/forms/MsgBox.h"

#include <QFileInfo>

namespace LsTulostusasetukset {

namespace {

// The dialog comes as a plain function pointer, so its run must take one QWidget pointer and
// return nothing. Both names go through fromLatin1, so keep them to ASCII: a UTF-8 "ä" would come
// out as two wrong characters in the report.
void avaa(const char *komento, const char *moduuli, void (*run)(QWidget *), QWidget *parent)
{
    VareZevYht2::trap({0, QString::fromLatin1(moduuli), QString::fromLatin1(komento)}, {}, [&] { run(parent); });
}

}  // namespace

void mnuMaaritaTuoterivit_Click(QWidget *p) { avaa("mnuMaaritaTuoterivit_Click", "frmLasku", &frmMaaritaTuoterivit::run, p); }
void mnuLomAlku_Click(QWidget *p) { avaa("mnuLomAlku_Click", "frmLasku", &frmLomAlku::run, p); }
void mnuLomAlku2008_Click(QWidget *p) { avaa("mnuLomAlku2008_Click", "frmLasku", &frmLomAlku2008::run, p); }
void mnuLogo_Click(QWidget *p) { avaa("mnuLogo_Click", "frmLasku", &frmLogo::run, p); }
void mnuMaaritaLogo_Click(QWidget *p) { avaa("mnuMaaritaLogo_Click", "frmAvoimetLaskut", &frmLogo::run, p); }
void mnuPankkiviivakoodi_Click(QWidget *p) { avaa("mnuPankkiviivakoodi_Click", "frmLasku", &frmViivakoodi::run, p); }
void mnuPankkiviivakoodi2008_Click(QWidget *p)
{
    avaa("mnuPankkiviivakoodi2008_Click", "frmLasku", &frmViivakoodi2008::run, p);
}
void mnuViivakoodiVersio_Click(QWidget *p) { avaa("mnuViivakoodiVersio_Click", "frmLasku", &frmViivakoodiVersio::run, p); }
void mnuEanViivakoodi_Click(QWidget *p)
{
    avaa("mnuEanViivakoodi_Click", "frmLasku", &frmMaaritaViivakoodiLaskunTuoteriville::run, p);
}
void mnuLoppusummaALVmuodossa_Click(QWidget *p)
{
    avaa("mnuLoppusummaALVmuodossa_Click", "frmLasku", &frmMaaritaLoppusumma::run, p);
}
void mnuMaaritaLoppusummanTulostuminen_Click(QWidget *p)
{
    avaa("mnuMaaritaLoppusummanTulostuminen_Click", "frmLasku", &frmLoppusummanTulostuminen::run, p);
}
void mnuMaaritaKopioteksti_Click(QWidget *p)
{
    avaa("mnuMaaritaKopioteksti_Click", "frmLasku", &frmMaaritaKopioteksti::run, p);
}
void mnuMaaritaSiirtosummat_Click(QWidget *p) { avaa("mnuMaaritaSiirtosummat_Click", "frmLasku", &frmSiirtosummat::run, p); }
void mnuMaaritaVapTxtAlku_Click(QWidget *p) { avaa("mnuMaaritaVapTxtAlku_Click", "frmLasku", &frmVapaaReuna::run, p); }
void mnuOmalomakkeenAsetukset_Click(QWidget *p)
{
    avaa("mnuOmalomakkeenAsetukset_Click", "frmLasku", &frmOmalomakkeenAsetukset::run, p);
}

void mnuVasenMarginaali_Click(QWidget *)
{
    VareZevYht2::trap({0, QStringLiteral("frmLasku"), QStringLiteral("mnuVasenMarginaali_Click")}, {}, [] {
        // The one path serves both the reading and the writing, so the answer lands in the same
        // file the proposal came from.
        const QString polku = VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + QStringLiteral("vasmarg.oma"));
        const QString ehdotus = QFileInfo::exists(polku) ? VareZevYht2::fe_LueRivi(polku) : QStringLiteral("1.5");
        const QString vastaus = forms::InputBox(QStringLiteral("Syötä laskun paperitulosteen vasen marginaali senttimetreinä"),
                                                QStringLiteral("Laskun vasen marginaali"), ehdotus);
        // Cancel and a cleared field both come back as an empty string, so a saved margin cannot
        // be removed through this command.
        if (!vastaus.isEmpty())
            VareZevYht2::se_KirjoitaTiedosto(polku, vastaus);
    });
}

}  // namespace LsTulostusasetukset
