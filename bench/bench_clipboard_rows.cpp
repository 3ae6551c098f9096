// The clipboard table of 50,000 rows against plain string building, and 10,000 pasted rows against
// prepared SQLite inserts in one transaction.
#include "platform/dao/Database.h"
#include "report_engine/clipboard_output.h"
#include "report_engine/paste_rows.h"

#include <QTemporaryDir>
#include <array>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace platform::dao;

namespace {

// Sizes both sides of the copy comparison: the rows put in table T and the rows
// PlainStringBuilding joins. The two figures compare only while both use this constant;
// kLiitettavat ties the two paste runs together in the same way.
constexpr int kKopioitavat = 50000;
constexpr int kLiitettavat = 10000;

// The folder is declared before the database, so it is destroyed after it: the file's owner goes
// first, then the directory holding it.
struct Kanta {
    QTemporaryDir kansio;
    Database db;
    explicit Kanta(int rivit)
    {
        db = Database::create(kansio.filePath(QStringLiteral("b.mdb")));
        db.Execute(QStringLiteral("CREATE TABLE [T] (Nimi TEXT(50), Summa DOUBLE, Kpl LONG, Pvm DATETIME)"));
        db.BeginTrans();
        // Row 400, for example, is "Asiakas 400", 500.0, 400 and 5 February 2024, since 400 % 365
        // = 35 days after 1 January.
        for (int i = 0; i < rivit; ++i)
            db.Execute(QStringLiteral("INSERT INTO T VALUES (?, ?, ?, ?)"),
                       {QStringLiteral("Asiakas %1").arg(i), i * 1.25, i, QDate(2024, 1, 1).addDays(i % 365)});
        db.CommitTrans();
    }
};

void ClipboardTable(benchmark::State &state)
{
    // Filled before the loop, so the 50,000 inserts stay out of the figure; the iterations then
    // share one recordset.
    Kanta k(kKopioitavat);
    Recordset rs = k.db.OpenRecordset(QStringLiteral("T"));
    for (auto _ : state)
        benchmark::DoNotOptimize(VareZevYht2::leikepoydanRivit(rs));
}
BENCHMARK(ClipboardTable)->Unit(benchmark::kMillisecond);

void PlainStringBuilding(benchmark::State &state)
{
    // The cells are turned into text before the loop, which leaves only the joining to be timed.
    std::vector<std::array<QString, 4>> rivit;
    for (int i = 0; i < kKopioitavat; ++i)
        rivit.push_back({QStringLiteral("Asiakas %1").arg(i), QString::number(i * 1.25), QString::number(i),
                         QDate(2024, 1, 1).addDays(i % 365).toString(QStringLiteral("d.M.yyyy"))});
    for (auto _ : state) {
        // Starts empty in each iteration, so the cost of growing the string is paid every time.
        QString teksti;
        for (const auto &r : rivit)
            teksti += r[0] + u'\t' + r[1] + u'\t' + r[2] + u'\t' + r[3] + QStringLiteral("\r\n");
        benchmark::DoNotOptimize(teksti);
    }
}
BENCHMARK(PlainStringBuilding)->Unit(benchmark::kMillisecond);

QList<QStringList> liitettavat()
{
    QString teksti;
    // Row 2 gives "Asiakas 2", "2.5", "2" and "5.3.2024", parted by tabs and ended by CR LF.
    for (int i = 0; i < kLiitettavat; ++i)
        teksti += QStringLiteral("Asiakas %1\t%2\t%3\t5.3.2024\r\n").arg(i).arg(i * 1.25).arg(i);
    return VareZevYht2::leikepoydanRivitTekstista(teksti);
}

void PasteRows(benchmark::State &state)
{
    const QList<QStringList> rivit = liitettavat();
    for (auto _ : state) {
        state.PauseTiming();
        // Pasting adds rows, so each iteration gets a new database with an empty T, made while the
        // clock is stopped.
        Kanta k(0);
        Recordset rs = k.db.OpenRecordset(QStringLiteral("T"));
        state.ResumeTiming();
        int vaihe = 0;
        k.db.BeginTrans();
        VareZevYht2::liitaRivit(rs, rivit, QString(), QString(), vaihe);
        k.db.CommitTrans();
    }
}
BENCHMARK(PasteRows)->Unit(benchmark::kMillisecond);

void PreparedSqliteInserts(benchmark::State &state)
{
    const QList<QStringList> rivit = liitettavat();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir kansio;
        sqlite3 *db = nullptr;
        sqlite3_open(kansio.filePath(QStringLiteral("s.db")).toUtf8().constData(), &db);
        sqlite3_exec(db, "CREATE TABLE T (Nimi TEXT, Summa DOUBLE, Kpl INTEGER, Pvm TEXT)", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        // Prepared once and then reset and bound again for each row, so the SQL is parsed a single
        // time per iteration.
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO T VALUES (?, ?, ?, ?)", -1, &st, nullptr);
        for (const QStringList &r : rivit) {
            const QByteArray nimi = r[0].toUtf8();
            sqlite3_bind_text(st, 1, nimi.constData(), int(nimi.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 2, r[1].toDouble());
            sqlite3_bind_int(st, 3, r[2].toInt());
            // The pasted lines share one date, 5.3.2024, so a constant stands for it; a literal
            // outlives the statement and needs no copy.
            sqlite3_bind_text(st, 4, "2024-03-05 00:00:00", -1, SQLITE_STATIC);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        // sqlite3_close refuses a connection that still has unfinalized statements, so this must
        // come before it.
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
}
BENCHMARK(PreparedSqliteInserts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
