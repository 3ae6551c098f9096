/*
 * Turns one fixed-width payment record into a readable line, choosing the layout by the first
 * character. Fields are cut by 1-based positions, amounts are read as whole cents and dates as
 * yymmdd. Batch and payment records give only their text, while a totals record also writes to the
 * caller's report, so the order of calls shows in that report.
 */
#include "foundation/payment_record_summary.h"

#include "foundation/money.h"
#include "foundation/text_fields.h"

namespace {

using VareZevYht2::fe_PoistaEtunollat;
using VareZevYht2::va;

// Positions alku ... loppu (1-based, both included) of the record.
QString tietueenOsa(const QString &tietue, int alku, int loppu) { return tietue.mid(alku - 1, loppu - alku + 1); }

// The whole number the digits at the start of the field make (blanks skipped); 0 when none.
qint64 tietueenLuku(const QString &kentta)
{
    // Blanks are skipped wherever they stand, so "0012 5" gives 125; the first other character
    // that is no digit ends the number.
    qint64 luku = 0;
    int numeroita = 0;
    for (QChar c : kentta) {
        if (c == u' ')
            continue;
        // Leading zeros count towards the 18 digits too. A nineteenth digit ends the loop before
        // it is added, which keeps the value below 10^18 and inside qint64.
        if (!VareZevYht2::onNumero(c) || ++numeroita > 18)
            break;
        luku = luku * 10 + (c.unicode() - u'0');
    }
    return luku;
}

QString tietueenRahaa(const QString &kentta) { return VareZevYht2::Raha::senteista(tietueenLuku(kentta)).teksti(); }

// yymmdd as day "." month ".20" year, without leading zeros of day and month.
QString tietueenPaivays(const QString &vvkkpp)
{
    // "050312" is cut into "12", "03" and "05" and gives "12.3.2005".
    return fe_PoistaEtunollat(vvkkpp.mid(4, 2)) + u'.' + fe_PoistaEtunollat(vvkkpp.mid(2, 2)) + QStringLiteral(".20")
        + vvkkpp.left(2);
}

QString summatietueenRivi(const QString &t)
{
    QString tulos;
    auto lisaaKpl = [&](const char *alku, int a, int b) {
        // A zero count adds nothing, not even its label, so the line holds just the parts that
        // occurred.
        if (const qint64 kpl = tietueenLuku(tietueenOsa(t, a, b)))
            tulos += QString::fromUtf8(alku) + QString::number(kpl) + QStringLiteral(" kpl, ");
    };
    auto lisaaSumma = [&](const char *alku, int a, int b, const char *loppu) {
        if (tietueenLuku(tietueenOsa(t, a, b)) != 0)
            tulos += QString::fromUtf8(alku) + tietueenRahaa(tietueenOsa(t, a, b)) + QString::fromUtf8(loppu);
    };
    lisaaKpl("Tapahtumia ", 2, 7);
    lisaaSumma("maksuja ", 8, 18, "e, ");
    lisaaKpl("oikaisuja ", 19, 24);
    lisaaSumma("", 25, 35, "e, ");
    lisaaKpl("epäonnistuneita suoraveloituksia ", 36, 41);
    lisaaSumma("", 42, 52, "e ");
    return tulos;
}

}  // namespace

namespace VareZevYhteinen {

QString fe_SuoraveloitusYhteenveto(const QString &tietue, QStringList &raportti)
{
    const QString tyyppi = tietue.left(1);
    QString tulos;
    if (tyyppi == u'0') {
        tulos = tietueenPaivays(tietueenOsa(tietue, 2, 7)) + QStringLiteral(", ") + tietueenOsa(tietue, 14, 22)
            + QStringLiteral(", ") + tietueenOsa(tietue, 24, 32);
    } else if (tyyppi == u'3' || tyyppi == u'5') {
        tulos = va(tietueenOsa(tietue, 64, 75), 12) + u' ' + va(fe_PoistaEtunollat(tietueenOsa(tietue, 44, 63)), 20)
            + u' ' + va(tietueenPaivays(tietueenOsa(tietue, 22, 27)), 10) + u' ' + va(tietueenOsa(tietue, 88, 88), 2)
            + u' ' + va(tietueenOsa(tietue, 90, 90), 2)
            + VareZevYht2::oi(tietueenRahaa(tietueenOsa(tietue, 78, 87)), 11);
    } else if (tyyppi == u'9') {
        // The dashes go into the report before the totals text is returned, so a caller that
        // appends the result gets them above it.
        raportti.append(QString(80, u'-'));
        tulos = summatietueenRivi(tietue);
    } else {
        return tietue;
    }
    // Parts bring their own separator. When the last sum is zero, the line ends in the ", " of an
    // earlier part, which is cut here.
    if (tulos.endsWith(QLatin1String(", ")))
        tulos.chop(2);
    return tulos;
}

}  // namespace VareZevYhteinen
