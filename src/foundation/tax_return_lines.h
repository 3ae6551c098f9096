#pragma once
// Lines of a tax-return file ("301:-1234,50": field code, ":" or ":-", whole euros, "," and two
// cent digits) and the rule of the reverse charge of construction services. A file being written
// is the list of its lines, which the caller writes whole (CR LF after each).
#include <QString>
#include <QStringList>
#include <QVariant>

namespace VareZevYht2 {

// True when the reverse charge of construction services applies to the period of the year:
// every period after 2011; in 2011 months ("K") from 4, quarters ("Q") from 2 and the year ("V").
bool OnkoRakPalvKaannAlvKohdekausi(const QString &vuosi, const QString &jakso, const QString &jaksonLaji);
// True when it applies to a VAT return due on the date: from June 2011 on.
bool OnkoRakPalvKaannAlvErapaiva(const QString &erapaiva);

// The line of an amount (read by the lenient number reader; Null writes nothing). Kind "ALV"
// leaves out amounts under one cent; kind "TAS" those too, and a negative amount after telling the
// user; any other kind writes zero amounts too.
void se_VeroKenttaTiedostoon(QStringList &tiedosto, const QString &koodi, const QVariant &arvo, const QString &laji);
// The line of an amount, always (Null as 0).
void se_RahaKenttaTiedostoon(QStringList &tiedosto, const QString &koodi, const QVariant &arvo);
// Asks the reason of the correction ("Korjauksen syy") and writes its line "332:1" ... "335:1";
// nothing when none is chosen or the dialog is cancelled.
void se_KorjauksenSyyTiedostoon(QStringList &tiedosto);

// The amount of a line: the absolute amount rounded once to whole cents (halves up), whole euros,
// the decimal comma and two cent digits, after ":-" for a negative amount, else ":".
QString veroKenttaRivi(const QString &koodi, double arvo);

}  // namespace VareZevYht2
