/*
 * Converts between numbers and text without depending on the process locale. Formatting starts
 * from the 15 significant digits that std::to_chars gives, so 0.1 + 0.2 shows as 0.3. Rounding to
 * fixed decimals is done once, in integer arithmetic on those digits, and leaves a Pyoristys that
 * small helpers turn into text, a double or an integer, so the forms agree with each other.
 * Reading gathers the characters that form a number and leaves the conversion to strtod_l. lueLuku
 * raises an overflow error for an infinite result, the rounding for an input that is not finite.
 */
#include "foundation/number_text.h"

#include "foundation/text_fields.h"
#include "platform/core/VbError.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QVariant>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace VareZevYht2 {

namespace {

// Reads digits from position i up to the first character that is not a digit of the base, so
// "&O18" gives 1. The result wraps to a signed type by its size: FFFF gives -1, 10000 gives 65536
// and FFFFFFFF gives -1 again.
double kokonaislukuKannassa(const QString &s, qsizetype i, int kanta)
{
    quint64 arvo = 0;
    for (; i < s.size(); ++i) {
        const char c = s.at(i).toLower().toLatin1();
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        if (d < 0 || d >= kanta)
            break;
        arvo = arvo * quint64(kanta) + quint64(d);
        // Checked after each digit, so the 64-bit accumulator itself cannot overflow.
        if (arvo > 0xFFFFFFFFull)
            throw platform::VbError(platform::err::Overflow, QStringLiteral("Ylivuoto"));
    }
    if (arvo <= 0xFFFF)
        return double(qint16(quint16(arvo)));
    return double(qint32(quint32(arvo)));
}

locale_t cLocale()
{
    // Created on the first call and kept for the life of the process; callers must not free it.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return c;
}

QString muotoileG15(double x)
{
    // Handled apart because to_chars writes negative zero as "-0".
    if (x == 0)
        return QStringLiteral("0");
    char puskuri[40];
    // The general format drops trailing zeros and switches to an exponent for very large or small
    // values; the result is not null-terminated, so the length comes from loppu.ptr.
    const auto loppu = std::to_chars(puskuri, puskuri + sizeof puskuri, x, std::chars_format::general, 15);
    return QString::fromLatin1(puskuri, loppu.ptr - puskuri).toUpper();
}

}  // namespace

double lueLuku(const QString &teksti)
{
    QString s;
    s.reserve(teksti.size());
    for (QChar c : teksti) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            s += c;
    }
    // Blanks are already gone here, so "& H 1F" reads as 31 too.
    if (s.size() >= 2 && s.at(0) == QLatin1Char('&')) {
        const QChar k = s.at(1).toUpper();
        if (k == QLatin1Char('H'))
            return kokonaislukuKannassa(s, 2, 16);
        if (k == QLatin1Char('O'))
            return kokonaislukuKannassa(s, 2, 8);
        return 0;
    }

    QByteArray luku;
    qsizetype i = 0;
    if (i < s.size() && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-')))
        luku += char(s.at(i++).unicode());
    bool numeroita = false;
    while (i < s.size() && onNumero(s.at(i))) {
        luku += char(s.at(i++).unicode());
        numeroita = true;
    }
    if (i < s.size() && s.at(i) == QLatin1Char('.')) {
        luku += '.';
        ++i;
        while (i < s.size() && onNumero(s.at(i))) {
            luku += char(s.at(i++).unicode());
            numeroita = true;
        }
    }
    // A lone sign or point, or text that starts with a letter, ends here, before an exponent is
    // looked for.
    if (!numeroita)
        return 0;
    if (i < s.size()) {
        const QChar e = s.at(i).toUpper();
        if (e == QLatin1Char('E') || e == QLatin1Char('D')) {
            qsizetype j = i + 1;
            // strtod knows no "D" exponent, so both letters are written as "e".
            QByteArray eks = "e";
            if (j < s.size() && (s.at(j) == QLatin1Char('+') || s.at(j) == QLatin1Char('-')))
                eks += char(s.at(j++).unicode());
            const qsizetype alku = j;
            while (j < s.size() && onNumero(s.at(j)))
                eks += char(s.at(j++).unicode());
            // The exponent counts only when it has digits. "10e" and "10euro" therefore read as
            // 10, which the currency suffixes of fe_yleisval rely on.
            if (j > alku)
                luku += eks;
        }
    }
    const double arvo = strtod_l(luku.constData(), nullptr, cLocale());  // whatever the process locale is
    // Only overflow raises; a number too small for a double comes back as zero or a tiny value.
    if (std::isinf(arvo))
        throw platform::VbError(platform::err::Overflow, QStringLiteral("Ylivuoto"));
    return arvo;
}

