// Sales by product over a year of 20,000 invoices with ten rows each (200 products in eight groups),
// a tenth of them with an invoice discount: the whole statistic (the period copied into the run's
// work database, the discounts spread, the sums by product, the register's columns, the result
// read through) against bare SQLite doing the same statements in a work file of its own. The setup
// checks that both give the same products with the same sums to the cent.
//
//   cmake -S . -B build-bench -G Ninja -DVELMOR_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target bench_sales_by_product
//   QT_QPA_PLATFORM=offscreen build-bench/bench/bench_sales_by_product --benchmark_enable_random_interleaving=true
//
// VELMOR_BENCH_LASKUJA (default 20000) sets the number of invoices, for a quick trial run.
#include "support.h"

#include "documents/saving/save_database.h"
#include "documents/document/entry_rounding.h"
#include "foundation/globals.h"
#include "foundation/session_globals.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "statistics/sales_by_product.h"
#include "statistics/statistics_rounding.h"
#include "statistics/work_database.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int kMtRiveja = 10;
// main() demands that exactly this many products come out, so every product has to be sold at
// least once in the year.
constexpr int kMtTuotteita = 200;

int laskuja()
{
    // Read once, so the rows stored and the rows counted per iteration can't drift apart. A value
    // that is unset, not a number, zero or negative gives 20000. Under 20 invoices there are fewer
    // than 200 rows, too few to sell all 200 products, and the check in main() fails.
    static const int n = [] {
        bool ok = false;
        const int v = qEnvironmentVariableIntValue("VELMOR_BENCH_LASKUJA", &ok);
        return ok && v > 0 ? v : 20000;
    }();
    return n;
}

// A company folder with one year's invoices and a product register, read by both sides and not
// changed by the bare one, which works on copies.
struct Myyntivuosi {
    QTemporaryDir juuri;
    QString yritys, laskut, tuotteet, bareFile;
    Myyntivuosi()
    {
        yritys = benchCompany(juuri.path());
        VareZevYht2::gTilapaisHakemisto = yritys;
        laskut = yritys + QStringLiteral("laskut.mdb");
        tuotteet = yritys + QStringLiteral("tuote.wak");
        bareFile = yritys + QStringLiteral("suora.tmp");
        LsLaskunSyotto::LuoSaveTietokanta(laskut);
        QmvAloitus::gLaskutustietokanta = laskut;

        QList<QVariantList> tuoterivit;
        // Product t has the number 1000 + t and the price 1 + t: product 8 is "1008" in group 0 at
        // 9.
        for (int t = 1; t <= kMtTuotteita; ++t)
            tuoterivit << QVariantList{QString::number(1000 + t), QStringLiteral("Ryhmä %1").arg(t % 8),
                                       QStringLiteral("Tuote %1").arg(t), QStringLiteral("kpl"), 1.0 + t, 25.5};
        auto rekisteri = platform::dao::Database::create(tuotteet);
        rekisteri.Execute(QStringLiteral("CREATE TABLE Tuotteet (Tuotenumero TEXT(50), Tuoteryhmä TEXT(50), "
                                         "Nimike TEXT(80), Yksikkö TEXT(10), Myyntihinta DOUBLE, Ostohinta DOUBLE, "
                                         "ALVkoodi DOUBLE)"));
        rekisteri.ExecuteEach(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Tuoteryhmä, Nimike, Yksikkö, "
                                             "Myyntihinta, ALVkoodi) VALUES (?, ?, ?, ?, ?, ?)"),
                              tuoterivit);
        rekisteri.Close();

