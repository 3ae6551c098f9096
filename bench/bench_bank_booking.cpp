// The incoming-payment run's proposal and booking: 10,000 reference payments, each paying one of
// the ledger's open invoices in full (the argument: 10,000 invoices, one payment for each, or
// 100,000, every tenth paid), proposed and booked into the ledger. Against bare SQLite doing the
// same look-ups (the open row by reference, the row by id), updates (the work table's split, the
// ledger row) and inserts (the register of booked payments) in one booking transaction, with the
// voucher numbers settled as the program settles them (the numbers in use read once, the counter
// file written after the commit), and the same journal (rollback) and sync settings. The figure is
// proposal plus booking; the counters give the two apart. Each run's result (the ledger's rows, the
// register of booked payments, the voucher counter) is checked against the other side's: a
// difference stops the benchmark with an error and the program ends with 1.
#include "support.h"

#include "bank_files/ktl_booking.h"
#include "bank_files/ktl_globals.h"
#include "bank_files/ktl_proposal.h"
#include "bank_files/ktl_work_database.h"
#include "foundation/dates.h"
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
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <sqlite3.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kMaksuja = 10000;

QString viite(int i) { return SEPA::kansallinenViite(QString::number(100000 + i)); }

struct Yritys {
    QTemporaryDir dir{QDir::currentPath() + QStringLiteral("/velmor-bench-XXXXXX")};
    QString kansio, kanta, tyo;

    explicit Yritys(int laskuja)
    {
        kansio = benchCompany(dir.path());
        kanta = kansio + QStringLiteral("kausi.qas");
        LsLaskunSyotto::LuoSaveTietokanta(kanta);
        RsYleiset::gReskontranTietokanta = kanta;
        RsTiedosto::LuoOletusRsPerustiedot();
        auto db = platform::dao::Database::open(kanta);
        db.BeginImmediate();
        QList<QVariantList> rivit;
        for (int i = 1; i <= laskuja; ++i)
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
            s.viitenumero = viite(i * (laskuja / kMaksuja));
            s.summa = VareZevYht2::Raha::senteista(12400);
            maksut << s;
        }
        auto ktl = platform::dao::Database::open(tyo);
        RsKTL::lisaaKTLriveille(ktl, maksut);
    }
};

// What a run left, as both sides must leave it: the ledger's rows whole, the register of booked
// payments and the voucher counter file, with the paid rows and the sums for the message.
struct Tulos {
    QByteArray tiiviste;
    long long maksettuja = 0, rekisterissa = 0, suoritettuSentit = 0, avoinnaSentit = 0;
    QString tosite;

    QString kuvaus() const
    {
        return QStringLiteral("maksettuja %1, suoritettu %2 snt, avoinna %3 snt, rekisterissä %4, tosite %5, %6")
            .arg(maksettuja)
            .arg(suoritettuSentit)
            .arg(avoinnaSentit)
            .arg(rekisterissa)
            .arg(tosite, QString::fromLatin1(tiiviste.toHex().left(12)));
    }
};

Tulos tulosOf(const Yritys &y)
{
    Tulos t;
    sqlite3 *db = nullptr;
    sqlite3_open_v2(y.kanta.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    bare::addFiCollation(db);
    QCryptographicHash h(QCryptographicHash::Sha1);
    const auto lue = [&](const char *sql, const std::function<void(sqlite3_stmt *)> &rivi) {
        sqlite3_stmt *s = bare::prepare(db, sql);
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(s); ++i) {
                // The text of each value, and its kind: a number stored as text is another row.
                h.addData(QByteArrayView(QByteArray::number(sqlite3_column_type(s, i))));
                const auto *v = sqlite3_column_text(s, i);
                h.addData(QByteArrayView(v ? reinterpret_cast<const char *>(v) : "\\N"));
                h.addData(QByteArrayView("\t"));
            }
            if (rivi)
                rivi(s);
        }
        sqlite3_finalize(s);
    };
    lue("SELECT * FROM Reskontra ORDER BY rowid", {});
    lue("SELECT Tila = '3', [Suoritusta mk], [Avoinna mk] FROM Reskontra", [&](sqlite3_stmt *s) {
        t.maksettuja += sqlite3_column_int(s, 0);
        t.suoritettuSentit += llround(sqlite3_column_double(s, 1) * 100);
        t.avoinnaSentit += llround(sqlite3_column_double(s, 2) * 100);
    });
    lue("SELECT * FROM KirjatutPankkitapahtumat ORDER BY Tilinumero, Arkistointitunnus",
        [&](sqlite3_stmt *) { ++t.rekisterissa; });
    sqlite3_close(db);
    QFile laskuri(y.kansio + QStringLiteral("suortosn.oma"));
    if (laskuri.open(QIODevice::ReadOnly))
        t.tosite = QString::fromLatin1(laskuri.readAll().trimmed());
    h.addData(t.tosite.toLatin1());
    t.tiiviste = h.result();
    return t;
}

