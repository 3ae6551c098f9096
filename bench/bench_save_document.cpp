// Saving a 13-row invoice through the save of invoice entry, timed as the user waits: from the
// command to the stored document, the questions asked before the write lock included ("lukosta_ms"
// gives the part from the write lock on, as an extra figure). Against bare SQLite writing the same
// rows into the same files, with the customer and product registers attached, in one transaction,
// after the same two questions (the number in use, the largest number below it) asked through the
// indexes. On invoicing databases of 1,000, 5,000 and 20,000 documents, in memory (/dev/shm) and on
// disk (the working folder); each pair is run one after the other. Both sides use the same journal
// (rollback) and sync settings.
// The pair "tilastot" moves the product counters and writes the stock-change log too (the save handed
// what an invoice's save moves; bare SQLite reads each product row, writes it and appends a log row whose ID
// is the largest + 1).
#include "support.h"

#include "company/company_settings.h"
#include "foundation/session_globals.h"
#include "foundation/globals.h"
#include "documents/screen/array_screen.h"
#include "documents/screen/entry_document.h"
#include "documents/document/entry_rounding.h"
#include "documents/saving/save_connection.h"
#include "documents/saving/save_database.h"
#include "documents/saving/save_document.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetSql.h"
#include "registers/register_databases.h"
#include "registers/register_globals.h"
#include "documents/counters/product_counters.h"
#include "documents/counters/stock_change_log.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <vector>
#include <sqlite3.h>

namespace {

using Clock = std::chrono::steady_clock;

// The arguments of a pair: stored documents, on disk (else in memory), product counters moved.
struct Asetelma {
    int tallennettuja;
    bool levylla;
    bool tilastot;
    // The order of the ranges is that of Args in rekisteroi(): {1000, 0, 1} is 1,000 documents, in
    // memory, counters moved.
    explicit Asetelma(const benchmark::State &state)
        : tallennettuja(int(state.range(0))), levylla(state.range(1) != 0), tilastot(state.range(2) != 0)
    {
    }
};

QString pohjakansio(bool levylla)
{
    // QTemporaryDir replaces the X's with a unique ending. The disk case uses the folder the
    // benchmark is started from, so that folder has to be on a real disk for the figures to mean
    // anything.
    return (levylla ? QDir::currentPath() : QStringLiteral("/dev/shm")) + QStringLiteral("/velmor-bench-XXXXXX");
}

// Each benchmark function builds its own company, so both sides of a pair start from the same rows
// and the saves of one don't add to the files of the other.
struct Yritys {
    QTemporaryDir dir;
    QString kansio, kanta, asiakkaat, tuotteet;

    explicit Yritys(const Asetelma &asetelma) : dir(pohjakansio(asetelma.levylla))
    {
        kansio = benchCompany(dir.path());
        kanta = kansio + QStringLiteral("kausi.qas");
        asiakkaat = kansio + QStringLiteral("asiakas.wak");
        tuotteet = kansio + QStringLiteral("tuote.wak");
        LsLaskunSyotto::LuoSaveTietokanta(kanta);
        // The save takes no path, so the database is named in a global and the registers in the
        // settings file.
        QmvAloitus::gLaskutustietokanta = kanta;
        LsPerustiedot::kirjoitaPerustiedot(kansio + QStringLiteral("perus.oma"),
                                           {{QStringLiteral("ASIAKKAAT"), asiakkaat}, {QStringLiteral("TUOTTEET"), tuotteet}});
        benchRegisters(asiakkaat, tuotteet);
        auto a = platform::dao::Database::open(asiakkaat);
        // The counters start from 0 and not NULL, since in SQL adding to NULL gives NULL.
        a.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, [Ostanut kpl], [Ostanut mk]) VALUES ('7', 'A', 0, 0)"));
        auto t = platform::dao::Database::open(tuotteet);
        // A stock of 1,000,000 lasts for over 76,000 saves of 13 pieces before it would go below
        // zero.
        t.Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Nimike, [Myyty kpl], [Myyty mk], [Varastossa kpl], "
                                 "[Menossa kpl]) VALUES ('T1', 'Tuote', 0, 0, 1000000, 0)"));
        // The stored documents of 13 rows.
        auto db = platform::dao::Database::open(kanta);
        // All the stored documents go in as one transaction; at 20,000 documents that is 320,000
        // inserts.
        db.BeginImmediate();
        for (int d = 1; d <= asetelma.tallennettuja; ++d) {
            // Identifier and number are both d, so the numbers run from 1 without a gap and the
            // first free one is the count + 1. The total 161.2 is 13 rows of 12.4.
            const QString id = QString::number(d);
            db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, Asiakasnumero, Loppusumma) "
                                      "VALUES (?, ?, '7', 161.2)"),
                       {id, id});
            for (int r = 0; r < 13; ++r)
                db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Laskunnumero, Tuotenumero, Nimike, "
                                          "Määrä, [brutto mk]) VALUES (?, ?, 'T1', 'Tuote', 1, 12.4)"),
                           {id, id});
            db.Execute(QStringLiteral("INSERT INTO [ALV-erittely uusi] (Laskuntunniste, alvPros, Verollinen) VALUES (?, 24, 161.2)"),
                       {id});
            db.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila) VALUES (?, ?, '1')"),
                       {id, id});
        }
        db.CommitTrans();
    }
};

