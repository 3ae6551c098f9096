#pragma once
// Numbers as text, the way the value routines read and write them.
#include <QString>
#include <optional>

namespace VareZevYht2 {

// Number reading rule: the longest leading part of the text that forms a decimal number.
// Blanks, tabs and line feeds anywhere are skipped; an optional sign, digits with at most one
// ".", an optional exponent "E" or "D" with an optional sign and digits; "&H" and "&O" read a
// hexadecimal or octal integer (16-bit when it fits, else 32-bit, as typed constants are).
// Nothing readable gives 0. Raises VbError 6 when the number is too large for a double.
double lueLuku(const QString &teksti);

// Shortest number text: "." as the decimal point, up to 15 significant digits, no trailing
// zeros, no zero before the point, a leading blank for a non-negative value, exponent form for
// very large or very small values (" 2.10237", " .05", "-3", " 1E-05").
QString lyhinLukuteksti(double x);
// The characters after "." in lyhinLukuteksti(x) (an exponent after it counted too), without the text.
int lyhimmanTekstinDesimaalit(double x);

// A number as text in a text field or message: as above but with the Finnish decimal comma,
// the zero before it and no leading blank ("0,5", "-3", "1E-05").
QString lukuTekstina(double x);

// The value taken to 15 significant decimal digits, then rounded half away from zero to the
// given number of decimals, written with at least one integer digit and no grouping.
// No separator is written when decimals is 0. A value that rounds to zero has no sign.
QString pyoristettyTeksti(double x, int desimaalit, QChar erotin = QLatin1Char(','));

// A number text ("-72790,5") with the digits before its decimal comma in groups of three
// ("-72 790,5"), no gap after the minus; any other text unchanged. The grouped form of amounts on
// screen and paper (files for banks and bookkeeping keep their own forms).
QString tuhannetErilleen(const QString &luku);

// The same rounding, read back as a double.
double pyoristettyLuku(double x, int desimaalit);
// x rounded as pyoristettyTeksti rounds it, times 10^desimaalit: 2.675 with 2 gives 268. Nullopt
// when that does not fit in 64 bits.
std::optional<qint64> pyoristettyKokonaisina(double x, int desimaalit);

// Both at once: the text with the decimal comma and the number it stands for (infinite when the
// rounded figure is too large for a double).
struct Pyoristetty {
    QString teksti;
    double luku = 0;
};
Pyoristetty pyoristettyTekstiJaLuku(double x, int desimaalit);

}  // namespace VareZevYht2

class QVariant;

namespace VareZevYht2 {

// The text of a field value or variant as a text box would show it: empty for Null, numbers as
// lukuTekstina, dates as "d.m.yyyy", anything else its own text.
QString arvonTeksti(const QVariant &arvo);

// True for a database Null (an invalid or null variant).
bool onNull(const QVariant &arvo);

// A number variant (floating or integer) as its text (arvonTeksti) reads back, worked out without
// the text: a floating value taken to 15 significant digits, zero, infinite and NaN as 0. Nullopt
// for other variants and for a value whose 15 digits are too large for a double.
std::optional<double> numeronaTekstinKautta(const QVariant &arvo);

}  // namespace VareZevYht2
