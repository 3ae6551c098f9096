// Dates of Jet SQL: the readers of Finnish date texts and date literals, the day numbers of the old
// run time, and CDate, DateValue, IsDate, Year, Month, Day, DatePart, Date() and Now().
#include "platform/dao/JetFunctions.h"

#include <QRegularExpression>
#include <array>
#include <cmath>
#include <optional>
#include <sqlite3.h>

namespace platform::dao::jet::detail {

namespace {

// Day 0 of the day numbers, and also the date a time without a date is given. parseDateText and
// parseDateLiteral put such times on this day, and dateDisplayText recognises them by it, so the
// three have to agree.
const QDate serialEpoch(1899, 12, 30);

// The number of digits typed decides, not the value: "29" gives 2029 and "30" gives 1930, but
// "0029" stays year 29.
int fullYear(int y, qsizetype digits)
{
    if (digits > 2)
        return y;
    return y < 30 ? 2000 + y : 1900 + y;  // the old run time's two-digit window 1930-2029
}

int fullYear(const QString &digits)
{
    return fullYear(digits.toInt(), digits.size());
}

// The readers of dates pass their parts on unchecked and rely on this range check: 31.2. or an
// hour of 99 comes back as an invalid QDateTime, which callers take as "no date".
QDateTime combine(int y, int mo, int d, int h, int mi, int s)
{
    const QDate date(y, mo, d);
    const QTime time(h, mi, s);
    if (!date.isValid() || !time.isValid())
        return {};
    // Years outside 1-9999 bypass the table. Within that range the key is positive and cannot
    // equal the -1 that marks an unused slot.
    if (y < 1 || y > 9999)
        return QDateTime(date, time);
    // A local date-time costs a time-zone lookup to make, and a column holds the same dates again
    // and again: the ones made last are kept, by their parts.
    struct Made {
        qint64 key = -1;
        QDateTime value;
    };
    // One table per thread, so no lock is needed. Each key has a single slot, and another date
    // that falls on the same slot replaces the one before.
    thread_local std::array<Made, 256> made;
    // Mixed-radix packing: each factor is larger than the highest value of the part added after it
    // (month below 13, day below 32 and so on), so two different date-times cannot share a key.
    // This depends on the validity check above.
    const qint64 key = ((((qint64(y) * 13 + mo) * 32 + d) * 24 + h) * 60 + mi) * 60 + s;
    // The shift by 56 keeps the top eight bits of the product, an index of 0-255. It is tied to
    // the table's 256 entries; another table size needs another shift.
    Made &slot = made[size_t(quint64(key) * 0x9E3779B97F4A7C15ull >> 56)];
    if (slot.key != key) {
        slot.value = QDateTime(date, time);
        slot.key = key;
    }
    return slot.value;
}

}  // namespace

QString storageText(const QDateTime &dt)
{
    // Written digit by digit: the calendar's formatter is costly per value.
    const QDate d = dt.date();
    const QTime t = dt.time();
    // The buffer below has room for a four-digit year and no more, so null dates and years beyond
    // 0-9999 are left to Qt's formatter.
    if (!d.isValid() || !t.isValid() || d.year() < 0 || d.year() > 9999)
        return dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // Exactly the 19 characters of "yyyy-MM-dd hh:mm:ss" without a terminator; the length is given
    // when the QString is made.
    char16_t out[19];
    // Fills the field from its right end and pads with zeros: put(5, 3, 2) writes '3' at position
    // 6 and '0' at position 5.
    const auto put = [&out](int at, int value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            out[at + i] = char16_t(u'0' + value % 10);
    };
    put(0, d.year(), 4);
    out[4] = u'-';
    put(5, d.month(), 2);
    out[7] = u'-';
    put(8, d.day(), 2);
    out[10] = u' ';
    put(11, t.hour(), 2);
    out[13] = u':';
    put(14, t.minute(), 2);
    out[16] = u':';
    put(17, t.second(), 2);
    return QString(reinterpret_cast<const QChar *>(out), 19);
}

// Checks the shape first and the calendar afterwards through parseDateText: "15.1.2024" fails on
// its length, "2024-13-01" on its month. *out is written only on success.
bool isStoredDateText(QStringView text, QDateTime *out)
{
    // The length test has to come first, since it keeps the at() calls within the text.
    if ((text.size() != 10 && text.size() != 19) || text.at(4) != u'-' || text.at(7) != u'-')
        return false;
    if (text.size() == 19 && (text.at(10) != u' ' || text.at(13) != u':' || text.at(16) != u':'))
        return false;
    const QDateTime dt = parseDateText(text);
    if (!dt.isValid())
        return false;
    *out = dt;
    return true;
}

QString dateDisplayText(const QDateTime &dt)
{
    const QString time = dt.time().toString(QStringLiteral("H:mm:ss"));
    // A time on day 0 is shown without the date. Midnight of day 0 cannot be told from a plain
    // date, so it is shown as "30.12.1899".
    if (dt.date() == serialEpoch && dt.time() != QTime(0, 0))
        return time;
    const QString date = dt.date().toString(QStringLiteral("d.M.yyyy"));
    return dt.time() == QTime(0, 0) ? date : date + u' ' + time;
}

namespace {

// The form dates are stored in ("yyyy-MM-dd", "yyyy-MM-dd hh:mm:ss", ASCII digits), read without
// the patterns below: nullopt for any other text.
std::optional<QDateTime> storedFormDate(QStringView t)
{
    // No blanks are trimmed here; a stored date with blanks around it goes on to the slower
    // patterns of parseDateText.
    if ((t.size() != 10 && t.size() != 19) || t[4] != u'-' || t[7] != u'-')
        return std::nullopt;
    if (t.size() == 19 && (t[10] != u' ' || t[13] != u':' || t[16] != u':'))
        return std::nullopt;
    // Shared by all the number() calls below and never set back to true, so one bad character
    // anywhere spoils the whole text. The numbers read until then are meaningless and are dropped.
    bool digits = true;
    auto number = [&](int at, int len) {
        int v = 0;
        for (int i = at; i < at + len; ++i) {
            const char16_t c = t[i].unicode();
            digits = digits && c >= u'0' && c <= u'9';
            v = v * 10 + (c - u'0');
        }
        return v;
    };
    const int y = number(0, 4), mo = number(5, 2), d = number(8, 2);
    const bool timed = t.size() == 19;
    const int h = timed ? number(11, 2) : 0, mi = timed ? number(14, 2) : 0, sec = timed ? number(17, 2) : 0;
    // Can be tested only after the last number() call, because those calls are what clear the
    // flag.
    if (!digits)
        return std::nullopt;
    // The form was right, so this answer is final even when the date is not: "2024-02-30" returns
    // an invalid QDateTime inside the optional, not nullopt, and parseDateText does not try its
    // patterns.
    return combine(y, mo, d, h, mi, sec);
}

// The plain Finnish form "d.m.yyyy" or "d.m.yy" (ASCII digits, blanks around), read without the
// patterns below, as they read it: nullopt for any other text, which they then read.
std::optional<QDateTime> plainFinnishDate(QStringView t)
{
    t = t.trimmed();
    int parts[3] = {0, 0, 0}, digits[3] = {0, 0, 0}, part = 0;
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') {
            // More than four digits in a part cannot be a date of this form; stopping here also
            // keeps the part's value small.
            if (++digits[part] > 4)
                return std::nullopt;
            parts[part] = parts[part] * 10 + (u - u'0');
        } else if (u == u'.' && part < 2) {
            ++part;
        } else {
            return std::nullopt;
        }
    }
    // Two points and a year are required. "15.1." gets here with no year digits and is left to the
    // patterns, which add the current year.
    if (part != 2 || digits[0] < 1 || digits[0] > 2 || digits[1] < 1 || digits[1] > 2 ||
        (digits[2] != 4 && digits[2] != 2))
        return std::nullopt;
    // Final like storedFormDate's answer: "5.3.29" gives 5 March 2029, "31.2.2024" an invalid date
    // that is not tried again.
    return combine(fullYear(parts[2], digits[2]), parts[1], parts[0], 0, 0, 0);
}

}  // namespace

