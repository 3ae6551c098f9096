#pragma once
// Sales by product: for every product number, the quantities and amounts of the invoice rows of a
// period, after each invoice-level discount has been spread onto its rows, optionally for one
// product group, beside the product's name, group, unit, sales price and VAT per cent from the
// product register.
#include <QDate>
#include <QString>
#include <optional>

namespace Tilasto {

class Tyotietokanta;

// The menu command "&Myynti tuotteittain...": asks in frmTilastoKysy (captioned "Myynti
// tuotteittain") and outputs where it says. The batch run passes a day of the month it works on:
// its first and last day are put into the dialog's dates first (the saved ones replace them
// when the dialog's file exists).
void MyyntiTuotteittain(std::optional<QDate> kuukausi = std::nullopt);

// What the dialog chose.
struct MyyntiTuotteittainValinnat {
    QDate alkaen, paattyen;
    std::optional<QString> tuoteryhma;  // the group typed, or nullopt for every product
};

// The result's column lists: the field names are the captions.
inline constexpr const char *kMyyntiTuotteittainMuodot = "v;v;v;.;v;r;# ##0.00;# ##0.00;# ##0.00;o;# ##0.00;# ##0.00";
inline constexpr const char *kMyyntiTuotteittainLeveydet = "2;2;6;1.5;0;2;0;0;2;0;0;2";

// Computes the statistic into the work database: zzTuoterivit and zzLaskuotsikot (the period's
// rows and headers of the invoicing database, the invoice discounts spread onto the rows),
// zzTilasto (the sums by product number) and zzMyyntiTuotteittain (the result: Koodi, Ryhmä,
// Nimike, [m kpl], Yksikkö, [a-hinta], yhteensä, ale, [veroton yht], [alv%], vero, [veroll yht]).
// Raises the database layer's errors (13 for a stored date that is no date, 3024 for a missing file).
void laskeMyyntiTuotteittain(Tyotietokanta &tyo, const QString &laskutustietokanta, const QString &tuotteet,
                             const MyyntiTuotteittainValinnat &valinnat);

// The result over the work database's tables, ordered by product number.
QString myyntiTuotteittainKysely();

// A typed product group as a Jet LIKE pattern when it holds "*" or "?": every other character
// stands for itself ("[" and "#" are bracketed). Nullopt when it is to be compared as it is.
std::optional<QString> ryhmanKuvio(const QString &ryhma);

// The condition on a text column for a typed text, its value appended to `arvot`: a pattern
// (compared lower-cased) when the text holds "*" or "?", else equality, case ignored by the
// collation.
QString tekstiehto(const QString &sarake, const QString &teksti, QVariantList &arvot);

}  // namespace Tilasto
