// The Finvoice writer run over 1,000 stored invoices of 8 rows into one framed 3.0 file: the run as
// "&Testaa" starts it (routing, head and parties, details with VAT, rows, payment instruction,
// empty-element removal), against bare SQLite reading the same headers, rows, ledger rows and
// customers and QXmlStreamWriter writing the same number of lines into one file.
#include "support.h"

#include "company/company_settings.h"
#include "foundation/session_globals.h"
#include "einvoice/finvoice_body.h"
#include "einvoice/finvoice_run.h"
#include "documents/saving/save_database.h"
#include "platform/dao/Database.h"
#include "platform/forms/testhook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamWriter>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <sqlite3.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kLaskuja = 1000, kRiveja = 8;

// A complete company with its invoice database, customer register and settings. Both benchmarks
// build a new one for every iteration, so no run meets output left by an earlier one.
struct Yritys {
    // The folder is made under the current directory, so the disk being measured is the one the
    // benchmark is started from.
    QTemporaryDir dir{QDir::currentPath() + QStringLiteral("/velmor-bench-XXXXXX")};
    QString kansio, kanta, asiakkaat, tiedosto;

    Yritys()
    {
        kansio = benchCompany(dir.path());
        kanta = kansio + QStringLiteral("kausi.qas");
        asiakkaat = kansio + QStringLiteral("asiakas.wak");
        tiedosto = kansio + QStringLiteral("lasku-**.xml");
        LsLaskunSyotto::LuoSaveTietokanta(kanta);
        QmvAloitus::gLaskutustietokanta = kanta;
        // The settings file names the customer register by its full path, the same path that
        // asetukset() hands to the run.
        LsPerustiedot::kirjoitaPerustiedot(kansio + QStringLiteral("perus.oma"),
                                           {{QStringLiteral("NIMI"), QStringLiteral("Esimerkki Oy")},
                                            {QStringLiteral("ASIAKKAAT"), asiakkaat}});
        auto r = platform::dao::Database::create(asiakkaat);
        r.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Numero TEXT(20), Nimi TEXT(50), [Y-tunnus] TEXT(20), "
                                 "[Sähköposti] TEXT(50), Koodirivi TEXT(255), Maa TEXT(20), eLaskuVaiSuoramaksu TEXT(20))"));
        // Customers are fetched one at a time by number, once per invoice, and the index serves
        // that lookup.
        r.Execute(QStringLiteral("CREATE INDEX Numero ON Asiakkaat (Numero)"));
        r.BeginTrans();
        // There is one customer per invoice, numbered alike, so every invoice finds exactly one.
        for (int c = 1; c <= kLaskuja; ++c)
            r.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES (?, 'Ostaja Oy', '8765432-1', '', "
                                     "'003787654321+OKOYFIHH', 'FI', 'e-lasku')"),
                      {QString::number(c)});
        r.CommitTrans();
        auto db = platform::dao::Database::open(kanta);
        db.BeginTrans();
        for (int n = 1; n <= kLaskuja; ++n) {
            const QString id = QString::number(n);
            // The same number n is used as the invoice's id, its invoice number and its customer
            // number. The bare benchmark depends on this when it binds one value to all four
            // queries.
            db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, [Päivämäärä], Asiakasnumero, "
                                      "Laskutusnimi, Laskutusosoite, Laskutuspaikka, Eräpäivä, Viitenumero, Maksuehto, "
                                      "Loppusumma) VALUES (?, ?, '1.3.2025', ?, 'Ostaja Oy', 'Tie 2', '33100 Tampere', "
                                      "'15.3.2025', '1232', '14 pv netto', 99.2)"),
                       {id, id, id});
            // Each row is 10 net plus 24 % tax, 12.40 gross, and 8 rows make the 99.2 written in
            // the header and the ledger row. Changing kRiveja means changing both of those totals.
            for (int r2 = 1; r2 <= kRiveja; ++r2)
                db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Tuotenumero, Nimike, Määrä, Yksikkö, "
                                          "[a-hinta], [netto mk], [alv %], [alv mk], [brutto mk], [Järjestys]) "
                                          "VALUES (?, ?, 'Tuote', 1, 'kpl', 10, 10, 24, 2.4, 12.4, ?)"),
                           {id, QStringLiteral("T%1").arg(r2), QString::number(r2)});
            db.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Laskunnumero, Tila, [Laskutettu mk]) "
                                      "VALUES (?, ?, '1', 99.2)"),
                       {id, id});
        }
        db.CommitTrans();
    }

    // Collects what one run needs: the invoice range, the file paths, the seller's details and the
    // body writer. The paths point into this object's folder, so the object must stay alive until
    // the run is over.
    FinvoiceYhteiset::Ajoasetukset asetukset() const
    {
        using namespace FinvoiceYhteiset;
        Ajoasetukset a;
        a.eka = QStringLiteral("1");
        a.vika = QString::number(kLaskuja);
        a.tiedosto = tiedosto;
        a.tietokanta = kanta;
        a.asiakasrekisteri = asiakkaat;
        // A reference, so the assignments below fill the settings that are returned.
        Osapuolitiedot &o = a.osapuolet;
        o.soapFrame = true;
        o.perustietojenNimi = QStringLiteral("Esimerkki Oy");
        o.sellerPartyIdentifier = o.lyTunnus = QStringLiteral("1234567-8");
        o.paikka = QStringLiteral("00100 Helsinki");
        o.fspid = QStringLiteral("003712345678");
        o.fipid = QStringLiteral("NDEAFIHH");
        // The account must be kept the same as iban1 in the body settings below.
        o.tilit = {{QStringLiteral("FI2112345600000785"), QStringLiteral("NDEAFIHH")}};
        Runkoasetukset b;
        b.nimi = QStringLiteral("Esimerkki Oy");
        b.iban1 = QStringLiteral("FI2112345600000785");
        b.alvKannat = {25.5, 24, 14, 0};
        a.runko = runkokirjoitin(b);
        return a;
    }
};

