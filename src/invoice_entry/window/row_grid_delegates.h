#pragma once
// The delegates of the row grid's columns, by kind:
//   0 Tuotenumero: product number      3 Määrä: quantity
//   1 Tuoteryhmä, 2 Nimike, 14 Järjestys: text
//   4 Yksikkö: unit                    5 a-hinta, 6 yhteensä mk, 11 alv mk: price
//   7 ale %, 8 ale mk: discount        9 netto mk, 12 brutto mk: amounts computed back
//   10 alv %: VAT rate                 13 kp-tili: account
#include "invoice_entry/window/row_cell_delegate.h"

namespace platform::forms {
class DataGrid;
}

namespace LsLaskunSyotto {

// Gives each column of the grid its kind's delegate (owned by the grid); further columns are texts.
void asetaRivisolujenDelegaatit(platform::forms::DataGrid &grd, Laskuruutu &ruutu);
// The delegate of a column set by asetaRivisolujenDelegaatit (nullptr on a grid without them).
RivisolunDelegaatti *rivisolunDelegaatti(const platform::forms::DataGrid &grd, int sarake);

}  // namespace LsLaskunSyotto
