/*
 * Rounds invoice-entry amounts and converts them to text and back. KaksDes, YksDes and NeljaDes
 * share pyoristaen, which rounds numerically and takes the slower way through text and yleisVal
 * only when no finite result comes out. That fallback, yleisVal, ViisiSenttia and Des run in
 * laskentaTrap, which supplies the value returned after a failure.
 */
#include "documents/document/entry_rounding.h"

#include "foundation/number_text.h"
#include "documents/document/entry_trap.h"

#include <cmath>

namespace {

using LsLaskunSyotto::laskentaTrap;
using LsLaskunSyotto::paikka;

double pyoristaen(int rivi, const char *rutiini, double x, int desimaalit)
{
    // The rounded text reads back as the number pyoristettyLuku works out without writing it; only
    // what fails (not finite, or too large once rounded) goes the way that reports it.
    if (std::isfinite(x)) {
        const double luku = VareZevYht2::pyoristettyLuku(x, desimaalit);
        if (std::isfinite(luku))
            return luku;
    }
    return laskentaTrap(paikka(rivi, rutiini), 0.0, [&] {
        return LsGlobaalit::yleisVal(VareZevYht2::pyoristettyTeksti(x, desimaalit));
    });
}

}  // namespace

namespace LsGlobaalit {

double yleisVal(const QString &teksti)
{
    return laskentaTrap(paikka(5001, "yleisVal", "LsGlobaalit"), 0.0, [&] {
        QString puhdas;
        puhdas.reserve(teksti.size());
        for (QChar c : teksti) {
            // Only the ordinary space is dropped: "1 234,5" becomes "1234.5", while a no-break
            // space stays in the text.
            if (c == u' ')
                continue;
            puhdas += c == u',' ? QChar(u'.') : c;
        }
        return VareZevYht2::lueLuku(puhdas);
    });
}

}  // namespace LsGlobaalit

namespace LsLaskunSyotto {

double KaksDes(double x) { return pyoristaen(5012, "KaksDes", x, 2); }

double YksDes(double x) { return pyoristaen(5011, "YksDes", x, 1); }

double NeljaDes(double x) { return pyoristaen(5005, "NeljaDes", x, 4); }

double ViisiSenttia(double x)
{
    return laskentaTrap(paikka(5999, "ViisiSenttia"), 0.0, [&] {
        // Truncation cuts towards zero, so the half takes the sign of x: 1.03 gives 21.1, 21 and
        // 1.05, and -1.03 gives -1.05.
        return x >= 0 ? std::trunc(20 * x + 0.5) / 20 : std::trunc(20 * x - 0.5) / 20;
    });
}

QString Des(double x, qint16 n)
{
    return laskentaTrap(paikka(5012, "Des"), QString(),
                        [&] { return VareZevYht2::pyoristettyTeksti(x, n); });
}

// Unlike Des, this runs outside laskentaTrap, so an error reaches the caller.
QString rahaTekstina(double x) { return VareZevYht2::pyoristettyTeksti(x, 2); }

QString prosenttiTekstina(double x) { return VareZevYht2::pyoristettyTeksti(x, 1); }

}  // namespace LsLaskunSyotto