void BM_FinvoiceWriter_Run(benchmark::State &state)
{
    namespace hook = platform::forms::testhook;
    // Test mode goes on before the loop, since each iteration queues an answer for the run's
    // message box.
    hook::setOnForTests(true);
    FinvoiceYhteiset::validoija() = {};
    for (auto _ : state) {
        state.PauseTiming();
        // Held by pointer so that the company can be deleted at a chosen point, while timing is
        // paused.
        auto y = std::make_unique<Yritys>();
        const FinvoiceYhteiset::Ajoasetukset a = y->asetukset();
        hook::queueMsgBoxAnswer(platform::forms::vbOK);
        FinvoiceYhteiset::OperaattorinLahettaja lahettaja;
        state.ResumeTiming();
        // The benchmark is registered with manual time, so the span from here to SetIterationTime
        // is what gets reported. The pauses only keep setup and cleanup out of the library's own
        // clock.
        const auto alku = Clock::now();
        const FinvoiceYhteiset::Ajontulos t = FinvoiceYhteiset::TallennaFinvoicet(a, 1, lahettaja);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - alku).count());
        // A run that wrote too few invoices would look fast, so a wrong count is reported as an
        // error.
        if (t.kpl != kLaskuja)
            state.SkipWithError("laskuja ei kirjoitettu oikeaa määrää");
        state.PauseTiming();
        y.reset();
        state.ResumeTiming();
    }
}

// The lines of one message as the run writes them, near enough: a frame of 30 lines, a message of
// 100 lines and 30 per row.
constexpr int kKehyksenRiveja = 30, kViestinRiveja = 100, kRivinRiveja = 30;

// Copies the text at once, because SQLite's pointer is valid only until the next step or reset. A
// NULL column gives a null QString.
QString sarake(sqlite3_stmt *s, int i) { return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, i))); }

