#pragma once
// The margin by invoice and the margin by seller: every invoice row of a period with a product
// number, each registered product's row scaled by its invoice's margin factor (Loppusumma over the
// gross sum of all the invoice's rows; 0 without Loppusumma), its margin against the net purchase
// price rounded to cents, summed per invoice or per seller (Viitteemme), with the margin per cent
// of each line and the average margin of the whole result. Rows of products missing from the
// register count in the sales unscaled and add nothing to the margin.
//
// The result is computed in the run's private work database; at the end it replaces the table of
// the same name (zzKateLaskuittain or zzKateMyyjittain) in the invoicing database in one write
// transaction, for the user's own SQL reports to read.
#include "statistics/margin_rules.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace Tilasto {

class Tyotietokanta;

// The menu commands "Katelaskelma laskuittain..." and "Kat&elaskelma myyjittäin...".
void KatelaskelmaLaskuittain();
void KatelaskelmaMyyjittain();

enum class Kateryhmittely { Laskuittain, Myyjittain };

struct KatelaskelmanValinnat {
    QDate alkaen, paattyen;
    Kateryhmittely ryhmittely = Kateryhmittely::Laskuittain;
    std::optional<QString> myyja;       // by invoice: only the invoices of this seller (a pattern with "*" or "?")
    std::optional<QString> tuoteryhma;  // by seller: only the rows of this group (a pattern with "*" or "?")
};

// The column lists of the two results.
inline constexpr const char *kKateLaskuittainOtsikot =
    "Lstunniste;Lsno;Pvm;Asno;Asiakas;Myyjä;Verollinen €;Veroton €;Kate €;Kate %";
inline constexpr const char *kKateLaskuittainMuodot = "v;v;v;v;v;v;# ##0.00;# ##0.00;# ##0.00;r";
inline constexpr const char *kKateMyyjittainMuodot = "v;# ##0.00;# ##0.00;# ##0.00;r";
inline constexpr const char *kKateMyyjittainLeveydet = "6;2.5;2.5;2.5;3";

// The name of the result table: zzKateLaskuittain or zzKateMyyjittain.
QString katetaulu(Kateryhmittely ryhmittely);

// Computes the result table (named by katetaulu) in the work database:
//  by invoice: Laskuntunniste, Laskunnumero, Päivämäärä, Asiakasnumero, Laskutusnimi, Myyjä,
//              [Verollinen myynti], [Veroton myynti], Kate, [Kate%];
//  by seller:  Myyjä, [Verollinen myynti], [Veroton myynti], Kate, [Kate%].
// The scaled sales are summed as they are, the rounded margins in cents. Raises the database
// layer's errors (13 for a stored date that is no date, 3024 for a missing file).
void laskeKatelaskelma(Tyotietokanta &tyo, const QString &laskutustietokanta, const QString &tuotteet,
                       const KatelaskelmanValinnat &valinnat, Ostohintaperuste peruste);

// The result in its order: by invoice id read as a number, by seller.
QString katelaskelmaKysely(Kateryhmittely ryhmittely);

// The average margin of a result in the work database (sums of [Veroton myynti] and Kate).
double katelaskelmanKeskikate(Tyotietokanta &tyo, Kateryhmittely ryhmittely);

}  // namespace Tilasto
