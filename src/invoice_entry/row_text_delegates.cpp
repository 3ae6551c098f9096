/*
 * Answers siirronJalkeen() by running step "53" on the update it receives.
 */
#include "invoice_entry/row_text_delegates.h"

namespace LsLaskunSyotto {

void TilinDelegaatti::siirronJalkeen(const Solupaivitys &paivitys) const
{
    paivitys.askel("53");
}

}  // namespace LsLaskunSyotto
