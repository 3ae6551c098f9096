// Registration of the Jet functions, the shared value rules, and the number functions and
// operators (Val, Int, Fix, Abs, Round, CDbl, CLng, CInt, CStr, Str, IsNumeric, +, -, \, Mod, ^, &,
// First, Last).
#include "platform/dao/JetFunctions.h"

#include "platform/dao/FinnishCollation.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/ProgramFunctions.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>
#include <sqlite3.h>

namespace platform::dao::jet::detail {

// ---- Value rules ----

double vbVal(QStringView text)
{
    // Blanks, tabs and line ends go from the whole text, not just its start, so "1 234" reads as
    // 1234.
    QString s;
    s.reserve(text.size());
    for (QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            s += c;
    }
    qsizetype i = 0;
    const qsizetype n = s.size();
    // "&H" starts a hex number and "&O", or "&" straight before a digit 0 to 7, an octal one. "&"
    // before another character gives 0; a lone "&" goes on to the decimal part, finds no digit
    // there and gives 0 too.
    if (n >= 2 && s.at(0) == u'&') {
        int base = 0;
        i = 1;
        if (s.at(1) == u'H' || s.at(1) == u'h') {
            base = 16;
            i = 2;
        } else if (s.at(1) == u'O' || s.at(1) == u'o') {
            base = 8;
            i = 2;
        } else if (s.at(1) >= u'0' && s.at(1) <= u'7') {
            base = 8;
        }
        if (base) {
            qint64 v = 0;
            qsizetype digits = 0;
            for (; i < n && digits < 16; ++i, ++digits) {
                const int d = s.at(i).isDigit() ? s.at(i).digitValue()
                                                : (base == 16 && s.at(i).toLower() >= u'a' && s.at(i).toLower() <= u'f'
                                                       ? s.at(i).toLower().unicode() - 'a' + 10
                                                       : -1);
                // The first character that is no digit of the base ends the number: "&O18" gives
                // 1, "&HZZ" gives 0.
                if (d < 0 || d >= base)
                    break;
                v = v * base + d;
            }
            // As the old run time: four hex digits are a 16-bit integer, eight a 32-bit one.
            if (v > 0x7FFF && v <= 0xFFFF && (base == 16 ? digits <= 4 : digits <= 6))
                v -= 0x10000;
            else if (v > 0x7FFFFFFF && v <= 0xFFFFFFFFLL)
                v -= 0x100000000LL;
            // "&HFFFF" has four digits and gives 65535 - 65536 = -1, while "&H0FFFF" has five and
            // stays 65535. "&HFFFFFFFF" gives -1 by the 32-bit rule.
            return double(v);
        }
        return 0;
    }
    // The longest numeric start of the text is gathered here and the rest ignored: "12abc" gives
    // 12. The decimal sign is the point alone, so "12,5" gives 12 as well.
    QString number;
    if (i < n && (s.at(i) == u'-' || s.at(i) == u'+'))
        number += s.at(i++);
    bool digits = false;
    while (i < n && s.at(i) >= u'0' && s.at(i) <= u'9') {
        number += s.at(i++);
        digits = true;
    }
    if (i < n && s.at(i) == u'.') {
        number += s.at(i++);
        while (i < n && s.at(i) >= u'0' && s.at(i) <= u'9') {
            number += s.at(i++);
            digits = true;
        }
    }
    // A sign or a point without a digit, as in "-" or ".", is no number and gives 0.
    if (!digits)
        return 0;
    if (i < n && (s.at(i) == u'e' || s.at(i) == u'E' || s.at(i) == u'd' || s.at(i) == u'D')) {
        qsizetype j = i + 1;
        QString exponent = QStringLiteral("e");
        if (j < n && (s.at(j) == u'-' || s.at(j) == u'+'))
            exponent += s.at(j++);
        const qsizetype firstDigit = j;
        while (j < n && s.at(j) >= u'0' && s.at(j) <= u'9')
            exponent += s.at(j++);
        if (j > firstDigit)
            number += exponent;
    }
    bool ok = false;
    const double v = number.toDouble(&ok);
    return ok ? v : 0;
}

// The strict counterpart of vbVal: the whole text must be a number, otherwise the result is false
// and *out keeps its old value.
bool parseNumberText(QStringView text, double *out)
{
    QString s = text.trimmed().toString();
    s.remove(u' ');
    // Plain and no-break blanks may group the digits: "1 234,5" is read as 1234.5.
    s.remove(QChar(0xA0));
    if (s.contains(u',')) {
        // A comma is a decimal sign here, not a thousands mark, so a text with both signs is
        // refused: "1.234,5" is no number. Two commas become two points, which the pattern below
        // refuses.
        if (s.contains(u'.'))
            return false;
        s.replace(u',', u'.');
    }
    static const QRegularExpression shape(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    if (!shape.match(s).hasMatch())
        return false;
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (ok)
        *out = v;
    return ok;
}

QString numberText(double v)
{
    if (v == 0)
        return QStringLiteral("0");
    // Whole numbers below 1e15 are written digit by digit, with no exponent. Others get at most 15
    // significant digits, which hides the binary remainder: 0.1 + 0.2 gives "0,3", and 1e20 gives
    // "1E+20".
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    QString s = QString::number(v, 'g', 15);
    s.replace(u'e', u'E');
    s.replace(u'.', u',');
    return s;
}

// ---- SQLite glue ----

bool isNull(sqlite3_value *v)
{
    return sqlite3_value_type(v) == SQLITE_NULL;
}

// The plain text of a value: a number with a decimal comma, Null as an empty string, and a stored
// date still in its stored form. Where the user's form of a date is wanted, displayTextOf is the
// one to call.
QString textOf(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return numberText(sqlite3_value_double(v));
    case SQLITE_NULL: return {};
    default:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    }
}

QString displayTextOf(sqlite3_value *v)
{
    QDateTime dt;
    if (sqlite3_value_type(v) == SQLITE_TEXT) {
        const QString s = textOf(v);
        return isStoredDateText(s, &dt) ? dateDisplayText(dt) : s;
    }
    return textOf(v);
}

// Yields a qlonglong, a double, a QString or an invalid QVariant for Null; resultVariant turns the
// same four back into SQLite results.
QVariant variantOf(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return qlonglong(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    case SQLITE_NULL: return {};
    default: return textOf(v);
    }
}

// SQLite carries nothing but a message from a function to its caller, so the error number travels
// inside it as "#13# text", and functionError takes it apart again. The two forms must change
// together. The text is filled in last, so a "%1" within it is not taken for a place marker.
void resultError(sqlite3_context *ctx, int number, const QString &text)
{
    const QByteArray message = QStringLiteral("#%1# %2").arg(number).arg(text).toUtf8();
    sqlite3_result_error(ctx, message.constData(), int(message.size()));
}

void typeMismatch(sqlite3_context *ctx, const QString &value)
{
    resultError(ctx, 13, QStringLiteral("Tietotyypit eivät täsmää: '%1'").arg(value.left(60)));
}

// Failed means that the error is already set in ctx, so the caller just returns. Null sets
// nothing; a caller that returns then gives Null, SQLite's result for a function that sets none.
// *out is written only with Ok.
ArgState numberArg(sqlite3_context *ctx, sqlite3_value *v, double *out)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return ArgState::Null;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: *out = sqlite3_value_double(v); return ArgState::Ok;
    default: {
        const QString s = textOf(v);
        // Text that reads as a number counts as one: "12,5" gives 12.5. An empty text is not zero
        // but a type mismatch, error 13.
        if (parseNumberText(s, out))
            return ArgState::Ok;
        typeMismatch(ctx, s);
        return ArgState::Failed;
    }
    }
}

