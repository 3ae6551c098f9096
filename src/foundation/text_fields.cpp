/*
 * Cuts, pads, cleans, counts and replaces text, largely for fixed-width records and identifiers.
 * The padding helpers differ in the side they fill and in the end they keep when the text is too
 * long, so they are not interchangeable. The variants that append to a row do the work for va and
 * oi, which just start from an empty row. Positions and field numbers count from 1, with 0 for not
 * found, except in fe_Mid0, which counts from 0. The functions keep no state between calls, and
 * most return a new text and leave the argument alone.
 */
#include "foundation/text_fields.h"

#include "foundation/charsets.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "foundation/xml_lines.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/controls.h"

#include <QObject>
#include <QRandomGenerator>

namespace {

using VareZevYht2::ilmanLoppuvalilyonteja;
using VareZevYht2::ilmanReunavalilyonteja;
using VareZevYht2::onNumero;

// Plain A to Z in both cases; letters such as ä and ö do not pass.
bool onAsciiKirjain(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

}  // namespace

namespace VareZevYht2 {

QString va(const QString &teksti, int n)
{
    QString tulos;
    liitaVa(tulos, teksti, n);
    return tulos;
}

// Adds exactly n characters, or none when n is zero or negative, so the columns after it stay in
// place. Width 5 turns "abc" into "abc" and two spaces, and "abcdef" into "abcde".
void liitaVa(QString &rivi, const QString &teksti, int n)
{
    if (n <= 0)
        return;
    const qsizetype osa = std::min<qsizetype>(teksti.size(), n);
    rivi.append(teksti.constData(), osa);
    rivi.resize(rivi.size() + n - osa, QLatin1Char(' '));
}

// Pads with zeros on the left and, when too long, keeps the end: "42" in width 5 is "00042",
// "123456" in width 4 is "3456".
QString no(const QString &teksti, int n)
{
    if (n >= teksti.size())
        return QString(n - teksti.size(), QLatin1Char('0')) + teksti;
    if (n <= 0)
        return {};
    return teksti.right(n);
}

QString oi(const QString &teksti, int n)
{
    QString tulos;
    liitaOi(tulos, teksti, n);
    return tulos;
}

void liitaOi(QString &rivi, const QString &teksti, int n)
{
    if (n >= teksti.size()) {
        rivi.resize(rivi.size() + n - teksti.size(), QLatin1Char(' '));
        rivi.append(teksti);
    } else if (n > 0) {
        // A text too long for its column is marked if fe_yleisval reads a non-zero value from it,
        // so that a cut number is not taken for a whole one. "12345" in width 3 becomes ">45",
        // while "0000" becomes "000". The mark takes one of the n places, so the width holds.
        if (fe_yleisval(teksti) == 0) {
            rivi.append(teksti.constData() + teksti.size() - n, n);
        } else {
            rivi.append(QLatin1Char('>'));
            rivi.append(teksti.constData() + teksti.size() - (n - 1), n - 1);
        }
    }
}

QString fe_Kentta(const QString &teksti, int n, const QString &erotin)
{
    if (n <= 0 || erotin.isEmpty())
        return {};
    // Empty fields count too: field 2 of "a;;c" is empty and field 3 is "c". A number past the
    // last field gives an empty text.
    const QStringList kentat = teksti.split(erotin);
    return n <= kentat.size() ? kentat.at(n - 1) : QString();
}

int fe_cposr(const QString &teksti, const QString &haettava)
{
    if (haettava.isEmpty())
        return 0;
    // A missing text gives -1 from the search, hence 0 here; the last "/" of "a/b/c" is at 4.
    return int(teksti.lastIndexOf(haettava)) + 1;
}

QString fe_KorvaaKaikki(const QString &teksti, const QString &haettava, const QString &korvaava)
{
    if (haettava.isEmpty())
        return teksti;
    // If the replacement contains the searched text, the search must go on after it, or it would
    // find its own result for ever.
    const bool korvaavassaHaettava = korvaava.contains(haettava);
    QString tulos = teksti;
    qsizetype alku = 0;
    for (;;) {
        const qsizetype kohta = tulos.indexOf(haettava, alku);
        if (kohta < 0)
            return tulos;
        tulos.replace(kohta, haettava.size(), korvaava);
        // Otherwise the search steps back far enough to catch a match formed across the edge of
        // the replacement. Two spaces replaced by one thus shrinks a run of three spaces to a
        // single space, where one plain pass would leave two.
        alku = korvaavassaHaettava ? kohta + korvaava.size() : std::max<qsizetype>(0, kohta - (haettava.size() - 1));
    }
}

QString fe_PoistaMerkki(const QString &teksti, const QString &merkki)
{
    if (merkki.isEmpty())
        return teksti;
    return QString(teksti).remove(merkki);
}

int fe_MerkkejaKpl(const QString &teksti, const QString &merkki)
{
    if (merkki.size() != 1)
        return 0;
    return int(teksti.count(merkki.at(0)));
}

int fe_TekstiaKpl(const QString &teksti, const QString &haettava)
{
    if (haettava.isEmpty())
        return 0;
    int kpl = 0;
    // Matches do not overlap, as the search goes on after the whole match: "aa" is found twice in
    // "aaaa".
    for (qsizetype kohta = teksti.indexOf(haettava); kohta >= 0; kohta = teksti.indexOf(haettava, kohta + haettava.size()))
        ++kpl;
    return kpl;
}

QString fe_IlmanValilyonteja(const QString &teksti) { return QString(teksti).remove(QLatin1Char(' ')); }

QString fe_IlmanValilyonteja2(const QString &teksti) { return fe_IlmanValilyonteja(teksti); }

QString fe_IlmanRivinvaihtoja(const QString &teksti)
{
    QString t = teksti;
    // Line breaks, the vertical tab and tabs are removed without a space in their place, so "a", a
    // line break and "b" give "ab". The edges are trimmed afterwards, which also takes spaces that
    // stood beside a removed break.
    t.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QChar(11)).remove(QLatin1Char('\t'));
    return ilmanReunavalilyonteja(t);
}

QString fe_IlmanProsenttimerkkia(const QString &teksti)
{
    QString t = ilmanReunavalilyonteja(teksti);
    while (t.endsWith(QLatin1Char('%')))
        t.chop(1);
    return t;
}

QString fe_ilmanMatemaattisiaOperaattoreita(const QString &teksti)
{
    QString t = teksti;
    for (QChar c : {QLatin1Char('+'), QLatin1Char('-'), QLatin1Char('*'), QLatin1Char('/')})
        t.remove(c);
    return t;
}

// A text of zeros alone becomes empty, not "0".
QString fe_PoistaEtunollat(const QString &teksti)
{
    qsizetype i = 0;
    while (i < teksti.size() && teksti.at(i) == QLatin1Char('0'))
        ++i;
    return teksti.mid(i);
}

QString fe_PelkinNumeroin(const QVariant &arvo)
{
    QString tulos;
    for (QChar c : arvonTeksti(arvo)) {
        if (onNumero(c))
            tulos += c;
    }
    return tulos;
}

QString fe_Vain09(const QString &teksti)
{
    // The SEPA conversion runs first, so whatever it puts in place of a character goes through the
    // digit filter too.
    return fe_PelkinNumeroin(SEPA::sepa_IlmanSkandeja(teksti));
}

QString fe_Vain09AZ(const QString &teksti)
{
    QString tulos;
    for (QChar c : SEPA::sepa_IlmanSkandeja(teksti)) {
        if (onNumero(c) || onAsciiKirjain(c))
            tulos += c;
    }
    return tulos;
}

bool fe_VainNumeroita(const QString &teksti)
{
    // An empty text gives true, so a caller that needs at least one digit must test for that
    // itself.
    return std::all_of(teksti.begin(), teksti.end(), onNumero);
}

QString fe_AlkuKirjaimet(const QString &teksti)
{
    // The scan stops at the first of these characters, and others such as "-" pass: "AB-12" gives
    // "AB-".
    static const QString loppumerkit = QStringLiteral(" 0123456789,./");
    qsizetype i = 0;
    while (i < teksti.size() && !loppumerkit.contains(teksti.at(i)))
        ++i;
    return teksti.left(i);
}

// Scans back from the end: "A12B0042" gives "0042", and a text ending in a letter gives an empty
// one.
QString fe_LoppuNumerot(const QString &teksti)
{
    qsizetype i = teksti.size();
    while (i > 0 && onNumero(teksti.at(i - 1)))
        --i;
    return teksti.mid(i);
}

QString fe_SallituksiKentannimeksi(const QString &teksti)
{
    static const QString kielletyt = QStringLiteral("[]()'!.`=");
    QString t = teksti;
    for (QChar &c : t) {
        if (kielletyt.contains(c))
            c = QLatin1Char(' ');
    }
    // A forbidden character became one space, so the length is unchanged until this cut to 60
    // characters.
    return t.left(60);
}

bool fe_OnkoSallittuNimi(const QString &nimi)
{
    const QString kielletyt = QStringLiteral(".![]") + QChar(21);
    for (QChar c : nimi) {
        if (kielletyt.contains(c)) {
            platform::forms::MsgBox(QStringLiteral("Nimessä ei saa olla erikoismerkkejä ") + kielletyt,
                                    platform::forms::vbExclamation, QStringLiteral("Tarkista tiedostonimi"));
            // Stops at the first forbidden character, so the user sees one message however many
            // the name has.
            return false;
        }
    }
    return true;
}

QString fe_SatunnainenTeksti(int n)
{
    static const QString merkit =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/&%#*'-\\+");
    QString tulos;
    // The upper bound is exclusive, so the index stays within the character set even if the set is
    // edited.
    for (int i = 0; i < n; ++i)
        tulos += merkit.at(QRandomGenerator::global()->bounded(int(merkit.size())));
    return tulos;
}

QString fe_Unicodeksi(const QString &teksti)
{
    QString tulos;
    tulos.reserve(teksti.size() * 2);
    for (QChar c : teksti) {
        // Each 16-bit unit gives two characters, the low byte first and then the high byte, so the
        // result is twice as long. "A" (0x0041) gives the characters of bytes 0x41 and 0x00.
        tulos += ansiMerkki(uchar(c.unicode() & 0xFF));
        tulos += ansiMerkki(uchar(c.unicode() >> 8));
    }
    return tulos;
}

}  // namespace VareZevYht2

