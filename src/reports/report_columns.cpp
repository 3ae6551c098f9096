/*
 * Turns the semicolon lists that describe a report's columns into widths, headings and formats,
 * and cell values into text and amounts to sum. The lists are read by position, and a missing
 * piece counts as empty, to which each reader gives its own meaning. Format codes are compared in
 * lower case. A code summed in fe_SolunArvo needs its branch in fe_SummanTeksti too, or its total
 * comes out as an empty text.
 */
#include "reports/report_columns.h"

#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/gridformat.h"

#include <optional>

namespace VareZevYht2 {

namespace {

bool onTeksti(const QVariant &arvo) { return arvo.typeId() == QMetaType::QString; }

// The number a value stands for in a number format; a text that is no number stays text.
std::optional<double> lukuarvo(const QVariant &arvo)
{
    if (platform::forms::isNumber(arvo))
        return arvo.toDouble();
    // True counts as -1, as in Basic.
    if (arvo.typeId() == QMetaType::Bool)
        return arvo.toBool() ? -1.0 : 0.0;
    // Blanks go and the comma becomes a point: "1 234,50" gives 1234.5, while "1.234,50" ends up
    // with two points and stays text.
    if (onTeksti(arvo)) {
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

QString muotoiltu(const QVariant &arvo, int desimaalit)
{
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
    if (i < 0)
        return {};
    int alku = 0;
    // For "3;4;5" and i = 1 the loop leaves alku at 2, the next separator is at 3, and the piece
    // is "4". The last piece has no separator after it and runs to the end of the list.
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
    // Width 0 marks a column that the printing loops leave out.
    return pala.trimmed().isEmpty() ? 0.0 : fe_yleisval(pala);
}

QString fe_SarakkeenOtsikko(const platform::dao::Recordset &rs, const QString &otsikot, int i)
{
    const QString nimi = rs.Fields[i].Name();
    if (otsikot.isEmpty())
        return nimi;
    // With "Nimi;;*" the second column gets its field name and the third an empty heading.
    const QString pala = fe_ListanPala(otsikot, i);
    if (pala == QStringLiteral("*"))
        return QString();
    return pala.isEmpty() ? nimi : pala;
}

QString fe_SarakkeenMuoto(const QString &muodot, int i) { return fe_ListanPala(muodot, i).toLower(); }

bool fe_OikealleTasattava(const QString &muoto)
{
    // Code "p" is not here: its numbers start from the left edge, with a blank in the place of the
    // minus.
    static const QStringList oikealle = {QStringLiteral("o"),   QStringLiteral("y"), QStringLiteral("r"),
                                         QStringLiteral("0.00"), QStringLiteral("."), QStringLiteral("0.0"),
                                         QStringLiteral("0")};
    return oikealle.contains(muoto.toLower());
}

QString fe_TasaLeveydet(int kenttia, double tulostusleveys)
{
    if (kenttia <= 0)
        return {};
    // Width 19 and five fields give (19 - 1.5 - 0.5) / 5 = 3.4. The semicolon closing the last
    // repeated piece adds an empty piece that no column index reaches.
    const double w = (tulostusleveys - 1.5 - kenttia * 0.1) / kenttia;
    const QString pala = pyoristettyTeksti(w, 2) + u';';
    return pala.repeated(kenttia);
}

QString fe_OletusMuodot(const platform::dao::Recordset &rs)
{
    QString muodot;
    // Only double fields get two decimals and a sum by default; an integer field is printed as
    // plain number text.
    for (int i = 0; i < rs.Fields.Count(); ++i)
        muodot += rs.Fields[i].Type() == platform::dao::dbDouble ? QStringLiteral("0.00;") : QStringLiteral("v;");
    return muodot;
}

void se_TaytaTyhjatListat(const platform::dao::Recordset &rs, QString &leveydet, QString &muodot,
                          const std::function<double()> &tulostusleveys)
{
    // The width function is called only for an empty list, so a caller with ready widths does not
    // pay for it.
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
    const QString muoto = koodi.toLower();
    if (muoto == QStringLiteral(".")) {
        const auto x = lukuarvo(arvo);
        s.teksti = x ? lukuTekstina(*x) : arvonTeksti(arvo);
        s.summattava = true;
        // Sums the number itself, not the printed text.
        s.summaan = x ? *x : VareZevYhteinen::fe_NumeroArvo(arvo);
    } else if (muoto == QStringLiteral("y")) {
        s.teksti = muotoiltu(arvo, 1);
    } else if (muoto == QStringLiteral("r")) {
        s.teksti = muotoiltu(arvo, 2);
    } else if (muoto == QStringLiteral("0.00") || muoto == QStringLiteral("0.0") || muoto == QStringLiteral("0")) {
        const int desimaalit = muoto == QStringLiteral("0.00") ? 2 : muoto == QStringLiteral("0.0") ? 1 : 0;
        const QString teksti = muotoiltu(arvo, desimaalit);
        s.teksti = teksti;
        s.summattava = true;
        // Sums what is printed, so that the total agrees with the column: 0.124 twice shows 0.12
        // twice and adds up to 0.24, not 0.248.
        s.summaan = fe_yleisval(teksti);
    } else if (muoto == QStringLiteral("p")) {
        if (platform::forms::isNumber(arvo)) {
            const double x = arvo.toDouble();
            s.teksti = (x >= 0 ? QStringLiteral(" ") : QString()) + lukuTekstina(x);
        } else {
            s.teksti = onTeksti(arvo) ? arvo.toString() : arvonTeksti(arvo);
        }
    } else if (paivakirja) {
        s.teksti = onTeksti(arvo) ? arvo.toString() : arvonTeksti(arvo);
    } else {
        s.teksti = tavallinen(arvo);
    }
    return s;
}

QString fe_SummanTeksti(double summa, const QString &koodi)
{
    const QString muoto = koodi.toLower();
    if (muoto == QStringLiteral("0.00"))
        return pyoristettyTeksti(summa, 2);
    if (muoto == QStringLiteral("."))
        return lyhinLukuteksti(summa);
    if (muoto == QStringLiteral("0.0"))
        return pyoristettyTeksti(summa, 1);
    if (muoto == QStringLiteral("0"))
        return pyoristettyTeksti(summa, 0);
    return {};
}

Sarakkeet fe_Sarakkeet(int kenttia, const QString &leveydet, const QString &muodot)
{
    Sarakkeet s;
    s.leveys.reserve(kenttia);
    // Splitting the lists once per report spares fe_ListanPala its walk from the start of the list
    // for every cell.
    for (int i = 0; i < kenttia; ++i) {
        s.leveys.push_back(fe_SarakkeenLeveys(leveydet, i));
        s.muoto.append(fe_SarakkeenMuoto(muodot, i));
    }
    return s;
}

}  // namespace VareZevYht2
