// The payments journal over 100,000 ledger rows paid in one month (every fourth with a cash
// discount): the run's selection, its vouchers made and the voucher file written whole, against
// bare SQLite doing the same: the period's payments in voucher-number order, the advances of their
// bookings, and the voucher rows inserted into a new file. The setup checks that both write the same
// number of rows with the same total.
//
//   cmake -S . -B build-bench -G Ninja -DVELMOR_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target bench_payments_journal
//   QT_QPA_PLATFORM=offscreen build-bench/bench/bench_payments_journal --benchmark_enable_random_interleaving=true
#include "support.h"

#include "documents/saving/save_database.h"
#include "foundation/globals.h"
#include "foundation/session_globals.h"
#include "journals/payments_journal.h"
#include "journals/voucher_file.h"
#include "platform/dao/Database.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>
#include <string>

namespace {

// Builds one ledger table once per process and lets two code paths turn it into voucher files of
// their own, which bare::vouchersOf then sums up. The measured path runs through the SuPvk and
// Paivakirja code, while the direct path steps one SELECT and feeds a prepared INSERT by hand.
// Both read the same ledger file and write to different files, so neither disturbs the other's
// result. The accounts, the month and the voucher type are given twice, in asetukset() and in the
// SQL of suoraan(), and have to be changed together or the check in main no longer compares like
// with like.
constexpr int kSuorituksia = 100000;

// QTemporaryDir deletes its folder when destroyed, so this object has to outlive every use of the
// paths below; the static instance in reskontra() sees to that.
struct Reskontra {
    QTemporaryDir juuri;
    QString yritys, laskut, ourFile, bareFile;
    Reskontra()
    {
        yritys = benchCompany(juuri.path());
        VareZevYht2::gTilapaisHakemisto = yritys;
        // The file names are appended without a separator, so the path from benchCompany has to
        // end in one for the files to land inside the folder.
        laskut = yritys + QStringLiteral("laskut.mdb");
        ourFile = yritys + QStringLiteral("_siirto2.qbp");
        bareFile = yritys + QStringLiteral("suora2.qbp");
        LsLaskunSyotto::LuoSaveTietokanta(laskut);
        QmvAloitus::gLaskutustietokanta = laskut;
        auto db = platform::dao::Database::open(laskut);
        QList<QVariantList> rivit;
        // Days run from 1 to 28 of March 2025, so every row falls in the month that asetukset()
        // selects. No invoice number is ENSU, so the advance queries find nothing in this data.
        for (int i = 1; i <= kSuorituksia; ++i) {
            const QString id = QString::number(i);
            // Row 4 gives 10 + 4 + 0.04 = 14.04. It is divisible by four, so 1.25 of that is
            // discount and 12.79 is the money paid.
            const double suoritusta = 10.0 + i % 90 + (i % 7) / 100.0;
            const bool ale = i % 4 == 0;
            const double kassaAle = ale ? 1.25 : 0.0;
            // The twelve values follow the order of the question marks in the INSERT below; Tila
            // and Pankkitili are literals there and have no value here. The discount account stays
            // null on rows without a discount.
            rivit << QVariantList{id, QStringLiteral("s%1").arg(i % 500), id, QString::number(1 + i % 700),
                                  QStringLiteral("Asiakas %1 Oy").arg(i % 700), QStringLiteral("%1.3.2025").arg(1 + i % 28),
                                  id, ale ? suoritusta - kassaAle : suoritusta, suoritusta, kassaAle,
                                  ale ? QVariant(QStringLiteral("8700")) : QVariant(),
                                  QStringLiteral("p%1").arg(i)};
        }
        // One transaction around all the inserts spares SQLite a commit for each row.
        db.BeginTrans();
        db.ExecuteEach(QStringLiteral("INSERT INTO Reskontra (Reskontratunniste, Istunto, Laskunnumero, Asiakasnumero, "
                                      "[Asiakkaan nimi], Tila, [Viimeisin suorituspäivä], [Suorituksen tositenumero], "
                                      "Pankkitili, [Viimeisin suoritus mk], [Suoritusta mk], [Kassa-alea mk], "
                                      "[Kassa-ale tili], [Suorituksen istunto]) "
                                      "VALUES (?, ?, ?, ?, ?, '3', ?, ?, '1910', ?, ?, ?, ?, ?)"),
                       rivit);
        db.CommitTrans();
    }
};

Reskontra &reskontra()
{
    // Built on the first call and shared afterwards. The benchmarks call this before their loops,
    // so filling the table is never part of the measured time.
    static Reskontra r;
    return r;
}

SuPvk::Asetukset asetukset()
{
    SuPvk::Asetukset a;
    a.alku = QDate(2025, 3, 1);
    a.loppu = QDate(2025, 3, 31);
    // The direct path has 1700 written into its vouchers as a literal, so the two must stay equal.
    a.myyntisaamiset = QStringLiteral("1700");
    a.saadutEnnakot = QStringLiteral("2870");
    a.tositelaji = QStringLiteral("SUORITUKSET");
    a.maksutili = QStringLiteral("1730");
    a.perintakulutili = QStringLiteral("3300");
    return a;
}

bare::Vouchers ours()
{
    Reskontra &r = reskontra();
    const SuPvk::Asetukset a = asetukset();
    // Payments and vouchers pass through callbacks: lueSuoritukset is given the callback that
    // muodosta supplies, and each finished voucher goes straight to t.lisaa, so no list of either
    // is kept here. The advances are read first because muodosta takes them as a ready list.
    Paivakirja::Tositetiedosto::kirjoita(r.ourFile, Paivakirja::Taulu::Suoritus, [&](Paivakirja::Tositetiedosto &t) {
        auto laskut = platform::dao::Database::open(r.laskut, platform::dao::OpenMode::ReadOnly);
        const QList<SuPvk::Ennakko> ennakot = SuPvk::lueEnnakot(laskut, a);
        SuPvk::muodosta([&](const auto &kunkin) { SuPvk::lueSuoritukset(laskut, a, kunkin); }, ennakot, a,
                        [&](const Paivakirja::Tositerivi &rivi) { t.lisaa(rivi); });
    });
    // Reading the finished file back is part of the measured time here, and equally in suoraan().
    return bare::vouchersOf(r.ourFile, "pvk01_suorituspäiväkirja");
}

// SQLITE_TRANSIENT makes SQLite copy the text, which is needed because the callers pass pointers
// from sqlite3_column_text that die at the next step. A null pointer binds NULL.
void sidoTeksti(sqlite3_stmt *st, int i, const unsigned char *t)
{
    sqlite3_bind_text(st, i, reinterpret_cast<const char *>(t), -1, SQLITE_TRANSIENT);
}

bare::Vouchers suoraan()
{
    Reskontra &r = reskontra();
    // The file of the previous round has to go first, or CREATE TABLE would meet an existing
    // table.
    QFile::remove(r.bareFile);
    sqlite3 *db = nullptr;
    sqlite3_open(r.bareFile.toUtf8().constData(), &db);
    // The collation and the pvm function belong to the connection and have to be registered before
    // a statement using them is prepared.
    bare::addFiCollation(db);
    bare::addDayNumberFunction(db);
    bare::attach(db, r.laskut, "l");
    bare::exec(db, "CREATE TABLE \"pvk01_suorituspäiväkirja\" (Tositenumero LONG, Paivamaara TEXT(11), "
                   "Tositelaji TEXT(8), Kustannuspaikka TEXT(6), Laskunnumero TEXT(8), Selite1 TEXT(30), "
                   "Selite2 TEXT(30), Debet TEXT(8), Kredit TEXT(8), Summa DOUBLE, Tunniste TEXT(1))");
    bare::exec(db, "BEGIN");
    // The voucher type is the first eight letters of SUORITUKSET, the width of the TEXT(8) column.
    sqlite3_stmt *ins = bare::prepare(db, "INSERT INTO \"pvk01_suorituspäiväkirja\" (Tositenumero, Paivamaara, "
                                          "Tositelaji, Laskunnumero, Selite1, Debet, Kredit, Summa) "
                                          "VALUES (?, ?, 'SUORITUK', ?, ?, ?, ?, ?)");
    // The period's payments and hand-entered advances, in voucher-number order.
    const char *jaksolla =
        "(trim(coalesce(Laskunnumero, '')) <> 'ENSU' AND coalesce(Tila, '') <> '5' "
        "AND trim(coalesce(\"Viimeisin suorituspäivä\", '')) <> '' "
        "AND pvm(\"Viimeisin suorituspäivä\") BETWEEN pvm('1.3.2025') AND pvm('31.3.2025'))";
    // Voucher numbers are cast to integers so that 10 sorts after 9 and not before it as text
    // would; rowid settles equal numbers. The jaksolla condition carries its own parentheses, so
    // the OR joins two complete conditions.
    const std::string valinta =
        std::string("SELECT \"Suorituksen tositenumero\", \"Viimeisin suorituspäivä\", Laskunnumero, "
                    "\"Asiakkaan nimi\", Pankkitili, \"Viimeisin suoritus mk\", \"Suoritusta mk\", "
                    "coalesce(\"Kassa-alea mk\", 0), \"Kassa-ale tili\" FROM l.Reskontra WHERE ") +
        jaksolla +
        " OR (trim(coalesce(Laskunnumero, '')) = 'ENSU' AND (Tila = '7' OR Tila = '8') "
        "AND instr(coalesce(\"Vapaa teksti\", ''), 'käsin') > 0 "
        "AND pvm(\"Laskun pvm\") BETWEEN pvm('1.3.2025') AND pvm('31.3.2025')) "
        "ORDER BY CAST(coalesce(\"Suorituksen tositenumero\", '') AS INTEGER), rowid";
    sqlite3_stmt *st = bare::prepare(db, valinta.c_str());
    // Takes the voucher number from the current row of st, so it must be called before the next
    // step of that statement.
    const auto rivi = [&](const unsigned char *pvm, const unsigned char *no, const unsigned char *nimi,
                          const char *debet, const char *kredit, double summa) {
        sqlite3_bind_int64(ins, 1, sqlite3_column_int64(st, 0));
        sidoTeksti(ins, 2, pvm);
        // Bindings survive sqlite3_reset, so a missing invoice number is bound as NULL explicitly;
        // otherwise the number of the previous voucher could stay in place.
        if (no)
            sidoTeksti(ins, 3, no);
        else
            sqlite3_bind_null(ins, 3);
        sidoTeksti(ins, 4, nimi);
        sqlite3_bind_text(ins, 5, debet, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 6, kredit, -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(ins, 7, summa);
        bare::run(ins);
    };
    while (sqlite3_step(st) == SQLITE_ROW) {
        const auto *pvm = sqlite3_column_text(st, 1);
        const auto *no = sqlite3_column_text(st, 2);
        const auto *nimi = sqlite3_column_text(st, 3);
        const std::string pankki = reinterpret_cast<const char *>(sqlite3_column_text(st, 4));
        const double maksu = sqlite3_column_double(st, 5);
        const double ale = sqlite3_column_double(st, 7);
        // A discounted payment becomes three vouchers with **** as the counter account. Row 4
        // credits 1700 with 12.79 + 1.25 = 14.04, then debits 1910 with 12.79 and 8700 with 1.25,
        // so both sides agree. The 25,000 discounted rows and 75,000 plain ones make 150,000
        // vouchers.
        if (ale != 0) {
            // The account is read only in this branch, since the column is null on rows without a
            // discount and a std::string cannot be made from a null pointer.
            const std::string aleTili = reinterpret_cast<const char *>(sqlite3_column_text(st, 8));
            rivi(pvm, no, nimi, "****", "1700", maksu + ale);
            rivi(pvm, nullptr, nimi, pankki.c_str(), "****", maksu);
            rivi(pvm, nullptr, nimi, aleTili.c_str(), "****", ale);
        } else {
            rivi(pvm, no, nimi, pankki.c_str(), "1700", maksu);
        }
    }
    sqlite3_finalize(st);
    sqlite3_finalize(ins);
    // The advances left over by the bookings of these payments.
    const std::string ennakot = std::string("SELECT count(*) FROM l.Reskontra WHERE trim(coalesce(Laskunnumero, '')) = "
                                            "'ENSU' AND Istunto IN (SELECT \"Suorituksen istunto\" FROM l.Reskontra "
                                            "WHERE ") +
                                jaksolla + ")";
    sqlite3_stmt *en = bare::prepare(db, ennakot.c_str());
    // One step makes SQLite work out the whole count. The number itself is not used; the query is
    // there for its reading work.
    bare::step(en);
    sqlite3_finalize(en);
    bare::exec(db, "COMMIT");
    // The ledger can be detached only after the statements reading it are finalized and the
    // transaction is over; before that SQLite reports it as locked.
    bare::exec(db, "DETACH DATABASE l");
    sqlite3_close(db);
    return bare::vouchersOf(r.bareFile, "pvk01_suorituspäiväkirja");
}

void Suorituspaivakirja(benchmark::State &state)
{
    reskontra();
    for (auto _ : state)
        benchmark::DoNotOptimize(ours());
    // The rate counts ledger rows, not the larger number of vouchers made from them.
    state.SetItemsProcessed(state.iterations() * kSuorituksia);
}
BENCHMARK(Suorituspaivakirja)->Unit(benchmark::kMillisecond);

void BareSqlitePaymentsJournal(benchmark::State &state)
{
    reskontra();
    for (auto _ : state)
        benchmark::DoNotOptimize(suoraan());
    state.SetItemsProcessed(state.iterations() * kSuorituksia);
}
BENCHMARK(BareSqlitePaymentsJournal)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, [] {
        // Both must write the same rows (count and total), or the comparison means nothing.
        reskontra();
        const bare::Vouchers meidan = ours();
        const bare::Vouchers suora = suoraan();
        return bare::same(meidan, suora);
    });
}