// A number is taken as a date serial and a text is parsed. The states are those of numberArg, but
// *out is overwritten even when the value turns out to be no date.
ArgState dateArg(sqlite3_context *ctx, sqlite3_value *v, QDateTime *out)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return ArgState::Null;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: *out = fromSerial(sqlite3_value_double(v)); break;
    default: *out = parseDateText(textOf(v)); break;
    }
    if (out->isValid())
        return ArgState::Ok;
    typeMismatch(ctx, textOf(v));
    return ArgState::Failed;
}

void resultText(sqlite3_context *ctx, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because utf8 is gone when
    // this method returns.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void resultNumber(sqlite3_context *ctx, double v)
{
    // A whole result goes back as INTEGER, so that 2.5 + 0.5 gives 3 and not 3.0. The limit is
    // 2^53, below which a double holds whole numbers exactly; larger values stay REAL.
    if (v == std::floor(v) && std::fabs(v) < 9007199254740992.0)
        sqlite3_result_int64(ctx, sqlite3_int64(v));
    else
        sqlite3_result_double(ctx, v);
}

void resultBool(sqlite3_context *ctx, bool v)
{
    // True is -1, as in Visual Basic, not SQLite's 1.
    sqlite3_result_int(ctx, v ? -1 : 0);
}

void resultDate(sqlite3_context *ctx, const QDateTime &dt)
{
    resultText(ctx, storageText(dt));
}

// Whole numbers must come as qlonglong, the type variantOf gives. A QVariant holding an int would
// fall to the default and be returned as text.
void resultVariant(sqlite3_context *ctx, const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType: sqlite3_result_null(ctx); break;
    case QMetaType::LongLong: sqlite3_result_int64(ctx, v.toLongLong()); break;
    case QMetaType::Double: sqlite3_result_double(ctx, v.toDouble()); break;
    default: resultText(ctx, v.toString()); break;
    }
}

