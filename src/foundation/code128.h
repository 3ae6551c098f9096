#pragma once
// Code 128, code set C only, as the bank barcode uses it.
// A symbol string holds one character per symbol whose code is the symbol value plus 32
// (start C is 137, stop 138); the values 96 ... 99 give codes above 127, so a symbol string
// is never passed through a code-page conversion.
#include <QString>

namespace VareZevYhteinen {

// Check value 0 ... 102 of a digit text read as pairs from the left (an odd last digit is a pair
// of its own).
int fe_Code128Tarkiste(const QString &numerot);
// Start C, one symbol per pair of digits, the check symbol and stop.
QString fe_Code128Merkkijono(const QString &numerot);
// Module string ("1" dark, "0" light) of a symbol string. A character outside codes 32 ... 138
// raises platform::VbError 9.
QString fe_Code128Bitit(const QString &merkit);

}  // namespace VareZevYhteinen
