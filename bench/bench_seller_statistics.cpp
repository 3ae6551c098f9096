// Two statistics over a year of 20,000 invoices with ten rows each (200,000 product rows), each
// against bare SQLite doing the same statements in the same run:
//  - every seller's sales by invoice: the period's headers and VAT breakdown copied into the run's
//    work database, the 20 sellers listed by one grouped query, then each seller's invoices with a
//    breakdown summed and read back in id order;
//  - the unit history: every row of the invoices that carry one unit identifier in Viitteenne (a
//    tenth of a percent of the identifiers of the year, 1,000 rows), in the rows' own period, in
//    id order.
// The setup checks that both sides give the same rows, sums and order.
//
//   cmake -S . -B build-bench -G Ninja -DVELMOR_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target bench_seller_statistics
//   QT_QPA_PLATFORM=offscreen build-bench/bench/bench_seller_statistics --benchmark_enable_random_interleaving=true
//
// VELMOR_BENCH_LASKUJA (default 20000) sets the number of invoices, for a quick trial run.
#include "support.h"

#include "documents/saving/save_database.h"
#include "foundation/dates.h"
#include "foundation/globals.h"
#include "foundation/session_globals.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "statistics/seller_statistics.h"
#include "statistics/statistics_rounding.h"
#include "statistics/unit_history.h"
#include "statistics/work_database.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace {

// Runs each statistic twice, once through the program's own code and once as hand-written SQL, and
// times both. The first use of the shared data set fills one invoice database in a temporary
// folder and points the program's globals at it; later calls reuse it. Both versions of a
// statistic reduce their lines to the same three totals, which the check in main compares. The
// sales by invoice build work tables and go seller by seller, while the unit history is one query
// straight on the invoice database.
constexpr int kMsRiveja = 10;
constexpr int kMsMyyjia = 20;
constexpr int kMsTunnuksia = 200;
// Both ends belong to the period. The plain SQLite statements repeat these dates as text literals,
// so a change here must be made there too.
const QDate kMsAlku(2025, 1, 1), kMsLoppu(2025, 12, 31);

int msLaskuja()
{
    // Read once, at the first call, so the data and the item counts use the same number. An unset,
    // non-numeric, zero or negative value gives 20000.
    static const int n = [] {
        bool ok = false;
        const int v = qEnvironmentVariableIntValue("VELMOR_BENCH_LASKUJA", &ok);
        return ok && v > 0 ? v : 20000;
    }();
    return n;
}

// Invoices go to the sellers in turn: invoice 19 belongs to Myyjä 20 and invoice 20 to Myyjä 1
// again.
QString msMyyja(int i)
{
    return QStringLiteral("Myyjä %1").arg(i % kMsMyyjia + 1);
}

// The number is padded to three digits and starts again after 200 invoices, so invoices 7, 207 and
// 407 share ABC-007.
QString msTunnus(int i)
{
    return QStringLiteral("ABC-%1").arg(i % kMsTunnuksia, 3, 10, QLatin1Char('0'));
}

// The invoices of 2025 and a few days of 2026 outside the period; every 25th without a stored VAT
// breakdown, every 4th with two rates.
struct Myyjavuosi {
    // Owns the folder that holds the databases. It is deleted with this object, so the paths and
    // the globals set below are valid only while the object lives.
    QTemporaryDir juuri;
    QString yritys, laskut, bareFile;
    Myyjavuosi()
    {
        yritys = benchCompany(juuri.path());
        VareZevYht2::gTilapaisHakemisto = yritys;
        laskut = yritys + QStringLiteral("laskut.mdb");
        bareFile = yritys + QStringLiteral("suora.tmp");
        LsLaskunSyotto::LuoSaveTietokanta(laskut);
        QmvAloitus::gLaskutustietokanta = laskut;

        QList<QVariantList> otsikot, rivit, erittelyt;
        for (int i = 1; i <= msLaskuja(); ++i) {
            const QString id = QString::number(i);
            // The offset runs from 0 to 379: invoice 364 falls on 31.12.2025, invoice 365 on
            // 1.1.2026, and invoice 380 is back on 1.1.2025.
            const QString pvm = kMsAlku.addDays(i % 380).toString(QStringLiteral("d.M.yyyy"));
            double netot = 0;
            for (int r = 0; r < kMsRiveja; ++r) {
                // Whole numbers from 1 to 200. Invoice 1 gets 8 on its first row (1 + 7) and 87 on
                // its tenth (1 + 286 % 200).
                const double netto = 1 + (i * 7 + r * 31) % 200;
                netot += netto;
                rivit << QVariantList{id, id, pvm, QString::number(1000 + r), 1.0 + r % 3, netto,
                                      netto * 1.255, QString::number(r + 1)};
            }
            otsikot << QVariantList{id, id, pvm, QStringLiteral("As %1").arg(i % 300), msMyyja(i), msTunnus(i)};
            // Invoice 25 gets no breakdown, so the plain side's join drops it. Invoice 4 gets two
            // rows, with bases 10 and 885, and must come out as one line of 895.
            if (i % 25 != 0) {
                if (i % 4 == 0)
                    erittelyt << QVariantList{id, 14.0, 10.0};
                erittelyt << QVariantList{id, 25.5, netot};
            }
        }
        auto db = platform::dao::Database::open(laskut);
        db.BeginTrans();
        db.ExecuteEach(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, [Päivämäärä], "
                                      "Asiakasnumero, Laskutusnimi, Viitteemme, Viitteenne) "
                                      "VALUES (?, ?, ?, '5', ?, ?, ?)"),
                       otsikot);
        db.ExecuteEach(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Laskunnumero, [Päivämäärä], "
                                      "Asiakasnumero, Tuotenumero, Määrä, [netto mk], [brutto mk], [Järjestys]) "
                                      "VALUES (?, ?, ?, '5', ?, ?, ?, ?, ?)"),
                       rivit);
        db.ExecuteEach(QStringLiteral("INSERT INTO [ALV-erittely uusi] (Laskuntunniste, alvPros, Peruste) "
                                      "VALUES (?, ?, ?)"),
                       erittelyt);
        db.CommitTrans();
    }
};

