// The billing journal "laskukohtainen alv" over 20,000 invoices of one month (one product row at
// 24 % or two rows at 24 % and 14 %): the run's reads, its rows made and checked, and the voucher
// file written whole, against bare SQLite doing the same: the breakdown per invoice and rate, the
// headers of the period, and the voucher rows inserted into a new file with the negative amounts
// turned over. The setup checks that both write the same number of rows with the same total.
//
//   cmake -S . -B build-bench -G Ninja -DVELMOR_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target bench_billing_journal
//   QT_QPA_PLATFORM=offscreen build-bench/bench/bench_billing_journal --benchmark_enable_random_interleaving=true
#include "support.h"

#include "documents/saving/save_database.h"
#include "foundation/globals.h"
#include "foundation/session_globals.h"
#include "journals/billing_journal.h"
#include "journals/vat_account_table.h"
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

constexpr int kPvkLaskut = 20000;

// The month's data that both sides read, built once in the constructor. The temporary folder is
// the first member, so it is destroyed last, after the paths that point into it. The globals set
// here must be in place before the program's side runs, because ours() passes it no database path.
struct Laskutus {
    QTemporaryDir juuri;
    QString yritys, laskut, ourFile, bareFile;
    Laskutus()
    {
        yritys = benchCompany(juuri.path());
        VareZevYht2::gTilapaisHakemisto = yritys;
        laskut = yritys + QStringLiteral("laskut.mdb");
        ourFile = yritys + QStringLiteral("_siirto.qbp");
        bareFile = yritys + QStringLiteral("suora.qbp");
        LsLaskunSyotto::LuoSaveTietokanta(laskut);
        QmvAloitus::gLaskutustietokanta = laskut;
        // The account table is set up first, then emptied and filled with just the two rates the
        // invoices use. The account numbers must match the literals in suoraan(), which does not
        // read this table.
        LsTulosta::alustaAlvTilit();
        {
            auto alv = platform::dao::Database::open(LsTulosta::alvTilienPolku());
            alv.Execute(QStringLiteral("DELETE FROM AlvTilit"));
            alv.ExecuteEach(QStringLiteral("INSERT INTO AlvTilit (Prosentti, [Myyntitili AMN], [AlvTili MA]) VALUES (?, ?, ?)"),
                            {{24.0, QStringLiteral("3000"), QStringLiteral("2939")},
                             {14.0, QStringLiteral("3010"), QStringLiteral("2938")}});
        }
        auto db = platform::dao::Database::open(laskut);
        QList<QVariantList> otsikot, rivit;
        for (int i = 1; i <= kPvkLaskut; ++i) {
            const QString id = QString::number(i);
            // Days run from 1 to 28 (i = 27 gives 28, i = 28 gives 1), so every invoice falls
            // inside the period 1.3. to 31.3. that both sides select.
            const QString pvm = QStringLiteral("%1.3.2025").arg(1 + i % 28);
            // Every fifth invoice is negative, to exercise the turning over of amounts. Nets are
            // whole numbers, so 24 % comes out in exact cents: i = 1 gives net 11, tax 2.64 and
            // gross 13.64.
            const double netto = (i % 5 == 0 ? -1 : 1) * (10.0 + i % 90);
            double loppu = std::round(netto * 124) / 100;
            rivit << QVariantList{id, id, pvm, QStringLiteral("Tuote"), netto, netto, 24.0, std::round(netto * 24) / 100,
                                  std::round(netto * 124) / 100};
            // The 14 % row stays positive on a negative invoice too, so one invoice can mix signs:
            // i = 15 has -31.00 and 22.80, total -8.20.
            if (i % 3 == 0) {
                rivit << QVariantList{id, id, pvm, QStringLiteral("Kirja"), 20.0, 20.0, 14.0, 2.8, 22.8};
                loppu += 22.8;
            }
            otsikot << QVariantList{id, id, pvm, QStringLiteral("Asiakas %1 Oy").arg(i % 700), loppu};
        }
        // One commit covers both tables, 20,000 headers and 26,666 rows.
        db.BeginTrans();
        db.ExecuteEach(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, [Päivämäärä], "
                                      "Asiakasnumero, Laskutusnimi, Loppusumma) VALUES (?, ?, ?, '5', ?, ?)"),
                       otsikot);
        db.ExecuteEach(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Laskunnumero, [Päivämäärä], "
                                      "Asiakasnumero, Nimike, Määrä, [yhteensä mk], [netto mk], [alv %], [alv mk], "
                                      "[brutto mk]) VALUES (?, ?, ?, '5', ?, 1, ?, ?, ?, ?, ?)"),
                       rivit);
        db.CommitTrans();
    }
};

