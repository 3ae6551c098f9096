#include "foundation/number_text.h"

#include "foundation/text_fields.h"
#include "platform/core/VbError.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace VareZevYht2 {

namespace {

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
        if (arvo > 0xFFFFFFFFull)
            throw platform::VbError(platform::err::Overflow, QStringLiteral("Ylivuoto"));
    }
    if (arvo <= 0xFFFF)
        return double(qint16(quint16(arvo)));
    return double(qint32(quint32(arvo)));
}

QString merkitsevatNumerot15(double x, int &eksponentti)
{
    // "d.dddddddddddddde±x": 15 significant digits, correctly rounded from the binary value.
    // to_chars, unlike printf, does not follow the process locale's decimal point.
    char puskuri[40];
    const auto loppu = std::to_chars(puskuri, puskuri + sizeof puskuri, std::fabs(x), std::chars_format::scientific, 14);
    const QString s = QString::fromLatin1(puskuri, loppu.ptr - puskuri);
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    eksponentti = s.mid(e + 1).toInt();
    return s.left(1) + s.mid(2, e - 2);
}

QString muotoileG15(double x)
{
    if (x == 0)
        return QStringLiteral("0");
    char puskuri[40];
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
    if (!numeroita)
        return 0;
    if (i < s.size()) {
        const QChar e = s.at(i).toUpper();
        if (e == QLatin1Char('E') || e == QLatin1Char('D')) {
            qsizetype j = i + 1;
            QByteArray eks = "e";
            if (j < s.size() && (s.at(j) == QLatin1Char('+') || s.at(j) == QLatin1Char('-')))
                eks += char(s.at(j++).unicode());
            const qsizetype alku = j;
            while (j < s.size() && onNumero(s.at(j)))
                eks += char(s.at(j++).unicode());
            if (j > alku)
                luku += eks;
        }
    }
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const double arvo = strtod_l(luku.constData(), nullptr, cLocale);  // whatever the process locale is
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

QString lukuTekstina(double x)
{
    QString s = muotoileG15(x);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString pyoristettyTeksti(double x, int desimaalit, QChar erotin)
{
    if (!std::isfinite(x))
        throw platform::VbError(platform::err::Overflow, QStringLiteral("Ylivuoto"));
    desimaalit = std::max(desimaalit, 0);

    // x = D * 10^(e - 14) with D the 15 significant digits; we want D * 10^(e - 14 + desimaalit)
    // rounded half away from zero to an integer N, and then N / 10^desimaalit written out.
    QString numerot;
    if (x != 0) {
        int e = 0;
        const QString d = merkitsevatNumerot15(x, e);
        const int siirto = e - 14 + desimaalit;
        if (siirto >= 0) {
            numerot = d + QString(siirto, QLatin1Char('0'));
        } else if (-siirto <= 15) {
            const qint64 jakaja = qint64(std::llround(std::pow(10.0, -siirto)));
            const qint64 dd = d.toLongLong();
            qint64 n = dd / jakaja;
            if (2 * (dd % jakaja) >= jakaja)
                ++n;
            numerot = QString::number(n);
        }
    }
    while (numerot.startsWith(QLatin1Char('0')))
        numerot.remove(0, 1);
    const bool nolla = numerot.isEmpty();
    if (numerot.size() <= desimaalit)
        numerot = QString(desimaalit + 1 - numerot.size(), QLatin1Char('0')) + numerot;

    QString tulos = numerot.left(numerot.size() - desimaalit);
    if (desimaalit > 0)
        tulos += erotin + numerot.right(desimaalit);
    return (x < 0 && !nolla) ? QLatin1Char('-') + tulos : tulos;
}

double pyoristettyLuku(double x, int desimaalit)
{
    return pyoristettyTeksti(x, desimaalit, QLatin1Char('.')).toDouble();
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

}  // namespace VareZevYht2