void addFunction(sqlite3 *db, const char *name, int args, ScalarFunction f, bool deterministic)
{
    // SQLITE_INNOCUOUS lets the function be used in views and triggers even where the schema is
    // not trusted. SQLITE_DETERMINISTIC lets SQLite reuse a result for equal arguments, so a
    // function whose result can change between calls must be added with deterministic false.
    const int flags = SQLITE_UTF8 | SQLITE_INNOCUOUS | (deterministic ? SQLITE_DETERMINISTIC : 0);
    sqlite3_create_function_v2(db, name, args, flags, nullptr, f, nullptr, nullptr, nullptr);
}

namespace {

// ---- Number functions ----

// Round half to even, as CLng, CInt and Round do.
double bankersRound(double v)
{
    // nearbyint follows the current rounding mode, which is half to even by default: 2.5 gives 2
    // and 3.5 gives 4.
    return std::nearbyint(v);
}

// The operation is a template argument, so each use becomes a plain callback of the form SQLite
// expects, with no user data.
template <double (*F)(double)>
void numberFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    double v = 0;
    if (numberArg(ctx, argv[0], &v) == ArgState::Ok)
        resultNumber(ctx, F(v));
}

double floorOf(double v)
{
    // Rounds down for negative numbers as well: -2.5 gives -3, where truncOf gives -2.
    return std::floor(v);
}

double truncOf(double v)
{
    return std::trunc(v);
}

double absOf(double v)
{
    return std::fabs(v);
}

// Unlike the functions built on numberArg, this one raises no type mismatch: a text without a
// number at its start gives 0.
void valFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: resultNumber(ctx, sqlite3_value_double(argv[0])); return;
    default: {
        // Ids and numbers stored as plain digits ("1234", "0012") are most of what queries read:
        // taken without building a text.
        const auto *p = sqlite3_value_text(argv[0]);
        const int n = sqlite3_value_bytes(argv[0]);
        // Fifteen digits stay below 2^53, so the way through double loses nothing. Any other
        // character, such as a sign or a point, leaves i short of n and the text goes to vbVal.
        if (p && n > 0 && n <= 15) {
            qint64 luku = 0;
            int i = 0;
            for (; i < n && p[i] >= '0' && p[i] <= '9'; ++i)
                luku = luku * 10 + (p[i] - '0');
            if (i == n) {
                resultNumber(ctx, double(luku));
                return;
            }
        }
        resultNumber(ctx, vbVal(textOf(argv[0])));
    }
    }
}

void roundFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    double v = 0, places = 0;
    if (numberArg(ctx, argv[0], &v) != ArgState::Ok)
        return;
    // Only Failed ends the call here: with Null as the second argument, places stays 0 and the
    // number is rounded to a whole one.
    if (argc > 1 && numberArg(ctx, argv[1], &places) == ArgState::Failed)
        return;
    if (places < 0) {
        resultError(ctx, 5, QStringLiteral("Virheellinen proseduurikutsu tai argumentti"));
        return;
    }
    // A fraction in the number of places is dropped. For 1.125 and 2 places the scale is 100:
    // 112.5 rounds to the even 112, which gives 1.12.
    const double scale = std::pow(10.0, std::floor(places));
    resultNumber(ctx, bankersRound(v * scale) / scale);
}

void cdblFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    double v = 0;
    // Set directly, not through resultNumber, so that a whole value stays REAL.
    if (numberArg(ctx, argv[0], &v) == ArgState::Ok)
        sqlite3_result_double(ctx, v);
}

template <qint64 Min, qint64 Max>
void wholeNumberFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    double v = 0;
    if (numberArg(ctx, argv[0], &v) != ArgState::Ok)
        return;
    const double r = bankersRound(v);
    // The limits are tested after rounding: for CInt 32767.4 becomes 32767 and passes, while
    // 32767.5 becomes 32768 and raises overflow, error 6.
    if (r < double(Min) || r > double(Max)) {
        resultError(ctx, 6, QStringLiteral("Ylivuoto"));
        return;
    }
    sqlite3_result_int64(ctx, sqlite3_int64(r));
}

void cstrFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        sqlite3_result_null(ctx);
    else
        resultText(ctx, displayTextOf(argv[0]));
}

// Str: a leading blank for the sign of a positive number, and always a decimal point.
void strFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    double v = 0;
    if (numberArg(ctx, argv[0], &v) != ArgState::Ok)
        return;
    // numberText writes a decimal comma, which is turned into a point here: 2.5 gives " 2.5". Zero
    // gets the leading blank too.
    QString s = numberText(v).replace(u',', u'.');
    resultText(ctx, v >= 0 ? u' ' + s : s);
}

void isNumericFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    double v = 0;
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: resultBool(ctx, false); break;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: resultBool(ctx, true); break;
    // Asks parseNumberText directly, since numberArg would raise an error for a text that is no
    // number instead of answering False.
    default: resultBool(ctx, parseNumberText(textOf(argv[0]), &v));
    }
}

// ---- Operators ----

// A date value of the SQL: the stored form "yyyy-MM-dd hh:mm:ss" or "yyyy-MM-dd".
bool storedDate(sqlite3_value *v, QDateTime *out)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return false;
    const int bytes = sqlite3_value_bytes(v);
    const char *s = reinterpret_cast<const char *>(sqlite3_value_text(v));
    // The length is tested first, so that positions 4 and 7 are known to exist. It also spares
    // most other texts the date parsing.
    if ((bytes != 10 && bytes != 19) || s[4] != '-' || s[7] != '-')
        return false;
    *out = parseDateText(QString::fromLatin1(s, bytes));
    return out->isValid();
}