Myyjavuosi &myyjavuosi()
{
    static Myyjavuosi v;
    return v;
}

// What a result gives: its lines, their amounts in cents and a sum that changes with their order.
struct Vastaus {
    long long riveja = 0, sentit = 0, jarjestys = 0;
    bool operator==(const Vastaus &) const = default;
    void lisaa(long long tunniste, double summa, long long monesko)
    {
        ++riveja;
        sentit += Tilasto::sentteina(summa);
        // Ids 3 and 5 in that order give 3 * 1 + 5 * 2 = 13, the other way round 5 * 1 + 3 * 2 =
        // 11, so a wrong order shows even when count and amounts agree.
        jarjestys += tunniste * monesko;
    }
};

// The caller must close the connection. The collation and the function belong to the connection,
// not to the file, so they are added before a statement with COLLATE FI or pvm() is prepared.
sqlite3 *msAvaa(const QString &polku)
{
    sqlite3 *db = nullptr;
    sqlite3_open(polku.toUtf8().constData(), &db);
    bare::addFiCollation(db);
    bare::addDayNumberFunction(db);
    return db;
}

// ---- Every seller's sales by invoice ----

Vastaus laskuittainMeilla()
{
    Myyjavuosi &v = myyjavuosi();
    Tilasto::Tyotietokanta tyo;
    const QVariantList myyjat = Tilasto::myyjat(v.laskut);
    Tilasto::valmisteleMyyjanLaskut(tyo, v.laskut, kMsAlku, kMsLoppu);
    Vastaus t;
    for (const QVariant &myyja : myyjat) {
        Tilasto::laskeMyyjanLaskut(tyo, {kMsAlku, kMsLoppu, myyja.toString(), {}});
        auto rs = tyo.db().OpenRecordset(Tilasto::myyjanLaskutKysely(), platform::dao::dbOpenSnapshot);
        // The position starts at 1 again for each seller, so the order total checks the invoices
        // within a seller, not the order in which the sellers are listed.
        for (long long n = 1; !rs.Eof(); rs.MoveNext(), ++n) {
            t.lisaa(rs.Fields["Laskuntunniste"].Value().toLongLong(), rs.Fields["Perusteet"].Value().toDouble(), n);
            benchmark::DoNotOptimize(rs.Fields["Asiakas"].Value());
            benchmark::DoNotOptimize(rs.Fields["Pvm"].Value());
        }
        rs.Close();
    }
    return t;
}