void BM_SaveDocument_TallennaLasku(benchmark::State &state)
{
    const Asetelma a(state);
    Yritys y(a);
    LsLaskunSyotto::Siirrot siirrot = a.tilastot ? Tilasto::laskunSiirrot() : LsLaskunSyotto::Siirrot();
    // The save is handed only siirrot, so the invoice itself is put into the shared entry state
    // here, starting from a reset because an earlier run in the same process leaves its values
    // there.
    LsGlobaalit::resetEntryDocument();
    LsGlobaalit::gNykyinenVaihe = QStringLiteral("lasku");
    LsLaskunSyotto::Taulukkoruutu ruutu;
    ruutu.asnoArvo = QStringLiteral("7");
    // 13 equal rows: 10 net and 2.4 VAT at 24 % make 12.4, and 13 of them the 161,20 given below.
    // The bare side writes the same figures as literals.
    for (int r = 0; r < 13; ++r)
        ruutu.lisaaRivi({QStringLiteral("T1"), QVariant(), QStringLiteral("Tuote"), 1.0, QStringLiteral("kpl"), 12.4, 12.4,
                         0.0, 0.0, 10.0, 24.0, 2.4, 12.4, QVariant(), QVariant()});
    using namespace LsGlobaalit;
    UserDataOts1(1, 1) = QStringLiteral("1.3.2025");
    UserDataLaskOs(0, 1) = QStringLiteral("Asiakas Oy");
    UserDataSummat(0, 1) = QStringLiteral("161,20");
    UserDataSummat(5, 1) = QStringLiteral("161,20");
    Clock::time_point lukitus;
    // The save calls this with the name of the point it has reached. The lambda keeps a reference
    // to lukitus, which is overwritten in each save and read after it.
    siirrot.koe = [&](const QString &k) {
        if (k == QLatin1String("lukitus"))
            lukitus = Clock::now();
    };
    int numero = a.tallennettuja;
    double lukosta = 0;
    for (auto _ : state) {
        // Put back before every save and outside the measured time, as is the new number on the
        // next line.
        gDokumenttiLevylla = false;
        UserDataOts1(0, 1) = QString::number(++numero);
        const auto alku = Clock::now();
        if (!LsLaskunSyotto::TallennaLasku(siirrot))
            state.SkipWithError("tallennus epäonnistui");
        const auto loppu = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(loppu - alku).count());
        lukosta += std::chrono::duration<double, std::milli>(loppu - lukitus).count();
    }
    // The average per save: 900 ms over 200 saves gives 4.5. The max keeps the divisor from being
    // zero.
    state.counters["lukosta_ms"] = benchmark::Counter(lukosta / double(std::max<benchmark::IterationCount>(state.iterations(), 1)));
    // Has to come before the end of the function, where y removes the folder with the files.
    LsLaskunSyotto::suljeTallennusyhteys();
}

