/*
 * Builds the VAT lines of a printout from the rows of the entry screen, scales them to the final
 * sum, and answers for one rate or for the lines' total.
 */
#include "invoice_print/printed_vat_breakdown.h"

#include "foundation/numbers_money.h"
#include "documents/screen/entry_screen.h"
#include "documents/screen/screen_vat_breakdown.h"

namespace LsTulosta {

const ALV::AlvRivi *Tulostettavaerittely::kanta(double alvPros) const
{
    for (const ALV::AlvRivi &r : rivit)
        if (r.alvPros == alvPros)
            return &r;
    return nullptr;
}

ALV::AlvRivi Tulostettavaerittely::yhteensa() const
{
    ALV::AlvRivi summa;
    for (const ALV::AlvRivi &r : rivit) {
        summa.peruste = VareZevYht2::fe_KaksDes(summa.peruste + r.peruste);
        summa.vero = VareZevYht2::fe_KaksDes(summa.vero + r.vero);
        summa.verollinen = VareZevYht2::fe_KaksDes(summa.verollinen + r.verollinen);
    }
    return summa;
}

Tulostettavaerittely tulostettavaAlvErittely(LsLaskunSyotto::Laskuruutu &ruutu, double loppusumma)
{
    Tulostettavaerittely e;
    double rivienSumma = 0;
    // The grouping also fills rivienSumma, which the scaling needs beside the final sum, so it
    // must run first.
    e.rivit = ALV::ruudunAlvRyhmat(ruutu, &rivienSumma);
    ALV::skaalaaLaskuVerotRiveilta(e.rivit, loppusumma, rivienSumma);
    return e;
}

Tulostettavaerittely tulostettavaAlvErittely(double loppusumma)
{
    LsLaskunSyotto::Laskuruutu *ruutu = LsLaskunSyotto::laskuruutu();
    return ruutu ? tulostettavaAlvErittely(*ruutu, loppusumma) : Tulostettavaerittely();
}

}  // namespace LsTulosta
