// The billing journal by accounts over 20,000 invoices of one month (one to three product rows on
// the accounts 3000, 3010 and 3020, every fourth invoice a receipt, every seventh total a cent off
// its rows so that it is scaled): the work table copied into the new voucher file, scaled to the
// totals, summed per account, and the voucher written, against bare SQLite doing the same in the
// same steps (one INSERT … SELECT, the factors per invoice, one UPDATE, the grouped sums). The setup
// checks that both write the same number of rows with the same total.
//
//   cmake -S . -B build-bench -G Ninja -DVELMOR_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target bench_account_journal
//   QT_QPA_PLATFORM=offscreen build-bench/bench/bench_account_journal --benchmark_enable_random_interleaving=true
#include "support.h"

#include "documents/saving/save_database.h"
#include "foundation/globals.h"
#include "foundation/money.h"
#include "foundation/session_globals.h"
#include "journals/account_journal.h"
#include "journals/voucher_file.h"
#include "platform/dao/Database.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <sqlite3.h>
#include <string>

namespace {

constexpr int kTiliLaskut = 20000;

struct Tilidata {
    QTemporaryDir juuri;
    QString yritys, laskut, ourFile, bareFile;
    Tilidata()
    {
        yritys = benchCompany(juuri.path());
        VareZevYht2::gTilapaisHakemisto = yritys;
        laskut = yritys + QStringLiteral("laskut.mdb");
        ourFile = yritys + QStringLiteral("_siirto.qbp");
        bareFile = yritys + QStringLiteral("suora.qbp");
        LsLaskunSyotto::LuoSaveTietokanta(laskut);
        QmvAloitus::gLaskutustietokanta = laskut;
        // No chart of accounts and no reverse-charge account: the rows get no names.
        QFile::remove(yritys + QStringLiteral("lasklist.oma"));
        auto db = platform::dao::Database::open(laskut);
        QList<QVariantList> otsikot, rivit;
        const char *tilit[] = {"3000", "3010", "3020"};
        for (int i = 1; i <= kTiliLaskut; ++i) {
            const QString id = QString::number(i);
            const QString no = i % 4 == 0 ? id + u'K' : id;
            const QString pvm = QStringLiteral("%1.3.2025").arg(1 + i % 28);
            double summa = 0;
            for (int r = 0; r <= i % 3; ++r) {
                const double brutto = (i % 9 == 0 ? -1 : 1) * (12.4 + (i * 7 + r * 13) % 300);
                rivit << QVariantList{id, no, pvm, brutto, QString::fromLatin1(tilit[(i + r) % 3])};
                summa += brutto;
            }
            otsikot << QVariantList{id, no, pvm, std::round(summa * 100) / 100 + (i % 7 == 0 ? 0.01 : 0.0)};
        }
        db.BeginTrans();
        db.ExecuteEach(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, [Päivämäärä], "
                                      "Asiakasnumero, Loppusumma) VALUES (?, ?, ?, '5', ?)"),
                       otsikot);
        db.ExecuteEach(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Laskunnumero, [Päivämäärä], "
                                      "Asiakasnumero, Nimike, Määrä, [brutto mk], [kp-tili]) "
                                      "VALUES (?, ?, ?, '5', 'Tuote', 1, ?, ?)"),
                       rivit);
        db.CommitTrans();
    }
};

Tilidata &tilidata()
{
    static Tilidata d;
    return d;
}

LsTulosta::Tileittainasetukset tiliasetukset()
{
    LsTulosta::Tileittainasetukset s;
    s.tositenumero = 1;
    s.myyntisaamiset = QStringLiteral("1500");
    s.kateismyynti = QStringLiteral("1700");
    s.alku = QDate(2025, 3, 1);
    s.loppu = QDate(2025, 3, 31);
    return s;
}

bare::Vouchers omaTileittain()
{
    Tilidata &d = tilidata();
    const LsTulosta::Tileittainasetukset s = tiliasetukset();
    Paivakirja::Tositetiedosto::kirjoita(
        d.ourFile, Paivakirja::Taulu::Laskutus,
        [&](Paivakirja::Tositetiedosto &t) {
            t.lisaa(LsTulosta::muodostaTileittaintosite(LsTulosta::teeTuoterivitaulu(t.tietokanta(), d.laskut, s), s)
                        .rivit);
        },
        {}, {d.laskut});
    return bare::vouchersOf(d.ourFile, "pvk01_laskutuspäiväkirja");
}

// The money rounding of the program (to the cent, halves away from zero), so that both sides round
// the scaled amounts alike.
void sentteina(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite3_result_double(ctx, VareZevYht2::Raha::luvusta(sqlite3_value_double(argv[0])).luku());
}

