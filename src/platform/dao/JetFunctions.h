#pragma once
// Internal to platform/dao: the Jet functions registered on every connection, and the value rules
// of the old run time they share (Val, number texts, Finnish dates, Format, LIKE patterns).
// The functions are named jet_<name> in the translated SQL; see JetSqlExpressions.cpp.
#include <QDateTime>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace platform::dao::jet::detail {

// ---- Value rules (no SQLite) ----

// VB's Val: blanks, tabs and line feeds are dropped, then the leading number is read with a
// decimal point ("&H" and "&O" for hexadecimal and octal); "12K" gives 12, "" gives 0, "1 2" 12.
double vbVal(QStringView text);

// A number typed as text, as CDbl reads it on a Finnish workstation: decimal comma (a point is
// accepted too), blanks between digit groups, sign, exponent. False when the text is no number.
bool parseNumberText(QStringView text, double *out);

// A number as text on a Finnish workstation (CStr): "12,5", "3", "1E-05".
QString numberText(double v);

// Dates: the stored form "yyyy-MM-dd hh:mm:ss", and the readers of dates.
QString storageText(const QDateTime &dt);
// "d.m.yyyy", "d.m.yy", "d.m." (this year), each with an optional time "h:mm[:ss]" or "h.mm[.ss]";
// "yyyy-mm-dd[ hh:mm[:ss]]"; a time alone. An invalid QDateTime when the text is no date.
QDateTime parseDateText(QStringView text);
// The text between the hashes of a Jet date literal: "m/d/yyyy[ h:mm[:ss][ AM|PM]]", ISO, "d.m.yyyy".
QDateTime parseDateLiteral(QStringView text);
QDateTime fromSerial(double days);  // days since 30.12.1899, the fraction being the time
// A date in the stored form "yyyy-MM-dd hh:mm:ss" (or "yyyy-MM-dd"), as the SQL's dates and DATETIME
// columns hold them; false for any other text.
bool isStoredDateText(QStringView text, QDateTime *out);
// A date as text on a Finnish workstation (CStr, &, Format without a pattern): "15.1.2024", with the
// time "15.1.2024 10:30:00" when it has one, the time alone "10:30:00" for a time without a date.
QString dateDisplayText(const QDateTime &dt);
double toSerial(const QDateTime &dt);

// Jet's Format(value, format) for numbers, dates and texts; value is Null, qlonglong, double or QString.
QVariant formatValue(const QVariant &value, const QString &format);

// Jet's LIKE: * any run, ? one character, # one digit, [abc] [a-z] [!abc]; letter case ignored.
bool likeMatch(QStringView text, QStringView pattern);

// ---- SQLite glue shared by the function files ----

enum class ArgState { Null, Ok, Failed };  // Failed: the error is already set on the context

bool isNull(sqlite3_value *v);
QString textOf(sqlite3_value *v);  // numbers as numberText()
QString displayTextOf(sqlite3_value *v);  // as textOf, but a stored date as dateDisplayText()
QVariant variantOf(sqlite3_value *v);
ArgState numberArg(sqlite3_context *ctx, sqlite3_value *v, double *out);
ArgState dateArg(sqlite3_context *ctx, sqlite3_value *v, QDateTime *out);
void resultText(sqlite3_context *ctx, const QString &text);
void resultNumber(sqlite3_context *ctx, double v);  // whole numbers as integers
void resultBool(sqlite3_context *ctx, bool v);      // -1 / 0
void resultDate(sqlite3_context *ctx, const QDateTime &dt);
void resultVariant(sqlite3_context *ctx, const QVariant &v);
// Sets an error that functionError() turns back into VbError(number, text).
void resultError(sqlite3_context *ctx, int number, const QString &text);
void typeMismatch(sqlite3_context *ctx, const QString &value);

using ScalarFunction = void (*)(sqlite3_context *, int, sqlite3_value **);
void addFunction(sqlite3 *db, const char *name, int args, ScalarFunction f, bool deterministic = true);

void registerNumberFunctions(sqlite3 *db);
void registerTextFunctions(sqlite3 *db);
void registerDateFunctions(sqlite3 *db);
void registerFormatFunction(sqlite3 *db);
void registerLikeFunction(sqlite3 *db);

}  // namespace platform::dao::jet::detail
