// The dunning run's selection and marking over 100,000 ledger rows of which 5,000 are overdue:
// the bound selection read whole, then every selected row marked in one write transaction (read
// under the lock, then updated), against bare SQLite running the same select (with its own date
// function) and the same reads and updates. Each marking starts from a fresh copy of the ledger.
//
//   cmake -S . -B build-bench -G Ninja -DVELMOR_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target bench_dunning_run
//   QT_QPA_PLATFORM=offscreen build-bench/bench/bench_dunning_run --benchmark_enable_random_interleaving=true
#include "support.h"

#include "company/ledger_globals.h"
#include "documents/saving/save_database.h"
#include "foundation/session_globals.h"
#include "letters/dunning_run.h"
#include "platform/dao/Database.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace {

// 100,000 / 5,000 = 20, so every twentieth row is made overdue. The first count should stay a
// multiple of the second, or the check in main will not find exactly kEraantyneita rows.
constexpr int kRiveja = 100000;
constexpr int kEraantyneita = 5000;
// A fixed processing date keeps the selection the same on whatever day the benchmark runs.
const QDate kP(2026, 6, 15);

// Holds two files: alkuperainen, filled once and then only copied, and tyo, the copy that both
// sides read and mark.
struct Karhukanta {
    QTemporaryDir kansio;
    QString alkuperainen, tyo;
    Karhukanta()
    {
        alkuperainen = kansio.path() + QStringLiteral("/reskontra.qas");
        tyo = kansio.path() + QStringLiteral("/tyo.qas");
        LsLaskunSyotto::LuoSaveTietokanta(alkuperainen);
        auto db = platform::dao::Database::open(alkuperainen);
        QList<QVariantList> rivit;
        // Row 20 is due 20 % 60 + 1 = 21 days before kP, on 25 May 2026, and row 1 two days after
        // it. No row is due on kP itself.
        for (int i = 1; i <= kRiveja; ++i) {
            const QString id = QString::number(i);
            // Every twentieth row is overdue; the others fall due after the processing date.
            const QDate era = i % (kRiveja / kEraantyneita) == 0 ? kP.addDays(-(i % 60) - 1) : kP.addDays(i % 90 + 1);
            // The sums run from 100 to 149, so the condition on an open sum leaves no row out.
            // Every third row has already had one reminder, which gives the marking both of its
            // cases.
            rivit << QVariantList{id, id, QStringLiteral("1"), QString::number(1000 + i % 700),
                                  QStringLiteral("Asiakas %1 Oy").arg(i % 700), id, QStringLiteral("1.3.2026"),
                                  era.toString(QStringLiteral("d.M.yyyy")), 100.0 + i % 50,
                                  i % 3 == 0 ? QVariant(QStringLiteral("1")) : QVariant()};
        }
        db.BeginTrans();
        db.ExecuteEach(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, Asiakasnumero, "
                                      "[Asiakkaan nimi], Laskunnumero, [Laskun pvm], Eräpäivä, [Avoinna mk], "
                                      "[Monesko karhu]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       rivit);
        db.CommitTrans();
        // Closed before the file is copied, so that the copy is taken from a finished database.
        db.Close();
    }
    // Undoes the previous marking. The old file is removed first because QFile::copy does not
    // overwrite an existing one.
    void uusiTyo() const
    {
        QFile::remove(tyo);
        QFile::copy(alkuperainen, tyo);
    }
};

Karhukanta &kanta()
{
    static Karhukanta k;
    return k;
}

// Reads the selection whole and then hands the same rows to the marking; the number of rows is
// what main checks.
int velmor()
{
    const Karhue1Kirje::Kysely kysely = Karhue1Kirje::valintakysely({}, kP);
    const QList<Karhue1Kirje::Karhurivi> rivit = Karhue1Kirje::lueValinta(kanta().tyo, kysely);
    Karhue1Kirje::merkitseRivit(kanta().tyo, rivit, 2, QStringLiteral("15.6.2026"));
    return int(rivit.size());
}

int suoraan()
{
    sqlite3 *db = nullptr;
    sqlite3_open(kanta().tyo.toUtf8().constData(), &db);
    bare::addFiCollation(db);
    bare::addDayNumberFunction(db);
    // The limit is a Julian day number, so pvm() has to count days in the same way. Coalesce gives
    // a null Protestoitu something to compare with; a bare null would make the condition null and
    // drop the row.
    const QByteArray p = QByteArray::number(kP.toJulianDay());
    sqlite3_stmt *valinta = bare::prepare(
        db, QByteArray("SELECT rowid, * FROM Reskontra WHERE pvm(\"Eräpäivä\") <= " + p +
                       " AND (Tila = '1' OR Tila = '2') AND \"Avoinna mk\" > 0 AND "
                       "coalesce(Protestoitu, '') <> '-' AND coalesce(Protestoitu, '') <> '3'")
                .constData());
    // The ids are collected and the select finished before the transaction begins, so no read
    // cursor is open on the table while its rows are updated.
    QList<qint64> tunnisteet;
    while (sqlite3_step(valinta) == SQLITE_ROW)
        tunnisteet << sqlite3_column_int64(valinta, 0);
    sqlite3_finalize(valinta);
    bare::exec(db, "BEGIN IMMEDIATE");
    sqlite3_stmt *luku = bare::prepare(db, "SELECT \"Monesko karhu\", Protestoitu FROM Reskontra WHERE rowid = ?");
    sqlite3_stmt *paivitys = bare::prepare(
        db, "UPDATE Reskontra SET \"Karhupäivä\" = '15.6.2026', \"Monesko karhu\" = ?, Protestoitu = ? WHERE rowid = ?");
    for (const qint64 t : tunnisteet) {
        sqlite3_bind_int64(luku, 1, t);
        // Read again under the write lock, so the count that is raised is the current one; a row
        // that no longer exists is passed over.
        if (sqlite3_step(luku) == SQLITE_ROW) {
            // SQLite turns null into 0 and the text "1" into 1. A row without reminders thus goes
            // to 1 and keeps Protestoitu null, while one with "1" goes to 2 and gets "2".
            const int kerrat = sqlite3_column_int(luku, 0);
            sqlite3_bind_int(paivitys, 1, kerrat + 1);
            // Both branches bind, because bindings survive a reset and the previous row's "2"
            // would otherwise carry over.
            if (kerrat + 1 >= 2)
                sqlite3_bind_text(paivitys, 2, "2", -1, SQLITE_STATIC);
            else
                sqlite3_bind_null(paivitys, 2);
            sqlite3_bind_int64(paivitys, 3, t);
            bare::run(paivitys);
        }
        // Outside the if, so that the statement is ready for the next id whether or not a row was
        // found.
        sqlite3_reset(luku);
    }
    sqlite3_finalize(luku);
    sqlite3_finalize(paivitys);
    bare::exec(db, "COMMIT");
    sqlite3_close(db);
    return int(tunnisteet.size());
}

void DunningSelectionAndMarking(benchmark::State &state)
{
    for (auto _ : state) {
        // The copying is kept out of the time. The copy itself is needed in each pass, since the
        // marking changes the file.
        state.PauseTiming();
        kanta().uusiTyo();
        state.ResumeTiming();
        benchmark::DoNotOptimize(velmor());
    }
}
BENCHMARK(DunningSelectionAndMarking)->Unit(benchmark::kMillisecond);

void BareSqliteDunning(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        kanta().uusiTyo();
        state.ResumeTiming();
        benchmark::DoNotOptimize(suoraan());
    }
}
BENCHMARK(BareSqliteDunning)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, [] {
        benchCompany(kanta().kansio.path());
        kanta().uusiTyo();
        const int meidan = velmor();
        // A second fresh copy, so the bare side does not start from rows that velmor() has already
        // marked.
        kanta().uusiTyo();
        const int suora = suoraan();
        // Each count is held against the expected 5,000, so the two agreeing on a wrong number
        // fails as well.
        if (!bare::ok || meidan != kEraantyneita || suora != kEraantyneita) {
            std::fprintf(stderr, "the two differ: %d against %d rows (%d expected)\n", meidan, suora, kEraantyneita);
            return false;
        }
        return true;
    });
}
