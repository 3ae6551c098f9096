#pragma once
// The VAT breakdown as the printout shows it. The screen breakdown derives each rate's tax from its
// gross amount, which can differ by a cent from the VAT the rows carry and the totals under the
// rows print; the printed breakdown keeps the rows' own tax instead, scaled to the final sum in the
// same way as the gross amounts. Its gross amounts are those of the screen breakdown, so that they
// add up to the final sum, and its taxes add up to the rows' VAT total (scaled as the gross).
//
//   const Tulostettavaerittely e = tulostettavaAlvErittely(loppusumma);
//   if (const ALV::AlvRivi *r = e.kanta(25.5)) ... r->peruste, r->vero, r->verollinen
#include "documents/document/vat_breakdown_scaling.h"

#include <QList>

namespace LsLaskunSyotto {
class Laskuruutu;
}

namespace LsTulosta {

struct Tulostettavaerittely {
    QList<ALV::AlvRivi> rivit;  // one line per rate, rates descending

    // The line of the rate; none when the document has no row of it.
    const ALV::AlvRivi *kanta(double alvPros) const;
    // The sums of the lines (alvPros 0).
    ALV::AlvRivi yhteensa() const;
};

// The breakdown of the rows of the entry screen, scaled to the document's final sum.
Tulostettavaerittely tulostettavaAlvErittely(LsLaskunSyotto::Laskuruutu &ruutu, double loppusumma);
// The same for the entry screen the program has registered; empty without one.
Tulostettavaerittely tulostettavaAlvErittely(double loppusumma);

}  // namespace LsTulosta