QString lyhinLukuteksti(double x)
{
    QString s = muotoileG15(x);
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0.")))
        s.remove(1, 1);
    return s.startsWith(QLatin1Char('-')) ? s : QLatin1Char(' ') + s;
}

int lyhimmanTekstinDesimaalit(double x)
{
    if (x == 0)
        return 0;
    // The digits of muotoileG15; lyhinLukuteksti changes nothing after the point.
    char puskuri[40];
    // Precision and format must stay the same as in muotoileG15, or the count no longer fits the
    // text. 12.345 gives six characters with the point at index 2, so 6 - 2 - 1 = 3.
    const auto loppu = std::to_chars(puskuri, puskuri + sizeof puskuri, x, std::chars_format::general, 15);
    const char *piste = std::find(puskuri, loppu.ptr, '.');
    return piste == loppu.ptr ? 0 : int(loppu.ptr - piste - 1);
}

QString lukuTekstina(double x)
{
    QString s = muotoileG15(x);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

namespace {

// The rounding of pyoristettyTeksti: the digits of |x| rounded, at least desimaalit + 1 of them
// (the last desimaalit are the decimals), and whether a minus sign goes before them.
struct Pyoristys {
    // Digits without sign or point: "268" with two decimals stands for 2,68.
    std::string numerot;
    bool miinus = false;
};

Pyoristys pyorista(double x, int desimaalit)
{
    if (!std::isfinite(x))
        throw platform::VbError(platform::err::Overflow, QStringLiteral("Ylivuoto"));

    // x = D * 10^(e - 14) with D the 15 significant digits; we want D * 10^(e - 14 + desimaalit)
    // rounded half away from zero to an integer N, and then N / 10^desimaalit written out.
    Pyoristys p;
    if (x != 0) {
        // "d.dddddddddddddde±x": 15 significant digits, correctly rounded from the binary value.
        // to_chars, unlike printf, does not follow the process locale's decimal point.
        char puskuri[40];
        char *loppu =
            std::to_chars(puskuri, puskuri + sizeof puskuri, std::fabs(x), std::chars_format::scientific, 14).ptr;
        char *e = std::find(puskuri, loppu, 'e');
        int eksponentti = 0;
        // std::from_chars accepts a minus sign but no plus, so the plus is stepped over.
        std::from_chars(e[1] == '+' ? e + 2 : e + 1, loppu, eksponentti);
        char d[15];
        d[0] = puskuri[0];
        std::copy(puskuri + 2, e, d + 1);
        const int siirto = eksponentti - 14 + desimaalit;
        // No digit is cut off, so zeros are enough: 1e20 with 2 decimals has siirto 8 and becomes
        // 23 digits.
        if (siirto >= 0) {
            p.numerot.assign(d, sizeof d);
            p.numerot.append(size_t(siirto), '0');
        } else if (-siirto <= 15) {
            // At a shift of -15 the quotient is 0 but the half can still round up: 0.005 with 2
            // decimals gives 0,01. With a larger cut the value is below a tenth of the last
            // decimal, so the digits stay empty, meaning zero.
            qint64 dd = 0;
            std::from_chars(d, d + sizeof d, dd);
            qint64 jakaja = 1;
            for (int i = 0; i < -siirto; ++i)
                jakaja *= 10;
            qint64 n = dd / jakaja;
            if (2 * (dd % jakaja) >= jakaja)
                ++n;
            if (n != 0)
                p.numerot = std::to_string(n);
        }
    }
    // Must come before the padding, while empty digits still mean zero; that is how -0.001 becomes
    // "0,00" without a sign.
    p.miinus = x < 0 && !p.numerot.empty();
    // Pads so that one integer digit stands before the decimals: "1" with 2 decimals becomes
    // "001", written 0,01.
    if (p.numerot.size() <= size_t(desimaalit))
        p.numerot.insert(0, size_t(desimaalit) + 1 - p.numerot.size(), '0');
    return p;
}

QString pyoristyksenTeksti(const Pyoristys &p, int desimaalit, QChar erotin)
{
    const qsizetype kokonaiset = qsizetype(p.numerot.size()) - desimaalit;
    // The length must match exactly what the loop writes, as the buffer starts uninitialized. With
    // 0 decimals, i never reaches kokonaiset and no separator is written.
    QString tulos(qsizetype(p.miinus) + kokonaiset + (desimaalit > 0 ? desimaalit + 1 : 0), Qt::Uninitialized);
    QChar *c = tulos.data();
    if (p.miinus)
        *c++ = QLatin1Char('-');
    for (qsizetype i = 0; i < qsizetype(p.numerot.size()); ++i) {
        if (i == kokonaiset)
            *c++ = erotin;
        *c++ = QLatin1Char(p.numerot[size_t(i)]);
    }
    return tulos;
}

// The number the text stands for, read as lueLuku reads it (inf when it is too large for a double).
double pyoristyksenLuku(const Pyoristys &p, int desimaalit)
{
    std::string teksti = p.miinus ? "-" + p.numerot : p.numerot;
    // Counted from the end, so a leading minus does not shift the point.
    if (desimaalit > 0)
        teksti.insert(teksti.size() - size_t(desimaalit), 1, '.');
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return strtod_l(teksti.c_str(), nullptr, cLocale);
}

}  // namespace

QString pyoristettyTeksti(double x, int desimaalit, QChar erotin)
{
    // The digit counts of the helpers need a non-negative number of decimals, so a negative one is
    // treated as 0.
    desimaalit = std::max(desimaalit, 0);
    return pyoristyksenTeksti(pyorista(x, desimaalit), desimaalit, erotin);
}

Pyoristetty pyoristettyTekstiJaLuku(double x, int desimaalit)
{
    desimaalit = std::max(desimaalit, 0);
    const Pyoristys p = pyorista(x, desimaalit);
    return {pyoristyksenTeksti(p, desimaalit, QLatin1Char(',')), pyoristyksenLuku(p, desimaalit)};
}

double pyoristettyLuku(double x, int desimaalit)
{
    desimaalit = std::max(desimaalit, 0);
    return pyoristyksenLuku(pyorista(x, desimaalit), desimaalit);
}

std::optional<qint64> pyoristettyKokonaisina(double x, int desimaalit)
{
    const Pyoristys p = pyorista(x, std::max(desimaalit, 0));
    qint64 n = 0;
    // Padding zeros are harmless here: "005" reads as 5. The digits carry no sign, so negating n
    // afterwards cannot overflow.
    const auto [loppu, virhe] = std::from_chars(p.numerot.data(), p.numerot.data() + p.numerot.size(), n);
    if (virhe != std::errc() || loppu != p.numerot.data() + p.numerot.size())
        return std::nullopt;
    return p.miinus ? -n : n;
}

bool onNull(const QVariant &arvo)
{
    return !arvo.isValid() || arvo.isNull();
}

QString arvonTeksti(const QVariant &arvo)
{
    if (onNull(arvo))
        return {};
    switch (arvo.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return lukuTekstina(arvo.toDouble());
    case QMetaType::QDate:
        return arvo.toDate().toString(QStringLiteral("d.M.yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime hetki = arvo.toDateTime();
        // A time of exactly midnight is taken as a plain date and left out.
        if (hetki.time() == QTime(0, 0))
            return hetki.date().toString(QStringLiteral("d.M.yyyy"));
        return hetki.toString(QStringLiteral("d.M.yyyy H:mm:ss"));
    }
    case QMetaType::Bool:
        return arvo.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return arvo.toString();
    }
}

std::optional<double> numeronaTekstinKautta(const QVariant &arvo)
{
    switch (arvo.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        // Its digits read back as the nearest double, as the conversion rounds it.
        return double(arvo.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double x = arvo.toDouble();
        if (x == 0 || !std::isfinite(x))
            return 0.0;  // "0", "NAN", "INF" and "-INF" read as 0
        // The digits of muotoileG15, read as lueLuku reads them.
        char puskuri[40];
        // One byte is held back for the terminator that strtod_l needs and to_chars does not
        // write.
        const auto loppu = std::to_chars(puskuri, puskuri + sizeof puskuri - 1, x, std::chars_format::general, 15);
        *loppu.ptr = '\0';
        const double luku = strtod_l(puskuri, nullptr, cLocale());
        // Taking 15 digits can round a value next to the largest double up past it.
        if (std::isinf(luku))
            return std::nullopt;
        return luku;
    }
    default:
        return std::nullopt;
    }
}

QString tuhannetErilleen(const QString &luku)
{
    static const QRegularExpression muoto(QStringLiteral("^(-?)([0-9]+)(,[0-9]*)?$"));
    const QRegularExpressionMatch m = muoto.match(luku);
    if (!m.hasMatch())
        return luku;
    QString kokonaiset = m.captured(2);
    // Gaps go in from the right, so the positions still to come do not move: "1234567" gets one at
    // 4, then at 1, giving "1 234 567". Text already grouped fails the pattern and returns
    // unchanged.
    for (qsizetype i = kokonaiset.size() - 3; i > 0; i -= 3)
        kokonaiset.insert(i, u' ');
    return m.captured(1) + kokonaiset + m.captured(3);
}

}  // namespace VareZevYht2
