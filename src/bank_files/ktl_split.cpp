#include "bank_files/ktl_split.h"

#include <algorithm>
#include <cmath>

namespace RsKTL {

namespace {

constexpr qint64 kMarkkatoleranssi = 4;  // cents

// A limit typed as a number, in cents, without rounding to the cent; only the noise of the binary
// product (0,29 × 100 = 28,999…) is taken off.
double sentteina(double euroa)
{
    return std::round(euroa * 100.0 * 1e6) / 1e6;
}

bool markkatoleranssissa(const JakoAsetukset &a, Raha m, Raha o)
{
    const qint64 ero = (m - o).sentit();
    return a.markka && ero > -kMarkkatoleranssi && ero < kMarkkatoleranssi;
}

bool pieniYlimaksu(const JakoAsetukset &a, Raha r)
{
    return a.pieniYlimaksu && sentteina(*a.pieniYlimaksu) >= double(r.sentit());
}

// Within the discount time, the invoice is settled by D, when D lies between nothing and what is open.
bool kassaAleAjassa(const JakoLasku &l, const QDate &maksupaiva, const JakoAsetukset &a, Raha o)
{
    if (!l.kassaAle || !l.kassaAlePvm.isValid() || !maksupaiva.isValid())
        return false;
    const bool ajassa = maksupaiva <= l.kassaAlePvm.addDays(a.kassapaivaToleranssi);
    return ajassa && l.kassaMk > Raha() && l.kassaMk < o;
}

// Under the markka tolerance the smaller settles and the difference, either way, is discount.
void tasaaMarkat(Jako &j, Raha m, Raha o)
{
    j.suoritusta = std::min(m, o);
    j.kassaAleksi += o - m;
}

// Paid more: the rest is an advance payment; paid less: the rest stays open.
void ylitaiVajaa(Jako &j, Raha m, Raha o)
{
    if (m > o) {
        j.suoritusta = o;
        j.ensuksi = m - o;
    } else {
        j.suoritusta = m;
        j.avoimeksi = o - m;
    }
}

}  // namespace

Raha viivastyskorko(Raha avoinna, double prosentti, qint64 paivia)
{
    const Raha korko = Raha::luvusta(avoinna.luku() * prosentti * double(paivia) / 36500.0);
    return std::max(korko, Raha());
}

Jako jaaSuoritus(Raha m, const JakoLasku &l, const QDate &maksupaiva, const JakoAsetukset &a)
{
    Jako j;
    Raha o = l.avoinna;
    const double w = std::max(sentteina(a.rajaEuro), double(l.laskutettu.sentit()) * a.rajaPros / 100.0);
    const QDate eraraja = l.erapaiva.isValid() ? l.erapaiva.addDays(a.erapaivaToleranssi) : QDate();
    const bool myohassa = eraraja.isValid() && maksupaiva.isValid() && maksupaiva > eraraja;

    if (m == o) {
        j.suoritusta = m;
    } else if (markkatoleranssissa(a, m, o)) {
        tasaaMarkat(j, m, o);
    } else if (m < o && w > double((o - m).sentit())) {
        j.suoritusta = m;
        j.kassaAleksi = o - m;
    } else if (m > o && a.ylimenevaYlikoroksi) {
        j.suoritusta = o;
        j.ylikoroksi = m - o;
    } else if (m > o && a.korkoPeritaan && (myohassa || pieniYlimaksu(a, m - o))) {
        j.suoritusta = o;
        Raha r = m - o;
        if (myohassa && !pieniYlimaksu(a, r)) {
            const Raha korko = viivastyskorko(o, a.korkoprosentti, eraraja.daysTo(maksupaiva));
            j.ylikoroksi = korko <= r && !pieniYlimaksu(a, r - korko) ? korko : r;
        } else {
            j.ylikoroksi = r;
        }
        r -= j.ylikoroksi;
        const Raha kulut = std::max(Raha::luvusta(a.perintakulut), Raha());
        j.perintakuluksi = std::min(kulut, r);
        r -= j.perintakuluksi;
        j.ensuksi = std::max(r, Raha());
    } else if (l.kassaAle) {
        // Rules for an invoice with a cash discount, over- or underpaid.
        if (kassaAleAjassa(l, maksupaiva, a, o) && m >= l.kassaMk) {
            j.kassaAleksi = o - l.kassaMk;
            o = l.kassaMk;
        }
        if (m == o) {
            j.suoritusta = m;
        } else if (m < l.avoinna && markkatoleranssissa(a, m, o)) {
            tasaaMarkat(j, m, o);
        } else {
            ylitaiVajaa(j, m, o);
        }
    } else {
        ylitaiVajaa(j, m, o);
    }
    return j;
}

}  // namespace RsKTL