// Tries the two cheap readers first, then the patterns in the order Finnish, ISO, time alone. The
// first form that fits decides, even if its parts make no valid date.
QDateTime parseDateText(QStringView input)
{
    if (const auto stored = storedFormDate(input))
        return *stored;
    if (const auto finnish = plainFinnishDate(input))
        return *finnish;
    const QString text = input.trimmed().toString();
    // The optional time shared by two patterns. Both have exactly three groups before it, so hour,
    // minute and second are groups 4, 5 and 6 in either. A group that did not match reads as 0,
    // which makes a missing time midnight.
    static const QString time = QStringLiteral(R"((?:[ T]+(\d{1,2})[:.](\d{1,2})(?:[:.](\d{1,2}))?)?)");
    static const QRegularExpression finnish(QStringLiteral(R"(^(\d{1,2})\.(\d{1,2})(?:\.(\d{4}|\d{2})?)?)") + time
                                            + u'$');
    static const QRegularExpression iso(QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2}))") + time + u'$');
    static const QRegularExpression timeOnly(QStringLiteral(R"(^(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?$)"));
    if (auto m = finnish.match(text); m.hasMatch()) {
        // "15.1." and "15.1" have no third group and get the year of the workstation's clock, so
        // the result depends on the day it is read.
        const int year = m.captured(3).isEmpty() ? QDate::currentDate().year() : fullYear(m.captured(3));
        return combine(year, m.captured(2).toInt(), m.captured(1).toInt(), m.captured(4).toInt(),
                       m.captured(5).toInt(), m.captured(6).toInt());
    }
    if (auto m = iso.match(text); m.hasMatch())
        return combine(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(),
                       m.captured(5).toInt(), m.captured(6).toInt());
    // A time alone must be written with colons: "10.30" has already matched the Finnish pattern as
    // day 10 of month 30 and come back invalid. "10:30" becomes 30.12.1899 10:30, day number
    // 0.4375.
    if (auto m = timeOnly.match(text); m.hasMatch())
        return combine(serialEpoch.year(), serialEpoch.month(), serialEpoch.day(), m.captured(1).toInt(),
                       m.captured(2).toInt(), m.captured(3).toInt());
    return {};
}

