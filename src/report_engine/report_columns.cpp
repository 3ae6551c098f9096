/*
 * Turns the column lists of a report and the values of its fields into what is printed and summed.
 * A list is cut into pieces by position, and a missing piece gives a hidden column, a field name
 * as caption or the ordinary format. A format code is first parsed into a kind and a number of
 * decimals, from which both the cell text and the alignment follow. Cells and sums are formatted
 * by separate functions that must agree on which codes are summed.
 */
#include "report_engine/report_columns.h"

#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/gridformat.h"

#include <cmath>
#include <optional>

namespace VareZevYht2 {

namespace {

bool onTeksti(const QVariant &arvo) { return arvo.typeId() == QMetaType::QString; }

// The number a value stands for in a number format; a text that is no number stays text.
std::optional<double> lukuarvo(const QVariant &arvo)
{
    if (platform::forms::isNumber(arvo))
        return arvo.toDouble();
    // True counts as -1, as in Visual Basic and its databases.
    if (arvo.typeId() == QMetaType::Bool)
        return arvo.toBool() ? -1.0 : 0.0;
    if (onTeksti(arvo)) {
        // "1 234,5" becomes "1234.5" and is a number; "12 kpl" and an empty text fail the
        // conversion and stay text.
        QString t = arvo.toString().trimmed();
        t.remove(u' ');
        t.replace(u',', u'.');
        bool ok = false;
        const double x = t.toDouble(&ok);
        if (ok)
            return x;
    }
    return std::nullopt;
}

// The format codes, told apart ignoring case without building a lower-case copy: a cell's code is
// read for every cell of a report.
enum class Koodi { Piste, Y, R, Desimaalit, P, Muu };

// With the kind Muu a negative `desimaalit` is no count but the mark of the code "o".
struct Muotokoodi {
    Koodi koodi = Koodi::Muu;
    int desimaalit = 0;  // "0.00" 2, "0.0" 1, "0" 0
    bool ryhmiteltyna = false;  // "# ##0.00": an amount with its thousands apart ("1 004,00")
};

Muotokoodi muotokoodi(const QString &koodi)
{
    const auto on = [&](QLatin1String teksti) { return koodi.compare(teksti, Qt::CaseInsensitive) == 0; };
    // The length is checked first, so a code is compared with just the few codes as long as
    // itself; one that matches none falls through to Muu.
    switch (koodi.size()) {
    case 1:
        if (koodi == u'.')
            return {Koodi::Piste};
        if (koodi == u'0')
            return {Koodi::Desimaalit, 0};
        if (on(QLatin1String("y")))
            return {Koodi::Y};
        if (on(QLatin1String("r")))
            return {Koodi::R};
        if (on(QLatin1String("p")))
            return {Koodi::P};
        // Formats like an unknown code; the -1 is what makes it right-aligned.
        if (on(QLatin1String("o")))
            return {Koodi::Muu, -1};
        break;
    case 3:
        if (koodi == QLatin1String("0.0"))
            return {Koodi::Desimaalit, 1};
        break;
    case 4:
        if (koodi == QLatin1String("0.00"))
            return {Koodi::Desimaalit, 2};
        break;
    case 8:
        if (koodi == QLatin1String("# ##0.00"))
            return {Koodi::Desimaalit, 2, true};
        break;
    }
    return {};
}

QString muotoiltu(const QVariant &arvo, int desimaalit)
{
    // A text that is no number is printed unchanged instead of as zero.
    const auto x = lukuarvo(arvo);
    return x ? pyoristettyTeksti(*x, desimaalit) : arvonTeksti(arvo);
}

// "v": texts as they are, numbers as plain number text, other values as a text box shows them.
QString tavallinen(const QVariant &arvo)
{
    if (onTeksti(arvo))
        return arvo.toString();
    if (platform::forms::isNumber(arvo))
        return lyhinLukuteksti(arvo.toDouble()).trimmed();
    return arvonTeksti(arvo).trimmed();
}

}  // namespace

QString fe_ListanPala(const QString &lista, int i)
{
    // In "3;;5" piece 1 is empty, piece 2 is "5" and piece 3 is empty too, so callers cannot tell
    // an empty piece from a missing one.
    if (i < 0)
        return {};
    int alku = 0;
    for (int n = 0; n < i; ++n) {
        const int erotin = lista.indexOf(u';', alku);
        if (erotin < 0)
            return {};
        alku = erotin + 1;
    }
    const int loppu = lista.indexOf(u';', alku);
    return lista.mid(alku, loppu < 0 ? -1 : loppu - alku);
}

double fe_SarakkeenLeveys(const QString &leveydet, int i)
{
    const QString pala = fe_ListanPala(leveydet, i);
    return pala.trimmed().isEmpty() ? 0.0 : fe_yleisval(pala);
}

QString fe_SarakkeenOtsikko(const platform::dao::Recordset &rs, const QString &otsikot, int i)
{
    const QString nimi = rs.Fields[i].Name();
    if (otsikot.isEmpty())
        return nimi;
    // With "Nimi;;*" column 0 is headed "Nimi", column 1 by its field name and column 2 by
    // nothing.
    const QString pala = fe_ListanPala(otsikot, i);
    if (pala == QStringLiteral("*"))
        return QString();
    return pala.isEmpty() ? nimi : pala;
}

QString fe_SarakkeenMuoto(const QString &muodot, int i) { return fe_ListanPala(muodot, i).toLower(); }

bool fe_OikealleTasattava(const QString &muoto)
{
    const Muotokoodi m = muotokoodi(muoto);
    return m.koodi == Koodi::Muu ? m.desimaalit < 0 : m.koodi != Koodi::P;
}

QString fe_TasaLeveydet(int kenttia, double tulostusleveys)
{
    // Guards the division below.
    if (kenttia <= 0)
        return {};
    // For 19 cm and 5 fields this is (19 - 1.5 - 0.5) / 5 = 3.4, the 0.1 per field being the gap
    // between columns.
    const double w = (tulostusleveys - 1.5 - kenttia * 0.1) / kenttia;
    const QString pala = pyoristettyTeksti(w, 2) + u';';
    return pala.repeated(kenttia);
}

QString fe_OletusMuodot(const platform::dao::Recordset &rs)
{
    QString muodot;
    // A numeric field of another type than double gets "v" and is therefore not summed unless the
    // caller gives a format.
    for (int i = 0; i < rs.Fields.Count(); ++i)
        muodot += rs.Fields[i].Type() == platform::dao::dbDouble ? QStringLiteral("0.00;") : QStringLiteral("v;");
    return muodot;
}

void se_TaytaTyhjatListat(const platform::dao::Recordset &rs, QString &leveydet, QString &muodot,
                          const std::function<double()> &tulostusleveys)
{
    // Just a wholly empty list is replaced; one with too few pieces is kept, and its missing
    // widths hide their columns.
    if (leveydet.isEmpty())
        leveydet = fe_TasaLeveydet(rs.Fields.Count(), tulostusleveys());
    if (muodot.isEmpty())
        muodot = fe_OletusMuodot(rs);
}

Solu fe_SolunArvo(const QVariant &arvo, const QString &koodi, bool paivakirja)
{
    Solu s;
    if (onNull(arvo))
        return s;
    const Muotokoodi muoto = muotokoodi(koodi);
    switch (muoto.koodi) {
    case Koodi::Piste: {
        const auto x = lukuarvo(arvo);
        s.teksti = x ? lukuTekstina(*x) : arvonTeksti(arvo);
        s.summattava = true;
        // The unrounded value is added, so the sum can differ from the sum of printed figures
        // under other codes.
        s.summaan = x ? *x : VareZevYhteinen::fe_NumeroArvo(arvo);
        break;
    }
    case Koodi::Y:
        s.teksti = muotoiltu(arvo, 1);
        break;
    case Koodi::R:
        s.teksti = muotoiltu(arvo, 2);
        break;
    case Koodi::Desimaalit: {
        // The printed figure is summed: the number its text stands for.
        s.summattava = true;
        const auto x = lukuarvo(arvo);
        // Three cells of 0.126 print as 0,13 and add up to 0,39, whereas the raw values would give
        // 0,38. The sum thus agrees with what a reader can add up on paper.
        const Pyoristetty p = x ? pyoristettyTekstiJaLuku(*x, muoto.desimaalit) : Pyoristetty{arvonTeksti(arvo), 0};
        // Grouping touches the shown text alone; the sum is taken from the ungrouped figure.
        s.teksti = muoto.ryhmiteltyna ? tuhannetErilleen(p.teksti) : p.teksti;
        s.summaan = x && std::isfinite(p.luku) ? p.luku : fe_yleisval(p.teksti);
        break;
    }
    case Koodi::P:
        if (platform::forms::isNumber(arvo)) {
            const double x = arvo.toDouble();
            // A value that is not negative gets a blank where the minus sign would stand.
            s.teksti = (x >= 0 ? QStringLiteral(" ") : QString()) + lukuTekstina(x);
        } else {
            s.teksti = onTeksti(arvo) ? arvo.toString() : arvonTeksti(arvo);
        }
        break;
    case Koodi::Muu:
        if (paivakirja)
            s.teksti = onTeksti(arvo) ? arvo.toString() : arvonTeksti(arvo);
        else
            s.teksti = tavallinen(arvo);
        break;
    }
    return s;
}

// Has a text for the codes that fe_SolunArvo marks as summed and an empty one for the rest; a new
// summed code must be added in both.
QString fe_SummanTeksti(double summa, const QString &koodi)
{
    const QString muoto = koodi.toLower();
    if (muoto == QStringLiteral("0.00"))
        return pyoristettyTeksti(summa, 2);
    if (muoto == QStringLiteral("# ##0.00"))
        return tuhannetErilleen(pyoristettyTeksti(summa, 2));
    if (muoto == QStringLiteral("."))
        return lyhinLukuteksti(summa);
    if (muoto == QStringLiteral("0.0"))
        return pyoristettyTeksti(summa, 1);
    if (muoto == QStringLiteral("0"))
        return pyoristettyTeksti(summa, 0);
    return {};
}

// Both results get exactly `kenttia` entries whatever the length of the lists, so the row loops
// can index them by field without a check.
Sarakkeet fe_Sarakkeet(int kenttia, const QString &leveydet, const QString &muodot)
{
    Sarakkeet s;
    s.leveys.reserve(kenttia);
    for (int i = 0; i < kenttia; ++i) {
        s.leveys.push_back(fe_SarakkeenLeveys(leveydet, i));
        s.muoto.append(fe_SarakkeenMuoto(muodot, i));
    }
    return s;
}

}  // namespace VareZevYht2
