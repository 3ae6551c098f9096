#pragma once
// The purchase histories of one customer or one product over a period, the rows summed as stored
// (no invoice discount, no margin): what a customer bought product by product, every row a customer
// bought newest first, and who bought a product or a product group customer by customer.
#include <QDate>
#include <QString>
#include <optional>

namespace Tilasto {

class Tyotietokanta;

// The menu commands "Asiakkaan ostot &tuotteittain...", "&Asiakkaan viimeaikaiset ostot..." (also
// "Asiakkaan viimeaikaiset ostot..." of "T&ulosta") and "T&uotteen myynti asiakkaittain...". The
// batch run passes a day of the month it works on to the last: its first and last day are put into
// the dialog's dates first (the saved ones replace them when the dialog's file exists).
void AsiakkaanOstotTuotteittain();
void AsiakkaanViimeaikaisetOstot();
void TuotteenMyyntiAsiakkaittain(std::optional<QDate> kuukausi = std::nullopt);

// The name of the customer of that number in the customer register; empty when there is none.
QString asiakkaanNimi(const QString &asiakasnumero);
// The name of the product of that number in the product register; empty when there is none.
QString tuotteenNimi(const QString &tuotenumero);

struct OstohistorianValinnat {
    QDate alkaen, paattyen;
    QString asiakasnumero;               // the customer's statistics
    std::optional<QString> tuotenumero;  // the product's sales: one product (a pattern with "*" or "?") ...
    std::optional<QString> tuoteryhma;   // ... or one group; a customer's purchases: one group or every one
};

// The column lists.
inline constexpr const char *kOstotTuotteittainMuodot = "v;v;v;.;v;r;# ##0.00;# ##0.00;# ##0.00;o;# ##0.00;# ##0.00";
inline constexpr const char *kOstotTuotteittainLeveydet = "2;2;6;1.5;0;2;0;0;2;0;0;2";
inline constexpr const char *kViimeaikaisetOtsikot =
    ";;lsnro;pvm;;koodi;ryhmä;nimike;määrä;;a-hinta;yhteensä;ale %;ale;netto;;;brutto;;";
inline constexpr const char *kViimeaikaisetLeveydet = "0;0;1.4;1.4;0;1.4;1.4;1.4;1.4;0;1.4;1.4;1.4;1.4;1.4;0;0;1.4;0";
inline constexpr const char *kViimeaikaisetMuodot = ";;v;p;;v;v;v;o;;r;# ##0.00;o;# ##0.00;# ##0.00;;;# ##0.00;";
inline constexpr const char *kTuotteenMyyntiMuodot = "v;v;.;r;# ##0.00;# ##0.00";
inline constexpr const char *kTuotteenMyyntiLeveydet = "1.5;5;2.7;2.7;2.7;2.7";

// A customer's purchases by product: zzOstotTuotteittain in the work database, read by its query
// (Koodi, Ryhmä, Nimike, [ost kpl], Yksikkö, [a-hinta], yhteensä, ale, [veroton yht], [alv%], vero,
// [veroll yht]; the register's columns as they are now).
void laskeAsiakkaanOstot(Tyotietokanta &tyo, const QString &laskutustietokanta, const QString &tuotteet,
                         const OstohistorianValinnat &valinnat);
QString asiakkaanOstotKysely();

// A customer's rows of the period: zzViimeaikaiset, every field of Tuoterivit; the query orders them
// newest date first, the highest invoice number first, then by Järjestys read as a number.
void kokoaViimeaikaiset(Tyotietokanta &tyo, const QString &laskutustietokanta, const OstohistorianValinnat &valinnat);
QString viimeaikaisetKysely();

// A product's sales by customer: zzTuotteenMyynti (asno, [as nimi], [ost kpl], [veroton k-hinta],
// [veroton yht], [veroll yht]); the unit price empty when the quantity sums to 0.
void laskeTuotteenMyynti(Tyotietokanta &tyo, const QString &laskutustietokanta, const QString &asiakkaat,
                         const OstohistorianValinnat &valinnat);
QString tuotteenMyyntiKysely();

}  // namespace Tilasto