// With slashes the month comes first, so "3/4/2024" is 4 March. Text that is neither this form nor
// a time with optional AM/PM goes to parseDateText, where "4.3.2024" means the same day.
QDateTime parseDateLiteral(QStringView input)
{
    const QString text = input.trimmed().toString();
    static const QRegularExpression us(QStringLiteral(
        R"(^(\d{1,2})/(\d{1,2})/(\d{4}|\d{2})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*([AaPp][Mm])?$)"));
    static const QRegularExpression time(QStringLiteral(R"(^(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?$)"));
    // Turns a 12-hour clock into 24 hours: 12 AM gives 0, 12 PM gives 12, 1 PM gives 13. An AM or
    // PM after a date without a time arrives with hour 0 and makes the literal invalid.
    auto hour = [](int h, const QString &ampm) {
        if (ampm.isEmpty())
            return h;
        if (h < 1 || h > 12)
            return 99;  // makes the time invalid
        const bool pm = ampm.startsWith(u'p', Qt::CaseInsensitive);
        return h % 12 + (pm ? 12 : 0);
    };
    if (auto m = us.match(text); m.hasMatch())
        return combine(fullYear(m.captured(3)), m.captured(1).toInt(), m.captured(2).toInt(),
                       hour(m.captured(4).toInt(), m.captured(7)), m.captured(5).toInt(), m.captured(6).toInt());
    // Read here and not left to parseDateText, whose pattern for a time alone knows no AM or PM.
    if (auto m = time.match(text); m.hasMatch())
        return combine(serialEpoch.year(), serialEpoch.month(), serialEpoch.day(),
                       hour(m.captured(1).toInt(), m.captured(4)), m.captured(2).toInt(), m.captured(3).toInt());
    return parseDateText(text);
}