        QList<QVariantList> otsikot, rivit;
        const QDate alku(2025, 1, 1);
        for (int i = 1; i <= laskuja(); ++i) {
            const QString id = QString::number(i);
            // The remainder runs from 0 to 364, so every date falls in 2025 and the whole year's
            // rows are in the period asked for. They are stored as text without leading zeros,
            // such as 2.1.2025 for invoice 1.
            const QString pvm = alku.addDays(i % 365).toString(QStringLiteral("d.M.yyyy"));
            double brutto = 0;
            for (int r = 0; r < kMtRiveja; ++r) {
                // 31 and 7 share no factor with 200, so an invoice's ten rows are ten different
                // products and any 200 invoices in a row reach them all. Invoice 1 starts with t =
                // 8: 2 pieces at 9 make 18 net, 4.59 VAT and 22.59 gross.
                const int t = 1 + (i * 7 + r * 31) % kMtTuotteita;
                const double maara = 1 + (i + r) % 4;
                const double netto = maara * (1.0 + t);
                const double alv = LsLaskunSyotto::KaksDes(netto * 0.255);
                brutto += netto + alv;
                rivit << QVariantList{id,  id, pvm, QString::number(1000 + t), QStringLiteral("Ryhmä %1").arg(t % 8),
                                      maara, netto, 0.0, netto, alv, netto + alv};
            }
            // Every tenth invoice has a discount of 7 % off its total.
            const bool ale = i % 10 == 0;
            // The discount is only in the header, while the rows keep their full amounts. Rows of
            // 1000 gross give a total of 930 and a discount of 70, and both sides have to spread
            // this over the rows.
            const double loppu = ale ? LsLaskunSyotto::KaksDes(brutto * 0.93) : brutto;
            otsikot << QVariantList{id, id, pvm, ale ? brutto - loppu : 0.0, loppu};
        }
        auto db = platform::dao::Database::open(laskut);
        db.BeginTrans();
        db.ExecuteEach(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, [Päivämäärä], "
                                      "Asiakasnumero, [Ale mk], Loppusumma) VALUES (?, ?, ?, '5', ?, ?)"),
                       otsikot);
        db.ExecuteEach(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Laskunnumero, [Päivämäärä], "
                                      "Asiakasnumero, Tuotenumero, Tuoteryhmä, Määrä, [yhteensä mk], [ale mk], "
                                      "[netto mk], [alv mk], [brutto mk], [alv %]) "
                                      "VALUES (?, ?, ?, '5', ?, ?, ?, ?, ?, ?, ?, ?, 25.5)"),
                       rivit);
        db.CommitTrans();
    }
};

Myyntivuosi &vuosi()
{
    // The first call fills the files; the benchmarks make it before their loops so that this isn't
    // timed.
    static Myyntivuosi v;
    return v;
}

// The products of the result and their sums in cents (each amount already to the cent).
struct Tulos {
    long long tuotteita = 0;
    long long yhteensa = 0, ale = 0, netto = 0, alv = 0, brutto = 0;
    // Quantities are whole numbers from 1 to 4, so their sum is exact in a double and the
    // comparison below can include it.
    double maara = 0;
    bool operator==(const Tulos &) const = default;
};

long long sentit(const QVariant &v)
{
    // An empty sum counts as zero, as in the bare reading, so that a null doesn't make the two
    // results differ.
    return v.isNull() ? 0 : Tilasto::sentteina(v.toDouble());
}

Tulos ours()
{
    Myyntivuosi &v = vuosi();
    // A new work database for each call, as the bare side starts from a new file.
    Tilasto::Tyotietokanta tyo;
    Tilasto::laskeMyyntiTuotteittain(tyo, v.laskut, v.tuotteet, {QDate(2025, 1, 1), QDate(2025, 12, 31), std::nullopt});
    auto rs = tyo.db().OpenRecordset(Tilasto::myyntiTuotteittainKysely(), platform::dao::dbOpenSnapshot);
    Tulos t;
    for (; !rs.Eof(); rs.MoveNext()) {
        ++t.tuotteita;
        t.maara += rs.Fields["m kpl"].Value().toDouble();
        // Each amount goes to whole cents before it is added, so rounding noise in the doubles
        // doesn't build up across products.
        t.yhteensa += sentit(rs.Fields["yhteensä"].Value());
        t.ale += sentit(rs.Fields["ale"].Value());
        t.netto += sentit(rs.Fields["veroton yht"].Value());
        t.alv += sentit(rs.Fields["vero"].Value());
        t.brutto += sentit(rs.Fields["veroll yht"].Value());
        benchmark::DoNotOptimize(rs.Fields["Nimike"].Value());
    }
    rs.Close();
    return t;
}

void mtKaksDes(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // NULL stays NULL; other values go through the same rounding that made the invoices.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_double(ctx, LsLaskunSyotto::KaksDes(sqlite3_value_double(argv[0])));
}

