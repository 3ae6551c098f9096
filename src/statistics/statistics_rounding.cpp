#include "statistics/statistics_rounding.h"

#include "documents/document/entry_rounding.h"
#include "platform/dao/ProgramFunctions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace {

constexpr qint64 kymmenenPotenssi(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Floor of a / b for b > 0.
qint64 lattiajako(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// x * 10^n rounded half up, as a whole number worked out from x's 15 significant digits.
// Nullopt when it does not fit in 64 bits (the caller falls back to floating point).
std::optional<qint64> ylospainKokonaisina(double x, int n)
{
    if (x == 0)
        return 0;
    // "-d.dddddddddddddde±XX": the 15 digits and the decimal exponent of the first one.
    char teksti[40];
    std::snprintf(teksti, sizeof teksti, "%.14e", x);
    const bool miinus = teksti[0] == '-';
    const char *p = teksti + (miinus ? 1 : 0);
    qint64 mantissa = *p - '0';
    for (p += 2; *p >= '0' && *p <= '9'; ++p)
        mantissa = mantissa * 10 + (*p - '0');
    const int eksponentti = std::atoi(p + 1);
    if (miinus)
        mantissa = -mantissa;
    // x * 10^n = mantissa * 10^s
    const int s = eksponentti - 14 + n;
    if (s >= 0) {
        if (s > 3)
            return std::nullopt;
        return mantissa * kymmenenPotenssi(s);
    }
    const int k = -s;
    if (k > 18)  // |x * 10^n| < 0.001: rounds to 0
        return 0;
    const qint64 jakaja = kymmenenPotenssi(k);
    // floor(m / 10^k + 1/2) = floor((2m + 10^k) / (2 * 10^k)); |2m| < 2e15 and 2 * 10^k <= 2e18 fit.
    return lattiajako(2 * mantissa + jakaja, 2 * jakaja);
}

}  // namespace

namespace Tilasto {

double pyorista(double x, int desimaalit)
{
    if (desimaalit < 0 || desimaalit > 9)
        throw std::invalid_argument("Tilasto::pyorista: desimaaleja 0-9");
    if (!std::isfinite(x))
        return x;
    const auto kokonaisina = ylospainKokonaisina(x, desimaalit);
    if (!kokonaisina)  // beyond 10^18 there is nothing after the point to round
        return x;
    return double(*kokonaisina) / double(kymmenenPotenssi(desimaalit));
}

qint64 sentteina(double x)
{
    if (!std::isfinite(x))
        throw std::overflow_error("Tilasto::sentteina: ei luku");
    const auto sentit = ylospainKokonaisina(x, 2);
    if (!sentit)
        throw std::overflow_error("Tilasto::sentteina: liian suuri");
    return *sentit;
}

void rekisteroiKyselyfunktiot()
{
    static std::once_flag kerran;
    std::call_once(kerran, [] {
        using platform::dao::registerNumberFunction;
        registerNumberFunction(QStringLiteral("Pyorista"), 2, [](const double *x) {
            return pyorista(x[0], int(std::lround(x[1])));
        });
        registerNumberFunction(QStringLiteral("Sentit"), 1, [](const double *x) { return double(sentteina(x[0])); });
        registerNumberFunction(QStringLiteral("KaksDes"), 1, [](const double *x) { return LsLaskunSyotto::KaksDes(x[0]); });
    });
}

}  // namespace Tilasto
