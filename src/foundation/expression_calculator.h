#pragma once
// Short arithmetic typed into a number field: "12,5x4-3" gives "47,00".
#include <QString>

namespace VareZevYht2 {

// Numbers joined by "+", "-", "*", "/" and "x" or "X" (multiplication), no brackets. A leading "="
// is dropped, and the first "--" is an addition. Multiplication and division go first, left to
// right; then subtraction and addition, left to right. A number is read by the lenient number
// reader (an empty one is 0); a "-" at the start or right after another operator is the number's
// sign ("3*-2" is -6). The result is rounded half away from zero to two decimals and written with
// a decimal comma ("0,00" for an empty text); "0" after a division by zero or an overflow; the
// empty text for a text over 1 000 characters or 200 operators, and after any other error.
QString MatemaattisestiLaskettuQb(const QString &lauseke);

// The text with its characters in reverse order.
QString TakaperinQb(const QString &teksti);

}  // namespace VareZevYht2
