/*
 * Keeps one set of callbacks through which the entry window reaches the arithmetic; each call
 * point tests its own callback first, since calling an empty std::function would throw.
 */
#include "documents/screen/entry_calculation_hooks.h"

namespace LsLaskunSyotto {

namespace {

Laskentakytkennat &kytketyt()
{
    static Laskentakytkennat k;
    return k;
}

}  // namespace

void kytkeLaskenta(const Laskentakytkennat &kytkennat)
{
    // Replaces the whole set, so a callback left empty in the argument is disconnected even if it
    // was connected before.
    kytketyt() = kytkennat;
}

const Laskentakytkennat &laskenta()
{
    return kytketyt();
}

void kutsuTuoterivinLaskenta(int sarake)
{
    if (kytketyt().tuoterivinSarakeMuuttui)
        kytketyt().tuoterivinSarakeMuuttui(sarake);
}

void kutsuLaskeSummat()
{
    if (kytketyt().laskeSummat)
        kytketyt().laskeSummat();
}

void kutsuLaskeLoppusummat(bool prosenttiAnnettu)
{
    if (kytketyt().laskeLoppusummat)
        kytketyt().laskeLoppusummat(prosenttiAnnettu);
}

void kutsuLaskeErapaiva()
{
    if (kytketyt().laskeErapaiva)
        kytketyt().laskeErapaiva();
}

void kutsuMuodostaViitenumero()
{
    if (kytketyt().muodostaViitenumero)
        kytketyt().muodostaViitenumero();
}

}  // namespace LsLaskunSyotto
