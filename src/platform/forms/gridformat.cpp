/*
 * Turns a cell's value into its shown text. formatCellValue picks the way by value type and
 * format; digit patterns go through formatNumberPattern, which keeps recent texts per thread and
 * on a miss has formattedNumberPattern build one. That rounds the number as decimal text first,
 * then lays the digits into the integer and fraction halves of the pattern, and adds the sign
 * last.
 */
#include "platform/forms/gridformat.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace platform::forms {

namespace {

const QChar DecimalSeparator = QLatin1Char(',');
const QChar GroupSeparator = QLatin1Char(' ');

bool isPlaceholder(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#');
}

// A letter rules the format out, so named formats such as "General Number" never reach the digit
// pattern code.
bool isDigitPattern(const QString &format)
{
    bool placeholder = false;
    for (QChar c : format) {
        if (c.isLetter())
            return false;
        placeholder = placeholder || isPlaceholder(c);
    }
    return placeholder;
}


QString generalNumber(double number)
{
    // Upper case is for the exponent: 1e+20 shows as 1E+20.
    QString text = QString::number(number, 'g', 15).toUpper();
    text.replace(QLatin1Char('.'), DecimalSeparator);
    return text;
}

// Adds one to a text of decimal digits.
QString incremented(QString digits)
{
    // The carry runs leftwards through the nines: 299 gives 300 and 99 gives 100. An empty text
    // gives 1, which roundedDigits relies on when 0.5 is rounded to no decimals.
    int i = int(digits.size()) - 1;
    for (; i >= 0; --i) {
        if (digits[i] == QLatin1Char('9')) {
            digits[i] = QLatin1Char('0');
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            break;
        }
    }
    if (i < 0)
        digits.prepend(QLatin1Char('1'));
    return digits;
}

// The digits of |number| (15 significant digits) rounded half away from zero to `decimals` places:
// the integer digits without leading zeros and exactly `decimals` fraction digits.
void roundedDigits(double number, int decimals, QString *intDigits, QString *fracDigits)
{
    QString intPart, fracPart;
    if (number != 0 && std::isfinite(number)) {
        // Rounding works on decimal text, not on the binary value, which may lie just below a
        // half. 1.005 becomes 1.00500000000000e+00, so to two places the digit 5 is seen and the
        // result is 1,01.
        const QString e = QString::number(std::fabs(number), 'e', 14);
        const int at = int(e.indexOf(QLatin1Char('e')));
        const QString mantissa = e.left(at).remove(QLatin1Char('.'));
        const int point = e.mid(at + 1).toInt() + 1;  // digits before the decimal point
        // The point lies left of the mantissa, so zeros fill the gap: 0.05 has point -1 and gives
        // the fraction 0500...
        if (point <= 0) {
            fracPart = QString(-point, QLatin1Char('0')) + mantissa;
        } else if (point >= mantissa.size()) {
            intPart = mantissa + QString(point - mantissa.size(), QLatin1Char('0'));
        } else {
            intPart = mantissa.left(point);
            fracPart = mantissa.mid(point);
        }
    }
    if (fracPart.size() > decimals) {
        const bool up = fracPart.at(decimals) >= QLatin1Char('5');
        fracPart.truncate(decimals);
        if (up) {
            // Integer and fraction digits are incremented as one text so that a carry crosses the
            // point: 9.996 to two places is 999 plus one, 1000, split again into 10 and 00.
            const QString all = incremented(intPart + fracPart);
            intPart = all.left(all.size() - decimals);
            fracPart = all.right(decimals);
        }
    }
    fracPart = fracPart.leftJustified(decimals, QLatin1Char('0'));
    while (intPart.startsWith(QLatin1Char('0')))
        intPart.remove(0, 1);
    *intDigits = intPart;
    *fracDigits = fracPart;
}

QString grouped(const QString &digits)
{
    QString out;
    // Counted from the right end, so 1234567 is split as 1, 234, 567; the test on i keeps a
    // separator from standing before the first digit.
    for (int i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += GroupSeparator;
        out += digits.at(i);
    }
    return out;
}

// Integer digits into the integer part of a pattern, from the right; literals stay where they stand,
// digits beyond the places go before the first place.
QString fillInteger(const QString &pattern, const QString &digits)
{
    // Places are counted first so that the leftmost one can be recognised when walking from the
    // right. With "#0" and 1234, the 0 takes 4 and the # takes the remaining 123. With too few
    // digits, a 0 place gives a zero and a # place nothing.
    const int places = int(std::count_if(pattern.begin(), pattern.end(), isPlaceholder));
    if (places == 0)
        return digits + pattern;
    QString out;
    int next = int(digits.size()) - 1;
    int placesLeft = places;
    for (int i = int(pattern.size()) - 1; i >= 0; --i) {
        const QChar c = pattern.at(i);
        if (!isPlaceholder(c)) {
            out.prepend(c);
            continue;
        }
        --placesLeft;
        if (placesLeft == 0 && next >= 0) {
            out.prepend(digits.left(next + 1));
            next = -1;
        } else if (next >= 0) {
            out.prepend(digits.at(next--));
        } else if (c == QLatin1Char('0')) {
            out.prepend(QLatin1Char('0'));
        }
    }
    return out;
}

}  // namespace

bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

namespace {

QString formattedNumberPattern(double number, const QString &pattern);

// A grid formats the same few amounts again on every repaint and every comparison of its cells:
// the text is a function of the number's bits and the pattern alone, so the last ones are kept.
struct FormattedNumbers {
    static constexpr qsizetype kLimit = 512;
    QHash<QString, QHash<quint64, QString>> byPattern;
    qsizetype count = 0;
};

}  // namespace

QString formatNumberPattern(double number, const QString &pattern)
{
    thread_local FormattedNumbers kept;
    QHash<quint64, QString> &texts = kept.byPattern[pattern];
    // Keyed by bits rather than by value, so a NaN finds its own entry again and 0.0 and -0.0 are
    // kept apart.
    const quint64 bits = std::bit_cast<std::uint64_t>(number);
    if (const auto found = texts.constFind(bits); found != texts.constEnd())
        return *found;
    QString text = formattedNumberPattern(number, pattern);
    // The limit counts texts over all patterns together, and reaching it drops them all. Clearing
    // also destroys the hash that `texts` refers to, so the insert below must look the pattern up
    // again.
    if (kept.count >= FormattedNumbers::kLimit) {
        kept.byPattern.clear();
        kept.count = 0;
    }
    kept.byPattern[pattern].insert(bits, text);
    ++kept.count;
    return text;
}

namespace {

QString formattedNumberPattern(double number, const QString &pattern)
{
    const int point = int(pattern.indexOf(QLatin1Char('.')));
    QString intPattern = point < 0 ? pattern : pattern.left(point);
    const QString fracPattern = point < 0 ? QString() : pattern.mid(point + 1);

    // A 0 is a decimal that must show and a # one that may. "0.00###" gives 2 and 5: 3.1 is
    // rounded to 10000, then cut back to 10 and shown as 3,10.
    const int minDecimals = int(fracPattern.count(QLatin1Char('0')));
    const int maxDecimals = minDecimals + int(fracPattern.count(QLatin1Char('#')));
    QString intDigits, fracDigits;
    roundedDigits(number, maxDecimals, &intDigits, &fracDigits);
    while (fracDigits.size() > minDecimals && fracDigits.endsWith(QLatin1Char('0')))
        fracDigits.chop(1);

    QString out;
    if (intPattern.contains(QLatin1Char(','))) {
        intPattern.remove(QLatin1Char(','));
        const int zeros = int(intPattern.count(QLatin1Char('0')));
        // Padding to the number of 0 places gives zero its digit, since roundedDigits returns no
        // integer digits for it; longer numbers are not cut.
        out = grouped(intDigits.rightJustified(zeros, QLatin1Char('0')));
    } else {
        out = fillInteger(intPattern, intDigits);
    }
    if (point >= 0) {
        out += DecimalSeparator;
        int next = 0;
        for (QChar c : fracPattern) {
            if (!isPlaceholder(c))
                out += c;
            else if (next < fracDigits.size())
                out += fracDigits.at(next++);
        }
    }
    // The sign is decided on the finished text, so a negative number rounded away shows none:
    // -0.004 by "0.00" is 0,00.
    const bool nonZero = std::any_of(out.begin(), out.end(), [](QChar c) { return c.isDigit() && c != QLatin1Char('0'); });
    if (number < 0 && nonZero)
        out.prepend(QLatin1Char('-'));
    return out;
}

}  // namespace

QString formatCellValue(const QVariant &value, const QString &format)
{
    if (!value.isValid() || value.isNull())
        return QString();
    // Texts are tried as numbers too, with either a comma or a point as decimal mark, so "12,5" by
    // "0.00" shows 12,50. Dates and booleans skip the format and are shown by type below.
    if (!format.isEmpty() && (isNumber(value) || value.typeId() == QMetaType::QString)) {
        bool ok = isNumber(value);
        double number = ok ? value.toDouble() : 0;
        if (!ok) {
            QString text = value.toString().trimmed();
            text.replace(DecimalSeparator, QLatin1Char('.'));
            number = text.toDouble(&ok);
        }
        if (ok && isDigitPattern(format))
            return formatNumberPattern(number, format);
        if (ok && format.compare(QLatin1String("General Number"), Qt::CaseInsensitive) == 0)
            return generalNumber(number);
    }
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return generalNumber(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("d.M.yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // A time of exactly midnight is taken as a date alone.
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("d.M.yyyy"));
        return dt.toString(QStringLiteral("d.M.yyyy H:mm:ss"));
    }
    default:
        return value.toString();
    }
}

}  // namespace platform::forms