Laskutus &laskutus()
{
    // Built on the first call and shared from then on. The callers below touch it before their
    // timing loops, so the building is not measured.
    static Laskutus l;
    return l;
}

bare::Vouchers ours()
{
    Laskutus &l = laskutus();
    LsTulosta::Laskutuspaivakirjanasetukset s;
    s.tapa = LsTulosta::Kirjaustapa::LaskukohtainenAlv;
    s.ekaTositenumero = 1;
    s.myyntisaamiset = QStringLiteral("1500");
    s.kateismyynti = QStringLiteral("1700");
    s.alku = QDate(2025, 3, 1);
    s.loppu = QDate(2025, 3, 31);
    const auto aineisto = LsTulosta::lueLaskutuspaivakirjanAineisto(s);
    const auto tulos = LsTulosta::muodostaLaskutuspaivakirja(aineisto, s);
    // A stopped run has no journal worth timing, so the program ends here instead of writing one.
    if (!tulos.pysaytys.isEmpty())
        std::abort();
    Paivakirja::Tositetiedosto::kirjoita(l.ourFile, Paivakirja::Taulu::Laskutus,
                                         [&](Paivakirja::Tositetiedosto &t) { t.lisaa(tulos.rivit); });
    // Reading the file back is part of the timed call, here and in suoraan() alike.
    return bare::vouchersOf(l.ourFile, "pvk01_laskutuspäiväkirja");
}

void bindText(sqlite3_stmt *st, int i, const unsigned char *t)
{
    // SQLITE_TRANSIENT makes SQLite take its own copy, since the text belongs to another
    // statement's current row and goes when that one steps. A null pointer binds NULL.
    sqlite3_bind_text(st, i, reinterpret_cast<const char *>(t), -1, SQLITE_TRANSIENT);
}

