#pragma once
// Translation of Jet SQL, as the program and the users' own reports write it, into SQLite SQL.
// One translator for every statement that reaches the database layer.
//
// How a statement runs:
//     Translated t = jet::translate(text);
//     attach t.attachPaths[i] as "ext<i>" (ATTACH ? AS ext0, the path bound, never spliced);
//     jet::resolve(db, t);              // inside the statement's transaction
//     prepare t.sql, bind the parameters, step; detach.
// The connection must have had jet::registerFunctions() before anything is prepared on it.
//
// Conventions of the stored data that the translated SQL and the functions rely on:
// - Tables are always named with their schema: main."Taulu", or ext0."Taulu" for IN '<path>'.
// - Declared column types, as CREATE TABLE writes them and as PRAGMA table_info reads them back:
//       Jet DDL word(s)                               declared type     DAO type
//       TEXT(n), TEXT, CHAR(n), VARCHAR(n), STRING    TEXT(n) (n=255)   Text, size n   + COLLATE FI
//       MEMO, LONGTEXT, LONGCHAR, NOTE                LONGTEXT          Memo           + COLLATE FI
//       DOUBLE, FLOAT, FLOAT8, NUMBER, DECIMAL        DOUBLE            Double
//       SINGLE, REAL, FLOAT4, IEEESINGLE              REAL              Single
//       LONG, INTEGER, INT, INTEGER4                  LONG              Long
//       SHORT, SMALLINT, INTEGER2                     SHORT             Integer
//       BYTE, TINYINT, INTEGER1                       BYTE              Byte
//       BIT, YESNO, LOGICAL, BOOLEAN                  BIT               Boolean (-1 / 0)
//       DATETIME, DATE, TIME, TIMESTAMP               DATETIME          Date
//       CURRENCY, MONEY                               CURRENCY          Currency
//       BINARY(n), VARBINARY(n)                       BINARY(n)         Binary
//       LONGBINARY, OLEOBJECT, IMAGE, GENERAL         LONGBINARY        Long binary
//       GUID                                          GUID              GUID
//       COUNTER, AUTOINCREMENT, IDENTITY              INTEGER           Long + counter
//   A counter is written "INTEGER PRIMARY KEY AUTOINCREMENT", the only form in which SQLite numbers
//   rows itself, so the declared type INTEGER (and only it) means a counter: Jet's INTEGER is
//   written LONG. A table has at most one counter; another PRIMARY KEY of the same table becomes
//   UNIQUE. "REAL" keeps SQLite's real affinity for Single; "LONGTEXT" keeps text affinity for Memo.
// - Text columns carry COLLATE FI; comparisons, GROUP BY, ORDER BY, Min and Max of the translated
//   SQL use FI as well, so text compares case-insensitively with Å, Ä, Ö after Z, as in Jet.
//   Every connection that opens such a table needs registerFunctions() first.
// - Tables made with AUTOINCREMENT leave SQLite's own table "sqlite_sequence"; it is no Jet table.
// - Booleans are -1 (True) and 0 (False), also the results of comparisons, Not, And, Or, Like used
//   as values (SET Kuitattu = Not Kuitattu stores -1).
// - Date values made by the SQL (CDate, DateValue, Date(), Now(), #m/d/yyyy# literals, date
//   arithmetic) are texts "yyyy-MM-dd hh:mm:ss", which sort and compare in date order; DATETIME
//   columns hold the same form. The date functions also read Finnish "d.m.yyyy" texts, as the
//   program stores its dates in text columns, and the old day numbers (days since 30.12.1899).
// - Numbers turned into text (& , CStr, Format, LIKE on a number) read as on a Finnish workstation:
//   decimal comma, no trailing zeros ("12,5", "3"). Str() and Val() use the decimal point.
// - Parameters: "?" becomes "?1", "?2", ... in order, so a parameter that the translation repeats
//   keeps its number; bind by index from 1.
// - Jet's "&" treats Null as an empty text (Null & "x" = "x"; Null & Null = Null); "+" on two
//   texts concatenates and gives Null when either side is Null.
// - TOP n with ORDER BY also takes the rows tied with the last one, as Jet does.
// - A date in a text context (&, CStr, Format without a pattern) reads as on a Finnish workstation,
//   "15.1.2024" ("15.1.2024 10:30:00" with a time): a text in the stored date form counts as a date.
// - DISTINCTROW over a join groups by the rows of the tables whose fields the SELECT shows (named
//   with their table), so each of those rows comes once.
// - Division (/, \, Mod) by zero raises 11; Null with any operand gives Null.
// - Nesting deeper than 100 levels raises 3075 (the translator recurses per level).
// Differences from Jet: Val, CStr and CDate of Null give Null; And, Or and Not are logical, not
// bitwise; TOP with DISTINCT takes no tied rows; a crosstab's PIVOT expression has no comparison
// operators (IN after it starts the column list); PARAMETERS and joins in UPDATE or DELETE are refused.
#include "platform/core/VbError.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

