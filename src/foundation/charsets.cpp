/*
 * Converts text between ordinary strings and the byte forms used in files for other parties, and
 * repairs UTF-8 that was read as Windows-1252. ansiMerkki and ansiKoodi are the base: they hold
 * one byte as one character, so encoded data can travel in a QString. The OEM, URL and UTF-8
 * functions go through that mapping, while the Nordic-letter and XML functions replace characters
 * directly. For repair, fe_Utf8Korjattuna first looks for known damaged sequences and decodes the
 * text when it finds one.
 */
#include "foundation/charsets.h"

#include "foundation/letter_charset_option.h"
#include "foundation/text_fields.h"
#include "foundation/xml_value_rule.h"
#include "platform/text/codepages.h"

#include <QSet>
#include <algorithm>

namespace {

// Windows-1252 bytes 0x80-0x9F; 0 where the code page has no character.
constexpr char16_t ansiC1[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// True when Windows-1252 has the character (the five undefined bytes do not count).
bool onAnsissa(char32_t u)
{
    // In these ranges the Windows-1252 byte equals the Unicode code, so the table is needed just
    // for 0x80-0x9F.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return true;
    for (char16_t c : ansiC1) {
        if (c != 0 && c == u)
            return true;
    }
    return false;
}

using VareZevYht2::ilmanLoppuvalilyonteja;

// Appends the shortest UTF-8 form of the code point. The lead byte holds the top bits and each
// following byte six more: ä (0xE4) becomes 0xC3 0xA4, and the euro sign (0x20AC) becomes 0xE2
// 0x82 0xAC. Surrogates must be combined or replaced by the caller.
void lisaaUtf8(QByteArray &tavut, char32_t u)
{
    if (u < 0x80) {
        tavut += char(u);
    } else if (u < 0x800) {
        tavut += char(0xC0 | (u >> 6));
        tavut += char(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        tavut += char(0xE0 | (u >> 12));
        tavut += char(0x80 | ((u >> 6) & 0x3F));
        tavut += char(0x80 | (u & 0x3F));
    } else {
        tavut += char(0xF0 | (u >> 18));
        tavut += char(0x80 | ((u >> 12) & 0x3F));
        tavut += char(0x80 | ((u >> 6) & 0x3F));
        tavut += char(0x80 | (u & 0x3F));
    }
}

// The length of the valid UTF-8 sequence that begins at i of the byte string and its code
// point; 0 when no valid sequence begins there.
int utf8Jakso(const QString &s, qsizetype i, char32_t &u)
{
    // A character without a byte gives -1, fits none of the lead ranges and so ends in the 0
    // branch.
    const int b = VareZevYht2::ansiKoodi(s.at(i));
    int pituus = 0;
    char32_t alaraja = 0;
    // Lead bytes start at 0xC2 because 0xC0 and 0xC1 could begin only overlong forms; 0xF4 is the
    // last one that can stay within 0x10FFFF.
    if (b >= 0xC2 && b <= 0xDF) {
        pituus = 2;
        u = b & 0x1F;
        alaraja = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        pituus = 3;
        u = b & 0x0F;
        alaraja = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        pituus = 4;
        u = b & 0x07;
        alaraja = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text does not count, and the check keeps the reads
    // below inside the string.
    if (i + pituus > s.size())
        return 0;
    for (int k = 1; k < pituus; ++k) {
        const int jatko = VareZevYht2::ansiKoodi(s.at(i + k));
        if (jatko < 0 || (jatko & 0xC0) != 0x80)
            return 0;
        u = (u << 6) | char32_t(jatko & 0x3F);
    }
    // Rejects overlong forms (0xE0 0x80 0x80 would give 0, below 0x800), values past the end of
    // Unicode and encoded surrogates. By now u has been written, so callers may use it only when
    // the returned length is not 0.
    if (u < alaraja || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF))
        return 0;
    return pituus;
}

}  // namespace

namespace VareZevYht2 {

// The five undefined bytes keep their own code (0x81 becomes U+0081). Every byte therefore has a
// distinct character, and ansiKoodi turns it back into the same byte.
QChar ansiMerkki(uchar tavu)
{
    if (tavu >= 0x80 && tavu <= 0x9F && ansiC1[tavu - 0x80] != 0)
        return QChar(ansiC1[tavu - 0x80]);
    return QChar(tavu);
}

int ansiKoodi(QChar merkki)
{
    const char16_t u = merkki.unicode();
    if (u <= 0xFF) {
        if (u >= 0x80 && u <= 0x9F && ansiC1[u - 0x80] != 0)
            return -1;  // the byte holds another character
        return u;
    }
    // Codes above 0xFF can match only through the table: U+20AC is entry 0 and gives 0x80. The
    // zero entries cannot match here.
    for (int i = 0; i < 32; ++i) {
        if (ansiC1[i] == u)
            return 0x80 + i;
    }
    return -1;
}

QString tavutMerkkijonoksi(const QByteArray &tavut)
{
    QString tulos;
    tulos.reserve(tavut.size());
    for (char t : tavut)
        tulos += ansiMerkki(uchar(t));
    return tulos;
}

QByteArray merkkijonoTavuiksi(const QString &merkkijono)
{
    QByteArray tulos;
    tulos.reserve(merkkijono.size());
    for (QChar c : merkkijono) {
        const int koodi = ansiKoodi(c);
        tulos += koodi < 0 ? '?' : char(koodi);
    }
    return tulos;
}

QString fe_entiteeteilla(const QString &arvo, int maksimi, int minimi)
{
    QString t = arvo;
    // Line breaks and tabs go first, so that dashes they kept apart meet as "--" before runs are
    // reduced.
    t.remove(QLatin1Char('\n')).remove(QLatin1Char('\r')).remove(QLatin1Char('\t'));
    t = fe_KorvaaKaikki(t, QStringLiteral("--"), QStringLiteral("-"));
    // "&#" has to go before fe_XmlArvo escapes the text, while the "&" is still bare.
    t.remove(QLatin1String("/*")).remove(QLatin1String("&#"));
    XmlArvonSaanto saanto;
    saanto.maksimi = maksimi;
    saanto.minimi = minimi;
    return fe_XmlArvo(t, saanto);
}

// Each character is looked at once and replaced in place, so the length stays the same and a new
// letter is never converted again.
QString fe_7bittiMerkeittain(const QString &teksti)
{
    QString tulos = teksti;
    for (QChar &c : tulos) {
        switch (c.unicode()) {
        case u'}': c = QChar(u'å'); break;
        case u'{': c = QChar(u'ä'); break;
        case u'|': c = QChar(u'ö'); break;
        case u']': c = QChar(u'Å'); break;
        case u'[': c = QChar(u'Ä'); break;
        case u'\\': c = QChar(u'Ö'); break;
        default: break;
        }
    }
    return tulos;
}

}  // namespace VareZevYht2

namespace VareZevYhteinen {

// Gives two digits for 0 to 255: 228 is 14 and 4, "E4". A negative value gives an empty text.
QString fe_Hex2(int arvo)
{
    static const QString numerot = QStringLiteral("0123456789ABCDEF");
    if (arvo < 0)
        return {};
    return numerot.mid(arvo / 16, 1) + numerot.mid(arvo % 16, 1);
}

QString fe_UrlKoodaus(const QString &arvo)
{
    QString tulos;
    for (QChar c : arvo) {
        // The blank is changed before the test, so it passes as an allowed ";" and is not escaped.
        if (c == QLatin1Char(' '))
            c = QLatin1Char(';');
        // Characters beyond ASCII become a null here, which is not in the allowed set, so they
        // reach the escape branch.
        const char a = c.unicode() < 128 ? char(c.unicode()) : '\0';
        const bool sallittu = (a >= 'a' && a <= 'z') || (a >= 'A' && a <= 'Z') || (a >= '0' && a <= '9')
                              || a == ';' || a == '.' || a == '-';
        if (sallittu) {
            tulos += c;
        } else {
            // ä is written as "%E4" and the euro sign as "%80"; a character without a byte is
            // written as "%3F", an escaped question mark.
            const int koodi = VareZevYht2::ansiKoodi(c);
            tulos += QLatin1Char('%') + fe_Hex2(koodi < 0 ? '?' : koodi);
        }
    }
    return tulos;
}

QString fe_AnsiToOem(const QString &teksti)
{
    // The OEM bytes are wrapped one per character, so the result is a byte string and not readable
    // text; fe_OemToAnsi unwraps them before decoding.
    const QByteArray oem = platform::text::encode(teksti, platform::text::Codec::Oem);
    return ilmanLoppuvalilyonteja(VareZevYht2::tavutMerkkijonoksi(oem));
}

QString fe_OemToAnsi(const QString &teksti)
{
    const QByteArray oem = VareZevYht2::merkkijonoTavuiksi(teksti);
    return ilmanLoppuvalilyonteja(platform::text::decode(oem, platform::text::Codec::Oem));
}

}  // namespace VareZevYhteinen

namespace VareZevVemu {

QString fe_XmlEntiteetit(const QString &arvo)
{
    QString t = arvo;
    // The ampersand must be first; later it would also escape the entities just made and turn
    // "&lt;" into "&amp;lt;".
    t.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    t.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    t.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    t.replace(QLatin1Char('\''), QLatin1String("&apos;"));
    t.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return t;
}

QString fe_eKirjeMerkistoon(const QString &arvo)
{
    switch (eKirjeMerkistoValinta()) {
    case EKirjeMerkisto::Ascii850:
        // fe_AnsiToOem drops trailing blanks, so the original length is passed on to restore the
        // field width.
        return VareZevYht2::va(VareZevYhteinen::fe_AnsiToOem(arvo), int(arvo.size()));
    case EKirjeMerkisto::Ebcdic:
        return fe_EbcdicSkandit(arvo);
    default:
        return arvo;
    }
}

QString fe_EbcdicSkandit(const QString &arvo)
{
    QString t = arvo;
    // None of the replacement characters is itself searched for further down, so the order does
    // not matter and nothing is converted twice.
    t.replace(QChar(u'å'), QChar(208));
    t.replace(QChar(u'ä'), QChar(192));
    t.replace(QChar(u'ö'), QChar(206));
    t.replace(QChar(u'Å'), QLatin1Char('['));
    t.replace(QChar(u'Ä'), QLatin1Char('{'));
    t.replace(QChar(u'Ö'), QLatin1Char('|'));
    return t;
}

QString fe_7bitToAnsi(const QString &teksti) { return VareZevYht2::fe_7bittiMerkeittain(teksti); }

QString fe_Utf8Koodattuna(const QString &teksti)
{
    QByteArray tavut;
    tavut.reserve(teksti.size());
    for (qsizetype i = 0; i < teksti.size(); ++i) {
        const QChar c = teksti.at(i);
        // A surrogate pair is one code point and gives one four-byte sequence; the extra step of i
        // skips its second half. A surrogate without its partner becomes "?" below.
        if (c.isHighSurrogate() && i + 1 < teksti.size() && teksti.at(i + 1).isLowSurrogate()) {
            lisaaUtf8(tavut, QChar::surrogateToUcs4(c, teksti.at(i + 1)));
            ++i;
        } else if (c.isSurrogate()) {
            tavut += '?';
        } else {
            lisaaUtf8(tavut, c.unicode());
        }
    }
    return VareZevYht2::tavutMerkkijonoksi(tavut);
}

QString fe_Utf8Koodaa(const QString &arvo) { return fe_Utf8Koodattuna(arvo); }

bool fe_OnkoUtf8Rikki(const QString &teksti)
{
    // The UTF-8 byte sequences of the letters and signs a Finnish text has, as single-byte characters,
    // compared ignoring case (each character case-folded). One pass over the text: a sequence is looked
    // up only where its first character may start one, so that a one-line document of a megabyte costs
    // one scan, not one search per sequence.
    struct Jaksot {
        QSet<QString> taitetut;
        QSet<QChar> alut;
        qsizetype lyhin = 0;
        qsizetype pisin = 0;
    };
    // Built once, on the first call. All listed characters are outside ASCII and fit one UTF-16
    // unit, so the sequences are two or three characters long.
    static const Jaksot jaksot = [] {
        static const QString merkit = QStringLiteral(
            "ÄÅÇÉÑÖÌáâäãåçéèêëíìîïñóòôöõúùûü°¢£§•¶ß®©™´¨ÆØ∞±≤≥¥µ∂∑∏π∫ªºΩæø¿¡¬√ƒ≈∆«»…ÀÃÕŒœ–—“”‘’÷◊ÿŸ⁄€‹›ﬁﬂ‡·‚„‰"
            "ÂÚÁËÈÍÎÏÓÔ\uF8FFÒÛÙıˆ˜¯˘˙˚¸˝˛ˇš¦²³¹¼½¾Ð×ÝÞðýþ");
        QStringList l;
        for (QChar c : merkit)
            l << fe_Utf8Koodattuna(QString(c));
        // These two-byte beginnings make any sequence that starts with them count as damage, even
        // if its last character is not in the list.
        l << VareZevYht2::tavutMerkkijonoksi("\xE2\x80") << VareZevYht2::tavutMerkkijonoksi("\xE2\x89");
        Jaksot j;
        j.lyhin = l.front().size();
        for (const QString &jakso : l) {
            QString taitettu = jakso;
            for (QChar &c : taitettu)
                c = c.toCaseFolded();
            j.taitetut.insert(taitettu);
            j.alut.insert(taitettu.front());
            j.lyhin = std::min(j.lyhin, taitettu.size());
            j.pisin = std::max(j.pisin, taitettu.size());
        }
        return j;
    }();
    QString ehdokas;
    for (qsizetype i = 0; i + jaksot.lyhin <= teksti.size(); ++i) {
        if (!jaksot.alut.contains(teksti.at(i).toCaseFolded()))
            continue;
        ehdokas.clear();
        // Grows the candidate one character at a time and stops at the first hit. In "pÃ¤ivÃ¤" the
        // scan starts a candidate at "Ã", and with the next character the folded "ã¤" is found in
        // the set.
        for (qsizetype n = 0; n < jaksot.pisin && i + n < teksti.size(); ++n) {
            ehdokas += teksti.at(i + n).toCaseFolded();
            if (n + 1 >= jaksot.lyhin && jaksot.taitetut.contains(ehdokas))
                return true;
        }
    }
    return false;
}

QString fe_KorjaaUtf8(const QString &arvo)
{
    QString tulos;
    tulos.reserve(arvo.size());
    // The loop has no step of its own: i moves by one for a plain character or by the whole
    // sequence. Decoded characters go to the result and are not scanned again, so text encoded
    // twice loses one layer per call.
    for (qsizetype i = 0; i < arvo.size();) {
        char32_t u = 0;
        const int pituus = utf8Jakso(arvo, i, u);
        if (pituus == 0) {
            tulos += arvo.at(i++);
            continue;
        }
        tulos += onAnsissa(u) ? QChar(char16_t(u)) : QLatin1Char('?');
        i += pituus;
    }
    return tulos;
}

QString fe_Utf8Korjattuna(const QString &arvo)
{
    // A single known sequence is enough for the whole text to be decoded; text without one is
    // returned unchanged, even if some of its characters happen to form valid UTF-8.
    return fe_OnkoUtf8Rikki(arvo) ? fe_KorjaaUtf8(arvo) : arvo;
}

}  // namespace VareZevVemu
