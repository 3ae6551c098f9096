// Format(value, format) of Jet SQL as a Finnish workstation gives it: decimal comma, a blank between
// thousands, date separator ".", Finnish month and day names.
#include "platform/dao/JetFunctions.h"

#include <QLocale>
#include <cmath>
#include <sqlite3.h>

namespace platform::dao::jet::detail {

namespace {

// What the separators come out as. The patterns themselves are written with '.', ',' and '/',
// whatever the output looks like.
const QChar DecimalSeparator = u',';
const QChar GroupSeparator = u' ';
const QChar DateSeparator = u'.';

// x >= 0 written with exactly `decimals` decimals, rounded half away from zero on the number's
// 15 significant digits (so 2.675 gives 2.68, as the old run time does).
QString fixedDecimal(double x, int decimals)
{
    // Fourteen decimals after the first digit make 15 significant ones. That turns the binary
    // value just under 2.675 back into 2.67500000000000 before the rounding looks at it.
    const QString e = QString::number(x, 'e', 14);  // d.dddddddddddddde±XX
    const qsizetype ePos = e.indexOf(u'e');
    QString digits = e.left(ePos).remove(u'.');
    // For 1234.5 the exponent is 3 and four digits stand before the point; for 0.05 it is -2 and
    // the position is -1.
    int pointPos = e.mid(ePos + 1).toInt() + 1;  // digits before the decimal point
    // Small numbers get leading zeros until one digit stands before the point: 0.05 gets two and
    // starts "005", read as 0.05.
    if (pointPos < 1) {
        digits.prepend(QString(1 - pointPos, u'0'));
        pointPos = 1;
    }
    const qsizetype keep = pointPos + decimals;
    if (digits.size() < keep)
        digits += QString(keep - digits.size(), u'0');
    if (digits.size() > keep) {
        // The first dropped digit alone decides. 2.675 with two decimals keeps "267", drops a 5
        // and becomes "268".
        const bool up = digits.at(keep) >= u'5';
        digits.truncate(keep);
        if (up) {
            qsizetype i = keep - 1;
            for (; i >= 0; --i) {
                if (digits.at(i) == u'9') {
                    digits[i] = u'0';
                } else {
                    digits[i] = QChar(digits.at(i).unicode() + 1);
                    break;
                }
            }
            // The carry ran through all the digits, so the number grows by one place: 9.995 with
            // two decimals goes from "999" over "000" to "1000", and with the point moved to
            // 10.00.
            if (i < 0) {
                digits.prepend(u'1');
                ++pointPos;
            }
        }
    }
    QString intPart = digits.left(pointPos);
    while (intPart.size() > 1 && intPart.startsWith(u'0'))
        intPart.remove(0, 1);
    // The point is always '.' here and is present whenever decimals are asked for;
    // formatNumberSection splits the text at it.
    return decimals > 0 ? intPart + u'.' + digits.mid(pointPos) : intPart;
}

// Quotes and backslashes stay in the sections, since formatNumberSection reads them again. There
// is always at least one section, even for an empty format, and formatNumber relies on that.
QStringList splitSections(const QString &format)
{
    QStringList sections;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'"')
            quoted = !quoted;
        // An escaped character is copied together with its backslash, so "\;" does not end a
        // section and an escaped quote does not open a quoted text.
        if (c == u'\\' && i + 1 < format.size()) {
            current += c;
            current += format.at(++i);
            continue;
        }
        if (c == u';' && !quoted) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

// The format's characters that are not inside quotes or escaped.
QString unquoted(const QString &format)
{
    // Used to tell what kind of format it is, so that letters in a quoted unit are not taken for
    // date letters or placeholders.
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'"') {
            quoted = !quoted;
        } else if (c == u'\\') {
            ++i;
        } else if (!quoted) {
            out += c;
        }
    }
    return out;
}

// One element of a parsed number pattern. Commas get no item before the point; they turn into the
// grouping flag or the scale.
struct NumberItem {
    enum Kind { Literal, Digit, Point, Percent } kind;
    QChar ch;  // Literal: the character; Digit: '0' or '#'
    bool afterPoint = false;
};

