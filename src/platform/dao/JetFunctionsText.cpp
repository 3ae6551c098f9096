// Text functions of Jet SQL: Left, Right, Mid, Len, Trim, LTrim, RTrim, UCase, LCase, InStr, Space,
// String. A Null text gives Null; a number is first turned into text as CStr does.
#include "platform/dao/JetFunctions.h"

#include <cmath>
#include <sqlite3.h>

namespace platform::dao::jet::detail {

namespace {

// Raises error 5, invalid procedure call. Callers return straight after it and set no other
// result.
void invalidCall(sqlite3_context *ctx)
{
    resultError(ctx, 5, QStringLiteral("Virheellinen proseduurikutsu tai argumentti"));
}

// A count or position argument; Null makes the whole result Null.
ArgState countArg(sqlite3_context *ctx, sqlite3_value *v, qint64 *out, qint64 minimum)
{
    // Null and Failed pass through with *out untouched, so callers keep their starting values. A
    // fraction is rounded to the nearest whole number, halves to the even one in the default
    // rounding mode: 2.5 gives 2 and 3.5 gives 4.
    double d = 0;
    const ArgState s = numberArg(ctx, v, &d);
    if (s != ArgState::Ok)
        return s;
    const double r = std::nearbyint(d);
    // Tested after rounding, so a Mid start of 0.5 becomes 0 and is refused, while a Left count of
    // -0.4 becomes 0 and passes. The upper bound also keeps the cast below in range.
    if (r < double(minimum) || r > 2147483647.0) {
        invalidCall(ctx);
        return ArgState::Failed;
    }
    *out = qint64(r);
    return ArgState::Ok;
}

// The count is read before the text is tested for Null, so a negative count is an error even when
// the text is Null. A count beyond the length gives the whole text.
void leftFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    qint64 n = 0;
    const ArgState s = countArg(ctx, argv[1], &n, 0);
    if (s == ArgState::Failed)
        return;
    if (isNull(argv[0]) || s == ArgState::Null) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, textOf(argv[0]).left(n));
}

void rightFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    qint64 n = 0;
    const ArgState s = countArg(ctx, argv[1], &n, 0);
    if (s == ArgState::Failed)
        return;
    if (isNull(argv[0]) || s == ArgState::Null) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, textOf(argv[0]).right(n));
}

void midFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // QString::mid takes a length of -1 as "to the end", which serves the form with two arguments.
    qint64 start = 0, length = -1;
    ArgState s = countArg(ctx, argv[1], &start, 1);
    if (s == ArgState::Failed)
        return;
    ArgState l = argc > 2 ? countArg(ctx, argv[2], &length, 0) : ArgState::Ok;
    if (l == ArgState::Failed)
        return;
    if (isNull(argv[0]) || s == ArgState::Null || l == ArgState::Null) {
        sqlite3_result_null(ctx);
        return;
    }
    // Jet counts from 1 and QString from 0: Mid("abcdef", 2, 3) becomes mid(1, 3), "bcd".
    resultText(ctx, textOf(argv[0]).mid(start - 1, length));
}

// Counts UTF-16 units, so a character outside the basic plane counts as two. A number has the
// length of its text: 12.5 reads "12,5" and gives 4.
void lenFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int64(ctx, textOf(argv[0]).size());
}

// A template argument, so that each side becomes a plain function SQLite can call.
enum class TrimSide { Both, Left, Right };

// Trim removes blanks only, not tabs or line breaks.
template <TrimSide Side>
void trimFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = textOf(argv[0]);
    qsizetype begin = 0, end = s.size();
    if (Side != TrimSide::Right)
        while (begin < end && s.at(begin) == u' ')
            ++begin;
    // The bound is begin, not 0, so a text of blanks alone ends with begin == end and gives an
    // empty text.
    if (Side != TrimSide::Left)
        while (end > begin && s.at(end - 1) == u' ')
            --end;
    resultText(ctx, s.mid(begin, end - begin));
}