void BM_SaveDocument_BareSqlite(benchmark::State &state)
{
    const Asetelma a(state);
    Yritys y(a);
    const bool tilastot = a.tilastot;
    const QString loki = Varastonmuutosloki::vml_Polku();
    // The flag is shared by the whole program, so a failure in an earlier run must not carry over
    // into this one.
    bare::ok = true;
    sqlite3 *db = bare::openLikeProgram(y.kanta);
    // Attaching the registers to the one connection lets a single transaction cover all the files.
    bare::attach(db, y.asiakkaat, "a");
    bare::attach(db, y.tuotteet, "t");
    if (tilastot)
        bare::attach(db, loki, "l");
    // The two questions of the save, through the indexes on the number and on its value.
    sqlite3_stmt *kaytossa = bare::prepare(db, "SELECT Laskunnumero FROM Laskuotsikot WHERE Laskunnumero = ?1");
    // Finds the largest number below the new one: descending order with LIMIT 1 stops at the first
    // hit. SQLite can use an index on an expression only if the query has the same expression and
    // collation, so these must follow the index.
    sqlite3_stmt *suurinAlle = bare::prepare(
        db, "SELECT jet_val(Laskunnumero) FROM Laskuotsikot WHERE jet_val(Laskunnumero) COLLATE FI < ?1 AND "
            "jet_right(Laskunnumero, 1) COLLATE FI <> 'K' ORDER BY jet_val(Laskunnumero) COLLATE FI DESC LIMIT 1");
    // Those not prepared stay null, which sqlite3_finalize() accepts at the end.
    sqlite3_stmt *ots = nullptr, *rivi = nullptr, *alv = nullptr, *resk = nullptr, *asiakas = nullptr;
    sqlite3_stmt *tuote = nullptr, *tuoteKirjoitus = nullptr, *lokiSuurin = nullptr, *lokiRivi = nullptr;
    if (tilastot) {
        tuote = bare::prepare(db, "SELECT Nimike, [Myyty kpl], [Myyty mk], [Varastossa kpl] FROM t.Tuotteet WHERE Tuotenumero = 'T1'");
        tuoteKirjoitus = bare::prepare(db, "UPDATE t.Tuotteet SET [Myyty kpl] = ?1, [Myyty mk] = ?2, [Varastossa kpl] = ?3 "
                               "WHERE Tuotenumero = 'T1'");
        lokiSuurin = bare::prepare(db, "SELECT Max(ID) FROM l.Varastonmuutokset");
        lokiRivi = bare::prepare(db, "INSERT INTO l.Varastonmuutokset (ID, Tuotenumero, Nimike, Ennen, Muutos, [Jälkeen], Ohjelma, "
                               "Numero, [Päiväys], [Leimapäiväys], Leimakellonaika, [Työvaihe], Aliohjelma) VALUES (?1, 'T1', "
                               "?2, ?3, -1, ?4, 'Velmor Laskutus', ?5, '1.3.2025', '1.3.2025', '12:00:00', 'lasku', "
                               "'KasvataTuotetilastoa')");
    }
    // The identifier and the number share ?1, so one bind fills both.
    ots = bare::prepare(db, "INSERT INTO Laskuotsikot (Istunto, Laskuntunniste, Laskunnumero, Päivämäärä, Asiakasnumero, "
                           "Laskutusnimi, Loppusumma) VALUES ('1.3.2025 12:00:00', ?1, ?1, '1.3.2025', '7', 'Asiakas Oy', 161.2)");
    rivi = bare::prepare(db, "INSERT INTO Tuoterivit (Istunto, Laskuntunniste, Laskunnumero, Päivämäärä, Asiakasnumero, "
                           "Tuotenumero, Nimike, Määrä, Yksikkö, [a-hinta], [yhteensä mk], [ale %], [ale mk], [netto mk], "
                           "[alv %], [alv mk], [brutto mk], [Järjestys]) VALUES ('1.3.2025 12:00:00', ?1, ?1, '1.3.2025', "
                           "'7', 'T1', 'Tuote', 1, 'kpl', 12.4, 12.4, 0, 0, 10, 24, 2.4, 12.4, ?2)");
    // The sums of the 13 rows: 130 net, 31.2 VAT, 161.2 gross.
    alv = bare::prepare(db, "INSERT INTO [ALV-erittely uusi] (Laskuntunniste, Lsno, LsPvm, Asno, alvPros, Peruste, Vero, "
                           "Verollinen) VALUES (?1, ?1, '1.3.2025', '7', 24, 130, 31.2, 161.2)");
    resk = bare::prepare(db, "INSERT INTO Reskontra (Istunto, Laskuntunniste, Reskontratunniste, Tila, Asiakasnumero, "
                           "Laskunnumero, [Laskun pvm], [Laskutettu mk], [Avoinna mk]) VALUES ('1.3.2025 12:00:00', ?1, ?1, "
                           "'1', '7', ?1, '1.3.2025', 161.2, 161.2)");
    asiakas = bare::prepare(db, "UPDATE a.Asiakkaat SET [Ostanut kpl] = [Ostanut kpl] + 13, [Ostanut mk] = [Ostanut mk] + "
                           "161.2 WHERE Numero = '7'");
    int numero = a.tallennettuja;
    for (auto _ : state) {
        const auto alku = Clock::now();
        const QByteArray n = QByteArray::number(++numero);
        sqlite3_bind_text(kaytossa, 1, n.constData(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(kaytossa) != SQLITE_DONE)
            bare::ok = false;  // the number is free
        sqlite3_reset(kaytossa);
        sqlite3_bind_int64(suurinAlle, 1, numero);
        // With 1,000 stored documents the first new number is 1001 and the answer has to be 1000.
        if (sqlite3_step(suurinAlle) != SQLITE_ROW || sqlite3_column_int64(suurinAlle, 0) != numero - 1)
            bare::ok = false;  // no number skipped
        // This query has been stepped only to its row, and the reset ends its read before the
        // write transaction begins.
        sqlite3_reset(suurinAlle);
        bare::exec(db, "BEGIN IMMEDIATE");
        sqlite3_bind_text(ots, 1, n.constData(), -1, SQLITE_TRANSIENT);
        bare::step(ots);
        sqlite3_reset(ots);
        for (int r = 1; r <= 13; ++r) {
            const QByteArray j = QByteArray::number(r);
            sqlite3_bind_text(rivi, 1, n.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(rivi, 2, j.constData(), -1, SQLITE_TRANSIENT);
            bare::step(rivi);
            sqlite3_reset(rivi);
            if (!tilastot)
                continue;
            // The 13 rows are all for T1, so the product is read again for each: the stock goes
            // 1000000, 999999 and so on as the previous row's write changes it.
            bare::step(tuote);
            // Copied before the reset, after which SQLite's pointer is no longer valid.
            const QByteArray nimike(reinterpret_cast<const char *>(sqlite3_column_text(tuote, 0)));
            const double kpl = sqlite3_column_double(tuote, 1), mk = sqlite3_column_double(tuote, 2);
            const double varasto = sqlite3_column_double(tuote, 3);
            sqlite3_reset(tuote);
            sqlite3_bind_double(tuoteKirjoitus, 1, kpl + 1);
            sqlite3_bind_double(tuoteKirjoitus, 2, mk + 12.4);
            sqlite3_bind_double(tuoteKirjoitus, 3, varasto - 1);
            bare::step(tuoteKirjoitus);
            sqlite3_reset(tuoteKirjoitus);
            bare::step(lokiSuurin);
            // Max over an empty log is NULL, which reads as 0, so the first ID is 1. The write
            // lock already held keeps other writers from taking the same ID.
            const sqlite3_int64 id = sqlite3_column_int64(lokiSuurin, 0) + 1;
            sqlite3_reset(lokiSuurin);
            const QByteArray lnumero = "L" + n;
            sqlite3_bind_int64(lokiRivi, 1, id);
            sqlite3_bind_text(lokiRivi, 2, nimike.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(lokiRivi, 3, varasto);
            sqlite3_bind_double(lokiRivi, 4, varasto - 1);
            sqlite3_bind_text(lokiRivi, 5, lnumero.constData(), -1, SQLITE_TRANSIENT);
            bare::step(lokiRivi);
            sqlite3_reset(lokiRivi);
        }
        for (sqlite3_stmt *s : {alv, resk}) {
            sqlite3_bind_text(s, 1, n.constData(), -1, SQLITE_TRANSIENT);
            bare::step(s);
            sqlite3_reset(s);
        }
        bare::step(asiakas);
        sqlite3_reset(asiakas);
        // The commit is inside the measured time, as it is where the rollback journal is ended and
        // the files synced.
        bare::exec(db, "COMMIT");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - alku).count());
        if (!bare::ok)
            state.SkipWithError(sqlite3_errmsg(db));
    }
    for (sqlite3_stmt *s : {kaytossa, suurinAlle, ots, rivi, alv, resk, asiakas, tuote, tuoteKirjoitus, lokiSuurin, lokiRivi})
        sqlite3_finalize(s);
    sqlite3_close(db);
}
// Each pair one after the other: ours, then bare SQLite, on the same kind of files.
void rekisteroi()
{
    // Seven settings, two places by three sizes plus one with the counters, make 14 benchmarks.
    std::vector<std::array<int64_t, 3>> asetelmat;
    for (int64_t levylla : {0, 1})
        for (int64_t tallennettuja : {1000, 5000, 20000})
            asetelmat.push_back({tallennettuja, levylla, 0});
    asetelmat.push_back({1000, 0, 1});
    for (const auto &a : asetelmat) {
        for (auto [nimi, f] : {std::pair{"BM_SaveDocument_TallennaLasku", &BM_SaveDocument_TallennaLasku},
                               std::pair{"BM_SaveDocument_BareSqlite", &BM_SaveDocument_BareSqlite}}) {
            benchmark::RegisterBenchmark(nimi, f)
                ->ArgNames({"tallennettuja", "levylla", "tilastot"})
                ->Args({a[0], a[1], a[2]})
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->MinTime(2);
        }
    }
}

}  // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, [] {
        // Registered here, not with the BENCHMARK macro, so there are no benchmarks of this file
        // until the callback has run.
        rekisteroi();
        return true;
    });
}