QDateTime fromSerial(double days)
{
    // NaN, infinities and numbers beyond three million days either way give an invalid date before
    // anything is converted to an integer.
    if (!std::isfinite(days) || std::fabs(days) > 3e6)
        return {};
    // In a negative day number the fraction still counts forward from midnight: -1.25 is day -1,
    // 29.12.1899, at 06:00. Hence trunc and the absolute value, where floor would give another
    // day.
    const double whole = std::trunc(days);
    // Rounded to whole seconds, which may come to a full 86400. That is added to midnight with
    // addSecs, which carries into the next day; a QTime could not hold it.
    const qint64 seconds = qRound64(std::fabs(days - whole) * 86400.0);
    return QDateTime(serialEpoch.addDays(qint64(whole)), QTime(0, 0)).addSecs(seconds);
}

// The reverse of fromSerial: 15.1.2024 12:00 gives 45306.5. Before day 0 the time is subtracted,
// so 29.12.1899 06:00 gives -1.25 and reads back as the same moment.
double toSerial(const QDateTime &dt)
{
    const double days = double(serialEpoch.daysTo(dt.date()));
    const double fraction = dt.time().msecsSinceStartOfDay() / 86400000.0;
    return days >= 0 ? days + fraction : days - fraction;
}

namespace {

void cdateFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    QDateTime dt;
    switch (dateArg(ctx, argv[0], &dt)) {
    case ArgState::Ok: resultDate(ctx, dt); break;
    case ArgState::Null: sqlite3_result_null(ctx); break;
    // dateArg has already set the error on the context, so nothing more is set. The other date
    // functions treat Failed the same way.
    case ArgState::Failed: break;
    }
}

void dateValueFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    QDateTime dt;
    switch (dateArg(ctx, argv[0], &dt)) {
    case ArgState::Ok: resultDate(ctx, QDateTime(dt.date(), QTime(0, 0))); break;
    case ArgState::Null: sqlite3_result_null(ctx); break;
    case ArgState::Failed: break;
    }
}

// Parses the text directly and does not use dateArg, which would turn an unreadable text into an
// SQL error. Null and numbers answer false, not Null.
void isDateFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    resultBool(ctx, sqlite3_value_type(argv[0]) == SQLITE_TEXT && parseDateText(textOf(argv[0])).isValid());
}

// Serves as a template argument of datePartFunction: a ScalarFunction is a plain function pointer,
// so each SQL name gets an instance of its own with the part fixed when compiled.
enum class Part { Year, Month, Day };

template <Part P>
void datePartFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    QDateTime dt;
    switch (dateArg(ctx, argv[0], &dt)) {
    case ArgState::Ok:
        sqlite3_result_int(ctx, P == Part::Year    ? dt.date().year()
                                : P == Part::Month ? dt.date().month()
                                                   : dt.date().day());
        break;
    case ArgState::Null: sqlite3_result_null(ctx); break;
    case ArgState::Failed: break;
    }
}

// Weekday counted from the given first day of the week (1 = Sunday ... 7 = Saturday), from 1.
int weekday(const QDate &d, int firstDay)
{
    // Qt numbers Monday 1 to Sunday 7; this makes Sunday 1 and Saturday 7.
    const int sundayBased = d.dayOfWeek() % 7 + 1;
    // The added 7 keeps the remainder from going negative. With weeks from Monday (2), Sunday
    // gives (1 - 2 + 7) % 7 + 1 = 7 and Wednesday (4 - 2 + 7) % 7 + 1 = 3.
    return (sundayBased - firstDay + 7) % 7 + 1;
}