template <bool Upper>
void caseFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        sqlite3_result_null(ctx);
    else
        resultText(ctx, Upper ? textOf(argv[0]).toUpper() : textOf(argv[0]).toLower());
}

// InStr([start,] text, search[, compare]): the position from 1, 0 when not found. The comparison
// ignores letter case unless compare is 0 (binary).
void instrFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    qint64 start = 1;
    // Index of the text argument; the search text follows it. A leading start moves both by one,
    // and compare is accepted only together with start.
    int first = 0;
    if (argc >= 3) {
        const ArgState s = countArg(ctx, argv[0], &start, 1);
        if (s == ArgState::Failed)
            return;
        if (s == ArgState::Null) {
            sqlite3_result_null(ctx);
            return;
        }
        first = 1;
    }
    Qt::CaseSensitivity cs = Qt::CaseInsensitive;
    if (argc == 4) {
        double compare = 1;
        if (numberArg(ctx, argv[3], &compare) == ArgState::Failed)
            return;
        if (compare == 0)
            cs = Qt::CaseSensitive;
    }
    if (isNull(argv[first]) || isNull(argv[first + 1])) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString text = textOf(argv[first]), search = textOf(argv[first + 1]);
    // An empty search is found at start itself, even just past the end: in "abc" with start 4 it
    // gives 4, whereas "c" gives 0.
    if (start > text.size() + (search.isEmpty() ? 1 : 0)) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    // The position counts from the beginning of the text, not from start: InStr(3, "abcabc", "B")
    // finds index 4 and gives 5. A miss is -1, which becomes 0.
    sqlite3_result_int64(ctx, text.indexOf(search, start - 1, cs) + 1);
}

// Failed sets nothing here, as the error is already the result.
void spaceFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    qint64 n = 0;
    const ArgState s = countArg(ctx, argv[0], &n, 0);
    if (s == ArgState::Ok)
        resultText(ctx, QString(n, u' '));
    else if (s == ArgState::Null)
        sqlite3_result_null(ctx);
}

// String(n, c): c is a text (its first character) or a character code.
void stringFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    qint64 n = 0;
    const ArgState s = countArg(ctx, argv[0], &n, 0);
    if (s == ArgState::Failed)
        return;
    if (s == ArgState::Null || isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    QChar c;
    if (sqlite3_value_type(argv[1]) == SQLITE_TEXT) {
        const QString t = textOf(argv[1]);
        if (t.isEmpty()) {
            invalidCall(ctx);
            return;
        }
        c = t.at(0);
    } else {
        // Only the low eight bits of a code count: 321 gives 65, "A". The text "65" takes the
        // branch above and gives "6".
        c = QChar(char16_t(sqlite3_value_int(argv[1]) & 0xFF));
    }
    resultText(ctx, QString(n, c));
}

}  // namespace

// SQLite selects a function by name and argument count, so each permitted count needs its own
// entry; midFunction and instrFunction tell the forms apart by argc.
void registerTextFunctions(sqlite3 *db)
{
    addFunction(db, "jet_left", 2, leftFunction);
    addFunction(db, "jet_right", 2, rightFunction);
    addFunction(db, "jet_mid", 2, midFunction);
    addFunction(db, "jet_mid", 3, midFunction);
    addFunction(db, "jet_len", 1, lenFunction);
    addFunction(db, "jet_trim", 1, trimFunction<TrimSide::Both>);
    addFunction(db, "jet_ltrim", 1, trimFunction<TrimSide::Left>);
    addFunction(db, "jet_rtrim", 1, trimFunction<TrimSide::Right>);
    addFunction(db, "jet_ucase", 1, caseFunction<true>);
    addFunction(db, "jet_lcase", 1, caseFunction<false>);
    for (int args = 2; args <= 4; ++args)
        addFunction(db, "jet_instr", args, instrFunction);
    addFunction(db, "jet_space", 1, spaceFunction);
    addFunction(db, "jet_string", 2, stringFunction);
}

}  // namespace platform::dao::jet::detail