Tulos suoraan()
{
    Myyntivuosi &v = vuosi();
    // A file left from an interrupted run would already hold the tables, and the CREATE TABLE
    // statements would fail.
    QFile::remove(v.bareFile);
    sqlite3 *db = nullptr;
    sqlite3_open(v.bareFile.toUtf8().constData(), &db);
    // The collation and the functions have to be on the connection before the statements that use
    // them, pvm() and kaksdes() among them.
    bare::addFiCollation(db);
    bare::addDayNumberFunction(db);
    sqlite3_create_function(db, "kaksdes", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, mtKaksDes, nullptr, nullptr);
    bare::attach(db, v.laskut, "l");
    bare::attach(db, v.tuotteet, "t");
    // The period's rows and headers, in invoice order.
    bare::exec(db, "CREATE TABLE zzTuoterivit AS SELECT * FROM l.Tuoterivit WHERE pvm(\"Päivämäärä\") "
                   "BETWEEN pvm('1.1.2025') AND pvm('31.12.2025') ORDER BY Laskuntunniste");
    // Working on copies keeps the UPDATE below off the stored year, which the next iteration reads
    // again.
    bare::exec(db, "CREATE TABLE zzLaskuotsikot AS SELECT * FROM l.Laskuotsikot WHERE pvm(\"Päivämäärä\") "
                   "BETWEEN pvm('1.1.2025') AND pvm('31.12.2025') ORDER BY Laskuntunniste");
    // The factor of each invoice with a discount, and its rows scaled by it.
    bare::exec(db, "CREATE TABLE zzKertoimet AS SELECT h.Laskuntunniste AS zTunniste, "
                   "CASE WHEN coalesce(min(h.Loppusumma), 0) <> 0 AND sum(r.\"brutto mk\") <> 0 "
                   "THEN min(h.Loppusumma) / sum(r.\"brutto mk\") ELSE 1 END AS zKerroin "
                   "FROM zzLaskuotsikot h JOIN zzTuoterivit r ON r.Laskuntunniste = h.Laskuntunniste "
                   "WHERE coalesce(h.\"Ale mk\", 0) <> 0 GROUP BY h.Laskuntunniste "
                   "HAVING sum(r.\"brutto mk\") IS NOT NULL");
    // Each scaled row looks its factor up five times, and the index turns each lookup into a
    // search instead of a scan of the table.
    bare::exec(db, "CREATE UNIQUE INDEX zzKertoimetTunniste ON zzKertoimet (zTunniste)");
    // Each amount is scaled and rounded by itself: with a factor of 0.93, 18 net, 4.59 VAT and
    // 22.59 gross become 16.74, 4.27 and 21.01. The last WHERE is needed because a row without a
    // factor would get NULL in all five amounts.
    bare::exec(db, "UPDATE zzTuoterivit SET "
                   "\"yhteensä mk\" = kaksdes(\"yhteensä mk\" * (SELECT k.zKerroin FROM zzKertoimet k "
                   "WHERE k.zTunniste = zzTuoterivit.Laskuntunniste)), "
                   "\"ale mk\" = kaksdes(\"ale mk\" * (SELECT k.zKerroin FROM zzKertoimet k "
                   "WHERE k.zTunniste = zzTuoterivit.Laskuntunniste)), "
                   "\"netto mk\" = kaksdes(\"netto mk\" * (SELECT k.zKerroin FROM zzKertoimet k "
                   "WHERE k.zTunniste = zzTuoterivit.Laskuntunniste)), "
                   "\"alv mk\" = kaksdes(\"alv mk\" * (SELECT k.zKerroin FROM zzKertoimet k "
                   "WHERE k.zTunniste = zzTuoterivit.Laskuntunniste)), "
                   "\"brutto mk\" = kaksdes(\"brutto mk\" * (SELECT k.zKerroin FROM zzKertoimet k "
                   "WHERE k.zTunniste = zzTuoterivit.Laskuntunniste)) "
                   "WHERE Laskuntunniste IN (SELECT zTunniste FROM zzKertoimet)");
    // The sums by product and the register's columns of the products sold.
    bare::exec(db, "CREATE TABLE zzTilasto AS SELECT coalesce(Tuotenumero, '') AS zTuotenumero, "
                   "sum(\"Määrä\") AS zMaara, sum(\"yhteensä mk\") AS zYhteensa, sum(\"ale mk\") AS zAle, "
                   "sum(\"netto mk\") AS zNetto, sum(\"alv mk\") AS zAlv, sum(\"brutto mk\") AS zBrutto "
                   "FROM zzTuoterivit GROUP BY coalesce(Tuotenumero, '')");
    bare::exec(db, "CREATE TABLE zzTuotteet AS SELECT Tuotenumero, \"Tuoteryhmä\", Nimike, \"Yksikkö\", Myyntihinta, "
                   "ALVkoodi FROM t.Tuotteet WHERE Tuotenumero IN (SELECT zTuotenumero FROM zzTilasto)");
    bare::exec(db, "DETACH DATABASE l");
    bare::exec(db, "DETACH DATABASE t");

    const auto senteiksi = [](sqlite3_stmt *s, int i) {
        return sqlite3_column_type(s, i) == SQLITE_NULL ? 0LL : Tilasto::sentteina(sqlite3_column_double(s, i));
    };
    // The left join keeps a product that was sold but isn't in the register. The column numbers
    // read below are positions in this list, such as 3 for the quantity and 11 for the gross sum.
    sqlite3_stmt *st = bare::prepare(
        db, "SELECT z.zTuotenumero, t.\"Tuoteryhmä\", t.Nimike, z.zMaara, t.\"Yksikkö\", t.Myyntihinta, z.zYhteensa, "
            "z.zAle, z.zNetto, t.ALVkoodi, z.zAlv, z.zBrutto FROM zzTilasto z "
            "LEFT JOIN zzTuotteet t ON t.Tuotenumero = z.zTuotenumero ORDER BY z.zTuotenumero");
    Tulos t;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++t.tuotteita;
        t.maara += sqlite3_column_double(st, 3);
        t.yhteensa += senteiksi(st, 6);
        t.ale += senteiksi(st, 7);
        t.netto += senteiksi(st, 8);
        t.alv += senteiksi(st, 10);
        t.brutto += senteiksi(st, 11);
        benchmark::DoNotOptimize(sqlite3_column_text(st, 2));
    }
    // SQLite won't close a connection that still has an unfinalized statement.
    sqlite3_finalize(st);
    sqlite3_close(db);
    QFile::remove(v.bareFile);
    return t;
}

