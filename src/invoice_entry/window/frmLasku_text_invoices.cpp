// "Lasku t&ekstitiedostoon...": the invoices of a number range, each into a text file of its own
// through a layout, columns counted in characters.
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "documents/screen/entry_document.h"
#include "documents/screen/entry_globals.h"
#include "documents/screen/screen_vat_breakdown.h"
#include "invoice_entry/window/frmLasku.h"
#include "invoice_print/document_variables.h"
#include "invoice_print/frmLaskuTxt.h"
#include "invoice_print/layout_file.h"
#include "invoice_print/stored_invoice_run.h"
#include "invoice_print/text_invoice.h"
#include "invoice_print/text_invoice_variables.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"

#include <QLineEdit>

namespace forms = platform::forms;

namespace {

const QString kModuuli = QStringLiteral("frmLasku");

}  // namespace

// Works on the document on screen, not on the stored invoice the run hands to its callback, so
// that invoice must already be on the screen when this is called. Each call writes one file, its
// path made from the folder and the document's number.
void frmLasku::TulostaLaskuTxt(const QString &kansio, const QString &lomakesovitus)
{
    // Without an open row table, or with no rows in it, the user gets a message and no file is
    // written.
    platform::dao::Recordset &ruudulla = LsGlobaalit::datTuoterivit().Recordset;
    if (!ruudulla.isOpen() || ruudulla.RecordCount() == 0) {
        forms::MsgBox(QStringLiteral("Et voi tulostaa laskua, jossa ei ole tuoterivejä"), forms::vbOKOnly, QString());
        return;
    }
    const QString numero = LsGlobaalit::UserDataOts1(0, 1).toString();
    const QString polku = LsTulosta::tekstilaskunTiedosto(kansio, numero);
    LsLaskunSyotto::LaskeALVerittely();
    // A clone has a current record of its own, so walking the rows for the layout leaves the
    // screen's row where it stands. It stays open until the text is built, because the run holds a
    // pointer to it.
    platform::dao::Recordset rivit = ruudulla.Clone();
    LsTulosta::RuudunAsiakirja asiakirja(*this);
    LsTulosta::Tekstilaskunajo ajo{LsTulosta::tekstisarakkeet(), &rivit, &asiakirja};
    const QStringList tiedosto = LsTulosta::tekstilaskunRivit(
        LsTulosta::lueLomakesovitus(lomakesovitus),
        [&](const QString &merkki, QStringList &t) { return LsTulosta::TulostaMuuttujaTxt(merkki, ajo, t); },
        [&](int rivi) { LsTulosta::tabIlmoitus(lomakesovitus, rivi); });
    rivit.Close();
    // Written only once every line is ready, so an error raised while the layout is being filled
    // leaves no half-written file.
    LsTulosta::kirjoitaTekstilasku(polku, tiedosto);
}

void frmLasku::mnuTulostaLaskuTxt_Click()
{
    VareZevYht2::trap({0, kModuuli, QStringLiteral("mnuTulostaLaskuTxt_Click")}, {}, [&] {
        // The run goes through other documents on this same screen, so unsaved work is offered for
        // saving before the dialog opens, and a refusal ends the command.
        if (!TarkistaTallennus())
            return;
        frmLaskuTxt d(this);
        forms::showModal(d);
        if (d.cancelled())
            return;
        const QString kansio = d.txtKansio->text().trimmed();
        const QString sovitus = d.lomakesovitus();
        forms::HourGlass kello;
        LsTulosta::Laskuajo ajo;
        ajo.eka = d.txtEkaLsno->text();
        ajo.vika = d.txtVikaLsno->text();
        // The callback holds the folder and the layout by reference, so it may only be called
        // while this handler is still running.
        ajo.kasittele = [&](const LsTulosta::TallennettuLasku &) { TulostaLaskuTxt(kansio, sovitus); };
        LsTulosta::KayTallennetutLaskut(ajo);
    });
}
