// The financing forecast's day view over 100,000 open ledger rows and 20,000 purchases: the run
// without its output (both sources read, the work database "~rahenn.tmp" built with the documents
// and the day sums) against bare SQLite doing the same into a work file of its own: the two sources
// attached, the documents copied with their day numbers, the day sums grouped and written with their
// running balance. The setup checks that both give the same days and the same last balance.
//
//   cmake -S . -B build-bench -G Ninja -DVELMOR_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target bench_financing_forecast
//   QT_QPA_PLATFORM=offscreen build-bench/bench/bench_financing_forecast --benchmark_enable_random_interleaving=true
#include "support.h"

#include "documents/saving/save_database.h"
#include "foundation/session_globals.h"
#include "letters/financing_forecast.h"
#include "platform/dao/Database.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int kMyynnit = 100000;
constexpr int kOstot = 20000;

// The two source databases, built once and only read by the runs. Both lie in the temporary
// folder, which is deleted with the object.
struct Lahteet {
    QTemporaryDir kansio;
    QString laskutus, ostot;
    Lahteet()
    {
        benchCompany(kansio.path());
        laskutus = kansio.path() + QStringLiteral("/laskut.qas");
        ostot = kansio.path() + QStringLiteral("/ostot.qcr");
        LsLaskunSyotto::LuoSaveTietokanta(laskutus);
        const QDate alku(2026, 1, 1);
        auto db = platform::dao::Database::open(laskutus);
        QList<QVariantList> rivit;
        for (int i = 1; i <= kMyynnit; ++i) {
            const QString id = QString::number(i);
            // The test for 10 comes first, so i = 30 gets state 7 although it is also divisible by
            // 3. This gives 10,000 rows of state 7, 30,000 of state 2 and 60,000 of state 1, all
            // of which the bare query accepts.
            const char *tila = i % 10 == 0 ? "7" : i % 3 == 0 ? "2" : "1";
            // Due dates cycle through 300 days from 1.1.2026 and are stored as text without
            // leading zeros. State 7 rows carry negative amounts: i = 10 gives -13, while i = 1
            // gives 101.
            rivit << QVariantList{id, id, QString::fromLatin1(tila), QStringLiteral("Asiakas %1 Oy").arg(i % 700),
                                  alku.addDays(i % 300).toString(QStringLiteral("d.M.yyyy")),
                                  i % 10 == 0 ? -(10.0 + i % 7) : 100.0 + i % 50};
        }
        db.BeginTrans();
        db.ExecuteEach(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, [Asiakkaan nimi], "
                                      "Eräpäivä, [Avoinna mk]) VALUES (?, ?, ?, ?, ?, ?)"),
                       rivit);
        db.CommitTrans();
        // The connection is closed here, so the runs open the finished file on their own.
        db.Close();
        auto o = platform::dao::Database::create(ostot);
        // The INSERT further down names no columns, so its values must follow the column order
        // given here.
        o.Execute(QStringLiteral("CREATE TABLE Ostolaskut (Eräpäivä TEXT(10), [Myyjän nimi] TEXT(80), Avoinna DOUBLE, "
                                 "Tila TEXT(1))"));
        rivit.clear();
        // Purchases fall on the first 280 of the 300 sales days. They add no days of their own,
        // and the last 20 days have sales only.
        for (int i = 1; i <= kOstot; ++i)
            rivit << QVariantList{alku.addDays(i % 280).toString(QStringLiteral("d.M.yyyy")),
                                  QStringLiteral("Toimittaja %1 Oy").arg(i % 90), 50.0 + i % 40,
                                  QString::fromLatin1(i % 2 ? "1" : "2")};
        o.BeginTrans();
        o.ExecuteEach(QStringLiteral("INSERT INTO Ostolaskut VALUES (?, ?, ?, ?)"), rivit);
        o.CommitTrans();
    }
};

Lahteet &lahteet()
{
    static Lahteet l;
    return l;
}

// Whole cents let main compare the two balances exactly, without a tolerance for doubles.
struct Tulos {
    long long paivia = 0, saldo = 0;  // the last balance in cents
};

Tulos ours()
{
    Lahteet &l = lahteet();
    const QString polku = Rahoitusennuste::tyotiedosto();
    // The path is the same on every call, so the file of the previous run is removed and each run
    // builds its work database from nothing.
    QFile::remove(polku);
    auto kanta = platform::dao::Database::createPrivateWorkFile(polku);
    // The call returns the name of the table it filled with the day sums, and the two queries
    // below read from that table.
    const QString taulu =
        Rahoitusennuste::valmisteleTyokanta(kanta, l.laskutus, l.ostot, Rahoitusennuste::Nakyma::Paivittain);
    const QList<QVariantList> r =
        kanta.ReadRows(QStringLiteral("SELECT Count(*) FROM [%1]").arg(taulu));
    Tulos t;
    // QList::value gives a default for a missing index, so an empty result becomes 0 and shows up
    // as a difference in main.
    t.paivia = r.value(0).value(0).toLongLong();
    const QList<QVariantList> viimeinen =
        kanta.ReadRows(QStringLiteral("SELECT Ennuste FROM [%1] ORDER BY Pvm DESC").arg(taulu), {}, 1);
    t.saldo = qRound64(viimeinen.value(0).value(0).toDouble() * 100);
    // Closed before returning, because the next call deletes this file.
    kanta.Close();
    return t;
}

