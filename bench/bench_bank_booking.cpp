// The incoming-payment run's proposal and booking: 10,000 reference payments, each paying one of
// 100,000 open invoices in full, proposed and booked into the ledger. Against bare SQLite doing the
// same look-ups (the open row by reference, the row by id), updates (the work table's split, the
// ledger row) and inserts (the register of booked payments) in one booking transaction, with the
// voucher numbers settled as the program settles them (the numbers in use read once, the counter
// file written after the commit), and the same journal (rollback) and sync settings. The figure is
// proposal plus booking; the counters give the two apart.
#include "support.h"

#include "bank_files/ktl_booking.h"
#include "bank_files/ktl_globals.h"
#include "bank_files/ktl_proposal.h"
#include "bank_files/ktl_work_database.h"
#include "foundation/session_globals.h"
#include "foundation/globals.h"
#include "foundation/reference_numbers.h"
#include "documents/saving/save_database.h"
#include "company/ledger_globals.h"
#include "company/ledger_settings.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetSql.h"
#include "platform/forms/testhook.h"
#include "platform/text/textfiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <memory>
#include <sqlite3.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kLaskuja = 100000, kMaksuja = 10000;

QString viite(int i) { return SEPA::kansallinenViite(QString::number(100000 + i)); }

struct Yritys {
    QTemporaryDir dir{QDir::currentPath() + QStringLiteral("/velmor-bench-XXXXXX")};
    QString kansio, kanta, tyo;

    Yritys()
    {
        kansio = benchCompany(dir.path());
        kanta = kansio + QStringLiteral("kausi.qas");
        LsLaskunSyotto::LuoSaveTietokanta(kanta);
        RsYleiset::gReskontranTietokanta = kanta;
        RsTiedosto::LuoOletusRsPerustiedot();
        auto db = platform::dao::Database::open(kanta);
        db.BeginImmediate();
        QList<QVariantList> rivit;
        for (int i = 1; i <= kLaskuja; ++i)
            rivit << QVariantList{QString::number(i), viite(i)};
        db.ExecuteEach(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, Asiakasnumero, "
                                      "Laskunnumero, Viitenumero, [Laskun pvm], Eräpäivä, [Laskutettu mk], "
                                      "[Avoinna mk]) VALUES (?1, ?1, '1', '100', ?1, ?2, '1.2.2025', '28.2.2025', "
                                      "124, 124)"),
                       rivit);
        db.CommitTrans();
        db.TableDefs[QStringLiteral("Reskontra")].Indexes.Append({QStringLiteral("Viitenumero"), {QStringLiteral("Viitenumero")}});
        db.TableDefs[QStringLiteral("Reskontra")].Indexes.Append(
            {QStringLiteral("Reskontratunniste"), {QStringLiteral("Reskontratunniste")}});
        db.Close();
        RsKTL::LuoKTLapuDB();
        tyo = RsKTL::gKTLapuDB;
        QList<RsKTL::KTLsuoritus> maksut;
        for (int i = 1; i <= kMaksuja; ++i) {
            RsKTL::KTLsuoritus s;
            s.tietuetunnus = QStringLiteral("3");
            s.tilinumero = QStringLiteral("12345600000785");
            s.kirjauspaiva = s.maksupaiva = QDate(2025, 3, 1);
            s.arkistointitunnus = QStringLiteral("A%1").arg(i);
            s.viitenumero = viite(i * 10);
            s.summa = VareZevYht2::Raha::senteista(12400);
            maksut << s;
        }
        auto ktl = platform::dao::Database::open(tyo);
        RsKTL::lisaaKTLriveille(ktl, maksut);
    }
};

// The iteration's time, and the proposal's and the booking's shares of it in ms as counters.
void osina(benchmark::State &state, Clock::time_point alku, Clock::time_point valissa, Clock::time_point loppu)
{
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    state.SetIterationTime(std::chrono::duration<double>(loppu - alku).count());
    state.counters["ehdotus_ms"] = ms(valissa - alku);
    state.counters["kirjaus_ms"] = ms(loppu - valissa);
}

void BM_BankBooking_ProposalAndBooking(benchmark::State &state)
{
    platform::forms::testhook::setOnForTests(true);
    for (auto _ : state) {
        state.PauseTiming();
        auto y = std::make_unique<Yritys>();
        state.ResumeTiming();
        const auto alku = Clock::now();
        const bool ehdotettu = RsKTL::PaivitaKTLapu({});
        const auto valissa = Clock::now();
        const auto kirjattu = RsKTL::KirjaaKTL({});
        osina(state, alku, valissa, Clock::now());
        state.PauseTiming();
        if (!ehdotettu || !kirjattu || kirjattu->size() != kMaksuja)
            state.SkipWithError("maksuja ei kirjattu");
        y.reset();
        state.ResumeTiming();
    }
}

