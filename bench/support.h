#pragma once
// What the benchmarks share: the program around them and the bare-SQLite side of their comparisons.
#include <QString>
#include <functional>
#include <sqlite3.h>

// Runs the registered benchmarks under an application on the offscreen platform (unless another is
// set). `before`, when given, runs first (benchmarks made at run time registered, the two sides of a
// comparison checked to agree); false ends the program with 1 before anything is measured.
int runBenchmarks(int argc, char **argv, const std::function<bool()> &before = {});

// Makes "<root>/yritys/" the company in use, under `root` as the data root, with the fixed session
// stamp "1.3.2025 12:00:00"; the company folder, with its closing "/".
QString benchCompany(const QString &root);

// An empty customer and product register made as the program makes new ones (with their number
// indexes), the register globals reset afterwards.
void benchRegisters(const QString &asiakkaat, const QString &tuotteet);

namespace bare {

// Bare SQLite still has to do all the work: a statement that fails clears `ok` (and says why), and
// the benchmark that checks it stops.
extern bool ok;

void exec(sqlite3 *db, const char *sql);
sqlite3_stmt *prepare(sqlite3 *db, const char *sql);
// One step: a row or the end.
void step(sqlite3_stmt *s);
// One step of a statement run again and again: reset after it.
void run(sqlite3_stmt *s);
void attach(sqlite3 *db, const QString &path, const char *name);
// A connection as the program keeps one: the Finnish collation and the query functions registered
// (without them no statement that compares the tables' text columns would even prepare) and the
// rollback journal.
sqlite3 *openLikeProgram(const QString &path);
// A plain collation "FI" (ASCII letters without case): the tables' text columns and indexes name it.
void addFiCollation(sqlite3 *db);
// A function "pvm": the day number of a "d.m.yyyy" text, Null for any other (the program's CDate of
// the stored dates, done in C).
void addDayNumberFunction(sqlite3 *db);

// A voucher table as both sides of a journal comparison check it: its rows and the sum of Summa in
// cents. `same` says whether two agree, and says how they differ when they do not.
struct Vouchers {
    long long riveja = 0;
    long long sentit = 0;
};
Vouchers vouchersOf(const QString &path, const char *table);
bool same(const Vouchers &ours, const Vouchers &bare);

}  // namespace bare
