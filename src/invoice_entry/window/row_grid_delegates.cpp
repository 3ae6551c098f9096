/*
 * Gives each column of the row grid the delegate of its kind, and finds it again by column number.
 */
#include "invoice_entry/window/row_grid_delegates.h"

#include "documents/screen/row_arithmetic.h"
#include "invoice_entry/window/row_figure_delegates.h"
#include "invoice_entry/window/row_product_number_delegate.h"
#include "invoice_entry/window/row_text_delegates.h"
#include "invoice_entry/window/row_vat_rate_delegate.h"
#include "platform/forms/DataGrid.h"

namespace LsLaskunSyotto {

void asetaRivisolujenDelegaatit(platform::forms::DataGrid &grd, Laskuruutu &ruutu)
{
    // Columns of one kind share one object. The view does not own its delegates, so the grid is
    // made their parent and deletes them.
    auto *teksti = new TekstinDelegaatti(ruutu, &grd);
    auto *hinta = new HinnanDelegaatti(ruutu, &grd);
    auto *ale = new AlennuksenDelegaatti(ruutu, &grd);
    auto *takaisin = new TakaisinlaskettavanDelegaatti(ruutu, &grd);
    // The position in the list is the column number: 0 is the product number, 3 the quantity, 9
    // and 12 are computed back. A new column must be added at its own place.
    const std::array<RivisolunDelegaatti *, TuoteriviSarakkeita> sarakkeet = {
        new TuotenumeronDelegaatti(ruutu, &grd), teksti, teksti, new MaaranDelegaatti(ruutu, &grd),
        new YksikonDelegaatti(ruutu, &grd), hinta, hinta, ale, ale, takaisin, new AlvKannanDelegaatti(ruutu, &grd),
        hinta, takaisin, new TilinDelegaatti(ruutu, &grd), teksti};
    for (int s = 0; s < TuoteriviSarakkeita; ++s)
        grd.setItemDelegateForColumn(s, sarakkeet[size_t(s)]);
    // A column the row table has beyond these is a text.
    grd.setItemDelegate(teksti);
}

RivisolunDelegaatti *rivisolunDelegaatti(const platform::forms::DataGrid &grd, int sarake)
{
    // Null when the column has no delegate of its own, as for column 15; the grid-wide text
    // delegate then answers.
    QAbstractItemDelegate *delegaatti = grd.itemDelegateForColumn(sarake);
    return qobject_cast<RivisolunDelegaatti *>(delegaatti ? delegaatti : grd.itemDelegate());
}

}  // namespace LsLaskunSyotto