// Works in three steps: the pattern becomes a list of items, the number is scaled and rounded to
// the decimals the items ask for, and the digits are then dealt out to the items. withSign is
// false when the pattern has a section of its own for the value and supplies any sign itself.
QString formatNumberSection(double v, const QString &section, bool withSign)
{
    QList<NumberItem> items;
    bool point = false, grouping = false, percent = false;
    int trailingCommas = 0;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == u'"') {
            // A quote that is never closed takes the rest of the section as literal text.
            const qsizetype end = section.indexOf(u'"', i + 1);
            const QString text = section.mid(i + 1, end < 0 ? -1 : end - i - 1);
            for (QChar t : text)
                items << NumberItem{NumberItem::Literal, t};
            i = end < 0 ? section.size() : end;
        } else if (c == u'\\' && i + 1 < section.size()) {
            items << NumberItem{NumberItem::Literal, section.at(++i)};
        } else if (c == u'0' || c == u'#') {
            // A comma's meaning is known only once the next placeholder is seen. In "#,##0" a
            // digit follows, so it means grouping; in "0," none does, so it stays counted and
            // 1234567 is shown as 1235.
            if (!point && trailingCommas > 0) {
                grouping = true;
                trailingCommas = 0;
            }
            items << NumberItem{NumberItem::Digit, c, point};
        } else if (c == u'.' && !point) {
            // Only the first point is the decimal point; later points, and commas after it, are
            // literal characters.
            point = true;
            items << NumberItem{NumberItem::Point, c};
        } else if (c == u',' && !point) {
            ++trailingCommas;
        } else if (c == u'%') {
            percent = true;
            items << NumberItem{NumberItem::Percent, c};
        } else {
            items << NumberItem{NumberItem::Literal, c};
        }
    }
    // Commas right of the last whole-number placeholder divide by a thousand each.
    double x = std::fabs(v) * (percent ? 100.0 : 1.0) / std::pow(1000.0, trailingCommas);

    int intPlaceholders = 0, intZeros = 0, decimals = 0, minDecimals = 0;
    for (const NumberItem &it : items) {
        if (it.kind != NumberItem::Digit)
            continue;
        if (it.afterPoint) {
            ++decimals;
            // Decimals up to the last '0' are compulsory, those after it optional: "0.0#" shows
            // 1.5 as "1,5" and 1.25 as "1,25".
            if (it.ch == u'0')
                minDecimals = decimals;
        } else {
            ++intPlaceholders;
            if (it.ch == u'0')
                ++intZeros;
        }
    }
    // Rounded before it is split, so that a carry out of the decimals reaches the whole part.
    const QString fixed = fixedDecimal(x, decimals);
    QString intPart = fixed.section(u'.', 0, 0);
    QString fraction = fixed.section(u'.', 1, 1);
    // Judged on the rounded digits, so -0.001 in "0.00" is shown as "0,00" without a minus.
    bool zero = true;
    for (QChar c : fixed)
        zero = zero && (c == u'0' || c == u'.');
    while (fraction.size() > minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    // Without a '0' before the point, a whole part of zero is not shown: 0.5 in "#.00" gives
    // ",50".
    if (intPart == u"0" && intZeros == 0)
        intPart.clear();
    if (intPart.size() < intZeros)
        intPart.prepend(QString(intZeros - intPart.size(), u'0'));
    // Done after the padding, so padded zeros are grouped too: 12 in "0,000" gives "0 012".
    if (grouping) {
        for (qsizetype pos = intPart.size() - 3; pos > 0; pos -= 3)
            intPart.insert(pos, GroupSeparator);
    }

    QString out;
    int intSeen = 0, fracSeen = 0;
    // Whole-number digits fill the placeholders from the right; the first one takes any extra.
    const QString digits = intPart;
    qsizetype digitPos = 0;
    // Digits there is no placeholder for, written before the first one: 1234 in "0-0" has two
    // extra and gives "123-4". With grouping the whole text goes out at the first placeholder, as
    // the inserted blanks have no placeholders of their own.
    const qsizetype extra = grouping ? digits.size() : qMax<qsizetype>(0, digits.size() - intPlaceholders);
    for (const NumberItem &it : items) {
        switch (it.kind) {
        case NumberItem::Literal: out += it.ch; break;
        case NumberItem::Percent: out += u'%'; break;
        case NumberItem::Point: out += DecimalSeparator; break;
        case NumberItem::Digit:
            if (it.afterPoint) {
                if (fracSeen < fraction.size())
                    out += fraction.at(fracSeen);
                ++fracSeen;
            } else {
                if (intSeen == 0) {
                    out += digits.left(extra);
                    digitPos = extra;
                }
                if (!grouping) {
                    // Aligns the digits to the right: a placeholder stays empty while more
                    // placeholders than digits remain, so 5 in "##0" passes two and lands on the
                    // last.
                    const qsizetype slotsLeft = intPlaceholders - intSeen;
                    const qsizetype digitsLeft = digits.size() - digitPos;
                    if (digitsLeft >= slotsLeft && digitPos < digits.size())
                        out += digits.at(digitPos++);
                }
                ++intSeen;
            }
            break;
        }
    }
    if (intPlaceholders == 0 && !digits.isEmpty()) {
        // A format without whole-number placeholders still shows the whole part before the point.
        const qsizetype p = out.indexOf(DecimalSeparator);
        // 12.5 in ".00" has ",50" at this point and becomes "12,50". With no decimal separator in
        // the output the digits go to the very front.
        out.insert(p < 0 ? 0 : p, digits);
    }
    // The minus goes before everything, literal text included.
    if (withSign && v < 0 && !zero)
        out.prepend(u'-');
    return out;
}

