// The period invoice list over 20,000 invoices of one month: the whole list to the recording
// printer, and its query part (the selection of the period's invoices in number order, every row
// read) against bare SQLite running the same statement. The setup checks that both read the same
// number of rows.
//
//   cmake -S . -B build-bench -G Ninja -DVELMOR_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target bench_invoice_lists
//   QT_QPA_PLATFORM=offscreen build-bench/bench/bench_invoice_lists --benchmark_enable_random_interleaving=true
#include "support.h"

#include "documents/saving/save_database.h"
#include "foundation/globals.h"
#include "foundation/session_globals.h"
#include "journals/invoice_lists.h"
#include "platform/dao/Database.h"
#include "platform/printer/printers.h"
#include "report_engine/print_globals.h"

#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int kLaskuja = 20000;

struct Laskutus {
    QTemporaryDir juuri;
    QString laskut;
    Laskutus()
    {
        const QString yritys = benchCompany(juuri.path());
        laskut = yritys + QStringLiteral("laskut.mdb");
        LsLaskunSyotto::LuoSaveTietokanta(laskut);
        QmvAloitus::gLaskutustietokanta = laskut;
        auto db = platform::dao::Database::open(laskut);
        QList<QVariantList> rivit;
        for (int i = 1; i <= kLaskuja; ++i) {
            const QString no = QString::number(1000 + i);
            // A tenth of the rows lie outside the month; every twentieth is a receipt.
            const QString pvm = i % 10 == 0 ? QStringLiteral("%1.2.2025").arg(1 + i % 28)
                                            : QStringLiteral("%1.3.2025").arg(1 + i % 31);
            rivit << QVariantList{no, i % 20 == 0 ? no + u'K' : no, QString::number(1 + i % 3), pvm,
                                  QStringLiteral("Asiakas %1 Oy").arg(i % 700), QStringLiteral("%1").arg(1000 + i % 700),
                                  QStringLiteral("RF%1 1234 5678").arg(i % 97), 10.0 + i % 900 + (i % 7) / 100.0};
        }
        db.BeginTrans();
        db.ExecuteEach(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Laskunnumero, Tila, [Laskun pvm], "
                                      "[Asiakkaan nimi], Asiakasnumero, Viitenumero, Eräpäivä, [Laskutettu mk]) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, '30.4.2025', ?)"),
                       rivit);
        db.CommitTrans();
    }
};

Laskutus &laskutus()
{
    static Laskutus l;
    return l;
}

LsTulosta::Listavalinta maaliskuu()
{
    LsTulosta::Listavalinta v;
    v.tilat = LsTulosta::Listavalinta::Tilat::Laskut;
    v.kuitit = LsTulosta::Listavalinta::Kuitit::EiKuitteja;
    v.alku = QDate(2025, 3, 1);
    v.loppu = QDate(2025, 3, 31);
    return v;
}

struct Tulos {
    long long riveja = 0;
};

// The list's statement through the database layer, every column of every row read.
Tulos ours()
{
    QVariantList arvot;
    const QString ehto = LsTulosta::valinnanEhto(maaliskuu(), QStringLiteral("[Laskun pvm]"), arvot);
    auto db = platform::dao::Database::open(laskutus().laskut, platform::dao::OpenMode::ReadOnly);
    Tulos t;
    db.ForEachRow(QStringLiteral("SELECT * FROM Reskontra WHERE ") + ehto + QStringLiteral(" ORDER BY Val([Laskunnumero])"),
                  arvot, [&](const QVariantList &r) {
                      ++t.riveja;
                      benchmark::DoNotOptimize(r.size());
                  });
    return t;
}

Tulos suoraan()
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(laskutus().laskut.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    bare::addFiCollation(db);
    bare::addDayNumberFunction(db);
    sqlite3_stmt *st = bare::prepare(
        db, "SELECT * FROM Reskontra WHERE (Tila >= '1' AND Tila <= '3') AND pvm(\"Laskun pvm\") >= pvm(?1) "
            "AND pvm(\"Laskun pvm\") <= pvm(?2) AND substr(Laskunnumero, -1) <> 'K' "
            "ORDER BY CAST(Laskunnumero AS REAL)");
    sqlite3_bind_text(st, 1, "1.3.2025", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, "31.3.2025", -1, SQLITE_STATIC);
    Tulos t;
    const int sarakkeita = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++t.riveja;
        for (int c = 0; c < sarakkeita; ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return t;
}

void BM_PeriodInvoiceListQuery_Ours(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ours());
}

void BM_PeriodInvoiceListQuery_BareSqlite(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(suoraan());
}

// The whole list: the query, every line laid out and the total block, to the recording printer.
void BM_PeriodInvoiceList_ToRecordingPrinter(benchmark::State &state)
{
    laskutus();
    printer::installRecordingPrinter();
    VareZevYht2::gEraAjoJatkuu = true;
    for (auto _ : state)
        LsTulosta::TulostaKasireskontraLista(QStringLiteral("Laskutuslista maaliskuu"), maaliskuu());
    VareZevYht2::gEraAjoJatkuu = false;
}

BENCHMARK(BM_PeriodInvoiceListQuery_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeriodInvoiceListQuery_BareSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeriodInvoiceList_ToRecordingPrinter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, [] {
        const Tulos a = ours(), b = suoraan();
        std::printf("rows: ours %lld, bare %lld\n", a.riveja, b.riveja);
        return bare::ok && a.riveja == b.riveja && a.riveja > 0;
    });
}
