/*
 * Scales a document's VAT lines in place to a target total and keeps every amount in whole cents.
 * Both public scalings first run skaalaaVerolliset, which settles the gross amounts and moves the
 * rounding difference to the line erotuksenRivi picks. Only then do they settle tax and base,
 * because these are derived from the final gross.
 */
#include "documents/document/vat_breakdown_scaling.h"

#include "foundation/numbers_money.h"

#include <cmath>

namespace ALV {

using VareZevYht2::fe_KaksDes;

namespace {

// The lines' gross amounts times the ratio, the cent difference to T on the line of
// erotuksenRivi; base and tax are scaled too. Gives the line that took the difference (-1: none).
int skaalaaVerolliset(QList<AlvRivi> &rivit, double tavoite, double r)
{
    double g = 0;
    for (AlvRivi &rivi : rivit) {
        rivi.peruste = fe_KaksDes(rivi.peruste * r);
        rivi.vero = fe_KaksDes(rivi.vero * r);
        rivi.verollinen = fe_KaksDes(rivi.verollinen * r);
        // Rounded at every addition, so that binary residue cannot make the difference below look
        // non-zero.
        g = fe_KaksDes(g + rivi.verollinen);
    }
    // Three lines of 10.00 scaled to 10.00 become 3.33 each; the sum is 9.99, so 0.01 goes to the
    // first line, which ends at 3.34.
    const double d = fe_KaksDes(tavoite - g);
    const int valittu = erotuksenRivi(rivit);
    if (d != 0 && valittu >= 0)
        rivit[valittu].verollinen = fe_KaksDes(rivit[valittu].verollinen + d);
    return valittu;
}

}  // namespace

double suhde(double tavoite, double rivienSumma)
{
    return std::fabs(rivienSumma) < 0.005 ? 1.0 : tavoite / rivienSumma;
}

int erotuksenRivi(const QList<AlvRivi> &rivit)
{
    int suurin = -1;
    for (int i = 0; i < rivit.size(); ++i)
        if (rivit[i].verollinen > 0 && (suurin < 0 || rivit[i].verollinen > rivit[suurin].verollinen))
            suurin = i;
    if (suurin >= 0)
        return suurin;
    int negatiivisin = -1;
    for (int i = 0; i < rivit.size(); ++i)
        if (rivit[i].verollinen < 0 && (negatiivisin < 0 || rivit[i].verollinen < rivit[negatiivisin].verollinen))
            negatiivisin = i;
    return negatiivisin;
}

void skaalaaLasku(QList<AlvRivi> &rivit, double tavoite, double rivienSumma)
{
    skaalaaVerolliset(rivit, tavoite, suhde(tavoite, rivienSumma));
    for (AlvRivi &rivi : rivit) {
        // Replaces the base and tax scaled above. The tax is the remainder, so the two always add
        // up to the gross: 124.00 at 24 % gives 100.00 and 24.00.
        rivi.peruste = fe_KaksDes(rivi.verollinen * 100 / (100 + rivi.alvPros));
        rivi.vero = fe_KaksDes(rivi.verollinen - rivi.peruste);
    }
}

void skaalaaLaskuVerotRiveilta(QList<AlvRivi> &rivit, double tavoite, double rivienSumma)
{
    const double r = suhde(tavoite, rivienSumma);
    double verot = 0;
    // Must be summed before skaalaaVerolliset, which overwrites each line's tax.
    for (const AlvRivi &rivi : rivit)
        verot += rivi.vero;
    const double verotYhteensa = fe_KaksDes(verot * r);
    const int valittu = skaalaaVerolliset(rivit, tavoite, r);
    double skaalatut = 0;
    for (const AlvRivi &rivi : rivit)
        skaalatut = fe_KaksDes(skaalatut + rivi.vero);
    const double d = fe_KaksDes(verotYhteensa - skaalatut);
    if (d != 0 && valittu >= 0)
        rivit[valittu].vero = fe_KaksDes(rivit[valittu].vero + d);
    // Comes last, since both the gross and the tax of the chosen line may just have been
    // corrected.
    for (AlvRivi &rivi : rivit)
        rivi.peruste = fe_KaksDes(rivi.verollinen - rivi.vero);
}

}  // namespace ALV