Vastaus laskuittainSuoraan()
{
    Myyjavuosi &v = myyjavuosi();
    // A file left by an interrupted run would still hold the tables, and the CREATE TABLE
    // statements would fail.
    QFile::remove(v.bareFile);
    sqlite3 *db = msAvaa(v.bareFile);
    bare::attach(db, v.laskut, "l");
    QStringList myyjat;
    // The list covers the whole invoice table, not just the period; a seller with no invoice in
    // the period simply adds no lines.
    sqlite3_stmt *lista = bare::prepare(db, "SELECT Viitteemme FROM l.Laskuotsikot GROUP BY Viitteemme");
    while (sqlite3_step(lista) == SQLITE_ROW)
        myyjat << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(lista, 0)));
    sqlite3_finalize(lista);
    // The dates are stored as text, where 10.1.2025 sorts before 2.1.2025, so they are compared
    // through pvm().
    bare::exec(db, "CREATE TABLE zzLaskuotsikot AS SELECT * FROM l.Laskuotsikot WHERE pvm(\"Päivämäärä\") "
                   "BETWEEN pvm('1.1.2025') AND pvm('31.12.2025') ORDER BY Laskuntunniste");
    bare::exec(db, "CREATE TABLE zzAlvErittely AS SELECT Laskuntunniste, Peruste FROM l.\"ALV-erittely uusi\"");
    bare::exec(db, "DETACH DATABASE l");
    // The breakdown was copied for the whole table and is cut to the period here. Without the NULL
    // test, one NULL id in the list would make NOT IN unknown for each unmatched row, and nothing
    // would be deleted.
    bare::exec(db, "DELETE FROM zzAlvErittely WHERE Laskuntunniste NOT IN "
                   "(SELECT Laskuntunniste FROM zzLaskuotsikot WHERE Laskuntunniste IS NOT NULL)");
    Vastaus t;
    for (const QString &myyja : myyjat) {
        // The table must be gone before the next statement is prepared, as SQLite already refuses
        // then to create a table that exists. IF EXISTS covers the first seller.
        bare::exec(db, "DROP TABLE IF EXISTS zzMyyjanLaskut");
        // The grouping adds an invoice's breakdown rows into one line. The max() calls only pick
        // the header values, which are the same in each row of the group.
        sqlite3_stmt *laske = bare::prepare(
            db, "CREATE TABLE zzMyyjanLaskut AS SELECT h.Laskuntunniste, max(h.Laskunnumero) AS Lsno, "
                "max(h.\"Päivämäärä\") AS Pvm, max(h.Asiakasnumero) AS Asno, max(h.Laskutusnimi) AS Asiakas, "
                "sum(a.Peruste) AS Perusteet FROM zzLaskuotsikot h JOIN zzAlvErittely a "
                "ON h.Laskuntunniste = a.Laskuntunniste WHERE h.Viitteemme = ? COLLATE FI GROUP BY h.Laskuntunniste");
        const QByteArray m = myyja.toUtf8();
        sqlite3_bind_text(laske, 1, m.constData(), int(m.size()), SQLITE_TRANSIENT);
        bare::step(laske);
        sqlite3_finalize(laske);
        // The ids are stored as text; the cast is what puts 9 before 10.
        sqlite3_stmt *st = bare::prepare(db, "SELECT Laskuntunniste, Lsno, Pvm, Asno, Asiakas, Perusteet "
                                             "FROM zzMyyjanLaskut ORDER BY CAST(Laskuntunniste AS REAL)");
        for (long long n = 1; sqlite3_step(st) == SQLITE_ROW; ++n) {
            t.lisaa(sqlite3_column_int64(st, 0), sqlite3_column_double(st, 5), n);
            benchmark::DoNotOptimize(sqlite3_column_text(st, 4));
            benchmark::DoNotOptimize(sqlite3_column_text(st, 2));
        }
        sqlite3_finalize(st);
    }
    // The statements are finalized by now; with one left, sqlite3_close would refuse and leave the
    // connection open.
    sqlite3_close(db);
    QFile::remove(v.bareFile);
    return t;
}

// ---- The unit history ----

const QString kMsTunnus = QStringLiteral("abc-007");  // typed in lower case; stored "ABC-007"

Vastaus historiaMeilla()
{
    Myyjavuosi &v = myyjavuosi();
    const AutoTilasto::Tunnuksenrajaus r{kMsTunnus, QStringLiteral("Viitteenne"), kMsAlku, kMsLoppu, false};
    auto db = platform::dao::Database::open(v.laskut);
    auto rs = db.OpenRecordset(AutoTilasto::tunnuksenRivitKysely(r), platform::dao::dbOpenSnapshot,
                               {r.tunnus, VareZevYht2::pvmTekstina(r.alkaen), VareZevYht2::pvmTekstina(r.paattyen)});
    Vastaus t;
    // Rows of one invoice share an id, so their order among themselves does not change the order
    // total: invoice 7 at positions 1 to 10 gives 7 * 55 = 385 either way.
    for (long long n = 1; !rs.Eof(); rs.MoveNext(), ++n) {
        t.lisaa(rs.Fields["Laskuntunniste"].Value().toLongLong(), rs.Fields["brutto mk"].Value().toDouble(), n);
        benchmark::DoNotOptimize(rs.Fields["Tuotenumero"].Value());
        benchmark::DoNotOptimize(rs.Fields["Määrä"].Value());
    }
    rs.Close();
    return t;
}

