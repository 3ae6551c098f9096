#pragma once
// Reading XML a line at a time: the value of the one element on a line, without a parser.
// Also the free-text clean-ups of the payment and message writers.
#include <QString>

namespace SEPA {

// The value between the first ">" and the first "</" of the line, or empty. The line is first
// repaired when its UTF-8 was read as single-byte characters, and the repaired line is written
// back. The element name is not looked at.
QString finv_TiedonArvo(QString &rivi, const QString &elementti = QString());
// The value of the element `nimi` (case ignored; a prefix of a longer name matches too).
QString fe_taginArvo(const QString &rivi, const QString &nimi);
// Nordic and accented letters to plain letters; accent marks to "&apos;".
QString sepa_IlmanSkandeja(const QString &teksti);
// The digits 0-9 of the text.
QString sepa_IlmanValiviivaa(const QString &teksti);
QString fe_rv();

}  // namespace SEPA
