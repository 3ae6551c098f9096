#include "foundation/reference_numbers.h"

#include "foundation/bank_accounts.h"
#include "foundation/text_fields.h"

namespace {

using VareZevYht2::fe_IlmanValilyonteja;

// Weights 7, 3, 1 from the last character; a character that is not a digit counts as 0.
// The sum is kept wide, so a base of any length has a check digit.
int tarkistenumero(const QString &perusosa)
{
    static const int painot[3] = {7, 3, 1};
    qint64 summa = 0;
    int i = 0;
    for (qsizetype p = perusosa.size() - 1; p >= 0; --p, ++i) {
        const QChar c = perusosa.at(p);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            summa += (c.unicode() - '0') * painot[i % 3];
    }
    return int((10 - summa % 10) % 10);
}

// The two RF check digits of a reference body (blanks already removed).
QString rfTarkisteet(const QString &runko)
{
    QString numerot;
    for (QChar c : runko + QLatin1String("271500")) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            numerot += QString::number(c.unicode() - 'A' + 10);
        else
            numerot += c;
    }
    return QStringLiteral("%1").arg(98 - SEPA::mod97Paloittain(numerot), 2, 10, QLatin1Char('0'));
}

}  // namespace

namespace SEPA {

QString ViitteenTarkiste(const QString &perusosa)
{
    if (perusosa.isEmpty())
        return {};
    return QString::number(tarkistenumero(perusosa));
}

QString kansallinenViite(const QString &perusosa)
{
    if (perusosa.isEmpty())
        return {};
    // The banks read a leading zero away: a base shorter than three digits is not padded with
    // zeros but prefixed with "10" (four digits with the check digit, none of them a leading zero).
    constexpr qsizetype lyhinPerusosa = 3;
    const QString pidennetty = perusosa.size() < lyhinPerusosa ? QStringLiteral("10") + perusosa : perusosa;
    return pidennetty + ViitteenTarkiste(pidennetty);
}

QString rf_RFviiteFIviitteesta(const QString &fiViite)
{
    const QString runko = fe_IlmanValilyonteja(fiViite);
    return fe_ryhmittele(QLatin1String("RF") + rfTarkisteet(runko) + runko, 4);
}

QString rf_FIviiteRFviitteesta(const QString &rfViite)
{
    const QString s = fe_IlmanValilyonteja(rfViite);
    if (s.size() <= 4)
        return QStringLiteral("x");
    const QString viite = s.mid(4);
    if (viite.right(1) == ViitteenTarkiste(viite.left(viite.size() - 1)))
        return viite;
    return QStringLiteral("x");
}

QString rf_RFviitteena(const QString &viite)
{
    return viite.startsWith(QLatin1String("RF")) ? viite : rf_RFviiteFIviitteesta(viite);
}

QString rf_FIviitteena(const QString &viite)
{
    return viite.startsWith(QLatin1String("RF")) ? rf_FIviiteRFviitteesta(viite) : viite;
}

bool rf_SisaltaaKirjaimia(const QString &viite)
{
    for (QChar c : viite)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return true;
    return false;
}

QString rf_ViiteRyhmina(const QString &viite)
{
    const QString s = fe_IlmanValilyonteja(viite);
    if (s.startsWith(QLatin1String("RF")))
        return fe_ryhmittele(s, 4);
    // Four groups of five filled from the right; characters beyond twenty stand in front.
    const qsizetype ylimaara = qMax<qsizetype>(0, s.size() - 20);
    QString tulos = s.left(ylimaara);
    const QString loput = s.mid(ylimaara);
    for (int ryhma = 0; ryhma < 4; ++ryhma) {
        const qsizetype ryhmanLoppu = loput.size() - 5 * (3 - ryhma);
        const qsizetype ryhmanAlku = qMax<qsizetype>(0, ryhmanLoppu - 5);
        if (ryhma > 0)
            tulos += QLatin1Char(' ');
        if (ryhmanLoppu > 0)
            tulos += loput.mid(ryhmanAlku, ryhmanLoppu - ryhmanAlku);
    }
    return tulos;
}

bool rf_RFviiteFIviitteesta2(const QString &rfViite)
{
    const QString s = fe_IlmanValilyonteja(rfViite);
    if (s.size() < 5)
        return false;
    const QString runko = s.mid(4);
    return s == QLatin1String("RF") + rfTarkisteet(runko) + runko;
}

}  // namespace SEPA

namespace VareZevYhteinen {

QString fe_ViitteenTarkiste(const QString &perusosa)
{
    return SEPA::ViitteenTarkiste(perusosa);
}

QString fe_ViiteTarkisteineen(const QString &perusosa)
{
    return perusosa + QString::number(tarkistenumero(perusosa));
}

bool fe_OnkoViiteOK(const QString &viite)
{
    if (viite.isEmpty())
        return true;
    const QString perusosa = viite.left(viite.size() - 1);
    return viite == perusosa + fe_ViitteenTarkiste(perusosa);
}

}  // namespace VareZevYhteinen