// The first day of week 1 of a year: 1 = the week of 1 January, 2 = the first week with four days
// of the year, 3 = the first full week.
QDate firstWeekStart(int year, int firstDay, int firstWeek)
{
    const QDate jan1(year, 1, 1);
    // How many days of the week holding 1 January belong to the old year.
    const int offset = weekday(jan1, firstDay) - 1;
    QDate start = jan1.addDays(-offset);
    // That week has 7 - offset days in the new year. 1.1.2021 was a Friday: with weeks from Monday
    // the offset is 4, three days remain, and under rule 2 week 1 starts on 4.1.2021, not on
    // 28.12.2020.
    if ((firstWeek == 2 && 7 - offset < 4) || (firstWeek == 3 && offset != 0))
        start = start.addDays(7);
    return start;
}

int weekOfYear(const QDate &d, int firstDay, int firstWeek)
{
    QDate start = firstWeekStart(d.year(), firstDay, firstWeek);
    // Days before week 1 are counted in the previous year's weeks. 1.1.2021 under rule 2 counts
    // from 30.12.2019: 368 days, 52 whole weeks, so week 53.
    if (d < start)
        start = firstWeekStart(d.year() - 1, firstDay, firstWeek);
    return int(start.daysTo(d) / 7) + 1;
}

// DatePart(interval, date[, first day of week[, first week of year]]); 0 for either means the
// Finnish settings: weeks from Monday, week 1 the first with four days.
void datePartIntervalFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    QDateTime dt;
    const ArgState s = dateArg(ctx, argv[1], &dt);
    if (s != ArgState::Ok) {
        if (s == ArgState::Null)
            sqlite3_result_null(ctx);
        return;
    }
    // An argument left out is not the same as 0: left out means weeks from Sunday and week 1
    // holding 1 January, while 0 is turned into the Finnish settings below.
    double firstDay = 1, firstWeek = 1;
    if (argc > 2 && numberArg(ctx, argv[2], &firstDay) == ArgState::Failed)
        return;
    if (argc > 3 && numberArg(ctx, argv[3], &firstWeek) == ArgState::Failed)
        return;
    if (firstDay == 0)
        firstDay = 2;
    if (firstWeek == 0)
        firstWeek = 2;
    // Checked before the conversions to int further down, which cut off any fraction.
    if (firstDay < 1 || firstDay > 7 || firstWeek < 1 || firstWeek > 3) {
        resultError(ctx, 5, QStringLiteral("Virheellinen proseduurikutsu tai argumentti"));
        return;
    }
    const QString interval = textOf(argv[0]).trimmed().toLower();
    const QDate d = dt.date();
    const QTime t = dt.time();
    int v = 0;
    // Only "w" and "ww" use the week settings, but bad settings are refused for the other
    // intervals too. The quarter is a whole-number division: August gives (8 - 1) / 3 + 1 = 3.
    if (interval == u"yyyy")
        v = d.year();
    else if (interval == u"q")
        v = (d.month() - 1) / 3 + 1;
    else if (interval == u"m")
        v = d.month();
    else if (interval == u"y")
        v = d.dayOfYear();
    else if (interval == u"d")
        v = d.day();
    else if (interval == u"w")
        v = weekday(d, int(firstDay));
    else if (interval == u"ww")
        v = weekOfYear(d, int(firstDay), int(firstWeek));
    else if (interval == u"h")
        v = t.hour();
    else if (interval == u"n")
        v = t.minute();
    else if (interval == u"s")
        v = t.second();
    else {
        resultError(ctx, 5, QStringLiteral("Virheellinen aikaväli '%1'").arg(interval));
        return;
    }
    sqlite3_result_int(ctx, v);
}

// Chooses the instance of timePartFunction, as Part does for datePartFunction.
enum class TimePart { Hour, Minute, Second };

