// The order base over 20,000 stored orders with ten rows each (200,000 rows) and a product register
// of 10,000 products: the report's rows (the grouped query joined with the register, read through)
// and the rebuild of every product's "Menossa kpl" in one write transaction of the register, each
// against bare SQLite doing the same statements. The setup checks that both sides give the same
// answers.
//
//   cmake -S . -B build-bench -G Ninja -DVELMOR_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target bench_order_base
//   QT_QPA_PLATFORM=offscreen build-bench/bench/bench_order_base --benchmark_enable_random_interleaving=true
//
// VELMOR_BENCH_TILAUKSIA (default 20000) sets the number of orders, for a quick trial run.
#include "support.h"

#include "documents/saving/save_database.h"
#include "foundation/globals.h"
#include "foundation/session_globals.h"
#include "orders/order_base_report.h"
#include "orders/order_tables.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int kTkRiveja = 10;
constexpr int kTkTuotteita = 10000;

// Unset, not a number, zero or negative all give 20,000. The value is read once, so the rows
// stored and the items reported always agree.
int tilauksia()
{
    static const int n = [] {
        bool ok = false;
        const int v = qEnvironmentVariableIntValue("VELMOR_BENCH_TILAUKSIA", &ok);
        return ok && v > 0 ? v : 20000;
    }();
    return n;
}