void addFunction2(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    const int ta = sqlite3_value_type(argv[0]), tb = sqlite3_value_type(argv[1]);
    if (ta == SQLITE_INTEGER && tb == SQLITE_INTEGER) {
        sqlite3_int64 r = 0;
        // A sum that does not fit in 64 bits falls through to the floating-point addition at the
        // end.
        if (!__builtin_add_overflow(sqlite3_value_int64(argv[0]), sqlite3_value_int64(argv[1]), &r)) {
            sqlite3_result_int64(ctx, r);
            return;
        }
    }
    // Comes before the date and number cases, so "1" + "2" gives "12", and two stored dates are
    // joined as well.
    if (ta == SQLITE_TEXT && tb == SQLITE_TEXT) {  // + on two texts joins them
        resultText(ctx, textOf(argv[0]) + textOf(argv[1]));
        return;
    }
    QDateTime date;
    double days = 0;
    if (storedDate(argv[0], &date) || storedDate(argv[1], &date)) {
        // Two texts have been dealt with above, so at most one side is a text here; that one is
        // the date and the other is the number to add to its serial.
        sqlite3_value *other = ta == SQLITE_TEXT ? argv[1] : argv[0];
        if (numberArg(ctx, other, &days) == ArgState::Ok)
            resultDate(ctx, fromSerial(toSerial(date) + days));
        return;
    }
    // What remains is numeric, or a text beside a number: "12,5" + 1 gives 13.5.
    double a = 0, b = 0;
    if (numberArg(ctx, argv[0], &a) == ArgState::Ok && numberArg(ctx, argv[1], &b) == ArgState::Ok)
        resultNumber(ctx, a + b);
}

void subtractFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    QDateTime left, right;
    const bool leftDate = storedDate(argv[0], &left);
    const bool rightDate = storedDate(argv[1], &right);
    // Two dates give a number, their difference as serials; a date less a number gives a date. A
    // date on the right side alone reaches numberArg, which refuses it with error 13. Two numeric
    // texts are subtracted as numbers, though + would join them.
    if (leftDate && rightDate) {
        resultNumber(ctx, toSerial(left) - toSerial(right));
        return;
    }
    double a = 0, b = 0;
    if (leftDate) {
        if (numberArg(ctx, argv[1], &b) == ArgState::Ok)
            resultDate(ctx, fromSerial(toSerial(left) - b));
        return;
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
        sqlite3_int64 r = 0;
        if (!__builtin_sub_overflow(sqlite3_value_int64(argv[0]), sqlite3_value_int64(argv[1]), &r)) {
            sqlite3_result_int64(ctx, r);
            return;
        }
    }
    if (numberArg(ctx, argv[0], &a) == ArgState::Ok && numberArg(ctx, argv[1], &b) == ArgState::Ok)
        resultNumber(ctx, a - b);
}

void divisionByZero(sqlite3_context *ctx)
{
    resultError(ctx, 11, QStringLiteral("Jako nollalla."));
}

// /: in floating point also for whole numbers; Null with Null; by zero error 11.
void divideFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    double a = 0, b = 0;
    const ArgState sa = numberArg(ctx, argv[0], &a);
    if (sa == ArgState::Failed)
        return;
    const ArgState sb = numberArg(ctx, argv[1], &b);
    if (sb == ArgState::Failed)
        return;
    // Null is tested before zero, so Null / 0 is Null and no error. Both sides have been read by
    // now, so a text that is no number raises error 13 even beside a Null.
    if (sa == ArgState::Null || sb == ArgState::Null)
        sqlite3_result_null(ctx);
    else if (b == 0)
        divisionByZero(ctx);
    else
        sqlite3_result_double(ctx, a / b);
}

// \ and Mod round both sides to whole numbers first; by zero they raise 11, like /.
void integerDivideFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    double a = 0, b = 0;
    if (numberArg(ctx, argv[0], &a) != ArgState::Ok || numberArg(ctx, argv[1], &b) != ArgState::Ok)
        return;
    a = bankersRound(a);
    b = bankersRound(b);
    if (b == 0)
        divisionByZero(ctx);
    else
        resultNumber(ctx, std::trunc(a / b));
}

void modFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    double a = 0, b = 0;
    if (numberArg(ctx, argv[0], &a) != ArgState::Ok || numberArg(ctx, argv[1], &b) != ArgState::Ok)
        return;
    a = bankersRound(a);
    b = bankersRound(b);
    if (b == 0)
        divisionByZero(ctx);
    else
        resultNumber(ctx, std::fmod(a, b));
}

void powerFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    double a = 0, b = 0;
    if (numberArg(ctx, argv[0], &a) != ArgState::Ok || numberArg(ctx, argv[1], &b) != ArgState::Ok)
        return;
    const double r = std::pow(a, b);
    // Covers a root of a negative number, zero raised to a negative power, and a result too large
    // for a double.
    if (std::isnan(r) || std::isinf(r))
        resultError(ctx, 5, QStringLiteral("Virheellinen proseduurikutsu tai argumentti"));
    else
        resultNumber(ctx, r);
}

// A text value that cannot be a stored date (those are ASCII, 10 or 19 long, with "-" at 4 and 7):
// it joins as its bytes stand.
bool plainText(sqlite3_value *v)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return false;
    const int n = sqlite3_value_bytes(v);
    if (n != 10 && n != 19)
        return true;
    const unsigned char *t = sqlite3_value_text(v);
    // Only the two dashes are checked. A text that merely looks like a date takes the slower way
    // in concatFunction, where displayTextOf leaves it as it is.
    return t[4] != '-' || t[7] != '-';
}

// &: Null counts as an empty text, but Null & Null stays Null.
void concatFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // Texts alone ('' & [a text field], the usual case) join without a conversion.
    int values = 0, plain = 0, filled = 0, lastFilled = -1;
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            continue;
        // Counted before the test, so leaving the loop at a number or a possible date makes plain
        // smaller than values and rules out the quick way below.
        ++values;
        if (!plainText(argv[i]))
            break;
        ++plain;
        if (sqlite3_value_bytes(argv[i]) > 0)
            ++filled, lastFilled = i;
    }
    if (values > 0 && plain == values) {
        // With one text that is not empty, as in '' & 'abc', that argument is itself the result
        // and nothing is joined.
        if (filled == 1) {
            sqlite3_result_value(ctx, argv[lastFilled]);
            return;
        }
        QByteArray joined;
        for (int i = 0; i < argc; ++i)
            if (sqlite3_value_type(argv[i]) == SQLITE_TEXT)
                joined.append(reinterpret_cast<const char *>(sqlite3_value_text(argv[i])), sqlite3_value_bytes(argv[i]));
        sqlite3_result_text(ctx, joined.constData(), int(joined.size()), SQLITE_TRANSIENT);
        return;
    }
    // The general way starts again from the first argument: numbers get a decimal comma and stored
    // dates their display form. The flag tells an empty result from one where each argument was
    // Null.
    QString s;
    bool any = false;
    for (int i = 0; i < argc; ++i) {
        if (!isNull(argv[i])) {
            any = true;
            s += displayTextOf(argv[i]);
        }
    }
    if (any)
        resultText(ctx, s);
    else
        sqlite3_result_null(ctx);
}

// ---- First and Last ----

struct FirstLast {
    // A copy owned by this state: made by sqlite3_value_dup, and freed when a later row replaces
    // it or when the result is given.
    sqlite3_value *value;
    bool seen;
};

// Which row is first or last is decided by the order in which SQLite hands the rows over; nothing
// is sorted here.
template <bool Last>
void firstLastStep(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // SQLite zeroes this memory on the first call of a group, which gives the starting state: no
    // value, nothing seen.
    auto *state = static_cast<FirstLast *>(sqlite3_aggregate_context(ctx, sizeof(FirstLast)));
    if (!state)
        return;
    // First is settled by its first row, even when that row holds Null.
    if (state->seen && !Last)
        return;
    sqlite3_value_free(state->value);
    // argv is valid only during this call, so the value must be duplicated. The free before it
    // does nothing on the first row, where the pointer is null.
    state->value = sqlite3_value_dup(argv[0]);
    state->seen = true;
}