template <TimePart P>
void timePartFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    QDateTime dt;
    switch (dateArg(ctx, argv[0], &dt)) {
    case ArgState::Ok:
        sqlite3_result_int(ctx, P == TimePart::Hour     ? dt.time().hour()
                                : P == TimePart::Minute ? dt.time().minute()
                                                        : dt.time().second());
        break;
    case ArgState::Null: sqlite3_result_null(ctx); break;
    case ArgState::Failed: break;
    }
}

// Sets run-time error 5 with the offending value in its text. It does not leave the calling
// function, which has to return without setting a result.
void invalidArgument(sqlite3_context *ctx, const QString &what)
{
    resultError(ctx, 5, QStringLiteral("Virheellinen proseduurikutsu tai argumentti: %1").arg(what));
}

// The optional first day of the week of Weekday and DateDiff (1 = Sunday, the default; 0 = Monday,
// as a Finnish workstation has it); 0 when the argument is bad (the error is set).
int firstDayArg(sqlite3_context *ctx, int argc, sqlite3_value **argv, int index)
{
    double firstDay = 1;
    // Left out or Null keeps the default of Sunday; it does not make the whole result Null.
    if (argc > index && !isNull(argv[index]) && numberArg(ctx, argv[index], &firstDay) == ArgState::Failed)
        return 0;
    if (firstDay == 0)
        firstDay = 2;
    if (firstDay < 1 || firstDay > 7) {
        invalidArgument(ctx, QString::number(firstDay));
        return 0;
    }
    return int(firstDay);
}

// Weekday(date[, first day of week]): 1 ... 7.
void weekdayFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    QDateTime dt;
    const ArgState s = dateArg(ctx, argv[0], &dt);
    if (s != ArgState::Ok) {
        if (s == ArgState::Null)
            sqlite3_result_null(ctx);
        return;
    }
    // 0 is outside the valid days, so it can stand for "error already set". 15.1.2024, a Monday,
    // gives 2 by default and 1 with weeks from Monday.
    if (const int firstDay = firstDayArg(ctx, argc, argv, 1))
        sqlite3_result_int(ctx, weekday(dt.date(), firstDay));
}

// DateSerial(year, month, day): months and days beyond their range carry over (month 13 is January
// of the next year, day 0 the last day of the previous month); years 0-29 are 2000-2029, 30-99 1930-1999.
void dateSerialFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    double y = 0, m = 0, d = 0;
    // Reads from left to right and stops at the first Null or bad argument, so a Null year gives
    // Null even when the day after it is no number.
    for (auto [arg, out] : {std::pair{argv[0], &y}, std::pair{argv[1], &m}, std::pair{argv[2], &d}}) {
        const ArgState s = numberArg(ctx, arg, out);
        if (s == ArgState::Failed)
            return;
        if (s == ArgState::Null) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    // Rounded before the two-digit window is applied. With the usual rounding mode halves go to
    // the even number.
    qint64 year = qint64(std::nearbyint(y));
    if (year >= 0 && year < 30)
        year += 2000;
    else if (year >= 30 && year < 100)
        year += 1900;
    // Month and day become offsets from 1 January, which is what lets 0, negative and too large
    // values carry over.
    const double months = std::nearbyint(m) - 1, days = std::nearbyint(d) - 1;
    // Limits the offsets before they are converted and handed to the calendar. Negative years are
    // caught here too, as the window above leaves them alone.
    if (year < 100 || year > 9999 || std::fabs(months) > 120000 || std::fabs(days) > 4000000) {
        invalidArgument(ctx, QStringLiteral("DateSerial"));
        return;
    }
    // Months are added first, and from the 1st of a month, so no month end can be clipped. For
    // (2024, 3, 0) that is 1.3.2024 less one day, 29.2.2024.
    const QDate date = QDate(int(year), 1, 1).addMonths(int(months)).addDays(qint64(days));
    // A second check of the year, since the carried months and days may have moved it out of
    // range.
    if (!date.isValid() || date.year() < 100 || date.year() > 9999) {
        invalidArgument(ctx, QStringLiteral("DateSerial"));
        return;
    }
    resultDate(ctx, QDateTime(date, QTime(0, 0)));
}