// Does the same work with plain SQL in its own file, and returns the day count and last balance in
// the same form as ours().
Tulos suoraan()
{
    Lahteet &l = lahteet();
    const std::string tyo = (l.kansio.path() + QStringLiteral("/suora.tmp")).toStdString();
    std::remove(tyo.c_str());
    sqlite3 *db = nullptr;
    sqlite3_open(tyo.c_str(), &db);
    bare::addFiCollation(db);
    bare::addDayNumberFunction(db);
    // The file is rebuilt on every call, so it needs no protection against a crash: the journal
    // stays in memory and nothing waits for the disk. Both settings must come before BEGIN, as
    // they cannot be changed inside a transaction.
    bare::exec(db, "PRAGMA journal_mode = MEMORY");
    bare::exec(db, "PRAGMA synchronous = OFF");
    // The sources are reached as q and o, while unprefixed table names go to the work file.
    bare::attach(db, l.laskutus, "q");
    bare::attach(db, l.ostot, "o");
    bare::exec(db, "BEGIN");
    bare::exec(db, "CREATE TABLE Rahoitusennuste (Pvm INTEGER, Tyyppi TEXT, Selite TEXT, Summa REAL, Ennuste REAL)");
    // The date text becomes a day number so that days group and sort by calendar; as text,
    // 10.1.2026 would come before 2.1.2026.
    bare::exec(db, "INSERT INTO Rahoitusennuste (Pvm, Tyyppi, Selite, Summa) SELECT pvm(\"Eräpäivä\"), 'myynti', "
                   "\"Asiakkaan nimi\", \"Avoinna mk\" FROM q.Reskontra WHERE Tila IN ('1', '2', '7')");
    // Purchases are stored with a negative sign beside the sales, and the day query below turns
    // them positive again.
    bare::exec(db, "INSERT INTO Rahoitusennuste (Pvm, Tyyppi, Selite, Summa) SELECT pvm(\"Eräpäivä\"), 'osto', "
                   "\"Myyjän nimi\", -Avoinna FROM o.Ostolaskut WHERE Tila IN ('1', '2')");
    bare::exec(db, "CREATE TABLE \"Päiväennuste\" (Pvm INTEGER, Myynti REAL, Ostot REAL, Erotus REAL, Ennuste REAL)");
    // total() gives 0 where sum() would give NULL, which matters on days without purchases. With
    // an earlier balance of 1000, sales of 250.50 and purchases of 100.20 give a difference of
    // 150.30 and a balance of 1150.30. Grouping leaves one row per day, so the window adds each
    // day once.
    bare::exec(db, "INSERT INTO \"Päiväennuste\" SELECT Pvm, m, o, m - o, "
                   "round(sum(round(m - o, 2)) OVER (ORDER BY Pvm), 2) FROM (SELECT Pvm, "
                   "round(total(CASE WHEN Tyyppi = 'myynti' THEN Summa END), 2) AS m, "
                   "round(-total(CASE WHEN Tyyppi = 'osto' THEN Summa END), 2) AS o FROM Rahoitusennuste "
                   "GROUP BY Pvm) ORDER BY Pvm");
    bare::exec(db, "COMMIT");
    Tulos t;
    sqlite3_stmt *st = bare::prepare(db, "SELECT count(*) FROM \"Päiväennuste\"");
    bare::step(st);
    t.paivia = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    // The balance is a running one, so the row of the latest day holds the final figure.
    st = bare::prepare(db, "SELECT Ennuste FROM \"Päiväennuste\" ORDER BY Pvm DESC LIMIT 1");
    bare::step(st);
    t.saldo = llround(sqlite3_column_double(st, 0) * 100);
    sqlite3_finalize(st);
    // Both statements are finalized by now; a database still in use by a statement cannot be
    // detached.
    bare::exec(db, "DETACH DATABASE q");
    bare::exec(db, "DETACH DATABASE o");
    sqlite3_close(db);
    return t;
}

void RahoitusennustePaivittain(benchmark::State &state)
{
    // Builds the sources before the loop, so their cost stays out of the times.
    lahteet();
    for (auto _ : state)
        benchmark::DoNotOptimize(ours());
    // Counts 120,000 source rows per iteration. The bare benchmark reports the same number, so the
    // two rates compare directly.
    state.SetItemsProcessed(state.iterations() * (kMyynnit + kOstot));
}
BENCHMARK(RahoitusennustePaivittain)->Unit(benchmark::kMillisecond);

void BareSqliteFinancingForecast(benchmark::State &state)
{
    lahteet();
    for (auto _ : state)
        benchmark::DoNotOptimize(suoraan());
    state.SetItemsProcessed(state.iterations() * (kMyynnit + kOstot));
}
BENCHMARK(BareSqliteFinancingForecast)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, [] {
        // The two must find the same days and the same last balance, or the comparison means nothing.
        const Tulos meidan = ours();
        const Tulos suora = suoraan();
        // bare::ok is checked too, since matching figures prove nothing if a bare statement
        // failed.
        if (!bare::ok || meidan.paivia != suora.paivia || meidan.saldo != suora.saldo) {
            std::fprintf(stderr, "the two differ: %lld days, balance %lld against %lld days, balance %lld\n",
                         meidan.paivia, meidan.saldo, suora.paivia, suora.saldo);
            return false;
        }
        return true;
    });
}
