#pragma once
// The margin by product and a customer's margin by product: the net sums of the period's invoice
// rows per product number as stored (no invoice discount), beside the product register's purchase
// price, with the margin, the margin per unit and the margin per cent of each product and the
// average margin of the result. A missing purchase price is asked about before it is taken as 0.
#include "statistics/margin_rules.h"

#include <QDate>
#include <QString>
#include <optional>

namespace Tilasto {

class Tyotietokanta;

// The menu commands "&Katelaskelma tuotteittain..." and "A&siakkaan kate tuotteittain...".
void KatelaskelmaTuotteittain();
void AsiakkaanKateTuotteittain();

struct TuotekatteenValinnat {
    QDate alkaen, paattyen;
    std::optional<QString> tuoteryhma;     // the rows of one group (a pattern with "*" or "?")
    std::optional<QString> asiakasnumero;  // a customer's margin: the rows of this customer only
    QDate tanaan;                          // names the stock column of the margin by product
};

// The column lists: by product, and a customer's.
inline constexpr const char *kKateTuotteittainMuodot = "v;v;v;r;o;.;# ##0.00;r;# ##0.00;y";
inline constexpr const char *kKateTuotteittainLeveydet = "1.7;1.7;1.7;1.7;1.7;1.7;1.7;1.7;1.7;1.7;0;0;0";
inline constexpr const char *kAsiakkaanKateMuodot = "v;v;v;r; ;.;# ##0.00;r;# ##0.00;y";
inline constexpr const char *kAsiakkaanKateLeveydet = "1.3;1.3;2.4;1.5;0;2;2;2;2;2";

// "Varasto" and the day as yyyy-mm-dd: the stock column's name.
QString varastosarake(const QDate &paiva);

// Fills zzTuotekate (Koodi, Ryhmä, Nimike, Ostohinta, [alv %], [m kpl], [veroton yht], katePerKpl,
// [kate yht], [kate%], and for the margin by product Nimike2, Koodirivi and the stock column) with
// the sums and the register's values; the margins stay empty. Answers the number of rows and
// whether some purchase price is missing.
struct Tuotekatteen {
    qint64 rivit = 0;
    bool ostohintojaPuuttuu = false;
};
Tuotekatteen kokoaTuotekate(Tyotietokanta &tyo, const QString &laskutustietokanta, const QString &tuotteet,
                            const TuotekatteenValinnat &valinnat);
// Then takes the missing purchase prices as 0, makes them net by the basis (a product missing from
// the register keeps its price) and computes the margins.
void laskeTuotekate(Tyotietokanta &tyo, Ostohintaperuste peruste);

// The result ordered by product number.
QString tuotekateKysely();
// The average margin of the result.
double tuotekatteenKeskikate(Tyotietokanta &tyo);

}  // namespace Tilasto