QString formatNumber(double v, const QString &format)
{
    // The sections are for positive, negative and zero values. A missing or empty one falls back
    // to the first, with an automatic minus for negative numbers.
    const QStringList sections = splitSections(format);
    if (v < 0 && sections.size() > 1 && !sections.at(1).isEmpty())
        return formatNumberSection(v, sections.at(1), false);
    // Compares the value before rounding: 0.001 uses the first section even if it is shown as
    // zero.
    if (v == 0 && sections.size() > 2 && !sections.at(2).isEmpty())
        return formatNumberSection(v, sections.at(2), false);
    return formatNumberSection(v, sections.at(0), true);
}

QString formatDate(const QDateTime &dt, const QString &format)
{
    const QLocale fi(QLocale::Finnish, QLocale::Finland);
    const QDate d = dt.date();
    const QTime t = dt.time();
    // AM/PM usually stands after the hour in a pattern, so it has to be looked for before the
    // first hour is written.
    const QString plain = unquoted(format).toLower();
    const bool twelveHour = plain.contains(u"am/pm") || plain.contains(u"a/p") || plain.contains(u"ampm");
    auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    // On the 12-hour clock both 0 and 12 are shown as 12, and 13 as 1.
    auto hour = [&] { return twelveHour ? (t.hour() % 12 == 0 ? 12 : t.hour() % 12) : t.hour(); };

    QString out;
    // Tells minutes from months: an m or mm after an hour is minutes. Separators such as ':' leave
    // the flag alone, while days, months, years, minutes and seconds clear it, so in "h:mm
    // d.m.yyyy" the second m is the month.
    bool afterHour = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        const QChar lc = c.toLower();
        // The length of a run of one letter, in either case, selects how the part is written.
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run).toLower() == lc)
            ++run;
        if (c == u'"') {
            const qsizetype end = format.indexOf(u'"', i + 1);
            out += format.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? format.size() : end + 1;
            continue;
        }
        if (c == u'\\' && i + 1 < format.size()) {
            out += format.at(i + 1);
            i += 2;
            continue;
        }
        // Has to come before the letters, otherwise its m's would be written as months. The text
        // is copied from the pattern, so "AM/PM" gives "PM" and "am/pm" gives "pm".
        if (format.mid(i, 5).compare(u"am/pm", Qt::CaseInsensitive) == 0) {
            out += t.hour() < 12 ? format.mid(i, 2) : format.mid(i + 3, 2);
            i += 5;
            continue;
        }
        if (format.mid(i, 3).compare(u"a/p", Qt::CaseInsensitive) == 0) {
            out += t.hour() < 12 ? format.at(i) : format.at(i + 2);
            i += 3;
            continue;
        }
        // Five and six d's format the date again with a fixed pattern. Those patterns have no run
        // of more than four d's and no c, so the recursion ends after one step.
        if (lc == u'd') {
            if (run == 1)
                out += QString::number(d.day());
            else if (run == 2)
                out += two(d.day());
            else if (run == 3)
                out += fi.dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else if (run == 4)
                out += fi.dayName(d.dayOfWeek(), QLocale::LongFormat);
            else if (run == 5)
                out += formatDate(dt, QStringLiteral("d.m.yyyy"));
            else
                out += formatDate(dt, QStringLiteral("dddd d. mmmm yyyy"));
            afterHour = false;
        } else if (lc == u'm') {
            if (afterHour && run <= 2)
                out += run == 1 ? QString::number(t.minute()) : two(t.minute());
            else if (run == 1)
                out += QString::number(d.month());
            else if (run == 2)
                out += two(d.month());
            else if (run == 3)
                out += fi.standaloneMonthName(d.month(), QLocale::ShortFormat);
            else
                out += fi.standaloneMonthName(d.month(), QLocale::LongFormat);
            afterHour = false;
        } else if (lc == u'y') {
            // A single y is the day of the year, not a short year; two or three give two digits.
            if (run >= 4)
                out += QString::number(d.year());
            else if (run >= 2)
                out += two(d.year() % 100);
            else
                out += QString::number(d.dayOfYear());
            afterHour = false;
        } else if (lc == u'h') {
            out += run == 1 ? QString::number(hour()) : two(hour());
            afterHour = true;
        } else if (lc == u'n') {
            out += run == 1 ? QString::number(t.minute()) : two(t.minute());
            afterHour = false;
        } else if (lc == u's') {
            out += run == 1 ? QString::number(t.second()) : two(t.second());
            afterHour = false;
        } else if (lc == u'q') {
            out += QString::number((d.month() - 1) / 3 + 1);
        } else if (lc == u'w') {
            if (run == 1) {
                out += QString::number(d.dayOfWeek() % 7 + 1);
            } else {
                const QDate jan1(d.year(), 1, 1);
                // The Sunday on or before 1 January, the same count DatePart uses by default. For
                // 15.1.2024 it is 31.12.2023, 15 days earlier, which gives week 15 / 7 + 1 = 3.
                const QDate start = jan1.addDays(-(jan1.dayOfWeek() % 7));
                out += QString::number(start.daysTo(d) / 7 + 1);
            }
        } else if (lc == u'c') {
            out += formatDate(dt, t == QTime(0, 0) ? QStringLiteral("d.m.yyyy") : QStringLiteral("d.m.yyyy h:nn:ss"));
        } else if (c == u'/') {
            out += QString(run, DateSeparator);
        } else {
            out += QString(run, c);
        }
        i += run;
    }
    return out;
}

