#include "foundation/xml_lines.h"

#include "foundation/charsets.h"

namespace {

// The value of the first element of exactly that name on the line; empty when there is none.
QString elementinArvo(const QString &rivi, const QString &nimi)
{
    const QString avaus = QLatin1Char('<') + nimi;
    for (qsizetype kohta = rivi.indexOf(avaus); kohta >= 0; kohta = rivi.indexOf(avaus, kohta + 1)) {
        const qsizetype nimenJalkeen = kohta + avaus.size();
        const QChar seuraava = nimenJalkeen < rivi.size() ? rivi.at(nimenJalkeen) : QChar();
        if (seuraava != QLatin1Char('>') && seuraava != QLatin1Char('/') && !seuraava.isSpace())
            continue;  // a longer name
        const qsizetype tagiLoppuu = rivi.indexOf(QLatin1Char('>'), kohta);
        if (tagiLoppuu < 0 || rivi.at(tagiLoppuu - 1) == QLatin1Char('/'))
            return {};
        const qsizetype sulku = rivi.indexOf(QLatin1String("</") + nimi, tagiLoppuu + 1);
        return sulku < 0 ? QString() : rivi.mid(tagiLoppuu + 1, sulku - tagiLoppuu - 1);
    }
    return {};
}

}  // namespace

namespace SEPA {

QString finv_TiedonArvo(QString &rivi, const QString &elementti)
{
    // A document may be one line: the values of one line are read one after another, and the line is
    // checked and repaired once, not at every value.
    static thread_local QString viimeksiKorjattu;
    if (rivi != viimeksiKorjattu) {
        rivi = VareZevVemu::fe_Utf8Korjattuna(rivi);
        viimeksiKorjattu = rivi;
    }
    const qsizetype alku = rivi.indexOf(QLatin1Char('>')) + 1;
    const qsizetype loppu = rivi.indexOf(QLatin1String("</"));
    if (loppu < 0 || alku >= loppu)
        return {};
    const QString arvo = rivi.mid(alku, loppu - alku);
    // A value never holds "<": the line holds several elements (a whole document on one line),
    // and the element asked for is looked up by its name.
    if (arvo.contains(QLatin1Char('<')) && !elementti.isEmpty())
        return elementinArvo(rivi, elementti);
    return arvo;
}

QString fe_taginArvo(const QString &rivi, const QString &nimi)
{
    const qsizetype tagi = rivi.indexOf(QLatin1Char('<') + nimi, 0, Qt::CaseInsensitive);
    if (tagi < 0)
        return {};
    const qsizetype alku = rivi.indexOf(QLatin1Char('>'), tagi);
    if (alku < 0)
        return {};
    const qsizetype loppu = rivi.indexOf(QLatin1String("</") + nimi, alku + 1, Qt::CaseInsensitive);
    if (loppu < 0)
        return {};
    return rivi.mid(alku + 1, loppu - alku - 1);
}

QString sepa_IlmanSkandeja(const QString &teksti)
{
    struct Korvaus {
        const char16_t *merkit;
        const char16_t *korvaava;
    };
    static const Korvaus kTaulukko[] = {
        {u"ÅÄÁÀÂ", u"A"},   {u"ÖÓÒÕÔ", u"O"},   {u"ÉÈËÊ", u"E"},  {u"ÏÍÌÎ", u"I"},
        {u"ÜÚÙÛ", u"U"},    {u"ÝŸ", u"Y"},      {u"Ñ", u"N"},     {u"åäáàâ", u"a"},
        {u"öóòõô", u"o"},   {u"éèëê", u"e"},    {u"ïíìî", u"i"},  {u"üúùû", u"u"},
        {u"ýÿ", u"y"},      {u"ñ", u"n"},       {u"´`¨~^", u"&apos;"},
    };
    QString tulos;
    tulos.reserve(teksti.size());
    for (QChar c : teksti) {
        const Korvaus *osuma = nullptr;
        for (const Korvaus &k : kTaulukko)
            if (QStringView(k.merkit).contains(c))
                osuma = &k;
        if (osuma)
            tulos += QStringView(osuma->korvaava);
        else
            tulos += c;
    }
    return tulos;
}

QString sepa_IlmanValiviivaa(const QString &teksti)
{
    QString tulos;
    for (QChar c : teksti)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            tulos += c;
    return tulos;
}

QString fe_rv()
{
    return QStringLiteral("\r\n");
}

}  // namespace SEPA