// The first result at each number of invoices, from either side; every later run must give it.
bool eroja = false;

void vertaa(benchmark::State &state, const Yritys &y, const char *puoli)
{
    static QMap<int, Tulos> ensimmaiset;
    const Tulos t = tulosOf(y);
    if (t.maksettuja != kMaksuja) {
        std::fprintf(stderr, "%s: maksettuja %lld, ei %d\n", puoli, t.maksettuja, kMaksuja);
        eroja = true;
        state.SkipWithError("kaikkia maksuja ei kirjattu");
        return;
    }
    const auto it = ensimmaiset.constFind(int(state.range(0)));
    if (it == ensimmaiset.cend()) {
        ensimmaiset.insert(int(state.range(0)), t);
        std::fprintf(stderr, "%s: %s\n", puoli, qPrintable(t.kuvaus()));
    } else if (it->tiiviste != t.tiiviste) {
        std::fprintf(stderr, "%s: TULOS ERI:\n  %s\n  ensin: %s\n", puoli, qPrintable(t.kuvaus()),
                     qPrintable(it->kuvaus()));
        eroja = true;
        state.SkipWithError("tulos eri kuin toisella puolella");
    }
}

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
        auto y = std::make_unique<Yritys>(int(state.range(0)));
        state.ResumeTiming();
        const auto alku = Clock::now();
        const bool ehdotettu = RsKTL::PaivitaKTLapu({});
        const auto valissa = Clock::now();
        const auto kirjattu = RsKTL::KirjaaKTL({});
        osina(state, alku, valissa, Clock::now());
        state.PauseTiming();
        if (!ehdotettu || !kirjattu || kirjattu->size() != kMaksuja)
            state.SkipWithError("maksuja ei kirjattu");
        else
            vertaa(state, *y, "ohjelma");
        y.reset();
        if (state.error_occurred())
            break;  // a skipped run goes no further
        state.ResumeTiming();
    }
}

void text(sqlite3_stmt *s, int i, const QByteArray &t) { sqlite3_bind_text(s, i, t.constData(), -1, SQLITE_TRANSIENT); }

void BM_BankBooking_BareSqlite(benchmark::State &state)
{
    bare::ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        Yritys y(int(state.range(0)));
        sqlite3 *db = bare::openLikeProgram(y.kanta), *ktl = nullptr;
        sqlite3_open(y.tyo.toUtf8().constData(), &ktl);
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
                                          "[Vapaa teksti] = 'Kirjattu KTL-tiedostosta viite.ktl' WHERE Reskontratunniste = ?1");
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
        if (bare::ok)
            vertaa(state, y, "SQLite");
        if (state.error_occurred())
            break;  // a skipped run goes no further
        state.ResumeTiming();
    }
}

BENCHMARK(BM_BankBooking_ProposalAndBooking)
    ->ArgName("laskuja")
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_BankBooking_BareSqlite)
    ->ArgName("laskuja")
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char **argv)
{
    const int palaute = runBenchmarks(argc, argv, [] {
        // The booking's text and its register row name the file; the register's day is the run's.
        RsKTL::gKTLtiedosto = QStringLiteral("viite.ktl");
        VareZevYht2::asetaNykyhetki(QDateTime(QDate(2025, 3, 1), QTime(12, 0)));
        return true;
    });
    if (eroja)
        std::fprintf(stderr, "Ohjelman ja SQLiten tulokset eroavat.\n");
    return eroja ? 1 : palaute;
}
