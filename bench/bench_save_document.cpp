// Saving a 13-row invoice through the save of invoice entry (timed from the write lock on: the
// questions are asked before it) against bare SQLite writing the same rows into the same files,
// with the customer and product registers attached, in one transaction, on an invoicing database
// of 1,000 documents. Both sides use the same journal (rollback) and sync settings.
// The second pair moves the product counters and writes the stock-change log too (the hooks of the
// counters installed; bare SQLite reads each product row, writes it and appends a log row whose ID
// is the largest + 1).
#include "company/company_settings.h"
#include "company/globals.h"
#include "foundation/globals.h"
#include "invoice_entry/document/array_screen.h"
#include "invoice_entry/document/entry_document.h"
#include "invoice_entry/document/entry_rounding.h"
#include "invoice_entry/saving/save_connection.h"
#include "invoice_entry/saving/save_database.h"
#include "invoice_entry/saving/save_document.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetSql.h"
#include "registers/register_databases.h"
#include "registers/register_globals.h"
#include "registers/product_counters.h"
#include "registers/stock_change_log.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Yritys {
    QTemporaryDir dir;
    QString kansio, kanta, asiakkaat, tuotteet;

    Yritys()
    {
        kansio = dir.path() + QStringLiteral("/yritys/");
        QDir().mkpath(kansio);
        VareZevYht2::gJuurenPolku = dir.path() + u'/';
        QmvAloitus::gTyoHakemisto = kansio;
        QmvAloitus::gNykyinenIstunto = QStringLiteral("1.3.2025 12:00:00");
        kanta = kansio + QStringLiteral("kausi.qas");
        asiakkaat = kansio + QStringLiteral("asiakas.wak");
        tuotteet = kansio + QStringLiteral("tuote.wak");
        LsLaskunSyotto::LuoSaveTietokanta(kanta);
        QmvAloitus::gLaskutustietokanta = kanta;
        LsPerustiedot::kirjoitaPerustiedot(kansio + QStringLiteral("perus.oma"),
                                           {{QStringLiteral("ASIAKKAAT"), asiakkaat}, {QStringLiteral("TUOTTEET"), tuotteet}});
        for (const char *laji : {"asiakas", "tuote"}) {
            KoAstuote::gKortistonLaji = QString::fromLatin1(laji);
            KoAstuote::AsetaSanat();
            KoAstuote::LuoUusiTietokanta(KoAstuote::gKortistonLaji == QLatin1String("asiakas") ? asiakkaat : tuotteet);
        }
        KoAstuote::resetRegisterGlobals();
        auto a = platform::dao::Database::open(asiakkaat);
        a.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, [Ostanut kpl], [Ostanut mk]) VALUES ('7', 'A', 0, 0)"));
        auto t = platform::dao::Database::open(tuotteet);
        t.Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Nimike, [Myyty kpl], [Myyty mk], [Varastossa kpl], "
                                 "[Menossa kpl]) VALUES ('T1', 'Tuote', 0, 0, 1000000, 0)"));
        // 1,000 stored documents of 13 rows.
        auto db = platform::dao::Database::open(kanta);
        db.BeginImmediate();
        for (int d = 1; d <= 1000; ++d) {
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
    Yritys y;
    const bool tilastot = state.range(0) != 0;
    if (tilastot)
        Tilasto::asennaTallennukseen();
    LsGlobaalit::resetEntryDocument();
    LsGlobaalit::gNykyinenVaihe = QStringLiteral("lasku");
    LsLaskunSyotto::Taulukkoruutu ruutu;
    ruutu.asnoArvo = QStringLiteral("7");
    for (int r = 0; r < 13; ++r)
        ruutu.lisaaRivi({QStringLiteral("T1"), QVariant(), QStringLiteral("Tuote"), 1.0, QStringLiteral("kpl"), 12.4, 12.4,
                         0.0, 0.0, 10.0, 24.0, 2.4, 12.4, QVariant(), QVariant()});
    using namespace LsGlobaalit;
    UserDataOts1(1, 1) = QStringLiteral("1.3.2025");
    UserDataLaskOs(0, 1) = QStringLiteral("Asiakas Oy");
    UserDataSummat(0, 1) = QStringLiteral("161,20");
    UserDataSummat(5, 1) = QStringLiteral("161,20");
    Clock::time_point alku;
    LsLaskunSyotto::tallennuksenKoeKoukku = [&](const QString &k) {
        if (k == QLatin1String("lukitus"))
            alku = Clock::now();
    };
    int numero = 1000;
    for (auto _ : state) {
        gDokumenttiLevylla = false;
        UserDataOts1(0, 1) = QString::number(++numero);
        if (!LsLaskunSyotto::TallennaLasku())
            state.SkipWithError("tallennus epäonnistui");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - alku).count());
    }
    LsLaskunSyotto::tallennuksenKoeKoukku = {};
    LsLaskunSyotto::tuotetilastonKoukku = {};
    LsLaskunSyotto::tuotetilastonPurkuKoukku = {};
    LsLaskunSyotto::lahteenMenossaKoukku = {};
    LsLaskunSyotto::tallennuksenLisatiedostot = {};
    LsLaskunSyotto::suljeTallennusyhteys();
}
BENCHMARK(BM_SaveDocument_TallennaLasku)->ArgName("tilastot")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