// Named formats of the old run time, in their Finnish form.
QString namedFormat(const QString &name, bool *isDate)
{
    // The flag is set ahead of each group of names, so a new name has to go into the right group.
    // An unknown name gives an empty string with the flag false, and formatValue then uses the
    // text itself as the pattern.
    const QString n = name.trimmed().toLower();
    *isDate = true;
    if (n == u"short date")
        return QStringLiteral("d.m.yyyy");
    if (n == u"medium date")
        return QStringLiteral("d. mmm yyyy");
    if (n == u"long date")
        return QStringLiteral("dddd d. mmmm yyyy");
    if (n == u"short time")
        return QStringLiteral("hh:nn");
    if (n == u"medium time")
        return QStringLiteral("hh:nn AM/PM");
    if (n == u"long time")
        return QStringLiteral("h:nn:ss");
    *isDate = false;
    if (n == u"fixed")
        return QStringLiteral("0.00");
    if (n == u"standard")
        return QStringLiteral("#,##0.00");
    if (n == u"percent")
        return QStringLiteral("0.00%");
    if (n == u"currency")
        return QStringLiteral("#,##0.00 €;-#,##0.00 €");
    return {};
}

// A digit placeholder outranks any letter, so "0.00 kg" and "#,##0 d" are number formats. Without
// one, a single date letter outside quotes is enough.
bool looksLikeDateFormat(const QString &format)
{
    const QString plain = unquoted(format).toLower();
    if (plain.contains(u'0') || plain.contains(u'#'))
        return false;
    for (QChar c : plain) {
        if (QStringView(u"dmyhnsqwc").contains(c))
            return true;
    }
    return false;
}

