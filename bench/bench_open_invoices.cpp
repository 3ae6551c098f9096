// The ledger main window on 100,000 invoices (a third of them partly paid): NaytaAvoimetLaskut until
// the grid shows its first screen and both totals, offscreen, against bare SQLite running the same
// statements into a work file in the same folder (with its own date function) and stepping the
// first 50 rows by due date. The two are interleaved in one run; the setup checks that both give
// the same totals and the same first rows.
//
//   cmake -S . -B build-bench -G Ninja -DVELMOR_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target bench_open_invoices
//   QT_QPA_PLATFORM=offscreen build-bench/bench/bench_open_invoices --benchmark_enable_random_interleaving=true
#include "support.h"

#include "foundation/session_globals.h"
#include "foundation/globals.h"
#include "foundation/settings_files.h"
#include "documents/saving/save_database.h"
#include "ledger/frmAvoimetLaskut.h"
#include "company/ledger_globals.h"
#include "company/ledger_settings.h"
#include "ledger/open_invoices.h"
#include "platform/dao/Database.h"
#include "platform/forms/DataGrid.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <sqlite3.h>
#include <string>

namespace {

// Every invoice made below gets state 1 or 2 and an open amount above zero, so the state and
// balance conditions leave none out and this is also the number of items each iteration is
// credited with.
constexpr int kLaskut = 100000;
constexpr int kEnsimmaiset = 50;

// The constructor points the session globals at a temporary folder and fills the ledger there. The
// folder is removed with the object, so it must outlive every opening of the window and every bare
// run.
struct Reskontra {
    QTemporaryDir kansio;
    QString kanta;
    Reskontra()
    {
        // The slash belongs to the value, because file names are joined straight onto it.
        QmvAloitus::gTyoHakemisto = kansio.path() + u'/';
        VareZevYht2::gTilapaisHakemisto = QmvAloitus::gTyoHakemisto;
        kanta = QmvAloitus::gTyoHakemisto + QStringLiteral("reskontra.qas");
        LsLaskunSyotto::LuoSaveTietokanta(kanta);
        RsYleiset::gReskontranTietokanta = kanta;
        QmvAloitus::gLaskutustietokanta = kanta;
        RsTiedosto::LuoOletusRsPerustiedot();
        // A fixed processing date keeps the days overdue the same whatever day the benchmark is
        // run. The bare UPDATE in suoraan() has the same date written in, so the two must be
        // changed together.
        VareZevYht2::se_IniKirjoita(QmvAloitus::gTyoHakemisto + QStringLiteral("rsperus.oma"), QString(),
                                    QStringLiteral("KÄSITTELYPÄIVÄ"), QStringLiteral("15.6.2026"));
        auto db = platform::dao::Database::open(kanta);
        QList<QVariantList> rivit;
        const QDate alku(2026, 1, 1);
        for (int i = 1; i <= kLaskut; ++i) {
            const QString id = QString::number(i);
            // Every third invoice is partly paid: number 3 is billed 103 with 43 open, while
            // number 1 is billed 101 with all of it open.
            const bool osittain = i % 3 == 0;
            // Invoice 1 is dated 2.1.2026 and falls due on 16.1.2026. Due dates run from 15.1.2026
            // to 10.11.2026, on both sides of the processing date, and repeat every 300 invoices,
            // so 333 of them share the earliest one.
            rivit << QVariantList{id, id, osittain ? QStringLiteral("2") : QStringLiteral("1"),
                                  QString::number(1000 + i % 700), QStringLiteral("Asiakas %1 Oy").arg(i % 700), id,
                                  alku.addDays(i % 300).toString(QStringLiteral("d.M.yyyy")),
                                  alku.addDays(i % 300 + 14).toString(QStringLiteral("d.M.yyyy")), 100.0 + i % 50,
                                  osittain ? 40.0 + i % 7 : 100.0 + i % 50};
        }
        db.BeginTrans();
        db.ExecuteEach(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, Asiakasnumero, "
                                      "[Asiakkaan nimi], Laskunnumero, [Laskun pvm], Eräpäivä, [Laskutettu mk], "
                                      "[Avoinna mk]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       rivit);
        db.CommitTrans();
    }
};

// Built on the first call, which the setup makes, and then shared by both benchmarks.
Reskontra &reskontra()
{
    static Reskontra r;
    return r;
}

// The amounts are text in two forms: as the window's panels show them from ours(), and as bare
// digits of cents from suoraan(). They can be compared only after the first form has been reduced
// to the second.
struct Tulos {
    std::string laskutettu, avoinna, ensimmainen;
};

// Handling the pending events is part of the timed work, as the window may leave drawing to them.
// The results are read from the widgets themselves, so they are what a user would see.
Tulos ours()
{
    RsNayta::NaytaAvoimetLaskut();
    QApplication::processEvents();
    frmAvoimetLaskut *w = frmAvoimetLaskut::ladattu();
    // Without the window there is nothing to measure, so the run stops here.
    if (!w)
        std::abort();
    return {w->pnlLaskutettu->text().toStdString(), w->pnlAvoinna->text().toStdString(),
            w->grdAvoimetLaskut->Text(0, 0).toStdString()};
}

std::string summa(long long sentit)
{
    return std::to_string(sentit);
}

// Does in plain SQL what the window needs: copies the open invoices to a work file, counts the
// days overdue, adds up the totals and reads the first rows in order. Opening, filling and closing
// the work file are all inside the timing.
Tulos suoraan()
{
    Reskontra &r = reskontra();
    const std::string tyo = (r.kansio.path() + QStringLiteral("/suora.tmp")).toStdString();
    // The work file stays behind after each call, and its old table would make CREATE TABLE fail.
    std::remove(tyo.c_str());
    sqlite3 *db = nullptr;
    sqlite3_open(tyo.c_str(), &db);
    // Collations and functions belong to one connection, so they are registered again for every
    // new one, before any statement that uses them.
    bare::addFiCollation(db);
    bare::addDayNumberFunction(db);
    bare::exec(db, "PRAGMA journal_mode = MEMORY");
    bare::exec(db, "PRAGMA synchronous = OFF");
    bare::attach(db, r.kanta, "r");
    bare::exec(db, "CREATE TABLE \"Avoimet laskut\" (zLaskuntunniste TEXT, zReskontratunniste TEXT, \"zAsiakkaan nimi\" TEXT, "
             "zAsiakasnumero TEXT, zLaskunnumero TEXT, \"zLaskun pvm\" TEXT, \"zEräpäivä\" TEXT, \"zLaskutettu mk\" REAL, "
             "\"zAvoinna mk\" REAL, \"zYlipäiviä\" INTEGER)");
    bare::exec(db, "INSERT INTO \"Avoimet laskut\" SELECT Laskuntunniste, Reskontratunniste, \"Asiakkaan nimi\", Asiakasnumero, "
             "Laskunnumero, \"Laskun pvm\", \"Eräpäivä\", \"Laskutettu mk\", \"Avoinna mk\", NULL FROM r.Reskontra "
             "WHERE (Tila = '1' OR Tila = '2' OR Tila = '7') AND \"Avoinna mk\" <> 0");
    // Processing day minus due day: an invoice due on 16.1.2026 is 150 days over. A due date that
    // gives no day number leaves the column NULL.
    bare::exec(db, "UPDATE \"Avoimet laskut\" SET \"zYlipäiviä\" = pvm('15.6.2026') - pvm(\"zEräpäivä\") "
             "WHERE pvm(\"zEräpäivä\") IS NOT NULL");
    // An invoice not yet due came out negative, such as -148 for 10.11.2026, and counts as 0 days
    // over.
    bare::exec(db, "UPDATE \"Avoimet laskut\" SET \"zYlipäiviä\" = 0 WHERE \"zYlipäiviä\" < 0");
    sqlite3_stmt *st = nullptr;
    // Each amount is rounded to whole cents before it is added, so that binary fractions do not
    // pile up over the rows.
    sqlite3_prepare_v2(db, "SELECT count(*), sum(round(\"zLaskutettu mk\" * 100)), sum(round(\"zAvoinna mk\" * 100)) "
                           "FROM \"Avoimet laskut\"", -1, &st, nullptr);
    sqlite3_step(st);
    Tulos t{summa(sqlite3_column_int64(st, 1)), summa(sqlite3_column_int64(st, 2)), {}};
    sqlite3_finalize(st);
    // Sorted by day number, since as text 10.2.2026 would come before 2.1.2026. All rows must be
    // sorted before the first can be returned, even though few are read.
    sqlite3_prepare_v2(db, "SELECT * FROM \"Avoimet laskut\" ORDER BY pvm(\"zEräpäivä\")", -1, &st, nullptr);
    for (int i = 0; i < kEnsimmaiset && sqlite3_step(st) == SQLITE_ROW; ++i)
        if (i == 0)
            t.ensimmainen = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    bare::exec(db, "DETACH DATABASE r");
    // Both statements are finalized by now; sqlite3_close refuses a connection that still has one.
    sqlite3_close(db);
    return t;
}

void NaytaAvoimetLaskut(benchmark::State &state)
{
    // Called before the loop so that building the ledger can never fall inside the timing.
    reskontra();
    for (auto _ : state)
        benchmark::DoNotOptimize(ours());
    state.SetItemsProcessed(state.iterations() * kLaskut);
}
BENCHMARK(NaytaAvoimetLaskut)->Unit(benchmark::kMillisecond);

void BareSqliteOpenInvoices(benchmark::State &state)
{
    reskontra();
    for (auto _ : state)
        benchmark::DoNotOptimize(suoraan());
    state.SetItemsProcessed(state.iterations() * kLaskut);
}
BENCHMARK(BareSqliteOpenInvoices)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, [] {
        // The two must find the same totals and the same first row, or the comparison means nothing.
        reskontra();
        const Tulos meidan = ours();
        const Tulos suora = suoraan();
        // Turns a panel's text into digits of cents, 1 234,50 into 123450. Only plain spaces and
        // commas are dropped, so the text must carry two decimals and nothing else, or the
        // comparison fails.
        const auto sentteina = [](std::string t) {
            std::erase_if(t, [](char c) { return c == ' ' || c == ','; });
            return t;
        };
        if (!bare::ok || sentteina(meidan.laskutettu) != suora.laskutettu || sentteina(meidan.avoinna) != suora.avoinna ||
            meidan.ensimmainen != suora.ensimmainen) {
            std::fprintf(stderr, "the two differ: %s / %s, first %s against %s / %s cents, first %s\n",
                         meidan.laskutettu.c_str(), meidan.avoinna.c_str(), meidan.ensimmainen.c_str(),
                         suora.laskutettu.c_str(), suora.avoinna.c_str(), suora.ensimmainen.c_str());
            return false;
        }
        return true;
    });
}
