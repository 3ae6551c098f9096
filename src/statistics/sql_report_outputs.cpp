/*
 * Turns a query result into column sums with their summary text, list widths and formats, and a
 * text of e-mail addresses. laskeSummat gathers the figures that sarakesummienTeksti later writes
 * out through summaTeksti; the others stand alone. Those that read a recordset work on a clone, so
 * the caller's current row does not move.
 */
#include "statistics/sql_report_outputs.h"

#include "foundation/numbers_money.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/gridformat.h"

#include <cmath>

namespace SQLTilasto {

namespace {

// A running sum that keeps the low-order digits that plain addition loses.
struct SqlTarkkaSumma {
    double summa = 0, korjaus = 0;
    void lisaa(double x)
    {
        const double t = summa + x;
        // Adds back what rounding dropped from the smaller of the two numbers, which is why their
        // sizes are compared. Summing 1e16, 1 and -1e16 leaves summa at 0 but korjaus at 1, so
        // arvo gives 1.
        korjaus += std::fabs(summa) >= std::fabs(x) ? (summa - t) + x : (x - t) + summa;
        summa = t;
    }
    double arvo() const { return summa + korjaus; }
};

double sqlSummattavaLuku(const QVariant &v, bool tupla)
{
    if (!v.isValid())
        return 0;
    if (tupla)
        return v.toDouble();
    return VareZevYht2::fe_yleisval(v.toString());
}

}  // namespace

Sarakesummat laskeSummat(const platform::dao::Recordset &rs, bool kaikkiSarakkeet)
{
    Sarakesummat s;
    platform::dao::Recordset r = rs.Clone();
    const int n = r.Fields.Count();
    std::vector<SqlTarkkaSumma> summat(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        s.nimet << r.Fields[i].Name();
        s.tupla.push_back(r.Fields[i].Type() == platform::dao::dbDouble);
    }
    // Columns not listed here keep their place in the results with the sum 0, so names, types and
    // sums share the same index.
    std::vector<int> summattavat;
    for (int i = 0; i < n; ++i)
        if (kaikkiSarakkeet || s.tupla[size_t(i)])
            summattavat.push_back(i);
    // MoveFirst fails on a recordset without rows, hence the check.
    if (r.RecordCount() > 0) {
        for (r.MoveFirst(); !r.Eof(); r.MoveNext()) {
            ++s.rivit;
            for (int i : summattavat)
                summat[size_t(i)].lisaa(sqlSummattavaLuku(r.Fields[i].Value(), s.tupla[size_t(i)]));
        }
    }
    for (const SqlTarkkaSumma &t : summat)
        s.summat.push_back(t.arvo());
    return s;
}

QString summaTeksti(double x)
{
    QString t = platform::forms::formatNumberPattern(x, QStringLiteral("### ### ##0.00")).trimmed();
    // The minus sign may be followed by the blanks of unused digit places, which the outer trim
    // does not reach.
    if (t.startsWith(u'-'))
        t = u'-' + t.mid(1).trimmed();
    return t;
}

QString sarakesummienTeksti(const Sarakesummat &s)
{
    QString t;
    for (size_t i = 0; i < s.summat.size(); ++i) {
        const double summa = s.summat[i];
        t += QStringLiteral(" %1 - ").arg(i + 1) + s.nimet.value(int(i)) + QStringLiteral(": ") + summaTeksti(summa);
        // The average is taken over all rows, including those whose value was empty and counted as
        // 0. The check on the row count prevents a division by zero.
        if (summa != 0 && s.rivit > 0)
            t += QStringLiteral(" (Keskiarvo: ") + summaTeksti(summa / s.rivit) + u')';
        t += QStringLiteral("\r\n");
    }
    t += QStringLiteral("\r\nRivejä yhteensä  %1 kpl").arg(s.rivit);
    return t;
}

QString pikalistanLeveydet(const QList<int> &sarakeleveydet, double sivunLeveysCm)
{
    double yhteensa = 0;
    for (int w : sarakeleveydet)
        yhteensa += w;
    const double kaytettava = sivunLeveysCm - 1.5;
    QString lista;
    for (int w : sarakeleveydet) {
        // For widths 100 and 200 on a 21 cm page, 19.5 cm is shared as 6.5 and 13, and the list
        // becomes "6.4;12.9;".
        double cm = yhteensa > 0 ? kaytettava * w / yhteensa : 0;
        cm = std::round(cm * 100) / 100;
        // The tiny addition keeps a value such as 6.5, if stored slightly too low, from being cut
        // to 6.4.
        cm = std::trunc(cm * 10 + 1e-9) / 10 - 0.1;
        cm = std::round(cm * 10) / 10;
        // QString::number writes a decimal point whatever the locale.
        lista += QString::number(cm, 'g', 12) + u';';
    }
    return lista;
}

QString pikalistanMuodot(const platform::dao::Recordset &rs)
{
    platform::dao::Recordset r = rs.Clone();
    const bool riveja = r.RecordCount() > 0;
    if (riveja)
        r.MoveFirst();
    QString lista;
    for (int i = 0; i < r.Fields.Count(); ++i) {
        const auto tyyppi = r.Fields[i].Type();
        QString muoto = QStringLiteral("v");
        if (tyyppi == platform::dao::dbDouble) {
            muoto = QStringLiteral("0.00");
        } else if ((tyyppi == platform::dao::dbText || tyyppi == platform::dao::dbMemo) && riveja) {
            // Only the first row is examined: "1,50" qualifies, while ",50" is too short.
            const QString arvo = r.Fields[i].Value().toString();
            if (arvo.size() >= 4 && arvo.at(arvo.size() - 3) == u',')
                muoto = QStringLiteral("0.00");
        }
        lista += muoto + u';';
    }
    return lista;
}

int pikalistanFonttikoko(int kohta)
{
    static const int koot[4] = {10, 8, 12, 14};
    return koot[kohta % 4];
}

Osoitteet sahkopostiosoitteet(const platform::dao::Recordset &rs, bool pilkuin)
{
    Osoitteet o;
    platform::dao::Recordset r = rs.Clone();
    int kentta = -1;
    // The names are tried in turn over all fields, so "sähköposti" wins even when an "email" field
    // stands before it.
    for (const char *nimi : {"sähköposti", "email"}) {
        for (int i = 0; i < r.Fields.Count() && kentta < 0; ++i)
            if (r.Fields[i].Name().compare(QString::fromUtf8(nimi), Qt::CaseInsensitive) == 0)
                kentta = i;
        if (kentta >= 0)
            break;
    }
    // Leaves kenttaLoytyi false, which tells a missing field from one without addresses.
    if (kentta < 0)
        return o;
    o.kenttaLoytyi = true;
    QStringList osoitteet;
    if (r.RecordCount() > 0) {
        for (r.MoveFirst(); !r.Eof(); r.MoveNext()) {
            ++o.rivit;
            const QString arvo = r.Fields[kentta].Value().toString();
            if (arvo.contains(u'@'))
                osoitteet << arvo;
        }
    }
    o.kopioitu = int(osoitteet.size());
    if (pilkuin) {
        o.teksti = osoitteet.join(u',');
    } else {
        for (const QString &a : osoitteet)
            o.teksti += a + QStringLiteral("\r\n");
    }
    return o;
}

}  // namespace SQLTilasto
