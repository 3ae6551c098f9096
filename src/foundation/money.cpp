#include "foundation/money.h"

#include "foundation/number_text.h"

#include <cmath>

namespace VareZevYht2 {

Raha Raha::luvusta(double x)
{
    // A sum whose cents come out whole in binary (most stored sums) is that many cents: below 10^13
    // cents x is far closer to them than to any other 15-digit decimal, which the rounding gives.
    const double sentteina = x * 100;
    if (std::fabs(sentteina) < 1e13 && sentteina == std::trunc(sentteina))
        return Raha(qint64(sentteina));
    // Rounded through the decimal digits: exact where x * 100 in binary is not (2.675 * 100 = 267.4999...).
    if (const auto sentit = pyoristettyKokonaisina(x, 2))
        return Raha(*sentit);
    const QString teksti = pyoristettyTeksti(x, 2, QLatin1Char('.'));
    const qsizetype piste = teksti.indexOf(u'.');
    const bool miinus = teksti.startsWith(u'-');
    const qint64 kokonaiset = teksti.left(piste).remove(u'-').toLongLong();
    const qint64 sentit = kokonaiset * 100 + teksti.mid(piste + 1).toLongLong();
    return Raha(miinus ? -sentit : sentit);
}

Raha Raha::arvosta(const QVariant &arvo)
{
    return onNull(arvo) ? Raha() : luvusta(arvo.toDouble());
}

QString Raha::teksti() const
{
    const qint64 a = m_sentit < 0 ? -m_sentit : m_sentit;
    return (m_sentit < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100) + u',' +
           QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

}  // namespace VareZevYht2