namespace VareZevYhteinen {

// Pads on the left like oi, but a text too long keeps its beginning and gets no mark: "12345" in
// width 3 is "123".
QString oit(const QString &teksti, int n)
{
    if (n >= teksti.size())
        return QString(n - teksti.size(), QLatin1Char(' ')) + teksti;
    if (n <= 0)
        return {};
    return teksti.left(n);
}

QString pi(const QString &teksti, int n)
{
    if (n <= 0)
        return {};
    return teksti.left(n).leftJustified(n, QLatin1Char('.'));
}

QString fe_IsotAlkukirjaimet(const QString &teksti)
{
    if (teksti.isEmpty())
        return {};
    // The rest is put in small letters first, so capitals inside a word are lost; the loop then
    // raises the letter after a space, ".", "/" or "-". "ETELÄ-SUOMI oy" becomes "Etelä-Suomi Oy".
    QString t = teksti.left(1).toUpper() + teksti.mid(1).toLower();
    static const QString sananRajat = QStringLiteral(" ./-");
    for (qsizetype i = 1; i < t.size(); ++i) {
        if (sananRajat.contains(t.at(i - 1)))
            t[i] = t.at(i).toUpper();
    }
    return t;
}

QString fe_repeat(int n, const QString &teksti)
{
    return n <= 0 ? QString() : teksti.repeated(n);
}

QString fe_Viivoja(int n) { return fe_repeat(n, QStringLiteral("-")); }

QString fe_OhjaimenIndeksi(const QObject *ohjain)
{
    if (!ohjain)
        return {};
    QString nimi;
    // Starts below zero, which stands for a control name without an index and gives an empty text.
    int indeksi = -1;
    platform::forms::splitControlName(ohjain->objectName(), &nimi, &indeksi);
    return indeksi < 0 ? QString() : QString::number(indeksi);
}

}  // namespace VareZevYhteinen