bare::Vouchers suoraanTileittain()
{
    Tilidata &d = tilidata();
    QFile::remove(d.bareFile);
    sqlite3 *db = nullptr;
    sqlite3_open(d.bareFile.toUtf8().constData(), &db);
    bare::addFiCollation(db);
    bare::addDayNumberFunction(db);
    sqlite3_create_function(db, "sentti", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sentteina, nullptr, nullptr);
    bare::attach(db, d.laskut, "l");
    bare::exec(db, "CREATE TABLE \"pvk01_laskutuspäiväkirja\" (Tositenumero LONG, Paivamaara TEXT(11), "
                   "Tositelaji TEXT(8), Kustannuspaikka TEXT(6), Laskunnumero TEXT(8), Selite1 TEXT(30), "
                   "Selite2 TEXT(30), Debet TEXT(8), Kredit TEXT(8), Summa DOUBLE, Tunniste TEXT(1))");
    bare::exec(db, "BEGIN");
    bare::exec(db, "CREATE TABLE zzTuoterivit AS SELECT * FROM l.Tuoterivit WHERE 0");
    bare::exec(db, "INSERT INTO zzTuoterivit SELECT * FROM l.Tuoterivit "
                   "WHERE pvm(\"Päivämäärä\") BETWEEN pvm('1.3.2025') AND pvm('31.3.2025') ORDER BY Laskuntunniste");
    bare::exec(db, "CREATE TEMP TABLE kertoimet AS SELECT z.Laskuntunniste AS id, "
                   "(SELECT Loppusumma FROM l.Laskuotsikot o WHERE o.Laskuntunniste = z.Laskuntunniste) / "
                   "sum(z.\"brutto mk\") AS q FROM zzTuoterivit z GROUP BY z.Laskuntunniste "
                   "HAVING sum(z.\"brutto mk\") <> 0");
    bare::exec(db, "CREATE INDEX temp.kertoimet_id ON kertoimet (id)");
    bare::exec(db, "UPDATE zzTuoterivit SET \"brutto mk\" = sentti(\"brutto mk\" * "
                   "(SELECT q FROM kertoimet WHERE id = Laskuntunniste)) "
                   "WHERE Laskuntunniste IN (SELECT id FROM kertoimet WHERE q IS NOT NULL AND q <> 0)");
    bare::exec(db, "INSERT INTO \"pvk01_laskutuspäiväkirja\" (Tositenumero, Paivamaara, Debet, Kredit, Summa) "
                   "SELECT 1, '31.3.2025', '****', \"kp-tili\", sum(\"brutto mk\") FROM zzTuoterivit "
                   "WHERE \"brutto mk\" > 0 GROUP BY \"kp-tili\" ORDER BY \"kp-tili\"");
    bare::exec(db, "INSERT INTO \"pvk01_laskutuspäiväkirja\" (Tositenumero, Paivamaara, Debet, Kredit, Summa) "
                   "SELECT 1, '31.3.2025', \"kp-tili\", '****', -sum(\"brutto mk\") FROM zzTuoterivit "
                   "WHERE \"brutto mk\" < 0 GROUP BY \"kp-tili\" ORDER BY \"kp-tili\"");
    bare::exec(db, "INSERT INTO \"pvk01_laskutuspäiväkirja\" (Tositenumero, Paivamaara, Debet, Kredit, Summa) "
                   "SELECT 1, '31.3.2025', CASE WHEN upper(substr(Laskunnumero, -1)) = 'K' THEN '1700' ELSE '1500' END, "
                   "'****', sum(Loppusumma) FROM l.Laskuotsikot "
                   "WHERE pvm(\"Päivämäärä\") BETWEEN pvm('1.3.2025') AND pvm('31.3.2025') "
                   "GROUP BY upper(substr(Laskunnumero, -1)) = 'K' ORDER BY 3 DESC");
    bare::exec(db, "UPDATE \"pvk01_laskutuspäiväkirja\" SET Debet = Kredit, Kredit = Debet, Summa = -Summa "
                   "WHERE Summa < 0");
    bare::exec(db, "COMMIT");
    bare::exec(db, "DETACH DATABASE l");
    sqlite3_close(db);
    return bare::vouchersOf(d.bareFile, "pvk01_laskutuspäiväkirja");
}

void Tileittain(benchmark::State &state)
{
    tilidata();
    for (auto _ : state)
        benchmark::DoNotOptimize(omaTileittain());
    state.SetItemsProcessed(state.iterations() * kTiliLaskut);
}
BENCHMARK(Tileittain)->Unit(benchmark::kMillisecond);

void BareSqliteAccountJournal(benchmark::State &state)
{
    tilidata();
    for (auto _ : state)
        benchmark::DoNotOptimize(suoraanTileittain());
    state.SetItemsProcessed(state.iterations() * kTiliLaskut);
}
BENCHMARK(BareSqliteAccountJournal)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, [] {
        // Both must write the same rows (count and total), or the comparison means nothing.
        tilidata();
        const bare::Vouchers meidan = omaTileittain();
        const bare::Vouchers suora = suoraanTileittain();
        return bare::same(meidan, suora);
    });
}
