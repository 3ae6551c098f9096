// The customer lookups of invoice entry over a register of 100,000 cards: Enter in the number box
// (the customer cursor bound again, then the find), and the name search with one and with many
// matches, against bare SQLite with the same WHERE clauses (the number found through the register's
// index on it).
#include "support.h"

#include "company/company_settings.h"
#include "foundation/session_globals.h"
#include "documents/screen/customer_on_document.h"
#include "platform/dao/Database.h"
#include "registers/frmAsiakas.h"
#include "registers/register_databases.h"
#include "registers/register_globals.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>

using namespace platform::dao;

namespace {

constexpr int kKortit = 100000;

struct Kortisto {
    QTemporaryDir kansio;
    QString polku;
    Kortisto()
    {
        QmvAloitus::gTyoHakemisto = kansio.path() + u'/';
        polku = QmvAloitus::gTyoHakemisto + QStringLiteral("asiakas.wak");
        KoAstuote::gKortistonLaji = QStringLiteral("asiakas");
        KoAstuote::AsetaSanat();
        KoAstuote::LuoUusiTietokanta(polku);
        KoAstuote::resetRegisterGlobals();
        LsPerustiedot::kirjoitaPerustiedot(QmvAloitus::gTyoHakemisto + QStringLiteral("perus.oma"),
                                           {{QStringLiteral("ASIAKKAAT"), polku}});
        Database db = Database::open(polku);
        db.BeginTrans();
        for (int i = 0; i < kKortit; ++i)
            db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Osoite, Paikka) VALUES (?, ?, ?, ?)"),
                       {QString::number(1001 + i), QStringLiteral("Asiakas %1 Oy").arg(i),
                        QStringLiteral("Katu %1").arg(i % 500), i % 10 ? QStringLiteral("Tampere") : QStringLiteral("Oulu")});
        db.CommitTrans();
    }
};

Kortisto &kortisto()
{
    static Kortisto k;
    return k;
}

const QString kNumero = QString::number(1001 + kKortit - 10);

void EnterInTxtAsno(benchmark::State &state)
{
    kortisto();
    for (auto _ : state) {
        LsLaskunSyotto::UudistaAsiakkaatIkkuna();
        benchmark::DoNotOptimize(LsLaskunSyotto::asiakasikkunaNumerolle(kNumero));
        // The found card's values, as the billing rows take them.
        benchmark::DoNotOptimize(frmAsiakas::datAsiakas().Recordset.Fields["Nimi"].Value());
    }
}
BENCHMARK(EnterInTxtAsno)->Unit(benchmark::kMillisecond);

void FindOnTheBoundCursor(benchmark::State &state)
{
    kortisto();
    LsLaskunSyotto::UudistaAsiakkaatIkkuna();
    for (auto _ : state)
        benchmark::DoNotOptimize(LsLaskunSyotto::asiakasikkunaNumerolle(kNumero));
}
BENCHMARK(FindOnTheBoundCursor)->Unit(benchmark::kMillisecond);

// The address search's first step: a copy of the cursor, the first and the next match.
void NameSearch(benchmark::State &state, const QString &kuvio)
{
    kortisto();
    LsLaskunSyotto::UudistaAsiakkaatIkkuna();
    for (auto _ : state) {
        Recordset kopio = frmAsiakas::datAsiakas().Recordset.Clone();
        kopio.FindFirst(QStringLiteral("[Nimi] LIKE ?"), {kuvio});
        kopio.FindNext(QStringLiteral("[Nimi] LIKE ?"), {kuvio});
        benchmark::DoNotOptimize(kopio.NoMatch());
    }
}
BENCHMARK_CAPTURE(NameSearch, OneMatch, QStringLiteral("*Asiakas 99990 *"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NameSearch, ManyMatches, QStringLiteral("*Asiakas 1*"))->Unit(benchmark::kMillisecond);

// The many-match table's query over the register.
void ManyMatchQuery(benchmark::State &state)
{
    kortisto();
    LsLaskunSyotto::UudistaAsiakkaatIkkuna();
    for (auto _ : state) {
        Recordset rs = frmAsiakas::datAsiakas().Database.OpenRecordset(
            QStringLiteral("SELECT Numero, Nimi, [Lisänimi], Osoite, Paikka, Puhelin FROM Asiakkaat WHERE [Nimi] LIKE ?"),
            dbOpenSnapshot, {QStringLiteral("*Asiakas 1*")});
        int n = 0;
        for (; !rs.Eof(); rs.MoveNext())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(ManyMatchQuery)->Unit(benchmark::kMillisecond);

void BareSqlite(benchmark::State &state, const char *sql, const char *arvo)
{
    kortisto();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(kortisto().polku.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // The index on Numero names the collation "FI".
        bare::addFiCollation(db);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    for (auto _ : state) {
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, arvo, -1, SQLITE_STATIC);
        int n = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            ++n;
        benchmark::DoNotOptimize(n);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}
BENCHMARK_CAPTURE(BareSqlite, NumeroEquals, "SELECT * FROM Asiakkaat WHERE Numero = ?", "100991")
    ->Unit(benchmark::kMillisecond);

// What the Enter does, bare: the register opened, its payment terms read, the card found through
// the index on Numero and read whole.
void BareEnter(benchmark::State &state)
{
    kortisto();
    const QByteArray polku = kortisto().polku.toUtf8();
    for (auto _ : state) {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(polku.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        bare::addFiCollation(db);
        int n = 0;
        for (const char *sql : {"SELECT * FROM Maksuehdot", "SELECT * FROM Asiakkaat WHERE Numero = ?"}) {
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
            if (sqlite3_bind_parameter_count(st) > 0)
                sqlite3_bind_text(st, 1, "100991", -1, SQLITE_STATIC);
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    n += sqlite3_column_bytes(st, c);
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BareEnter)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BareSqlite, NimiLikeOne, "SELECT * FROM Asiakkaat WHERE Nimi LIKE ?", "%Asiakas 99990 %")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BareSqlite, NimiLikeMany, "SELECT * FROM Asiakkaat WHERE Nimi LIKE ?", "%Asiakas 1%")
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
