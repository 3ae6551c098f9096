/*
 * Narrows the account column's siirronJalkeen to a single askel("53") call.
 */
#include "invoice_entry/window/row_text_delegates.h"

namespace LsLaskunSyotto {

void TilinDelegaatti::siirronJalkeen(const Solupaivitys &paivitys) const
{
    paivitys.askel("53");
}

}  // namespace LsLaskunSyotto
