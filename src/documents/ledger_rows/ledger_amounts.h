#pragma once
// Amounts as the ledger reads them from its dialogs and writes them into the free text of
// advance-payment rows.
#include "foundation/money.h"

#include <QString>
#include <optional>

namespace RsYleiset {

// A typed amount read whole, the invoice entry's way: blanks dropped, digits with at most one ","
// or "." and a leading "-"; an empty text is 0. Anything else ("9x5,93", "1.2.3", "5-") is refused
// with "Syötä vain numeroita ja , tai .", more than 15 digits before the separator with the entry's
// too-large message: nullopt, the message in `viesti`.
std::optional<double> tiukkaLuku(const QString &teksti, QString *viesti = nullptr);

// A typed amount of money: read whole as tiukkaLuku reads it, with at most two decimals ("12,345" is
// refused with kEnintaanKaksiDesimaalia, never rounded); nullopt otherwise, the message in `viesti`.
inline const QString kEnintaanKaksiDesimaalia = QStringLiteral("Syötä rahamäärään enintään kaksi desimaalia.");
std::optional<double> tiukkaRaha(const QString &teksti, QString *viesti = nullptr);

// The amount parser of the ledger dialogs: blanks dropped, every "," read as ".", the leading number
// rounded to four decimals ("1 234,50" gives 1234.5, "1.234,50" 1.234, "abc" 0). A failure is
// reported and gives 0.
double rsYleisVal(const QString &teksti);

// The free text of an advance-payment row: its sum, negative, with a decimal comma whatever the
// desktop's locale and no grouping ("-40", "-40,5"); a hand-entered advance adds two blanks and
// "käsin", the mark the payments journal looks for.
QString ennakonTeksti(VareZevYht2::Raha avoinna, bool kasin);
// The sum back from any such text (also one written with a decimal point); 0 when none.
VareZevYht2::Raha ennakonSumma(const QString &vapaaTeksti);

}  // namespace RsYleiset