void MyyntiTuotteittain(benchmark::State &state)
{
    vuosi();
    for (auto _ : state)
        benchmark::DoNotOptimize(ours());
    // Counts invoice rows, 200,000 an iteration by default, not products.
    state.SetItemsProcessed(state.iterations() * laskuja() * kMtRiveja);
}
BENCHMARK(MyyntiTuotteittain)->Unit(benchmark::kMillisecond);

void BareSqliteSalesByProduct(benchmark::State &state)
{
    vuosi();
    for (auto _ : state)
        benchmark::DoNotOptimize(suoraan());
    state.SetItemsProcessed(state.iterations() * laskuja() * kMtRiveja);
}
BENCHMARK(BareSqliteSalesByProduct)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, [] {
        // Both must give the same products and sums, or the comparison means nothing.
        vuosi();
        const Tulos meidan = ours();
        const Tulos suora = suoraan();
        // The product count is checked as well, because two empty results would be equal.
        if (!bare::ok || !(meidan == suora) || meidan.tuotteita != kMtTuotteita) {
            // The message leaves out the quantity and the "yhteensä" sum, so the printed figures
            // can agree although the results differ.
            std::fprintf(stderr,
                         "the two differ: %lld products, gross %lld, net %lld, VAT %lld, discount %lld cents "
                         "against %lld products, gross %lld, net %lld, VAT %lld, discount %lld cents\n",
                         meidan.tuotteita, meidan.brutto, meidan.netto, meidan.alv, meidan.ale, suora.tuotteita,
                         suora.brutto, suora.netto, suora.alv, suora.ale);
            return false;
        }
        std::fprintf(stderr, "both: %lld products, gross %lld cents, net %lld cents\n",
                     meidan.tuotteita, meidan.brutto, meidan.netto);
        return true;
    });
}
