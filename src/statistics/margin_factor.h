#pragma once
// The rows of the margin statistics that take invoice discounts into account (the margin by
// invoice, by seller, and the customer summary's discount path): the period's invoice rows with
// their header's seller and billing name, each row of a registered product scaled by its invoice's
// margin factor and given its net purchase price and unrounded margin.
//
// The margin factor of an invoice is Loppusumma / the gross sum of ALL its rows, whatever the
// statistic selects: 0 when Loppusumma is empty or 0, 1 when the gross sum is empty or 0, and 1
// for an invoice without a header. It comes from one grouped join, not from a query per row.
#include "statistics/margin_rules.h"

#include <QString>
#include <QVariantList>

namespace Tilasto {

class Tyotietokanta;

struct Kerroinrivien {
    // The condition on the row (r.) and its header (h.) after the period's, beginning with " AND ",
    // and its values after the period's two dates, which `arvot` holds first.
    QString ehto;
    QVariantList arvot;
    // Only rows with a product number and a header (the margin by invoice and by seller); else
    // every row of the period (the customer summary).
    bool vainTuotteelliset = true;
    // False for the customer summary's quick path: no factor; zOsto the register's Ostohinta as it
    // is (an empty one stays empty), divided by the row's own VAT per cent for the Brutto basis,
    // and zKate rounded to cents (Null without a purchase price).
    bool kertoimella = true;
};

// The steps kerroinRivit takes (Tyotietokanta::vaihe), for a run's count of the whole.
inline int kerroinVaiheita(const Kerroinrivien &valinta)
{
    return valinta.kertoimella ? 4 : 3;
}

// Makes zzKateRivit (the rows: every field of Tuoterivit, Viitteemme and Laskutusnimi of the
// header) and from them zzKerroinRivit: Laskuntunniste, Laskunnumero, Päivämäärä, Asiakasnumero,
// Laskutusnimi, Viitteemme, Tuotenumero, zBrutto and zNetto (scaled for registered products, as
// stored for the rest), zOsto (the net purchase price by the basis, an empty one taken as 0; Null
// for an unregistered product) and zKate (zNetto - zOsto * Määrä unrounded; Null for an
// unregistered product).
void kerroinRivit(Tyotietokanta &tyo, const QString &laskutustietokanta, const QString &tuotteet,
                  const Kerroinrivien &valinta, Ostohintaperuste peruste);

// The period condition of the rows: " WHERE CDate(r.[Päivämäärä]) >= CDate(?) AND ... <= CDate(?)".
QString rivienJaksoehto();

}  // namespace Tilasto
