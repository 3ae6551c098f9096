// The default SQL report "Tuotteen myynti" over 200,000 product rows of one product, as the report
// window runs it (the answers bound, the read-only connection, every row read, the rows counted and
// every column summed), against bare SQLite running the translated statement with the same values
// and summing the same columns. The setup checks that both give the same count and sums.
//
//   cmake -S . -B build-bench -G Ninja -DVELMOR_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target bench_sql_report
//   QT_QPA_PLATFORM=offscreen build-bench/bench/bench_sql_report --benchmark_enable_random_interleaving=true
#include "support.h"

#include "documents/saving/save_database.h"
#include "foundation/session_globals.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/ReportAnswers.h"
#include "statistics/sql_report_outputs.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <sqlite3.h>

namespace {

// Compares the program's report path with plain SQLite on one query whose product and period match
// the whole data set. Both sides start from the same statement with its answers turned into bound
// values. The program's side runs it through its report connection and summing code, while the
// plain side translates it and steps through the rows itself. Each returns a row count and one
// total in cents, and the check in main requires the two to agree.
constexpr int kRiveja = 200000;

// The column order matters: the plain side sums by position, with the numbers in columns 3 and 5
// to 8. The markers %1, %2 and %3 stand for the product, the first day and the last day, in the
// order of kVastaukset.
const QString kTuotteenMyynti = QStringLiteral(
    "SELECT [Tuoterivit].Päivämäärä, [Tuoterivit].Asiakasnumero, [Laskuotsikot].Laskutusnimi AS [Asiakkaan nimi], "
    "[Tuoterivit].Määrä, [Tuoterivit].Yksikkö, [Tuoterivit].[a-hinta], [Tuoterivit].[yhteensä mk] AS yhteensä, "
    "[Tuoterivit].[alv mk] AS alv, [Tuoterivit].[brutto mk] AS brutto FROM Tuoterivit INNER JOIN Laskuotsikot ON "
    "Tuoterivit.Laskuntunniste = Laskuotsikot.Laskuntunniste WHERE Tuoterivit.Tuotenumero = '%1' AND "
    "CDate(Tuoterivit.[Päivämäärä]) BETWEEN DateValue('%2') AND DateValue('%3')");
const QStringList kVastaukset{QStringLiteral("1001"), QStringLiteral("1.1.2025"), QStringLiteral("31.12.2025")};

struct Aineisto {
    QTemporaryDir juuri;
    QString laskut;
    Aineisto()
    {
        const QString yritys = benchCompany(juuri.path());
        laskut = yritys + QStringLiteral("laskut.mdb");
        LsLaskunSyotto::LuoSaveTietokanta(laskut);
        QmvAloitus::gLaskutustietokanta = laskut;
        auto db = platform::dao::Database::open(laskut);
        QList<QVariantList> otsikot, rivit;
        // Four product rows share an invoice: rows 0 to 3 belong to invoice 1 and row 199999 to
        // invoice 50000. Each id has one header, so the inner join neither drops nor doubles a
        // row.
        for (int i = 1; i <= kRiveja / 4; ++i)
            otsikot << QVariantList{QString::number(i), QStringLiteral("Asiakas %1 Oy").arg(i % 700)};
        for (int i = 0; i < kRiveja; ++i) {
            // Row 5 has quantity 6 and price 11.25, which gives 67.5 net, 17.2125 VAT and 84.7125
            // gross.
            const double maara = 1 + i % 9;
            const double hinta = 10 + (i % 50) / 4.0;
            // Days stop at 28, so the date exists in every month.
            rivit << QVariantList{QString::number(1 + i / 4), QStringLiteral("%1.%2.2025").arg(1 + i % 28).arg(1 + i % 12),
                                  QString::number(1 + i % 700), maara, hinta, maara * hinta, maara * hinta * 0.255,
                                  maara * hinta * 1.255};
        }
        db.BeginTrans();
        db.ExecuteEach(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskutusnimi) VALUES (?, ?)"), otsikot);
        db.ExecuteEach(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Päivämäärä, Asiakasnumero, Tuotenumero, "
                                      "Määrä, Yksikkö, [a-hinta], [yhteensä mk], [alv mk], [brutto mk]) "
                                      "VALUES (?, ?, ?, '1001', ?, 'kpl', ?, ?, ?, ?)"),
                       rivit);
        db.CommitTrans();
    }
};

Aineisto &aineisto()
{
    static Aineisto a;
    return a;
}

struct Tulos {
    int riveja = 0;
    long long sentit = 0;  // the sums of the number columns, in cents
};

Tulos tyokalulla()
{
    auto db = platform::dao::Database::openForReports(aineisto().laskut);
    const platform::dao::BoundStatement q = platform::dao::bindReportAnswers(kTuotteenMyynti, kVastaukset, 3);
    auto rs = db.OpenReport(q.sql, q.params);
    if (!rs.Eof())
        rs.MoveLast();
    const SQLTilasto::Sarakesummat s = SQLTilasto::laskeSummat(rs);
    Tulos t{s.rivit, 0};
    // Only the columns flagged in tupla enter the total, and they must be the ones the plain side
    // adds up. Each column is rounded to cents once, after summing.
    for (size_t i = 0; i < s.summat.size(); ++i)
        if (s.tupla[i])
            t.sentit += std::llround(s.summat[i] * 100);
    return t;
}

Tulos suoraan()
{
    const platform::dao::BoundStatement q = platform::dao::bindReportAnswers(kTuotteenMyynti, kVastaukset, 3);
    const platform::dao::jet::Translated k = platform::dao::jet::translate(q.sql);
    sqlite3 *db = nullptr;
    sqlite3_open_v2(aineisto().laskut.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    platform::dao::jet::registerFunctions(db);
    sqlite3_stmt *st = bare::prepare(db, k.sql.toUtf8().constData());
    for (int i = 0; i < q.params.size(); ++i) {
        const QByteArray v = q.params.at(i).toString().toUtf8();
        // SQLite numbers parameters from 1. It must copy the text, because v is gone at the end of
        // the turn, before the statement runs.
        sqlite3_bind_text(st, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    }
    Tulos t;
    // Indexed by column position; the text columns stay at zero.
    double summat[9] = {};
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++t.riveja;
        for (int c : {3, 5, 6, 7, 8})
            summat[c] += sqlite3_column_double(st, c);
    }
    for (int c : {3, 5, 6, 7, 8})
        t.sentit += std::llround(summat[c] * 100);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return t;
}

void BM_Tyokalu(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(tyokalulla());
}
BENCHMARK(BM_Tyokalu)->Unit(benchmark::kMillisecond);

void BM_PelkkaSQLite(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(suoraan());
}
BENCHMARK(BM_PelkkaSQLite)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, [] {
        // The first of these calls also builds the data set.
        const Tulos a = tyokalulla(), b = suoraan();
        // The sums are floating-point, so a difference of up to 5 cents is accepted. The row count
        // must be exactly 200,000 on both sides, so a lost row fails even when the cents are
        // close.
        if (a.riveja != b.riveja || a.riveja != kRiveja || std::llabs(a.sentit - b.sentit) > 5) {
            std::fprintf(stderr, "tulokset eroavat: %d / %d riviä, %lld / %lld senttiä\n", a.riveja, b.riveja, a.sentit,
                         b.sentit);
            return false;
        }
        return true;
    });
}