// Holds the order rows in the invoicing database and the products in a register file of their own,
// so both the report and the rebuild work across two databases. The temporary folder goes away
// with the object.
struct Tilauskanta {
    QTemporaryDir juuri;
    QString yritys, laskut, tuotteet, bareFile;
    Tilauskanta()
    {
        yritys = benchCompany(juuri.path());
        VareZevYht2::gTilapaisHakemisto = yritys;
        laskut = yritys + QStringLiteral("laskut.mdb");
        tuotteet = yritys + QStringLiteral("tuote.wak");
        bareFile = yritys + QStringLiteral("suora.tmp");
        LsLaskunSyotto::LuoSaveTietokanta(laskut);
        QmvAloitus::gLaskutustietokanta = laskut;

        QList<QVariantList> tuoterivit;
        // Product 1 is number 100001 in group 1 at a price of 2. The price, 1 + t % 50, is
        // repeated in the order rows below and must stay the same in both.
        for (int t = 1; t <= kTkTuotteita; ++t)
            tuoterivit << QVariantList{QString::number(100000 + t), QStringLiteral("Ryhmä %1").arg(t % 8),
                                       QStringLiteral("Tuote %1").arg(t), QStringLiteral("kpl"), 1.0 + t % 50, 25.5,
                                       double(t % 7)};
        auto rekisteri = platform::dao::Database::create(tuotteet);
        rekisteri.Execute(QStringLiteral("CREATE TABLE Tuotteet (Tuotenumero TEXT(50), Tuoteryhmä TEXT(50), "
                                         "Nimike TEXT(80), Yksikkö TEXT(10), Myyntihinta DOUBLE, ALVkoodi DOUBLE, "
                                         "[Menossa kpl] DOUBLE)"));
        // Lets a product be found by its number, and keeps a number from appearing twice, which
        // would double its row in the report.
        rekisteri.Execute(QStringLiteral("CREATE UNIQUE INDEX Tuotenumero ON Tuotteet (Tuotenumero)"));
        rekisteri.BeginTrans();
        rekisteri.ExecuteEach(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Tuoteryhmä, Nimike, Yksikkö, "
                                             "Myyntihinta, ALVkoodi, [Menossa kpl]) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                              tuoterivit);
        rekisteri.CommitTrans();
        rekisteri.Close();

        // The rows name 12,000 product numbers: a sixth of them are not in the register.
        QList<QVariantList> rivit;
        for (int i = 1; i <= tilauksia(); ++i) {
            const QString id = QString::number(i);
            // Days stop at 28, so every date exists in every month.
            const QString pvm = QStringLiteral("%1.%2.2025").arg(1 + i % 28).arg(1 + i % 12);
            for (int r = 0; r < kTkRiveja; ++r) {
                // The ten rows of an order name ten different products. As 7 and 12,000 have no
                // common factor, any 12,000 orders in a row reach every number; with too few
                // orders some products stay without any, and the check in main, which expects all
                // of them, fails.
                const int t = 1 + (i * 7 + r * 1031) % 12000;
                const double maara = 1 + (i + r) % 4;
                const double netto = maara * (1.0 + t % 50);
                // The tax is rounded to whole cents. Order 1, row 0 has product 100008: 2 pieces
                // at 9 make 18 net, 4.59 tax and 22.59 gross.
                const double alv = std::round(netto * 25.5) / 100;
                rivit << QVariantList{id, pvm, QString::number(1000 + i % 500), QString::number(100000 + t), maara,
                                      netto, netto, alv, netto + alv};
            }
        }
        auto db = platform::dao::Database::open(laskut);
        Tilaus::luoTilaustaulut(db);
        db.BeginTrans();
        // The discount is a fixed 0, which is why the same net amount is given for both the total
        // and the net column.
        db.ExecuteEach(QStringLiteral("INSERT INTO Tilausrivit (Laskuntunniste, Päivämäärä, Asiakasnumero, Tuotenumero, "
                                      "Määrä, [yhteensä mk], [ale mk], [netto mk], [alv mk], [brutto mk]) "
                                      "VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?)"),
                       rivit);
        db.CommitTrans();
    }
};

// Built on the first call and shared by the setup and all four benchmarks, which leave the order
// rows as they are and change only the counts in the register.
Tilauskanta &kanta()
{
    static Tilauskanta k;
    return k;
}

// The report's rows: how many, the quantity and the gross total in cents.
struct Raportti {
    // Gross is kept in whole cents and the quantities are whole numbers, so the default comparison
    // is exact in spite of the double.
    long long riveja = 0, brutto = 0;
    double maara = 0;
    bool operator==(const Raportti &) const = default;
};

// Rounds to the nearest cent, because 22.59 * 100 may fall just short of 2259 and a plain cast
// would lose a cent.
long long sentteina(double x)
{
    return std::llround(x * 100);
}

// Reads the rows to the end, since a query may do part of its work only as it is stepped. The
// product name is not needed for the sums; it is fetched so that reading text is part of the cost
// on both sides.
Raportti raporttiMeidan()
{
    Tilauskanta &k = kanta();
    auto rs = Tilaus::kannanRivit(Tilaus::Kanta::Tilaukset, {}, k.laskut, k.tuotteet);
    Raportti r;
    for (; !rs.Eof(); rs.MoveNext()) {
        ++r.riveja;
        r.maara += rs.Fields["m kpl"].Value().toDouble();
        r.brutto += sentteina(rs.Fields["veroll yht"].Value().toDouble());
        benchmark::DoNotOptimize(rs.Fields["Nimike"].Value());
    }
    return r;
}

// The register is the main database here and the invoicing database is attached to it. The
// collation has to be registered before the statement is prepared, as the grouping and the
// ordering name it.
Raportti raporttiSuoraan()
{
    Tilauskanta &k = kanta();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(k.tuotteet.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    bare::addFiCollation(db);
    bare::attach(db, k.laskut, "l");
    // The order rows are grouped before the join, so the register is looked up once per product
    // number and not once per row. The inner join drops the numbers that have no card.
    sqlite3_stmt *st = bare::prepare(
        db, "SELECT t.Tuotenumero, t.\"Tuoteryhmä\", t.Nimike, z.zMaara, t.\"Yksikkö\", t.Myyntihinta, z.zYhteensa, "
            "z.zAle, z.zNetto, t.ALVkoodi, z.zAlv, z.zBrutto FROM (SELECT Tuotenumero AS zTuotenumero, "
            "sum(\"Määrä\") AS zMaara, sum(\"yhteensä mk\") AS zYhteensa, sum(\"ale mk\") AS zAle, "
            "sum(\"netto mk\") AS zNetto, sum(\"alv mk\") AS zAlv, sum(\"brutto mk\") AS zBrutto "
            "FROM l.Tilausrivit GROUP BY Tuotenumero COLLATE FI) AS z "
            "JOIN main.Tuotteet AS t ON t.Tuotenumero = z.zTuotenumero ORDER BY t.Tuotenumero COLLATE FI");
    Raportti r;
    // Column numbers follow the SELECT list: 2 is the name, 3 the quantity and 11 the gross total.
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++r.riveja;
        r.maara += sqlite3_column_double(st, 3);
        r.brutto += sentteina(sqlite3_column_double(st, 11));
        benchmark::DoNotOptimize(sqlite3_column_text(st, 2));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return r;
}

// What the rebuild left: the sum of "Menossa kpl" and the products that have some.
struct Menossa {
    // Sums of whole quantities, so comparing the doubles exactly is sound.
    double summa = 0;
    long long tuotteita = 0;
    bool operator==(const Menossa &) const = default;
};

// Reads the register through a connection of its own, so it sees what the rebuild has committed.
Menossa menossa()
{
    auto db = platform::dao::Database::open(kanta().tuotteet);
    const auto r = db.ReadRows(QStringLiteral("SELECT Sum([Menossa kpl]), Sum(IIf([Menossa kpl] <> 0, 1, 0)) FROM Tuotteet"));
    return {r[0][0].toDouble(), r[0][1].toLongLong()};
}

// Every count spoilt between the runs, so that each rebuild writes them all again.
void sotke()
{
    auto db = platform::dao::Database::open(kanta().tuotteet);
    db.Execute(QStringLiteral("UPDATE Tuotteet SET [Menossa kpl] = 7"));
}

// Gathers the ordered quantity of each product into a table in a throwaway file, then writes the
// counts into the attached register. The clearing and the new counts are in one transaction, so no
// reader sees the register with its counts at zero.
void rakennaSuoraan()
{
    Tilauskanta &k = kanta();
    // A file left by a run that was cut short would already hold zzMenossa, and creating the table
    // would fail.
    QFile::remove(k.bareFile);
    sqlite3 *db = nullptr;
    sqlite3_open(k.bareFile.toUtf8().constData(), &db);
    bare::addFiCollation(db);
    // Set before BEGIN, because SQLite does not change the journal mode inside a transaction.
    bare::exec(db, "PRAGMA journal_mode = MEMORY");
    bare::attach(db, k.tuotteet, "t");
    bare::attach(db, k.laskut, "l");
    bare::exec(db, "BEGIN IMMEDIATE");
    // Rows without a product number would otherwise form a group of their own.
    bare::exec(db, "CREATE TABLE zzMenossa AS SELECT Tuotenumero AS zTuotenumero, sum(\"Määrä\") AS zMaara "
                   "FROM l.Tilausrivit WHERE Tuotenumero IS NOT NULL GROUP BY Tuotenumero COLLATE FI");
    // Serves the lookup made for each product below; without it every product would mean a scan of
    // the whole table. It can be unique because the grouping used the same collation.
    bare::exec(db, "CREATE UNIQUE INDEX zzMenossaTuote ON zzMenossa (zTuotenumero COLLATE FI)");
    // Products that are on no order must end at 0, and the next statement does not touch them.
    bare::exec(db, "UPDATE t.Tuotteet SET \"Menossa kpl\" = 0");
    // The WHERE keeps the zeros just written: for a product without a group the subquery returns
    // no row, which would set NULL, and the coalesce inside it could not help. That coalesce is
    // for a group whose quantities are all NULL.
    bare::exec(db, "UPDATE t.Tuotteet SET \"Menossa kpl\" = (SELECT coalesce(z.zMaara, 0) FROM zzMenossa z "
                   "WHERE z.zTuotenumero = Tuotteet.Tuotenumero COLLATE FI) "
                   "WHERE Tuotenumero IN (SELECT zTuotenumero FROM zzMenossa)");
    bare::exec(db, "COMMIT");
    sqlite3_close(db);
    QFile::remove(k.bareFile);
}

void TilauskannanRivit(benchmark::State &state)
{
    kanta();
    for (auto _ : state)
        benchmark::DoNotOptimize(raporttiMeidan());
    // Counts the order rows that went into the grouping, not the rows of the report.
    state.SetItemsProcessed(state.iterations() * tilauksia() * kTkRiveja);
}
BENCHMARK(TilauskannanRivit)->Unit(benchmark::kMillisecond);

void BareSqliteOrderBase(benchmark::State &state)
{
    kanta();
    for (auto _ : state)
        benchmark::DoNotOptimize(raporttiSuoraan());
    state.SetItemsProcessed(state.iterations() * tilauksia() * kTkRiveja);
}
BENCHMARK(BareSqliteOrderBase)->Unit(benchmark::kMillisecond);

void PaivitaMenossaKpl(benchmark::State &state)
{
    kanta();
    for (auto _ : state) {
        // Spoiling the counts writes the whole register, so it is kept off the clock.
        state.PauseTiming();
        sotke();
        state.ResumeTiming();
        Tilaus::rakennaMenossaKpl(kanta().laskut, kanta().tuotteet);
    }
    // Counted in products, as the rebuild is measured by the register rows it writes.
    state.SetItemsProcessed(state.iterations() * kTkTuotteita);
}
BENCHMARK(PaivitaMenossaKpl)->Unit(benchmark::kMillisecond);

void BareSqliteMenossaKpl(benchmark::State &state)
{
    kanta();
    for (auto _ : state) {
        state.PauseTiming();
        sotke();
        state.ResumeTiming();
        rakennaSuoraan();
    }
    state.SetItemsProcessed(state.iterations() * kTkTuotteita);
}
BENCHMARK(BareSqliteMenossaKpl)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, [] {
        // Both sides must give the same answers, or the comparison means nothing.
        kanta();
        const Raportti meidan = raporttiMeidan(), suora = raporttiSuoraan();
        sotke();
        Tilaus::rakennaMenossaKpl(kanta().laskut, kanta().tuotteet);
        const Menossa meidanMenossa = menossa();
        // Spoilt again so that the bare rebuild is judged by its own work; otherwise it could do
        // nothing and still agree, reading back the counts of the first.
        sotke();
        rakennaSuoraan();
        const Menossa suoraMenossa = menossa();
        // Agreement alone is not enough, as two empty results would also be equal. Both the report
        // and the rebuilt counts must cover every product in the register.
        if (!bare::ok || !(meidan == suora) || meidan.riveja != kTkTuotteita || !(meidanMenossa == suoraMenossa) ||
            meidanMenossa.tuotteita != kTkTuotteita) {
            std::fprintf(stderr,
                         "the two differ: report %lld rows, %.0f pcs, gross %lld cents against %lld rows, %.0f pcs, "
                         "gross %lld cents; Menossa kpl %.0f over %lld products against %.0f over %lld\n",
                         meidan.riveja, meidan.maara, meidan.brutto, suora.riveja, suora.maara, suora.brutto,
                         meidanMenossa.summa, meidanMenossa.tuotteita, suoraMenossa.summa, suoraMenossa.tuotteita);
            return false;
        }
        std::fprintf(stderr, "both: %lld rows, %.0f pcs, gross %lld cents; Menossa kpl %.0f over %lld products\n",
                     meidan.riveja, meidan.maara, meidan.brutto, meidanMenossa.summa, meidanMenossa.tuotteita);
        return true;
    });
}
