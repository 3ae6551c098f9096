/*
 * Shows the stored invoice headers in a modal window, either to open one or to delete one. Both
 * commands share one template and differ in the window class and in the recordset, gAvattavatRs or
 * gPoistettavatRs, that is filled first.
 */
#include "invoice_entry/dialogs/stored_invoice_windows.h"

#include "documents/stored/stored_document_lists.h"
#include "invoice_entry/dialogs/frmPoistaLasku.h"
#include "invoice_entry/dialogs/frmVanhatLaskut.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/modal.h"

namespace LsLaskunSyotto {

namespace {

template <class Ikkuna>
void naytaTallennetutLaskut(platform::dao::Recordset &lista)
{
    // The list is read before the window is constructed, so a false result ends the command with
    // no window created.
    if (!lueOtsikkolista(lista, QStringLiteral("Laskuotsikot"), QStringLiteral("Ei vanhoja laskuja")))
        return;
    Ikkuna ikkuna;
    platform::forms::showModal(ikkuna);
}

}  // namespace

void AvaaVanhaLaskuIkkunaan()
{
    naytaTallennetutLaskut<frmVanhatLaskut>(gAvattavatRs);
}

void PoistaVanhaLaskuIkkunasta()
{
    naytaTallennetutLaskut<frmPoistaLasku>(gPoistettavatRs);
}

}  // namespace LsLaskunSyotto
