/*
 * Turns search choices into SQL text with bound values, and builds the sort order of header lists.
 * kirjoitettuTermi() and kentanTermi() make single terms, an Ehto collects them, and sido() writes
 * them out with a name check supplied by sidoTauluun() or sidoRecordsetiin(). The value list must
 * keep the order of the "?" marks, so both are built in the same loop. siirryEnsimmaiseen() runs a
 * condition directly on a recordset.
 */
#include "documents/search/search_conditions.h"

#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/FieldTypes.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"

#include <cmath>

namespace KoRajaus {

using platform::dao::Database;
using platform::dao::Recordset;

namespace {

constexpr int kNimiVirheellinen = 3125;
constexpr int kEiKenttaa = 3265;

QString operaattori(Vertailu v)
{
    switch (v) {
    case Vertailu::Yhtasuuri: return QStringLiteral("=");
    case Vertailu::Like: return QStringLiteral("LIKE");
    case Vertailu::Suurempi: return QStringLiteral(">");
    case Vertailu::SuurempiTaiSama: return QStringLiteral(">=");
    case Vertailu::Pienempi: return QStringLiteral("<");
    case Vertailu::PienempiTaiSama: return QStringLiteral("<=");
    case Vertailu::Erisuuri: return QStringLiteral("<>");
    }
    return QStringLiteral("=");
}

// A bracket inside the name would end the [name] quoting early, so "a]b" is refused, while spaces
// and letters such as "ä" pass.
bool kelpaaNimeksi(const QString &nimi)
{
    if (nimi.trimmed().isEmpty())
        return false;
    for (QChar c : nimi)
        if (c == u'[' || c == u']' || c.category() == QChar::Other_Control)
            return false;
    return true;
}

}  // namespace

const QStringList &operaattorit()
{
    static const QStringList lista{QStringLiteral("="),  QStringLiteral("LIKE"), QStringLiteral(">"),
                                   QStringLiteral(">="), QStringLiteral("<"),    QStringLiteral("<="),
                                   QStringLiteral("<>")};
    return lista;
}

std::optional<Vertailu> vertailu(const QString &teksti)
{
    // Runs parallel to operaattorit(): ">=" is at index 3 in both. A new operator must go to the
    // same place in each list, or texts will map to the wrong comparison.
    static const Vertailu jarjestys[] = {Vertailu::Yhtasuuri, Vertailu::Like,     Vertailu::Suurempi,
                                         Vertailu::SuurempiTaiSama, Vertailu::Pienempi, Vertailu::PienempiTaiSama,
                                         Vertailu::Erisuuri};
    const QString t = teksti.trimmed();
    for (int i = 0; i < operaattorit().size(); ++i)
        if (operaattorit().at(i).compare(t, Qt::CaseInsensitive) == 0)
            return jarjestys[i];
    return std::nullopt;
}

// Two text terms on a and b become ('' & [a] LIKE ? OR '' & [b] LIKE ?) with two values. An empty
// condition gives empty text and no values, so a caller that writes WHERE in front must check for
// it first.
Sidottu sido(const Ehto &ehto, const std::function<QString(const QString &)> &nimi)
{
    Sidottu s;
    QStringList osat;
    for (const Termi &t : ehto.termit) {
        const QString kentta = nimi(t.kentta);
        osat << (t.tekstina ? QStringLiteral("'' & ") : QString()) + kentta + u' ' + operaattori(t.vertailu) +
                    QStringLiteral(" ?");
        s.arvot << t.arvo;
    }
    s.sql = osat.join(QStringLiteral(" OR "));
    // The parentheses keep the OR together when the caller joins the text to other tests with AND.
    if (osat.size() > 1)
        s.sql = u'(' + s.sql + u')';
    return s;
}

Sidottu sidoTauluun(const Database &db, const QString &taulu, const Ehto &ehto)
{
    return sido(ehto, [&](const QString &kentta) { return db.TableDefs.splicedName(taulu, kentta); });
}

Sidottu sidoRecordsetiin(const Recordset &rs, const Ehto &ehto)
{
    return sido(ehto, [&](const QString &kentta) {
        // Tested before existence, so a malformed name raises 3125 and not 3265.
        if (!kelpaaNimeksi(kentta))
            throw platform::VbError(kNimiVirheellinen, QStringLiteral("Kentän nimi '%1' ei kelpaa.").arg(kentta));
        if (!rs.Fields.Exists(kentta))
            throw platform::VbError(kEiKenttaa, QStringLiteral("Kenttää '%1' ei ole.").arg(kentta));
        return u'[' + rs.Fields[kentta].Name() + u']';
    });
}

// "[" and "#" are wrapped as one-character classes, which makes them match themselves: "a#1["
// becomes "a[#]1[[]". "*" and "?" pass through and stay patterns.
QString likeKuvio(const QString &teksti)
{
    QString kuvio;
    kuvio.reserve(teksti.size() + 8);
    for (QChar c : teksti) {
        if (c == u'[')
            kuvio += QStringLiteral("[[]");
        else if (c == u'#')
            kuvio += QStringLiteral("[#]");
        else
            kuvio += c;
    }
    return kuvio;
}

QString likeSisalla(const QString &teksti)
{
    return u'*' + likeKuvio(teksti) + u'*';
}

Termi kentanTermi(const QString &kentta, const QString &teksti, bool sisalla, bool tekstina)
{
    if (sisalla)
        return {kentta, Vertailu::Like, likeSisalla(teksti), tekstina};
    return {kentta, Vertailu::Yhtasuuri, teksti, tekstina};
}

// Each term is compared as text, so number and date fields can be tested against the same typed
// text.
Ehto kaikkiKentat(const QStringList &kentat, const QString &teksti, bool sisalla)
{
    Ehto e;
    for (const QString &k : kentat)
        e.termit << kentanTermi(k, teksti, sisalla, true);
    return e;
}

std::optional<Termi> kirjoitettuTermi(const QString &kentta, Vertailu vertailu, const QString &teksti,
                                      platform::dao::DataType tyyppi, bool sisalla)
{
    Termi termi{kentta, vertailu, teksti, false};
    // LIKE is handled before the field type, so a numeric field also accepts a text pattern such
    // as "12*" here, and nullopt comes only from the other operators.
    if (vertailu == Vertailu::Like) {
        termi.arvo = sisalla ? likeSisalla(teksti) : likeKuvio(teksti);
        // As text a missing value counts as empty, so a find for "*" also stops at rows where the
        // field is Null; without this Null would never meet LIKE.
        termi.tekstina = sisalla;
    } else if (onNumerokentta(tyyppi)) {
        const std::optional<double> arvo = luku(teksti);
        if (!arvo)
            return std::nullopt;
        termi.arvo = *arvo;
    }
    return termi;
}

QString numerokentanViesti(const QString &kentta)
{
    return QStringLiteral("Kenttä %1 on numerokenttä: kirjoita ehdoksi luku (esimerkiksi 1 000,50).").arg(kentta);
}

bool onNumerokentta(platform::dao::DataType tyyppi)
{
    return platform::dao::isNumericType(tyyppi);
}

// "1 000,50" becomes "1000.50" and gives 1000.5. "1.000,50" becomes "1.000.50" and is refused,
// since a point is not taken as a group separator.
std::optional<double> luku(const QString &teksti)
{
    QString t;
    for (QChar c : teksti)
        if (!c.isSpace())
            t += c == u',' ? u'.' : c;
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    const double arvo = t.toDouble(&ok);  // C locale: "." decimals, no group separators
    if (!ok || !std::isfinite(arvo))
        return std::nullopt;
    return arvo;
}

QString numerojarjestysSisalla(const Lajittelu &l)
{
    static const QStringList kentat{QStringLiteral("Päivämäärä"), QStringLiteral("Eräpäivä"),
                                    QStringLiteral("Asiakasnumero")};
    if (!l.numeroSisalla || !kentat.contains(l.kentta, Qt::CaseInsensitive))
        return {};
    // Begins with a comma because it continues an existing ORDER BY. Descending wins if both
    // directions are set; with neither, SQL's own ascending order applies.
    QString s = QStringLiteral(" , val(laskunnumero)");
    if (l.laskeva)
        s += QStringLiteral(" DESC");
    else if (l.nouseva)
        s += QStringLiteral(" ASC");
    return s;
}

QString jarjestys(const Database &db, const QString &taulu, const Lajittelu &l)
{
    if (l.kentta.trimmed().isEmpty())
        return {};
    const QString nimi = db.TableDefs.splicedName(taulu, l.kentta);
    // Drops one character from each end, "[Eräpäivä]" to "Eräpäivä", so it relies on splicedName()
    // returning the name in a single pair of brackets.
    const QString paljas = nimi.mid(1, nimi.size() - 2);
    auto on = [&](const char *k) { return paljas.compare(QString::fromUtf8(k), Qt::CaseInsensitive) == 0; };
    QString s = QStringLiteral(" ORDER BY ");
    const bool numero = on("Laskuntunniste") || on("Laskunnumero");
    const bool pvm = on("Päivämäärä") || on("Eräpäivä");
    // Val sorts by value; as text, "10" would come before "9".
    if (numero)
        s += QStringLiteral("Val(") + nimi + u')';
    else if (pvm)
        s += QStringLiteral("CDate(") + nimi + u')';
    else
        s += nimi;
    if (l.laskeva)
        s += QStringLiteral(" DESC");
    // Asiakasnumero, descending and with the number order asked for, gives " ORDER BY
    // [Asiakasnumero] DESC, CDate([Päivämäärä]) DESC , val(laskunnumero) DESC". The table must
    // therefore have Päivämäärä whenever another kind of field is sorted.
    if (!numero && !pvm)
        s += QStringLiteral(", CDate([Päivämäärä]) DESC");
    return s + numerojarjestysSisalla(l);
}

void siirryEnsimmaiseen(Recordset &rs, const Ehto &ehto, const std::function<void()> &siirretty)
{
    // A field the recordset lacks raises VbError here, before the current row has moved.
    const Sidottu s = sidoRecordsetiin(rs, ehto);
    rs.FindFirst(s.sql, s.arvot);
    if (rs.NoMatch())
        platform::forms::MsgBox(QStringLiteral("Ei löytyneitä !"), platform::forms::vbOKOnly, QStringLiteral("Hakutulos"));
    else if (siirretty)
        siirretty();
}

}  // namespace KoRajaus