// Also the answer when a format does not fit the value: formatValue returns the value as text then
// and reports no error. Whole numbers do not pass through double, so long ones keep their digits.
QVariant asText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong: return QString::number(value.toLongLong());
    case QMetaType::Double: return numberText(value.toDouble());
    default: return value.toString();
    }
}

}  // namespace

// The order of the tests matters: Null and empty formats first, then the named formats that need
// the value itself, then patterns, named or custom, as text, date or number.
QVariant formatValue(const QVariant &value, const QString &format)
{
    if (!value.isValid())
        return {};
    const bool isNumber = value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Double;
    const QString n = format.trimmed().toLower();

    // Without a pattern a stored date is still shown the Finnish way, "2024-01-15" as "15.1.2024";
    // other values become plain text.
    if (n.isEmpty()) {
        QDateTime dt;
        if (value.typeId() == QMetaType::QString && isStoredDateText(value.toString(), &dt))
            return dateDisplayText(dt);
        return asText(value);
    }
    if (n == u"general number")
        return asText(value);
    if (n == u"general date") {
        // A number is taken as a day number: 45306.5 gives "15.1.2024 12:00:00".
        const QDateTime dt = isNumber ? fromSerial(value.toDouble()) : parseDateText(value.toString());
        if (!dt.isValid())
            return asText(value);
        return formatDate(dt, dt.time() == QTime(0, 0) ? QStringLiteral("d.m.yyyy")
                                                       : QStringLiteral("d.m.yyyy h:nn:ss"));
    }
    if (n == u"yes/no" || n == u"true/false" || n == u"on/off") {
        double v = 0;
        if (!isNumber && !parseNumberText(value.toString(), &v))
            return asText(value);
        // Anything but zero counts as true, so both -1 and 1 give "Kyllä". Texts that hold a
        // number are judged by that number.
        const bool on = (isNumber ? value.toDouble() : v) != 0;
        if (n == u"yes/no")
            return on ? QStringLiteral("Kyllä") : QStringLiteral("Ei");
        if (n == u"true/false")
            return on ? QStringLiteral("Tosi") : QStringLiteral("Epätosi");
        return on ? QStringLiteral("Käytössä") : QStringLiteral("Ei käytössä");
    }
    bool namedDate = false;
    QString custom = namedFormat(format, &namedDate);
    if (custom.isEmpty()) {
        custom = format;
        namedDate = looksLikeDateFormat(format);
    }
    const QString plain = unquoted(custom);
    // Upper and lower case apply only when the pattern has neither date letters nor digit
    // placeholders. The whole value is converted and the rest of the pattern is not written.
    if (!namedDate && !plain.contains(u'0') && !plain.contains(u'#')) {
        // Text formats: > upper case, < lower case.
        if (plain.contains(u'>'))
            return asText(value).toString().toUpper();
        if (plain.contains(u'<'))
            return asText(value).toString().toLower();
    }
    if (namedDate) {
        // Texts are read with the Finnish rules and numbers as day numbers; a value that is no
        // date comes back unformatted.
        const QDateTime dt = isNumber ? fromSerial(value.toDouble()) : parseDateText(value.toString());
        return dt.isValid() ? QVariant(formatDate(dt, custom)) : asText(value);
    }
    // Texts are read with a decimal comma: "12,5" in "0.00" gives "12,50".
    double v = 0;
    if (isNumber)
        v = value.toDouble();
    else if (!parseNumberText(value.toString(), &v))
        return asText(value);
    return formatNumber(v, custom);
}

namespace {

void formatFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // A format that is left out or Null counts as an empty one and does not make the result Null.
    const QString format = argc > 1 && !isNull(argv[1]) ? textOf(argv[1]) : QString();
    resultVariant(ctx, formatValue(variantOf(argv[0]), format));
}

}  // namespace

void registerFormatFunction(sqlite3 *db)
{
    addFunction(db, "jet_format", 1, formatFunction);
    addFunction(db, "jet_format", 2, formatFunction);
}

}  // namespace platform::dao::jet::detail
