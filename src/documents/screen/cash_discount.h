#pragma once
// The cash discount of the payment term: "7 vrk -2% 30 vrk netto" on 1.3.2025 with a final total
// of 100.00 gives the cash-discount date 8.3.2025 and 98.00 payable by then.
#include "documents/screen/entry_screen.h"

#include <QString>

namespace LsLaskunSyotto {

// Header rows 7 (cash-discount date) and 8 (amount payable by then) from the date of row 1, the
// term of row 2 and the final total of the summary; empty rows when the term has no "%".
void LaskeKassaAle(Laskuruutu &ruutu);
void LaskeKassaAle();

// The cash-discount per cent of a term as the screen computes it, with a decimal comma ("2" for
// "7 vrk -2% 30 vrk netto", "1,5" for "-1,5%"); "" when the term has none.
QString KassaAleProsMaksuehdosta(const QString &ehto);

}  // namespace LsLaskunSyotto