// DateAdd(interval, number, date): yyyy, q, m (month ends kept within the month: 31.1. + 1 month is
// the last day of February), y, d, w (days), ww (weeks), h, n, s.
void dateAddFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    double n = 0;
    QDateTime dt;
    const ArgState sn = numberArg(ctx, argv[1], &n);
    if (sn == ArgState::Failed)
        return;
    // Both arguments are read before Null is considered, so a bad date is reported even when the
    // number is Null.
    const ArgState sd = dateArg(ctx, argv[2], &dt);
    if (sd == ArgState::Failed)
        return;
    if (sn == ArgState::Null || sd == ArgState::Null || isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString interval = textOf(argv[0]).trimmed().toLower();
    // This bound is what lets the conversions to int below, and k times 3, 7 or 3600, stay in
    // range.
    if (std::fabs(n) > 4000000) {
        invalidArgument(ctx, QString::number(n));
        return;
    }
    // A fraction is rounded, not applied: one and a half hours adds two.
    const qint64 k = qint64(std::nearbyint(n));
    QDateTime r;
    // Intervals of a day or longer move the date and keep the clock time; h, n and s go through
    // addSecs and may pass midnight. Years are clipped like months: 29.2.2024 plus one year is
    // 28.2.2025.
    if (interval == u"yyyy")
        r = QDateTime(dt.date().addYears(int(k)), dt.time());
    else if (interval == u"q")
        r = QDateTime(dt.date().addMonths(int(k * 3)), dt.time());
    else if (interval == u"m")
        r = QDateTime(dt.date().addMonths(int(k)), dt.time());
    else if (interval == u"y" || interval == u"d" || interval == u"w")
        r = QDateTime(dt.date().addDays(k), dt.time());
    else if (interval == u"ww")
        r = QDateTime(dt.date().addDays(k * 7), dt.time());
    else if (interval == u"h")
        r = dt.addSecs(k * 3600);
    else if (interval == u"n")
        r = dt.addSecs(k * 60);
    else if (interval == u"s")
        r = dt.addSecs(k);
    else {
        invalidArgument(ctx, interval);
        return;
    }
    if (!r.isValid() || r.date().year() < 100 || r.date().year() > 9999) {
        invalidArgument(ctx, QStringLiteral("DateAdd"));
        return;
    }
    resultDate(ctx, r);
}