Vastaus historiaSuoraan()
{
    Myyjavuosi &v = myyjavuosi();
    sqlite3 *db = msAvaa(v.laskut);
    // COLLATE FI lets the typed abc-007 match the stored ABC-007. The period is tested on the date
    // of the product row, not of the header.
    sqlite3_stmt *st = bare::prepare(
        db, "SELECT r.* FROM Tuoterivit r JOIN Laskuotsikot h ON r.Laskuntunniste = h.Laskuntunniste "
            "WHERE h.Viitteenne = ? COLLATE FI AND pvm(r.\"Päivämäärä\") >= pvm(?) AND pvm(r.\"Päivämäärä\") <= pvm(?) "
            "ORDER BY CAST(r.Laskuntunniste AS REAL)");
    const QByteArray tunnus = kMsTunnus.toUtf8();
    sqlite3_bind_text(st, 1, tunnus.constData(), int(tunnus.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, "1.1.2025", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 3, "31.12.2025", -1, SQLITE_STATIC);
    // The statement selects r.*, so the positions depend on the table. They are looked up by name
    // once, before the rows are read.
    int tunniste = -1, brutto = -1, tuote = -1, maara = -1;
    for (int i = 0; i < sqlite3_column_count(st); ++i) {
        const QString nimi = QString::fromUtf8(sqlite3_column_name(st, i));
        if (nimi == QStringLiteral("Laskuntunniste"))
            tunniste = i;
        else if (nimi == QStringLiteral("brutto mk"))
            brutto = i;
        else if (nimi == QStringLiteral("Tuotenumero"))
            tuote = i;
        else if (nimi == QStringLiteral("Määrä"))
            maara = i;
    }
    Vastaus t;
    for (long long n = 1; sqlite3_step(st) == SQLITE_ROW; ++n) {
        t.lisaa(sqlite3_column_int64(st, tunniste), sqlite3_column_double(st, brutto), n);
        benchmark::DoNotOptimize(sqlite3_column_text(st, tuote));
        benchmark::DoNotOptimize(sqlite3_column_double(st, maara));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return t;
}

void MyyjienLaskut(benchmark::State &state)
{
    // Called before the loop so that filling the data set is not timed.
    myyjavuosi();
    for (auto _ : state)
        benchmark::DoNotOptimize(laskuittainMeilla());
    state.SetItemsProcessed(state.iterations() * msLaskuja());
}
BENCHMARK(MyyjienLaskut)->Unit(benchmark::kMillisecond);

void BareSqliteSellersByInvoice(benchmark::State &state)
{
    myyjavuosi();
    for (auto _ : state)
        benchmark::DoNotOptimize(laskuittainSuoraan());
    state.SetItemsProcessed(state.iterations() * msLaskuja());
}
BENCHMARK(BareSqliteSellersByInvoice)->Unit(benchmark::kMillisecond);

void TunnuksenHistoria(benchmark::State &state)
{
    myyjavuosi();
    for (auto _ : state)
        benchmark::DoNotOptimize(historiaMeilla());
    // Counts the product rows of the whole data set, not the few the query returns. The plain side
    // uses the same figure, so the rates can be compared.
    state.SetItemsProcessed(state.iterations() * msLaskuja() * kMsRiveja);
}
BENCHMARK(TunnuksenHistoria)->Unit(benchmark::kMillisecond);

void BareSqliteUnitHistory(benchmark::State &state)
{
    myyjavuosi();
    for (auto _ : state)
        benchmark::DoNotOptimize(historiaSuoraan());
    state.SetItemsProcessed(state.iterations() * msLaskuja() * kMsRiveja);
}
BENCHMARK(BareSqliteUnitHistory)->Unit(benchmark::kMillisecond);

bool samat(const char *mika, const Vastaus &meidan, const Vastaus &suora)
{
    std::fprintf(stderr, "%s: %lld lines, %lld cents, order %lld against %lld lines, %lld cents, order %lld\n", mika,
                 meidan.riveja, meidan.sentit, meidan.jarjestys, suora.riveja, suora.sentit, suora.jarjestys);
    // Two empty results would be equal, so at least one line is required. A trial run of fewer
    // than 7 invoices has none with ABC-007 and does not pass.
    return meidan == suora && meidan.riveja > 0;
}

}  // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, [] {
        // Both sides must give the same lines in the same order, or the comparison means nothing.
        myyjavuosi();
        // Both comparisons run before their results are combined, so both lines are printed even
        // when the first one differs.
        const bool laskut = samat("by invoice", laskuittainMeilla(), laskuittainSuoraan());
        const bool historia = samat("unit history", historiaMeilla(), historiaSuoraan());
        return bare::ok && laskut && historia;
    });
}
