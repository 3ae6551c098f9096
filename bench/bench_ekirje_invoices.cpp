// eKirje letters for 20,000 stored invoices of five rows each. The run's database part (headers,
// rows, current ledger rows, shared ids and VAT breakdowns of the number range, read and grouped by
// invoice) against bare SQLite reading the same rows: the headers of the range in number order,
// their rows in order, their current ledger rows and the rows summed per invoice and VAT rate. The
// whole run (every letter laid out and the stream written) is measured beside them.
//
//   cmake -S . -B build-bench -G Ninja -DVELMOR_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target bench_ekirje_invoices
//   QT_QPA_PLATFORM=offscreen build-bench/bench/bench_ekirje_invoices --benchmark_enable_random_interleaving=true
#include "support.h"

#include "documents/saving/save_database.h"
#include "foundation/globals.h"
#include "foundation/session_globals.h"
#include "letters/ekirje_invoice_run.h"
#include "platform/dao/Database.h"
#include "platform/forms/testhook.h"
#include "platform/forms/vbconstants.h"
#include "platform/text/textfiles.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <sqlite3.h>

namespace {

// The stored invoices get the numbers 1001 to 21000, that is 1000 + i for i from 1 to kLaskuja.
// The ranges in ours(), suoraan() and the reads benchmark are computed from this constant, so they
// follow when it changes.
constexpr int kLaskuja = 20000;
constexpr int kRiveja = 5;

// The stored test data that both sides read. It sits in a temporary folder which QTemporaryDir
// deletes with the object, so the object has to outlive the last read.
struct Laskutus {
    QTemporaryDir juuri;
    QString yritys, laskut, virta;
    Laskutus()
    {
        yritys = benchCompany(juuri.path());
        laskut = yritys + QStringLiteral("laskut.mdb");
        virta = yritys + QStringLiteral("POSTIA.EPL");
        LsLaskunSyotto::LuoSaveTietokanta(laskut);
        // Neither TulostaLaskut nor lueLaskut is passed a database path here, so this global has
        // to be set before either is called.
        QmvAloitus::gLaskutustietokanta = laskut;
        platform::text::writeLines(yritys + QStringLiteral("perus.oma"),
                                   {QStringLiteral("NIMI = Esimerkki Oy"), QStringLiteral("LASKUTEKSTI = LASKU"),
                                    QStringLiteral("IBAN1 = FI21 1234 5600 0007 85")});
        auto db = platform::dao::Database::open(laskut);
        QList<QVariantList> otsikot, rivit, reskontra;
        for (int i = 1; i <= kLaskuja; ++i) {
            const QString id = QStringLiteral("L%1").arg(i), no = QString::number(1000 + i);
            double loppu = 0;
            for (int r = 1; r <= kRiveja; ++r) {
                // Rows 1, 3 and 5 get 25.5 % and rows 2 and 4 get 14 %. Each invoice therefore has
                // exactly two VAT groups, which the row count checked in main relies on.
                const double kanta = r % 2 ? 25.5 : 14;
                const double netto = 10.0 * r + i % 50;
                // Net times percent is already the tax in cents, so rounding happens there and the
                // division gives euros. For i = 1, r = 1 the net is 11, 11 * 25.5 = 280.5 rounds
                // to 281, and the tax is 2.81.
                const double alv = std::round(netto * kanta) / 100;
                loppu += netto + alv;
                rivit << QVariantList{id, QString::number(r), QStringLiteral("Tuote %1").arg(r), 1, netto, netto, alv,
                                      netto + alv, kanta};
            }
            // The values must stay in the order of the column list in the INSERT below, since they
            // are bound by position.
            otsikot << QVariantList{no, id, loppu, QString::number(100 + i % 700), QStringLiteral("Asiakas %1 Oy").arg(i % 700),
                                    QStringLiteral("Katu %1").arg(i), QStringLiteral("00100 HELSINKI"),
                                    QStringLiteral("1.3.2025"), QStringLiteral("31.3.2025"), QString::number(1000 + i)};
            // One ledger row per invoice, with its own id made by appending 1: invoice L1 gets
            // L11. The INSERT gives it state '1', so the bare query's filter against '4' keeps it.
            reskontra << QVariantList{id, id + u'1', loppu};
        }
        // One transaction holds all 140,000 inserts, which spares a commit for every row.
        db.BeginTrans();
        db.ExecuteEach(QStringLiteral("INSERT INTO Laskuotsikot (Laskunnumero, Laskuntunniste, Loppusumma, Asiakasnumero, "
                                      "Laskutusnimi, Laskutusosoite, Laskutuspaikka, Päivämäärä, Eräpäivä, Viitenumero) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       otsikot);
        db.ExecuteEach(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Järjestys, Nimike, Määrä, [a-hinta], "
                                      "[netto mk], [alv mk], [brutto mk], [alv %]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       rivit);
        db.ExecuteEach(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, [Laskutettu mk]) "
                                      "VALUES (?, ?, '1', ?)"),
                       reskontra);
        db.CommitTrans();
    }
};

// The data is built on the first call and shared from then on. That first call is slow and also
// sets the global database path, so it belongs outside any timed loop.
Laskutus &laskutus()
{
    static Laskutus l;
    return l;
}

// Runs the whole letter job over all stored invoices and returns the number of letters. A run that
// gives no count returns -1, which can never equal kLaskuja and so fails the check in main.
int ours()
{
    XmleKirje::Ajo a;
    a.eka = QString::number(1001);
    a.vika = QString::number(1000 + kLaskuja);
    a.tiedosto = laskutus().virta;
    a.palvelu = {QStringLiteral("123456"), QStringLiteral("abcd"), QStringLiteral("T"), QStringLiteral("1"),
                 QStringLiteral("Laskuttaja")};
    a.kirje.leveydet = {6, 0, 20, 5, 0, 0, 10, 0, 0, 0, 0, 0, 10, 0};
    a.toimenpide = eKirje::Toimenpide::Ei;
    // The answer has to be waiting before the run starts, and each call queues a new one for its
    // own run.
    platform::forms::testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    const XmleKirje::Ajotulos t = XmleKirje::TulostaLaskut(a, [] { return true; });
    return t.kirjeita.value_or(-1);
}

// Runs the four bare queries one after another and returns the total number of rows they gave.
long long suoraan()
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(laskutus().laskut.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // SQLite looks a collation up by name when a statement that uses it is prepared, so it is
    // registered before the first prepare.
    bare::addFiCollation(db);
    // The number was stored from a string, and as text 10000 would come before 9999; the cast
    // makes the range numeric. The numbered parameters let the outer query and this subquery share
    // the same two bindings.
    const char *vali = "SELECT Laskuntunniste FROM Laskuotsikot WHERE CAST(Laskunnumero AS REAL) BETWEEN ?1 AND ?2";
    // The ledger query wraps Tila in coalesce because a NULL compared with '4' is not true and
    // would drop the row. The last query skips rows with a gross of zero; the stored rows all have
    // a net of at least 10, so none is lost.
    const std::string kyselyt[] = {
        "SELECT * FROM Laskuotsikot WHERE CAST(Laskunnumero AS REAL) BETWEEN ?1 AND ?2 "
        "ORDER BY CAST(Laskunnumero AS REAL)",
        std::string("SELECT * FROM Tuoterivit WHERE Laskuntunniste IN (") + vali +
            ") ORDER BY Laskuntunniste, CAST(\"Järjestys\" AS REAL)",
        std::string("SELECT Laskuntunniste, \"Kassa-ale pvm\", \"Kassa-mk\" FROM Reskontra WHERE coalesce(Tila, '') <> '4' "
                    "AND Laskuntunniste IN (") + vali + ")",
        std::string("SELECT Laskuntunniste, max(Laskunnumero), \"alv %\", sum(\"netto mk\"), sum(\"alv mk\"), "
                    "sum(\"brutto mk\") FROM Tuoterivit WHERE abs(coalesce(\"brutto mk\", 0)) > 0.001 AND "
                    "Laskuntunniste IN (") + vali + ") GROUP BY Laskuntunniste, \"alv %\"",
    };
    long long riveja = 0;
    for (const std::string &sql : kyselyt) {
        sqlite3_stmt *st = bare::prepare(db, sql.c_str());
        sqlite3_bind_double(st, 1, 1001);
        sqlite3_bind_double(st, 2, 1000 + kLaskuja);
        const int sarakkeita = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++riveja;
            // Every column is fetched as text, so the bare side also pays for getting the values
            // out and not only for stepping over rows.
            for (int c = 0; c < sarakkeita; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        }
        // sqlite3_close refuses to close a connection that still has open statements.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return riveja;
}

void BM_EkirjeInvoiceReads_Ours(benchmark::State &state)
{
    // Builds the data and sets the global path before the clock starts; lueLaskut gets only the
    // number range.
    laskutus();
    for (auto _ : state)
        benchmark::DoNotOptimize(XmleKirje::lueLaskut(1001, 1000 + kLaskuja));
}

void BM_EkirjeInvoiceLetters_Ours(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ours());
}

void BM_EkirjeInvoiceReads_BareSqlite(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(suoraan());
}

BENCHMARK(BM_EkirjeInvoiceReads_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EkirjeInvoiceLetters_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EkirjeInvoiceReads_BareSqlite)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, [] {
        // Test mode goes on before ours() queues its message box answer.
        platform::forms::testhook::setOnForTests(true);
        const int kirjeita = ours();
        // Headers, rows, ledger rows and two rates per invoice.
        const long long riveja = suoraan();
        std::printf("letters %d, bare rows %lld\n", kirjeita, riveja);
        // Each invoice gives 1 header, 5 rows, 1 ledger row and 2 VAT groups, so 20,000 invoices
        // must give 180,000 rows. The 1LL makes the sum long long.
        return bare::ok && kirjeita == kLaskuja && riveja == kLaskuja * (1LL + kRiveja + 1 + 2);
    });
}