void text(sqlite3_stmt *s, int i, const QByteArray &t) { sqlite3_bind_text(s, i, t.constData(), -1, SQLITE_TRANSIENT); }

void BM_BankBooking_BareSqlite(benchmark::State &state)
{
    bare::ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        Yritys y;
        sqlite3 *db = nullptr, *ktl = nullptr;
        sqlite3_open(y.kanta.toUtf8().constData(), &db);
        sqlite3_open(y.tyo.toUtf8().constData(), &ktl);
        platform::dao::jet::registerFunctions(db);
        bare::exec(db, "PRAGMA journal_mode = DELETE");
        bare::exec(ktl, "PRAGMA journal_mode = MEMORY");
        bare::exec(ktl, "PRAGMA synchronous = OFF");
        state.ResumeTiming();
        const auto alku = Clock::now();
        // The proposal: each payment's open row by its reference, the split into the work table.
        sqlite3_stmt *maksut = bare::prepare(ktl, "SELECT rowid, Viitenumero, Markkaa FROM KTL ORDER BY rowid");
        // The proposal copies the row's invoice number, cash-discount terms, due date and reminder
        // count into the work table with the split, as the program does.
        sqlite3_stmt *avoin = bare::prepare(db, "SELECT Reskontratunniste, Tila, [Avoinna mk], Laskunnumero, "
                                          "[Kassa-ale pvm], [Kassa-mk], Eräpäivä, [Monesko karhu] FROM Reskontra WHERE "
                                          "(Viitenumero = ?1 OR Viitenumero = ?2) AND (Tila = '1' OR Tila = '2')");
        sqlite3_stmt *jako = bare::prepare(ktl, "UPDATE KTL SET Reskontratunniste = ?1, Tila = ?2, [Avoinna mk] = ?3, "
                                          "[Suoritusta mk] = ?4, [Kassa-aleksi mk] = 0, [Ylikoroksi mk] = 0, "
                                          "[Perintäkuluksi mk] = 0, [Ensuksi mk] = 0, [Avoimeksi mk] = 0, "
                                          "Laskunnumero = ?6, [Kassa-ale pvm] = ?7, [Kassa-mk] = ?8, Eräpäivä = ?9, "
                                          "[Monesko karhu] = ?10 WHERE rowid = ?5");
        bare::exec(db, "BEGIN");
        bare::exec(ktl, "BEGIN IMMEDIATE");
        while (sqlite3_step(maksut) == SQLITE_ROW) {
            const QByteArray v(reinterpret_cast<const char *>(sqlite3_column_text(maksut, 1)));
            text(avoin, 1, v);
            text(avoin, 2, SEPA::rf_RFviitteena(QString::fromLatin1(v)).toLatin1());
            if (sqlite3_step(avoin) == SQLITE_ROW) {
                text(jako, 1, QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(avoin, 0))));
                text(jako, 2, QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(avoin, 1))));
                sqlite3_bind_double(jako, 3, sqlite3_column_double(avoin, 2));
                sqlite3_bind_double(jako, 4, sqlite3_column_double(maksut, 2));
                sqlite3_bind_int64(jako, 5, sqlite3_column_int64(maksut, 0));
                for (int i = 3; i < 8; ++i)
                    sqlite3_bind_value(jako, i + 3, sqlite3_column_value(avoin, i));
                if (sqlite3_step(jako) != SQLITE_DONE)
                    bare::ok = false;
                sqlite3_reset(jako);
            }
            sqlite3_reset(avoin);
        }
        bare::exec(ktl, "COMMIT");
        bare::exec(db, "COMMIT");
        const auto valissa = Clock::now();
        sqlite3_reset(maksut);
        // The booking: in one transaction each row checked by its id, paid, and the payment registered.
        bare::exec(db, "CREATE TABLE IF NOT EXISTS KirjatutPankkitapahtumat (Tilinumero TEXT, Arkistointitunnus TEXT, "
                 "Kirjauspäivä TEXT, Sentit DOUBLE, Tiedosto TEXT, Istunto TEXT, Tositenumero TEXT, Kirjattu TEXT)");
        bare::exec(db, "CREATE UNIQUE INDEX IF NOT EXISTS Tapahtuma ON KirjatutPankkitapahtumat (Tilinumero, Arkistointitunnus)");
        sqlite3_stmt *kirjattavat = bare::prepare(ktl, "SELECT Reskontratunniste, Arkistointitunnus, Markkaa, Tila, "
                                                "[Avoinna mk] FROM KTL");
        sqlite3_stmt *rivi = bare::prepare(db, "SELECT * FROM Reskontra WHERE Reskontratunniste = ?1");
        sqlite3_stmt *rekisterissa = bare::prepare(db, "SELECT Kirjattu FROM KirjatutPankkitapahtumat WHERE Tilinumero = ?1 "
                                                 "AND Arkistointitunnus = ?2");
        // The row gets what the program's booking writes on it: the payment, its accounts (the
        // default settings' bank, interest and cash-discount accounts), the session and the text.
        sqlite3_stmt *maksa = bare::prepare(db, "UPDATE Reskontra SET Tila = '3', [Avoinna mk] = 0, [Suoritusta mk] = ?2, "
                                          "[Viimeisin suoritus numero] = '1', [Viimeisin suorituspäivä] = '1.3.2025', "
                                          "[Viimeisin suoritus mk] = ?2, [Suorituksen tositenumero] = ?3, "
                                          "Pankkitili = '1730', [Ylikorkoa mk] = 0, Korkotili = '7300', "
                                          "[Kassa-alea mk] = 0, [Kassa-ale tili] = '3050', "
                                          "[Suorituksen istunto] = '1.3.2025 12:00:00', "
                                          "[Vapaa teksti] = 'Kirjattu KTL-tiedostosta ' WHERE Reskontratunniste = ?1");
        sqlite3_stmt *rekisteroi = bare::prepare(db, "INSERT INTO KirjatutPankkitapahtumat VALUES ('12345600000785', ?1, "
                                               "'1.3.2025', ?2, 'viite.ktl', '1.3.2025 12:00:00', ?3, '1.3.2025')");
        // The payment vouchers: numbered on from the counter file's number past the numbers rows
        // carry, those read once inside the transaction; the file rewritten after the commit.
        sqlite3_stmt *kaytetyt = bare::prepare(db, "SELECT [Suorituksen tositenumero] FROM Reskontra WHERE "
                                                 "jet_val([Suorituksen tositenumero]) > ?1");
        const QString tositetiedosto = y.kansio + QStringLiteral("suortosn.oma");
        bare::exec(db, "BEGIN IMMEDIATE");
        qint64 tosite = 0;
        if (QFile laskuri(tositetiedosto); laskuri.open(QIODevice::ReadOnly))
            tosite = laskuri.readLine().trimmed().toLongLong();
        sqlite3_bind_double(kaytetyt, 1, double(tosite));
        QSet<qint64> kaytossa;
        while (sqlite3_step(kaytetyt) == SQLITE_ROW)
            kaytossa.insert(sqlite3_column_int64(kaytetyt, 0));
        while (sqlite3_step(kirjattavat) == SQLITE_ROW) {
            const QByteArray id(reinterpret_cast<const char *>(sqlite3_column_text(kirjattavat, 0)));
            const QByteArray arkisto(reinterpret_cast<const char *>(sqlite3_column_text(kirjattavat, 1)));
            while (kaytossa.contains(++tosite)) {
            }
            const QByteArray numero = QByteArray::number(tosite);
            text(rivi, 1, id);
            // The row as the proposal saw it: its state and open amount.
            if (sqlite3_step(rivi) != SQLITE_ROW ||
                std::strcmp(reinterpret_cast<const char *>(sqlite3_column_text(rivi, 3)),
                            reinterpret_cast<const char *>(sqlite3_column_text(kirjattavat, 3))) != 0 ||
                sqlite3_column_double(rivi, 14) != sqlite3_column_double(kirjattavat, 4))
                bare::ok = false;
            sqlite3_reset(rivi);
            text(rekisterissa, 1, "12345600000785");
            text(rekisterissa, 2, arkisto);
            if (sqlite3_step(rekisterissa) == SQLITE_ROW)
                bare::ok = false;
            sqlite3_reset(rekisterissa);
            text(maksa, 1, id);
            sqlite3_bind_double(maksa, 2, sqlite3_column_double(kirjattavat, 2));
            text(maksa, 3, numero);
            if (sqlite3_step(maksa) != SQLITE_DONE)
                bare::ok = false;
            sqlite3_reset(maksa);
            text(rekisteroi, 1, arkisto);
            sqlite3_bind_double(rekisteroi, 2, sqlite3_column_double(kirjattavat, 2) * 100);
            text(rekisteroi, 3, numero);
            if (sqlite3_step(rekisteroi) != SQLITE_DONE)
                bare::ok = false;
            sqlite3_reset(rekisteroi);
        }
        bare::exec(db, "COMMIT");
        platform::text::writeLines(tositetiedosto, {QString::number(tosite)});
        osina(state, alku, valissa, Clock::now());
        state.PauseTiming();
        if (!bare::ok)
            state.SkipWithError(sqlite3_errmsg(db));
        for (sqlite3_stmt *s : {maksut, avoin, jako, kirjattavat, rivi, rekisterissa, maksa, rekisteroi, kaytetyt})
            sqlite3_finalize(s);
        sqlite3_close(db);
        sqlite3_close(ktl);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_BankBooking_ProposalAndBooking)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BankBooking_BareSqlite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
