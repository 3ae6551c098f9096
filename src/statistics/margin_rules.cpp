/*
 * Turns amounts into margins and percentages. The percentages test for net sales of 0 before
 * dividing and answer 0 then. An average margin can be had in two ways: Keskikate gathers the
 * result row by row, while keskikate takes sums already made by a query.
 */
#include "statistics/margin_rules.h"

#include "documents/document/entry_rounding.h"
#include "foundation/number_text.h"
#include "statistics/statistics_rounding.h"

namespace Tilasto {

double nettoOstohinta(double ostohinta, double alvProsentti, Ostohintaperuste peruste)
{
    if (peruste == Ostohintaperuste::Netto)
        return ostohinta;
    // Multiplied before dividing: 124 * 100 / 124 is exactly 100, 124 / 1.24 is not.
    return ostohinta * 100 / (100 + alvProsentti);
}

double rivinKate(double netto, double nettoOstohinta, double maara)
{
    return pyorista(netto - nettoOstohinta * maara, 2);
}

double ryhmanKateprosentti(const QVariant &kate, const QVariant &netto)
{
    if (VareZevYht2::onNull(kate) || VareZevYht2::onNull(netto))
        return 0;
    const double v = netto.toDouble();
    if (v == 0)
        return 0;
    return LsLaskunSyotto::KaksDes(100 * kate.toDouble() / v);
}

double tuotteenKateprosentti(double kateYht, double verotonYht)
{
    // A margin of 25 on net sales of 75 gives 33.333..., rounded to 33.3.
    if (verotonYht == 0)
        return 0;
    return pyorista(100 * kateYht / verotonYht, 1);
}

void Keskikate::lisaa(const QVariant &veroton, const QVariant &kate)
{
    ++m_rivit;
    if (!VareZevYht2::onNull(veroton)) {
        m_verotonta = true;
        m_veroton += sentteina(veroton.toDouble());
    }
    if (!VareZevYht2::onNull(kate)) {
        m_katetta = true;
        m_kate += sentteina(kate.toDouble());
    }
}

double Keskikate::arvo() const
{
    if (m_rivit == 0 || !m_verotonta || !m_katetta || m_veroton == 0)
        return 0;
    return LsLaskunSyotto::KaksDes(100.0 * double(m_kate) / double(m_veroton));
}

QString Keskikate::rivi() const
{
    return keskikatteenRivi(arvo());
}

// Takes the net sales before the margin, the opposite of ryhmanKateprosentti, so the two arguments
// change places in the call below.
double keskikate(qint64 rivit, const QVariant &verotonYht, const QVariant &kateYht)
{
    if (rivit == 0)
        return 0;
    return ryhmanKateprosentti(kateYht, verotonYht);
}

QString keskikatteenRivi(double arvo)
{
    return QStringLiteral("Keskikate: ") + VareZevYht2::lukuTekstina(arvo) + QStringLiteral(" %");
}

}  // namespace Tilasto
