#pragma once
// EAN-13 codes of the product register: validation with a Finnish message, EAN-13 and EAN-8
// check digits, and the 95 modules of an EAN-13 symbol.
#include <QString>
#include <QVariant>

namespace VareZevVemu {

// Empty when the code is a valid EAN-13, otherwise the message for the user.
QString fe_EanVirheilmoitus(const QString &koodi);
// Check digit of 7, 8, 12 or 13 characters (the last digit of 8 and 13 is left out); empty for
// other lengths.
QString fe_EanTarkiste(const QString &koodi);
QString fe_Ean13Bitit(const QString &koodi);
// Parity of the six left-half digits by the first digit, "A" odd (L code), "B" even (G code).
QString fe_EanPariteetti(const QString &ensimmainen);
QString fe_EanLkoodi(const QString &numero);
QString fe_EanGkoodi(const QString &numero);
QString fe_EanRkoodi(const QString &numero);
// Draws a valid code (12 digits get a leading "0") on the current printer: the bars start 0.363 cm
// right of the current position, whose Y is their top, and the digits stand under them. Width in
// centimetres (0: 3.135); height "1/2", a height in centimetres, or anything else for the full
// height. An invalid code draws nothing. The print position is left after the digits.
void se_TulostaEan13(const QString &koodi, double leveys = 0, const QVariant &korkeus = QVariant());

}  // namespace VareZevVemu
