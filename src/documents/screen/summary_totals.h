#pragma once
// The totals of the document on the entry screen: the column totals of the product rows, then the
// summary grid (rows' total, invoice discount per cent and amount, discounted total, rounding and
// final total) and the cash discount of the payment term.
#include "documents/screen/entry_screen.h"

namespace platform::dao {
class Recordset;
}

namespace LsLaskunSyotto {

// The six column totals of a row table, formatted as the panels show them. A batch run walks the
// recordset itself (its current record moves); otherwise a clone is walked.
Sarakesummat laskeSarakesummat(platform::dao::Recordset &rivit, bool eraAjo);

// The column totals into the six panels, then the summary with the invoice discount per cent kept.
void LaskeSummat(Laskuruutu &ruutu);
// The summary grid from the gross total of pnlLoppusumma: with prosenttiAnnettu the per cent of
// row 1 drives the discount amount, without it the amount of row 2 drives the per cent. Sets
// gLaskunAleProsentti and runs the cash discount.
void LaskeLoppusummat(Laskuruutu &ruutu, bool prosenttiAnnettu);

// The same on the registered entry screen (nothing without one).
void LaskeSummat();
void LaskeLoppusummat(bool prosenttiAnnettu);

}  // namespace LsLaskunSyotto