struct sqlite3;

namespace platform::dao::jet {

struct Translated {
    QString sql;               // SQLite statement text
    QStringList attachPaths;   // IN '<path>' databases, attached as ext0, ext1, ... (paths bound, never spliced)
    QString selectIntoTable;   // SELECT ... INTO <table>: the table created (the sql creates it)
    bool returnsRows = false;  // a SELECT that gives rows (not an action query)
    int parameterCount = 0;    // the highest parameter number of sql ("?" counted in order)

    // Work that resolve() finishes against the connection; sql already runs without it, in a
    // simpler form (columns matched by position, the new table's types guessed by SQLite).
    enum class Completion {
        None,
        InsertByName,  // INSERT INTO t SELECT ... : Jet matches the columns by name
        SelectInto,    // SELECT ... INTO t : the new table gets the source columns' Jet types
        Crosstab,      // TRANSFORM ... PIVOT : one column per pivot value, read from the rows first
    };
    Completion completion = Completion::None;
    QString targetSchema;                    // "main" or "ext<n>"
    QString targetTable;                     // the table inserted into or created
    QString selectSql;                       // the rows' SELECT, translated
    QHash<QString, QString> computedTypes;   // SELECT ... INTO: declared type of a computed column, by
                                             // its lower-case output name, where the expression tells it
    QHash<QString, QString> computedTypeColumns;  // ... or the field whose type it keeps (Max of a date)
    QString selectSource;                    // the FROM ... of the first SELECT, for reading those types

    // TRANSFORM value SELECT rows ... GROUP BY ... PIVOT pivot [IN (list)]: the pieces resolve() puts
    // together once the pivot values are known.
    struct CrosstabParts {
        QString rowItems;       // the SELECT's own columns
        QString value;          // the value, each aggregate with the mark \x01 for its pivot filter
        QString pivot;          // the pivot expression
        QString rowsSource;     // FROM ... WHERE ... GROUP BY ... HAVING ...
        QString valuesSource;   // FROM ... WHERE ... (the rows whose pivot values make the columns)
        QStringList inList;     // the IN list's expressions, in order; empty: the distinct values
        QString orderBy;        // " ORDER BY ..." or empty
    };
    CrosstabParts crosstab;
    QVariantList extraParameters;  // after resolve(): values bound after the caller's (pivot values)
};

// Raises platform::VbError 3075 (syntax error) for text it cannot translate, 3085 for an unknown
// function. A TRANSFORM ... PIVOT (crosstab) query needs resolve() to get its columns.
Translated translate(const QString &jetSql);

// A criterion or expression alone (FindFirst, Filter): t.sql is an SQLite expression.
Translated translateExpression(const QString &jetExpression);
// A Find criterion: an expression over the recordset's own fields, with "?" for values bound by the
// caller. Subqueries are refused (3075): a criterion reads the row it is given, nothing else.
Translated translateCriterion(const QString &jetCriterion);

// Completes t against the connection after its attachPaths are attached (see Completion):
// INSERT ... SELECT gets the target columns named by the SELECT's output names (3127 for a name
// the target lacks); SELECT ... INTO creates the new table (this runs a CREATE TABLE) and leaves an
// INSERT in t.sql, so that the number of changes is the number of rows copied.
// Raises VbError 3078 for a missing table and 3061 for an unknown name.
// A crosstab reads its pivot values with the caller's parameters (params) first; its columns are
// then the row headings and one aggregate column per value, in ascending order of the values (or
// in the order of the IN list), each named by its value ("<>" for Null). The values are bound as
// t.extraParameters, numbered after the caller's parameters: bind params + t.extraParameters.
void resolve(sqlite3 *db, Translated &t, const QVariantList &params = {});

// The Jet functions (Val, IIf, Nz, Format, CDate, ...) and the Finnish collation "FI",
// registered on one connection. Also turns off SQLite's reading of an unknown "name" as a text,
// so that a misspelt field name is an error, as in Jet.
void registerFunctions(sqlite3 *db);

// Compares two texts as Finnish users expect: case-insensitive, Å Ä Ö after Z.
int compareFinnish(const QString &a, const QString &b);

// The error a Jet function raised while a statement ran (type mismatch 13, invalid procedure
// call 5, overflow 6), read from SQLite's error message; nullopt for other messages.
std::optional<platform::VbError> functionError(const QString &sqliteMessage);

}  // namespace platform::dao::jet
