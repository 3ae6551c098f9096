/*
 * Runs the two commands that list stored invoice headers, one for opening and one for deleting.
 * Both go through one template that fills a shared recordset, shows a notice when it is empty, and
 * otherwise constructs the given window and shows it modally.
 */
#include "invoice_entry/stored/stored_document_lists.h"

#include "company/globals.h"
#include "invoice_entry/dialogs/frmPoistaLasku.h"
#include "invoice_entry/dialogs/frmVanhatLaskut.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"

namespace LsLaskunSyotto {

namespace forms = platform::forms;

platform::dao::Recordset vanhatLaskuotsikot()
{
    auto db = platform::dao::Database::open(QmvAloitus::gLaskutustietokanta);
    // Val sorts the numbers by value, so 1000 comes before 999; sorted as text, 999 would come
    // first.
    return db.OpenRecordset(QStringLiteral("SELECT * FROM Laskuotsikot ORDER BY Val([Laskuntunniste]) DESC"),
                            platform::dao::dbOpenSnapshot);
}

namespace {

template <class Ikkuna>
void naytaLista(platform::dao::Recordset &lista)
{
    forms::setMousePointer(forms::vbHourglass);
    try {
        lista = vanhatLaskuotsikot();
        forms::DoEvents();
    } catch (...) {
        // A failed query must not leave the hourglass on, so the pointer is restored before the
        // exception goes on.
        forms::setMousePointer(forms::vbDefault);
        throw;
    }
    forms::setMousePointer(forms::vbDefault);
    if (lista.RecordCount() == 0) {
        forms::MsgBox(QStringLiteral("Ei vanhoja laskuja"), forms::vbExclamation);
        return;
    }
    Ikkuna ikkuna;
    forms::showModal(ikkuna);
}

}  // namespace

void AvaaVanhaLaskuIkkunaan()
{
    naytaLista<frmVanhatLaskut>(gAvattavatRs);
}

void PoistaVanhaLaskuIkkunasta()
{
    naytaLista<frmPoistaLasku>(gPoistettavatRs);
}

}  // namespace LsLaskunSyotto
