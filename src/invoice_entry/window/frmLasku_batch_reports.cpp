// "Eräajo (kesken)" of the print menu: four reports one after another, each through its own dialog;
// a dialog cancelled ends the run there.
#include "documents/screen/entry_document.h"
#include "foundation/dates.h"
#include "foundation/session_globals.h"
#include "invoice_entry/window/frmLasku.h"
#include "statistics/purchase_histories.h"
#include "statistics/sales_by_product.h"

#include <QAction>

void frmLasku::mnuEraAjo_Click()
{
    // Each step's dialog clears the flag when it is accepted.
    const auto peruttu = [] { return QmvAloitus::gPeruutettu; };
    QmvAloitus::gPeruutettu = true;
    mnuTulostaListaIstunto->trigger();
    if (peruttu())
        return;
    QmvAloitus::gPeruutettu = true;
    mnuTiedostoTulostaEraAjona_Click();
    if (peruttu())
        return;
    // The month of the document date on screen; today's when the box holds no date.
    QDate paiva = VareZevYht2::pvmTekstista(LsGlobaalit::UserDataOts1(1, 1).toString());
    if (!paiva.isValid())
        paiva = QDate::currentDate();
    Tilasto::MyyntiTuotteittain(paiva);
    if (peruttu())
        return;
    Tilasto::TuotteenMyyntiAsiakkaittain(paiva);
}