void BM_FinvoiceWriter_BareSqlite(benchmark::State &state)
{
    // The flag is shared by the bare helpers, so it is reset here and the check at the end covers
    // this benchmark alone.
    bare::ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        Yritys y;
        sqlite3 *db = nullptr;
        sqlite3_open(y.kanta.toUtf8().constData(), &db);
        bare::addFiCollation(db);
        // Attaching the register lets one connection read the invoices and the customers.
        bare::attach(db, y.asiakkaat, "a");
        // The four statements are prepared once, before the clock starts, and then reused for
        // every invoice.
        sqlite3_stmt *ots = bare::prepare(db, "SELECT * FROM Laskuotsikot WHERE Laskunnumero = ?1");
        sqlite3_stmt *rivit = bare::prepare(db, "SELECT * FROM Tuoterivit WHERE Laskuntunniste = ?1");
        sqlite3_stmt *resk = bare::prepare(db, "SELECT * FROM Reskontra WHERE Laskuntunniste = ?1");
        sqlite3_stmt *asiakas = bare::prepare(db, "SELECT * FROM a.Asiakkaat WHERE Numero = ?1");
        state.ResumeTiming();
        const auto alku = Clock::now();
        QByteArray tavut;
        for (int n = 1; n <= kLaskuja; ++n) {
            const QByteArray numero = QByteArray::number(n);
            QStringList arvot;
            for (sqlite3_stmt *s : {ots, rivit, resk, asiakas}) {
                // SQLITE_TRANSIENT makes SQLite take its own copy of the text, and -1 means it is
                // read up to its terminating zero.
                sqlite3_bind_text(s, 1, numero.constData(), -1, SQLITE_TRANSIENT);
                while (sqlite3_step(s) == SQLITE_ROW)
                    for (int i = 0; i < sqlite3_column_count(s); ++i)
                        arvot << sarake(s, i);
                // A statement has to be reset before a new value can be bound to it for the next
                // invoice.
                sqlite3_reset(s);
            }
            QString teksti;
            QXmlStreamWriter x(&teksti);
            // 30 + 100 + 8 * 30 gives 370 lines per invoice; the frame is counted for each
            // invoice.
            const int riveja = kKehyksenRiveja + kViestinRiveja + kRiveja * kRivinRiveja;
            for (int i = 0; i < riveja; ++i) {
                // The values read are used in turn and start over when they run out. qMax prevents
                // a division by zero if nothing was read, in which case value() gives an empty
                // string.
                x.writeTextElement(QStringLiteral("Elementti"), arvot.value(i % qMax(qsizetype(1), arvot.size())));
                x.writeCharacters(QStringLiteral("\r\n"));
            }
            // Each message is converted to one byte per character and collected in memory, so the
            // file is written in one go after the last invoice.
            tavut += teksti.toLatin1();
        }
        QFile f(y.kansio + QStringLiteral("paljas.xml"));
        f.open(QIODevice::WriteOnly);
        f.write(tavut);
        // Closing writes out whatever is still buffered, so it is done before the time is taken.
        f.close();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - alku).count());
        // The statements go before the connection, since sqlite3_close fails while any is open.
        // The company's folder is deleted only after this, when y leaves scope.
        for (sqlite3_stmt *s : {ots, rivit, resk, asiakas})
            sqlite3_finalize(s);
        sqlite3_close(db);
        if (!bare::ok)
            state.SkipWithError("paljas SQLite epäonnistui");
    }
}

}  // namespace

// UseManualTime makes the result come from SetIterationTime. The iterations are fixed at two
// because each one first has to build a company with 1,000 invoices.
BENCHMARK(BM_FinvoiceWriter_Run)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_FinvoiceWriter_BareSqlite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char **argv)
{
    // No setup function is passed: each iteration builds its own data, and failures are reported
    // from inside the benchmarks.
    return runBenchmarks(argc, argv);
}
