#pragma once
// Translation of Jet SQL, as the program and the users' own reports write it, into SQLite SQL.
// One translator for every statement that reaches the database layer.
#include <QString>
#include <QStringList>

struct sqlite3;

namespace platform::dao::jet {

struct Translated {
    QString sql;               // SQLite statement text
    QStringList attachPaths;   // IN '<path>' databases, attached as ext0, ext1, ... (paths bound, never spliced)
    QString selectIntoTable;   // SELECT ... INTO <table>: the table created (the sql creates it)
};

// Raises platform::VbError 3075 (syntax error) for text it cannot translate.
Translated translate(const QString &jetSql);

// The Jet functions (Val, IIf, Nz, Format, CDate, ...) and the Finnish collation "FI",
// registered on one connection.
void registerFunctions(sqlite3 *db);

// Compares two texts as Finnish users expect: case-insensitive, Å Ä Ö after Z.
int compareFinnish(const QString &a, const QString &b);

}  // namespace platform::dao::jet
