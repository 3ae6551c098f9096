#pragma once
// The roundings of the statistics. Margins and margin percentages are rounded half up, as
// Int(x * 10^n + 0.5) / 10^n: halves go up also below zero (-0.125 gives -0.12, 0.125 gives 0.13),
// unlike the money rounding of invoice entry, which takes halves away from zero. The value is taken
// to 15 significant decimal digits first and the rest is worked out in decimal, so that -2.345 (in
// binary a little below it) gives -2.34 and 23.335 gives 23.34.
//
// The same functions serve the statistics' queries (registered by rekisteroiKyselyfunktiot):
//   Pyorista(x, n)  Tilasto::pyorista
//   Sentit(x)       Tilasto::sentteina: whole cents, for sums taken in cents
//   KaksDes(x)      LsLaskunSyotto::KaksDes, invoice entry's two-decimal rounding
#include <QtGlobal>

namespace Tilasto {

// x rounded half up to `desimaalit` decimals (0 to 9).
double pyorista(double x, int desimaalit);
// The amount in whole cents, rounded half up: 12.345 gives 1235, -0.125 gives -12.
qint64 sentteina(double x);

// Puts the functions above at the disposal of the queries of every connection opened afterwards.
void rekisteroiKyselyfunktiot();

}  // namespace Tilasto