// DateDiff(interval, date1, date2[, first day of week[, first week of year]]): the number of
// interval boundaries from date1 to date2 (negative when date2 is earlier), as the old run time
// counted them: years, quarters and months by calendar, d and y by days, w by whole weeks, ww by
// the weeks' first days crossed, h, n and s by hours, minutes and seconds crossed.
void dateDiffFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    QDateTime a, b;
    const ArgState sa = dateArg(ctx, argv[1], &a);
    if (sa == ArgState::Failed)
        return;
    const ArgState sb = dateArg(ctx, argv[2], &b);
    if (sb == ArgState::Failed)
        return;
    if (sa == ArgState::Null || sb == ArgState::Null || isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const int firstDay = firstDayArg(ctx, argc, argv, 3);
    if (!firstDay)
        return;
    const QString interval = textOf(argv[0]).trimmed().toLower();
    const QDate da = a.date(), db = b.date();
    // Counted from the calendar date and clock time with 86400 seconds to every day, so a change
    // to or from daylight saving time between the dates does not alter the difference.
    // Milliseconds are dropped.
    auto seconds = [](const QDateTime &t) {
        return qint64(QDate(1899, 12, 30).daysTo(t.date())) * 86400 + t.time().msecsSinceStartOfDay() / 1000;
    };
    // Division rounding down, also for moments before 30.12.1899. Plain division would give the
    // hours on both sides of that midnight the same number 0 and lose a boundary between them.
    auto floorDiv = [](qint64 x, qint64 d) { return x >= 0 ? x / d : -((-x + d - 1) / d); };
    qint64 v = 0;
    // Calendar units compare the fields alone: 31.12.2023 to 1.1.2024 is one year, one quarter and
    // one month.
    if (interval == u"yyyy")
        v = db.year() - da.year();
    else if (interval == u"q")
        v = (db.year() * 4 + (db.month() - 1) / 3) - (da.year() * 4 + (da.month() - 1) / 3);
    else if (interval == u"m")
        v = (db.year() * 12 + db.month()) - (da.year() * 12 + da.month());
    else if (interval == u"y" || interval == u"d")
        v = da.daysTo(db);
    else if (interval == u"w")
        v = da.daysTo(db) / 7;
    else if (interval == u"ww") {
        // Both dates are moved back to the first day of their weeks, so the distance is a multiple
        // of 7. Saturday 13.1.2024 to Sunday 14.1.2024 gives 1 with weeks from Sunday, whereas "w"
        // gives 1 / 7 = 0.
        const QDate wa = da.addDays(1 - weekday(da, firstDay)), wb = db.addDays(1 - weekday(db, firstDay));
        v = wa.daysTo(wb) / 7;
    } else if (interval == u"h")
        v = floorDiv(seconds(b), 3600) - floorDiv(seconds(a), 3600);
    else if (interval == u"n")
        v = floorDiv(seconds(b), 60) - floorDiv(seconds(a), 60);
    else if (interval == u"s")
        v = seconds(b) - seconds(a);
    else {
        invalidArgument(ctx, interval);
        return;
    }
    // A difference in seconds can be larger than 32 bits hold.
    sqlite3_result_int64(ctx, v);
}

void todayFunction(sqlite3_context *ctx, int, sqlite3_value **)
{
    resultDate(ctx, QDateTime(QDate::currentDate(), QTime(0, 0)));
}

void nowFunction(sqlite3_context *ctx, int, sqlite3_value **)
{
    const QDateTime now = QDateTime::currentDateTime();
    // The milliseconds are left out, as the stored form has whole seconds.
    resultDate(ctx, QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
}

}  // namespace

void registerDateFunctions(sqlite3 *db)
{
    addFunction(db, "jet_cdate", 1, cdateFunction);
    addFunction(db, "jet_datevalue", 1, dateValueFunction);
    addFunction(db, "jet_isdate", 1, isDateFunction);
    addFunction(db, "jet_year", 1, datePartFunction<Part::Year>);
    addFunction(db, "jet_month", 1, datePartFunction<Part::Month>);
    addFunction(db, "jet_day", 1, datePartFunction<Part::Day>);
    // SQLite keeps a separate entry for each number of arguments. The function then looks at argc
    // to see which optional ones it was given.
    for (int args = 2; args <= 4; ++args)
        addFunction(db, "jet_datepart", args, datePartIntervalFunction);
    addFunction(db, "jet_hour", 1, timePartFunction<TimePart::Hour>);
    addFunction(db, "jet_minute", 1, timePartFunction<TimePart::Minute>);
    addFunction(db, "jet_second", 1, timePartFunction<TimePart::Second>);
    addFunction(db, "jet_weekday", 1, weekdayFunction);
    addFunction(db, "jet_weekday", 2, weekdayFunction);
    addFunction(db, "jet_dateserial", 3, dateSerialFunction);
    addFunction(db, "jet_dateadd", 3, dateAddFunction);
    for (int args = 3; args <= 5; ++args)
        addFunction(db, "jet_datediff", args, dateDiffFunction);
    // Not deterministic: the clock moves between calls, so SQLite must not treat these two as
    // constant for the same arguments.
    addFunction(db, "jet_date", 0, todayFunction, false);
    addFunction(db, "jet_now", 0, nowFunction, false);
}

}  // namespace platform::dao::jet::detail
