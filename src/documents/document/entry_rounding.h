#pragma once
// Rounding and number reading of invoice entry. The amounts of the document on screen are kept as
// text in the regional format (decimal comma) and read back with yleisVal; every rounding here takes
// the value to 15 significant digits first and rounds halves away from zero, so that 2.675 gives
// 2.68 and -0.125 gives -0.13. A failure is reported and gives 0 (Des: the empty text).
#include <QString>

namespace LsGlobaalit {

// The leading number of the text after blanks are dropped and every "," is made "."; 0 when the
// text does not begin with a number ("1.234,56" gives 1.234, "12,5 kpl" 12.5, "1e3" 1000).
double yleisVal(const QString &teksti);

}  // namespace LsGlobaalit

namespace LsLaskunSyotto {

double KaksDes(double x);
double YksDes(double x);
double NeljaDes(double x);
// The nearest multiple of 0.05, halves away from zero, computed directly in floating point.
double ViisiSenttia(double x);
// x with exactly n decimals and a decimal comma: (3.14159, 3) gives "3,142".
QString Des(double x, qint16 n);

// The entry screen's money format "###########0.00" and per cent format "###########0.0".
QString rahaTekstina(double x);
QString prosenttiTekstina(double x);

}  // namespace LsLaskunSyotto