void firstLastFinal(sqlite3_context *ctx)
{
    // Size 0 asks for the state without creating it, so a group without rows gives a null pointer
    // and the result Null.
    auto *state = static_cast<FirstLast *>(sqlite3_aggregate_context(ctx, 0));
    if (!state || !state->value) {
        sqlite3_result_null(ctx);
        return;
    }
    // SQLite copies the value into the result, so it may be freed right after, but not before.
    sqlite3_result_value(ctx, state->value);
    sqlite3_value_free(state->value);
    state->value = nullptr;
}

}  // namespace

void registerNumberFunctions(sqlite3 *db)
{
    addFunction(db, "jet_val", 1, valFunction);
    addFunction(db, "jet_int", 1, numberFunction<floorOf>);
    addFunction(db, "jet_fix", 1, numberFunction<truncOf>);
    addFunction(db, "jet_abs", 1, numberFunction<absOf>);
    addFunction(db, "jet_round", 1, roundFunction);
    addFunction(db, "jet_round", 2, roundFunction);
    addFunction(db, "jet_cdbl", 1, cdblFunction);
    addFunction(db, "jet_clng", 1, wholeNumberFunction<-2147483648LL, 2147483647LL>);
    addFunction(db, "jet_cint", 1, wholeNumberFunction<-32768, 32767>);
    addFunction(db, "jet_cstr", 1, cstrFunction);
    addFunction(db, "jet_str", 1, strFunction);
    addFunction(db, "jet_isnumeric", 1, isNumericFunction);
    addFunction(db, "jet_add", 2, addFunction2);
    addFunction(db, "jet_sub", 2, subtractFunction);
    addFunction(db, "jet_div", 2, divideFunction);
    addFunction(db, "jet_idiv", 2, integerDivideFunction);
    addFunction(db, "jet_mod", 2, modFunction);
    addFunction(db, "jet_pow", 2, powerFunction);
    // -1 accepts any number of arguments, so a chain of & can be one call.
    addFunction(db, "jet_cat", -1, concatFunction);
    const int flags = SQLITE_UTF8 | SQLITE_INNOCUOUS;
    // An aggregate has a step and a final callback instead of a scalar one, so these two cannot go
    // through addFunction.
    sqlite3_create_function_v2(db, "jet_first", 1, flags, nullptr, nullptr, firstLastStep<false>, firstLastFinal,
                               nullptr);
    sqlite3_create_function_v2(db, "jet_last", 1, flags, nullptr, nullptr, firstLastStep<true>, firstLastFinal,
                               nullptr);
}

}  // namespace platform::dao::jet::detail

namespace platform::dao::jet {

// Functions and collations belong to one connection in SQLite, so this must run on each connection
// before its first statement that uses a jet_ name or the FI order.
void registerFunctions(sqlite3 *db)
{
    // An unknown "name" must be an error, not a text, as in Jet.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    detail::registerFinnishCollation(db);
    detail::registerNumberFunctions(db);
    detail::registerTextFunctions(db);
    detail::registerDateFunctions(db);
    detail::registerFormatFunction(db);
    detail::registerLikeFunction(db);
    platform::dao::detail::registerProgramFunctions(db);
}

std::optional<platform::VbError> functionError(const QString &sqliteMessage)
{
    // The dot must match line breaks too, because a type mismatch quotes the value, which may hold
    // several lines.
    static const QRegularExpression shape(QStringLiteral(R"(^#(\d+)# (.*)$)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const auto m = shape.match(sqliteMessage);
    // A message without the "#number#" start did not come from resultError, for instance one of
    // SQLite's own, and is left to the caller.
    if (!m.hasMatch())
        return std::nullopt;
    return platform::VbError(m.captured(1).toInt(), m.captured(2));
}

}  // namespace platform::dao::jet