namespace VareZevVemu {

bool fe_LoppuuTekstiin(const QString &teksti, const QString &loppu)
{
    return teksti.endsWith(loppu);
}

QString fe_SulkujenSisalto(const QString &teksti)
{
    using VareZevYht2::fe_Kentta;
    // Takes what follows the first "(" up to the next "(" or ")": "Tili (123) x" gives "123".
    // Without "(" the result is empty, and without ")" the text runs on to the end.
    return fe_Kentta(fe_Kentta(teksti, 2, QStringLiteral("(")), 1, QStringLiteral(")"));
}

QString fe_Mid0(const QString &teksti, int p, int pituus)
{
    // A negative start is raised to 0 here because QString::mid would otherwise shorten the length
    // by the part before the beginning. A negative length means the rest of the text.
    return teksti.mid(std::max(p, 0), pituus < 0 ? -1 : pituus);
}

QString fe_Katkaise(const QString &teksti, int n)
{
    if (teksti.size() <= n)
        return teksti;
    // Trailing spaces go only when the text is cut, so the result may be shorter than n: "ab cd"
    // cut to 3 gives "ab". A text that fits is returned with its spaces.
    return ilmanLoppuvalilyonteja(teksti.left(std::max(n, 0)));
}

QString fe_KorvaaPuolilainausmerkit(const QString &teksti)
{
    QString t = teksti;
    t.replace(QChar(0x2019), QLatin1Char('\''));
    // The closing double quote becomes two apostrophes, so the text can grow; check field widths
    // after this call, not before.
    t.replace(QChar(0x201D), QLatin1String("''"));
    t.replace(QChar(0x2013), QLatin1Char('-'));
    return t;
}

}  // namespace VareZevVemu