bare::Vouchers suoraan()
{
    Laskutus &l = laskutus();
    // Each run starts from a new file; with the last run's file still there, the CREATE TABLE
    // below would fail.
    QFile::remove(l.bareFile);
    sqlite3 *db = nullptr;
    sqlite3_open(l.bareFile.toUtf8().constData(), &db);
    bare::addFiCollation(db);
    // The query below calls pvm(), which has to be registered on this connection before the
    // statement is prepared.
    bare::addDayNumberFunction(db);
    bare::attach(db, l.laskut, "l");
    bare::exec(db, "CREATE TABLE \"pvk01_laskutuspäiväkirja\" (Tositenumero LONG, Paivamaara TEXT(11), "
                   "Tositelaji TEXT(8), Kustannuspaikka TEXT(6), Laskunnumero TEXT(8), Selite1 TEXT(30), "
                   "Selite2 TEXT(30), Debet TEXT(8), Kredit TEXT(8), Summa DOUBLE, Tunniste TEXT(1))");
    bare::exec(db, "BEGIN");
    sqlite3_stmt *ins = bare::prepare(db, "INSERT INTO \"pvk01_laskutuspäiväkirja\" (Tositenumero, Paivamaara, "
                                          "Laskunnumero, Selite1, Debet, Kredit, Summa) VALUES (?, ?, ?, ?, ?, ?, ?)");
    // The breakdown per invoice and rate with its header, in date and number order.
    sqlite3_stmt *st = bare::prepare(
        db, "SELECT o.Laskuntunniste, o.Laskunnumero, o.\"Päivämäärä\", o.Laskutusnimi, r.\"alv %\", "
            "sum(r.\"netto mk\"), sum(r.\"alv mk\"), o.Loppusumma FROM l.Laskuotsikot o "
            "JOIN l.Tuoterivit r ON r.Laskuntunniste = o.Laskuntunniste "
            "WHERE pvm(o.\"Päivämäärä\") BETWEEN pvm('1.3.2025') AND pvm('31.3.2025') "
            "GROUP BY o.Laskuntunniste, r.\"alv %\" ORDER BY pvm(o.\"Päivämäärä\"), o.Laskunnumero, "
            "o.Laskuntunniste, r.\"alv %\" DESC");
    // The id of the invoice being written. The query's order keeps an invoice's rates next to each
    // other, so a changed id means a new voucher.
    std::string edellinen;
    long long tosite = 0;
    // Takes tosite by reference, so each row gets the number current at the call. The account
    // texts can be bound as SQLITE_STATIC because the callers pass literals, which outlive the
    // statement.
    const auto rivi = [&](const unsigned char *pvm, const unsigned char *no, const unsigned char *nimi,
                          const char *debet, const char *kredit, double summa) {
        sqlite3_bind_int64(ins, 1, tosite);
        bindText(ins, 2, pvm);
        bindText(ins, 3, no);
        bindText(ins, 4, nimi);
        sqlite3_bind_text(ins, 5, debet, -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 6, kredit, -1, SQLITE_STATIC);
        sqlite3_bind_double(ins, 7, summa);
        bare::run(ins);
    };
    while (sqlite3_step(st) == SQLITE_ROW) {
        // These pointers hold until st steps again; rivi steps only ins, so they last through the
        // loop body. The id is copied into edellinen because it is compared after the next step.
        const auto *id = sqlite3_column_text(st, 0);
        const auto *no = sqlite3_column_text(st, 1);
        const auto *pvm = sqlite3_column_text(st, 2);
        const auto *nimi = sqlite3_column_text(st, 3);
        // Tells the two rates apart: 24 goes to accounts 3000 and 2939, 14 to 3010 and 2938. A
        // third rate would need a real look-up here.
        const bool kaksi = sqlite3_column_double(st, 4) > 20;
        if (edellinen != reinterpret_cast<const char *>(id)) {
            edellinen = reinterpret_cast<const char *>(id);
            ++tosite;
            // The receivables row carries the invoice's total from its header, as the run does.
            rivi(pvm, no, nimi, "1500", "****", sqlite3_column_double(st, 7));
        }
        // Invoice 3 gives five rows: 38.92 to 1500, then 13.00 and 3.12 at 24 %, and 20.00 and
        // 2.80 at 14 %, which add up to the first.
        rivi(pvm, no, nimi, "****", kaksi ? "3000" : "3010", sqlite3_column_double(st, 5));
        rivi(pvm, no, nimi, "****", kaksi ? "2939" : "2938", sqlite3_column_double(st, 6));
    }
    // Both statements must be finalized before the close, which SQLite refuses while a statement
    // is open.
    sqlite3_finalize(st);
    sqlite3_finalize(ins);
    // The right-hand sides see the row's old values, so the accounts swap without a temporary.
    // Invoice 5's -18.60 with debit 1500 becomes 18.60 with credit 1500.
    bare::exec(db, "UPDATE \"pvk01_laskutuspäiväkirja\" SET Debet = Kredit, Kredit = Debet, Summa = -Summa "
                   "WHERE Summa < 0");
    bare::exec(db, "COMMIT");
    // Comes after the commit, as SQLite will not detach a database that a transaction still holds.
    bare::exec(db, "DETACH DATABASE l");
    sqlite3_close(db);
    return bare::vouchersOf(l.bareFile, "pvk01_laskutuspäiväkirja");
}

void LaskukohtainenAlv(benchmark::State &state)
{
    laskutus();
    for (auto _ : state)
        benchmark::DoNotOptimize(ours());
    // Counts invoices, not voucher rows, so the items per second of both benchmarks compare
    // directly.
    state.SetItemsProcessed(state.iterations() * kPvkLaskut);
}
BENCHMARK(LaskukohtainenAlv)->Unit(benchmark::kMillisecond);

void BareSqliteBillingJournal(benchmark::State &state)
{
    laskutus();
    for (auto _ : state)
        benchmark::DoNotOptimize(suoraan());
    state.SetItemsProcessed(state.iterations() * kPvkLaskut);
}
BENCHMARK(BareSqliteBillingJournal)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, [] {
        // Both must write the same rows (count and total), or the comparison means nothing.
        laskutus();
        const bare::Vouchers meidan = ours();
        const bare::Vouchers suora = suoraan();
        return bare::same(meidan, suora);
    });
}