// Bare SQLite still has to do all the work: a statement that fails stops the benchmark.
bool gBareOk = true;

void exec(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        gBareOk = false;
}

sqlite3_stmt *prepare(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
        gBareOk = false;
    return s;
}

void step(sqlite3_stmt *s)
{
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        gBareOk = false;
}

void BM_SaveDocument_BareSqlite(benchmark::State &state)
{
    Yritys y;
    const bool tilastot = state.range(0) != 0;
    const QString loki = Varastonmuutosloki::vml_Polku();
    gBareOk = true;
    sqlite3 *db = nullptr;
    sqlite3_open(y.kanta.toUtf8().constData(), &db);
    // The tables' text columns compare by the Finnish collation: without it no statement that
    // compares them would even prepare.
    platform::dao::jet::registerFunctions(db);
    exec(db, "PRAGMA journal_mode = DELETE");
    sqlite3_stmt *attach = nullptr;
    attach = prepare(db, "ATTACH DATABASE ? AS a");
    sqlite3_bind_text(attach, 1, y.asiakkaat.toUtf8().constData(), -1, SQLITE_TRANSIENT);
    step(attach);
    sqlite3_finalize(attach);
    attach = prepare(db, "ATTACH DATABASE ? AS t");
    sqlite3_bind_text(attach, 1, y.tuotteet.toUtf8().constData(), -1, SQLITE_TRANSIENT);
    step(attach);
    sqlite3_finalize(attach);
    if (tilastot) {
        attach = prepare(db, "ATTACH DATABASE ? AS l");
        sqlite3_bind_text(attach, 1, loki.toUtf8().constData(), -1, SQLITE_TRANSIENT);
        step(attach);
        sqlite3_finalize(attach);
    }
    sqlite3_stmt *ots = nullptr, *rivi = nullptr, *alv = nullptr, *resk = nullptr, *asiakas = nullptr;
    sqlite3_stmt *tuote = nullptr, *tuoteKirjoitus = nullptr, *lokiSuurin = nullptr, *lokiRivi = nullptr;
    if (tilastot) {
        tuote = prepare(db, "SELECT Nimike, [Myyty kpl], [Myyty mk], [Varastossa kpl] FROM t.Tuotteet WHERE Tuotenumero = 'T1'");
        tuoteKirjoitus = prepare(db, "UPDATE t.Tuotteet SET [Myyty kpl] = ?1, [Myyty mk] = ?2, [Varastossa kpl] = ?3 "
                               "WHERE Tuotenumero = 'T1'");
        lokiSuurin = prepare(db, "SELECT Max(ID) FROM l.Varastonmuutokset");
        lokiRivi = prepare(db, "INSERT INTO l.Varastonmuutokset (ID, Tuotenumero, Nimike, Ennen, Muutos, [Jälkeen], Ohjelma, "
                               "Numero, [Päiväys], [Leimapäiväys], Leimakellonaika, [Työvaihe], Aliohjelma) VALUES (?1, 'T1', "
                               "?2, ?3, -1, ?4, 'Velmor Laskutus', ?5, '1.3.2025', '1.3.2025', '12:00:00', 'lasku', "
                               "'KasvataTuotetilastoa')");
    }
    ots = prepare(db, "INSERT INTO Laskuotsikot (Istunto, Laskuntunniste, Laskunnumero, Päivämäärä, Asiakasnumero, "
                           "Laskutusnimi, Loppusumma) VALUES ('1.3.2025 12:00:00', ?1, ?1, '1.3.2025', '7', 'Asiakas Oy', 161.2)");
    rivi = prepare(db, "INSERT INTO Tuoterivit (Istunto, Laskuntunniste, Laskunnumero, Päivämäärä, Asiakasnumero, "
                           "Tuotenumero, Nimike, Määrä, Yksikkö, [a-hinta], [yhteensä mk], [ale %], [ale mk], [netto mk], "
                           "[alv %], [alv mk], [brutto mk], [Järjestys]) VALUES ('1.3.2025 12:00:00', ?1, ?1, '1.3.2025', "
                           "'7', 'T1', 'Tuote', 1, 'kpl', 12.4, 12.4, 0, 0, 10, 24, 2.4, 12.4, ?2)");
    alv = prepare(db, "INSERT INTO [ALV-erittely uusi] (Laskuntunniste, Lsno, LsPvm, Asno, alvPros, Peruste, Vero, "
                           "Verollinen) VALUES (?1, ?1, '1.3.2025', '7', 24, 130, 31.2, 161.2)");
    resk = prepare(db, "INSERT INTO Reskontra (Istunto, Laskuntunniste, Reskontratunniste, Tila, Asiakasnumero, "
                           "Laskunnumero, [Laskun pvm], [Laskutettu mk], [Avoinna mk]) VALUES ('1.3.2025 12:00:00', ?1, ?1, "
                           "'1', '7', ?1, '1.3.2025', 161.2, 161.2)");
    asiakas = prepare(db, "UPDATE a.Asiakkaat SET [Ostanut kpl] = [Ostanut kpl] + 13, [Ostanut mk] = [Ostanut mk] + "
                           "161.2 WHERE Numero = '7'");
    int numero = 100000;
    for (auto _ : state) {
        const auto alku = Clock::now();
        const QByteArray n = QByteArray::number(++numero);
        exec(db, "BEGIN IMMEDIATE");
        sqlite3_bind_text(ots, 1, n.constData(), -1, SQLITE_TRANSIENT);
        step(ots);
        sqlite3_reset(ots);
        for (int r = 1; r <= 13; ++r) {
            const QByteArray j = QByteArray::number(r);
            sqlite3_bind_text(rivi, 1, n.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(rivi, 2, j.constData(), -1, SQLITE_TRANSIENT);
            step(rivi);
            sqlite3_reset(rivi);
            if (!tilastot)
                continue;
            step(tuote);
            const QByteArray nimike(reinterpret_cast<const char *>(sqlite3_column_text(tuote, 0)));
            const double kpl = sqlite3_column_double(tuote, 1), mk = sqlite3_column_double(tuote, 2);
            const double varasto = sqlite3_column_double(tuote, 3);
            sqlite3_reset(tuote);
            sqlite3_bind_double(tuoteKirjoitus, 1, kpl + 1);
            sqlite3_bind_double(tuoteKirjoitus, 2, mk + 12.4);
            sqlite3_bind_double(tuoteKirjoitus, 3, varasto - 1);
            step(tuoteKirjoitus);
            sqlite3_reset(tuoteKirjoitus);
            step(lokiSuurin);
            const sqlite3_int64 id = sqlite3_column_int64(lokiSuurin, 0) + 1;
            sqlite3_reset(lokiSuurin);
            const QByteArray lnumero = "L" + n;
            sqlite3_bind_int64(lokiRivi, 1, id);
            sqlite3_bind_text(lokiRivi, 2, nimike.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(lokiRivi, 3, varasto);
            sqlite3_bind_double(lokiRivi, 4, varasto - 1);
            sqlite3_bind_text(lokiRivi, 5, lnumero.constData(), -1, SQLITE_TRANSIENT);
            step(lokiRivi);
            sqlite3_reset(lokiRivi);
        }
        for (sqlite3_stmt *s : {alv, resk}) {
            sqlite3_bind_text(s, 1, n.constData(), -1, SQLITE_TRANSIENT);
            step(s);
            sqlite3_reset(s);
        }
        step(asiakas);
        sqlite3_reset(asiakas);
        exec(db, "COMMIT");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - alku).count());
        if (!gBareOk)
            state.SkipWithError(sqlite3_errmsg(db));
    }
    for (sqlite3_stmt *s : {ots, rivi, alv, resk, asiakas, tuote, tuoteKirjoitus, lokiSuurin, lokiRivi})
        sqlite3_finalize(s);
    sqlite3_close(db);
}
BENCHMARK(BM_SaveDocument_BareSqlite)->ArgName("tilastot")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
