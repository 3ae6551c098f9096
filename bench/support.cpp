/*
 * Surrounds a benchmark run with what the program needs, and offers a plain SQLite counterpart to
 * measure against. runBenchmarks creates the application, calls the caller's hook and then hands
 * over to the benchmark library. The functions in bare report failures through one shared flag,
 * ok, instead of return values, so a measuring loop needs no checks of its own. A comparison ends
 * in same, which takes the totals vouchersOf read from each database and also looks at that flag.
 */
#include "support.h"

#include <cstdio>
#include <string>

#include "foundation/session_globals.h"
#include "foundation/globals.h"
#include "platform/dao/JetSql.h"
#include "registers/register_databases.h"
#include "registers/register_globals.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QByteArray>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>

int runBenchmarks(int argc, char **argv, const std::function<bool()> &before)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application exists before the hook runs, so the hook may use Qt. It also removes the
    // options it knows from argv before the benchmark library parses the rest.
    QApplication app(argc, argv);
    if (before && !before())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

QString benchCompany(const QString &root)
{
    const QString kansio = root + QStringLiteral("/yritys/");
    QDir().mkpath(kansio);
    VareZevYht2::gJuurenPolku = root + u'/';
    QmvAloitus::gTyoHakemisto = kansio;
    QmvAloitus::gNykyinenIstunto = QStringLiteral("1.3.2025 12:00:00");
    return kansio;
}

namespace {

// The day number of a "d.m.yyyy" text; Null for any other.
void paivanumero(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const unsigned char *t = sqlite3_value_text(argv[0]);
    int d = 0, m = 0, y = 0, n = 0;
    // %n stores how many characters were read and is not counted in the result. "1.3.2025" gives 3
    // with n = 8, where t[8] is the closing zero; "1.3.2025 12:00" has a space at t[8] and becomes
    // Null.
    if (!t || std::sscanf(reinterpret_cast<const char *>(t), "%d.%d.%d%n", &d, &m, &y, &n) != 3 || t[n] != 0) {
        sqlite3_result_null(ctx);
        return;
    }
    // Three numbers need not make a date: 31.2.2025 passes the scan but is invalid here, so it
    // gives Null too.
    const QDate p(y, m, d);
    if (p.isValid())
        sqlite3_result_int64(ctx, p.toJulianDay());
    else
        sqlite3_result_null(ctx);
}

}  // namespace

void benchRegisters(const QString &asiakkaat, const QString &tuotteet)
{
    // The kind travels in a global, since neither call below takes it as an argument; it must be
    // set first.
    for (const QString &laji : {QStringLiteral("asiakas"), QStringLiteral("tuote")}) {
        KoAstuote::gKortistonLaji = laji;
        KoAstuote::AsetaSanat();
        KoAstuote::LuoUusiTietokanta(laji == QLatin1String("asiakas") ? asiakkaat : tuotteet);
    }
    KoAstuote::resetRegisterGlobals();
}

namespace bare {

bool ok = true;

namespace {

void failed(sqlite3 *db, const char *what)
{
    // Prints while ok is still true, so a chain of failures shows its first cause.
    if (ok)
        std::fprintf(stderr, "bare SQLite: %s: %s\n", what, db ? sqlite3_errmsg(db) : "");
    ok = false;
}

// Compares the common length first, then lets the shorter text sort first: "Abc" against "abcd" is
// equal over 3 bytes, and 3 - 4 = -1.
int vertaa(void *, int n1, const void *a, int n2, const void *b)
{
    const int r = sqlite3_strnicmp(static_cast<const char *>(a), static_cast<const char *>(b), std::min(n1, n2));
    return r != 0 ? r : n1 - n2;
}

}  // namespace

void exec(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        failed(db, sql);
}

sqlite3_stmt *prepare(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
        failed(db, sql);
    return s;
}

void step(sqlite3_stmt *s)
{
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        failed(sqlite3_db_handle(s), sqlite3_sql(s));
}

void run(sqlite3_stmt *s)
{
    step(s);
    // The reset keeps the bound values. Its result repeats an error that step has already
    // recorded, so it is ignored.
    sqlite3_reset(s);
}

sqlite3 *openLikeProgram(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    platform::dao::jet::registerFunctions(db);
    exec(db, "PRAGMA journal_mode = DELETE");
    return db;
}

void attach(sqlite3 *db, const QString &path, const char *name)
{
    sqlite3_stmt *s = prepare(db, (QByteArray("ATTACH DATABASE ? AS ") + name).constData());
    // SQLITE_TRANSIENT makes SQLite copy the path, because the temporary UTF-8 bytes are gone
    // after this line.
    sqlite3_bind_text(s, 1, path.toUtf8().constData(), -1, SQLITE_TRANSIENT);
    step(s);
    sqlite3_finalize(s);
}

void addFiCollation(sqlite3 *db)
{
    sqlite3_create_collation(db, "FI", SQLITE_UTF8, nullptr, vertaa);
}

void addDayNumberFunction(sqlite3 *db)
{
    sqlite3_create_function(db, "pvm", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, paivanumero, nullptr, nullptr);
}

Vouchers vouchersOf(const QString &path, const char *table)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // Each row is rounded to cents before summing, so 0.10 and 0.20 give 10 + 20 = 30. With no
    // rows the sum is Null, which reads as 0.
    const std::string sql = std::string("SELECT count(*), sum(round(Summa * 100)) FROM \"") + table + "\"";
    sqlite3_stmt *st = prepare(db, sql.c_str());
    step(st);
    const Vouchers v{sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1)};
    // Finalize comes first: sqlite3_close refuses a connection that still has statements.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return v;
}

bool same(const Vouchers &ours, const Vouchers &bare)
{
    if (ok && ours.riveja == bare.riveja && ours.sentit == bare.sentit)
        return true;
    std::fprintf(stderr, "the two differ: %lld rows, %lld cents against %lld rows, %lld cents\n", ours.riveja,
                 ours.sentit, bare.riveja, bare.sentit);
    return false;
}

}  // namespace bare
