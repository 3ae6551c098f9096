// Collective invoicing "Kaikki" over 100 and 1,000 delivery notes (the benchmark's argument), 5 notes
// of 4 rows for each customer, run headless through the entry window as a user starts it: 20 and 200
// invoices, each saved in one transaction with its notes claimed and deleted. Against bare SQLite doing the same inserts,
// updates and deletes into the same files, one transaction per invoice, after reading each group's
// notes and rows; both with the same journal (rollback) and sync settings and the registers and the
// stock change log attached. Each invoice moves, as the program's does, its customer's counters and,
// for each of its rows, the product's sold, stock and outgoing counters with a row in the stock
// change log (invoices reduce the stock). The figure is the whole run; the customer and product
// windows are open as in use. Before anything is measured, both sides run once at each size and must
// leave the same invoices in the saved database (numbers, customers, totals, rows, ledger rows, the
// notes gone); the program ends with 1 when they do not. The company is made under the current
// folder: run it from one on tmpfs (/dev/shm) to compare the work, since on a disk the syncs of each
// invoice's commit, the same on both sides, take most of the time.
#include "support.h"

#include "company/company_settings.h"
#include "foundation/session_globals.h"
#include "company/vat_rates.h"
#include "foundation/dates.h"
#include "foundation/globals.h"
#include "documents/screen/entry_document.h"
#include "company/entry_vat_table.h"
#include "documents/saving/save_connection.h"
#include "documents/saving/save_database.h"
#include "invoice_entry/window/frmLasku.h"
#include "orders/frmLaskutuslisa.h"
#include "orders/order_tables.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetSql.h"
#include "platform/forms/testhook.h"
#include "registers/frmAsiakas.h"
#include "registers/frmTuote.h"
#include "registers/register_databases.h"
#include "documents/counters/product_counters.h"
#include "registers/register_globals.h"
#include "documents/counters/stock_change_log.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <cstdio>
#include <map>
#include <sqlite3.h>

namespace {

using Clock = std::chrono::steady_clock;
// The SQL in paljas has sums worked out from these two: 5 notes of 4 rows make 20 product rows for
// an invoice, and 20 x 12.4 = 248. Changing either constant means changing the literals 20, 200,
// 48 and 248 there too.
constexpr int kLahetteita = 5, kRiveja = 4;  // for each customer, for each note

struct Yritys {
    // First member, so it is destroyed last and the folder outlives the other members. The X's in
    // the template are replaced by a unique name under the current folder.
    QTemporaryDir dir{QDir::currentPath() + QStringLiteral("/velmor-bench-XXXXXX")};
    QString kansio, kanta, asiakkaat, tuotteet, loki;
    int asiakkaita;

    // The division is whole: 100 notes give 20 customers and 1,000 give 200. A count that is not a
    // multiple of 5 would be rounded down, and fewer notes would be made than asked for.
    explicit Yritys(int lahetteita) : asiakkaita(lahetteita / kLahetteita)
    {
        kansio = benchCompany(dir.path());
        // The file names are joined on without a separator, so the folder that benchCompany
        // returns has to end in one.
        kanta = kansio + QStringLiteral("kausi.qas");
        asiakkaat = kansio + QStringLiteral("asiakas.wak");
        tuotteet = kansio + QStringLiteral("tuote.wtk");
        LsLaskunSyotto::LuoSaveTietokanta(kanta);
        // A process-wide setting, so the company constructed last is the current one. Two
        // companies must therefore not be used in turns; the callers finish with one before they
        // make the next.
        QmvAloitus::gLaskutustietokanta = kanta;
        LsPerustiedot::kirjoitaPerustiedot(kansio + QStringLiteral("perus.oma"),
                                           {{QStringLiteral("NIMI"), QStringLiteral("Esimerkki Oy")},
                                            {QStringLiteral("ASIAKKAAT"), asiakkaat},
                                            {QStringLiteral("TUOTTEET"), tuotteet},
                                            {QStringLiteral("PENNINPYÖRISTYS"), QStringLiteral("e")}});
        alvkannat::alustaAlvTilit(kansio);
        // Comes before the inserts below, which need the tables Asiakkaat, Maksuehdot and Tuotteet
        // in the register files.
        benchRegisters(asiakkaat, tuotteet);
        auto a = platform::dao::Database::open(asiakkaat);
        a.BeginImmediate();
        a.Execute(QStringLiteral("INSERT INTO Maksuehdot (Koodi, Teksti) VALUES ('1', '14 vrk netto')"));
        // Customers are numbered from 1001, the numbers the notes below refer to. The two purchase
        // counters start at 0 and not null because paljas adds to them directly, and in SQL null +
        // 20 stays null.
        for (int c = 1; c <= asiakkaita; ++c)
            a.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Maksuehto, [Ostanut kpl], [Ostanut mk]) VALUES "
                                     "(?, ?, '14 vrk netto', 0, 0)"),
                      {QString::number(1000 + c), QStringLiteral("Asiakas %1").arg(c)});
        a.CommitTrans();
        auto t = platform::dao::Database::open(tuotteet);
        // Products T1 to T4, one for each row of a note. Their counters are left unset here, which
        // is why the update in paljas wraps them in coalesce.
        for (int r = 1; r <= kRiveja; ++r)
            t.Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Nimike) VALUES (?, 'Tuote')"),
                      {QStringLiteral("T%1").arg(r)});
        // The stock change log, which the first save would make.
        loki = Varastonmuutosloki::vml_Polku();
        auto db = platform::dao::Database::open(kanta);
        // The note tables have to exist before the inserts, which then run in one transaction.
        Lahete::luoLahetetaulut(db);
        db.BeginImmediate();
        int numero = 0;
        // The outer loop goes over the notes and the inner one over the customers, so a customer's
        // notes are not consecutive: with 20 customers, customer 1001 gets notes 1, 21, 41, 61 and
        // 81. Grouping by customer thus has to gather them from the whole table.
        for (int n = 0; n < kLahetteita; ++n) {
            for (int c = 1; c <= asiakkaita; ++c) {
                const QString id = QString::number(++numero), asno = QString::number(1000 + c);
                // The total 49.6 is the four rows below at 12.4 each; five such notes make an
                // invoice of 248.
                db.Execute(QStringLiteral("INSERT INTO Laheteotsikot (Laskuntunniste, Päivämäärä, Asiakasnumero, "
                                          "Laskutusnimi, Loppusumma) VALUES (?, '3.2.2025', ?, 'Asiakas', 49.6)"),
                           {id, asno});
                // The amounts of a row belong together: 10 net and 24 % VAT of 2.4 make 12.4
                // gross. Its order number runs from 1 to 4 within the note.
                for (int r = 1; r <= kRiveja; ++r)
                    db.Execute(QStringLiteral("INSERT INTO Laheterivit (Laskuntunniste, Asiakasnumero, Tuotenumero, "
                                              "Nimike, Määrä, Yksikkö, [a-hinta], [yhteensä mk], [ale %], [ale mk], "
                                              "[netto mk], [alv %], [alv mk], [brutto mk], [Järjestys]) VALUES (?, ?, ?, "
                                              "'Tuote', 1, 'kpl', 12.4, 12.4, 0, 0, 10, 24, 2.4, 12.4, ?)"),
                               {id, asno, QStringLiteral("T%1").arg(r), QString::number(r)});
            }
        }
        db.CommitTrans();
    }
};

// Opens the log by itself, since it is a separate file from the saved database. Taking value(0)
// twice gives 0 when no row comes back, instead of reading past the end of a list.
int varastonmuutoksia(const QString &loki)
{
    auto db = platform::dao::Database::open(loki);
    return db.ReadRows(QStringLiteral("SELECT Count(*) FROM Varastonmuutokset")).value(0).value(0).toInt();
}

// What a run left in the saved database, one line a row, in a fixed order: the invoices (number,
// customer, total), their rows, their ledger rows, their VAT rows, the notes and note rows left, and
// the rows of the stock change log.
QStringList laskutTietokannassa(const Yritys &y)
{
    QStringList t;
    auto db = platform::dao::Database::open(y.kanta);
    // Turns each row of a query into one line: the heading, a space and the fields joined by "|".
    // Doubles get two decimals, so 248 and a sum that differs from it in the last bits both read
    // 248.00 and compare equal.
    const auto lisaa = [&](const char *otsikko, const QString &select) {
        for (const QVariantList &r : db.ReadRows(select)) {
            QStringList kentat;
            for (const QVariant &v : r)
                kentat << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2) : v.toString());
            t << QString::fromUtf8(otsikko) + u' ' + kentat.join(u'|');
        }
    };
    // The numbers are sorted by value and not as text, which would put 10 before 9. Dates and
    // session stamps are left out of these queries because the program uses today's date and
    // paljas fixed ones.
    lisaa("lasku", QStringLiteral("SELECT Laskuntunniste, Laskunnumero, Asiakasnumero, Loppusumma FROM "
                                  "Laskuotsikot ORDER BY Val(Laskunnumero)"));
    lisaa("rivi", QStringLiteral("SELECT Laskunnumero, Asiakasnumero, Tuotenumero, Nimike, Määrä, Yksikkö, [brutto mk], "
                                 "[Järjestys] FROM Tuoterivit ORDER BY Val(Laskunnumero), "
                                 "Val([Järjestys])"));
    lisaa("reskontra", QStringLiteral("SELECT Laskunnumero, Asiakasnumero, [Laskutettu mk], "
                                      "[Avoinna mk] FROM Reskontra ORDER BY Val(Laskunnumero)"));
    // The rate is a second sort key, so an invoice with several VAT rows would still list them in
    // a fixed order.
    lisaa("alv", QStringLiteral("SELECT Lsno, Asno, alvPros, Verollinen FROM [ALV-erittely uusi] "
                                "ORDER BY Val(Lsno), alvPros"));
    // With the notes claimed and deleted, both counts are 0; a note left behind on one side shows
    // as a differing line.
    lisaa("lähetteitä", QStringLiteral("SELECT Count(*) FROM Laheteotsikot"));
    lisaa("lähteen rivejä", QStringLiteral("SELECT Count(*) FROM Laheterivit"));
    t << QStringLiteral("varastonmuutoksia %1").arg(varastonmuutoksia(y.loki));
    return t;
}

// Collective invoicing "Kaikki" through the entry window's menu, the customer and product windows
// open; the seconds from the command to the closing message.
double kerailylaskuta(const Yritys &y)
{
    namespace hook = platform::forms::testhook;
    // State that outlasts a single run is set anew here, so that a second run in the same process
    // begins like the first. The company is reached through the globals its constructor set and
    // not through y, so y must be the company made last.
    LsLaskunSyotto::LuoTuoteriviApuTietokanta();
    LsGlobaalit::resetEntryDocument();
    LsGlobaalit::gOletuspaivays = VareZevYhteinen::fe_Tanaan();
    LsGlobaalit::gNykyinenVaihe = QStringLiteral("lasku");
    auto ikkuna = std::make_unique<frmLasku>();
    LsLaskunSyotto::sidoAlvTaulu();
    auto tuoteikkuna = std::make_unique<frmTuote>();
    auto asiakasikkuna = std::make_unique<frmAsiakas>();
    // Nobody is there to answer, so the replies are queued before the command is triggered: yes to
    // the first message, a click on OK in the frmLaskutuslisa dialog, and OK to the closing
    // message. A message added to the run would need its answer queued in the same order.
    hook::queueMsgBoxAnswer(platform::forms::vbYes);
    hook::queueModal<frmLaskutuslisa>([](frmLaskutuslisa &d) { d.cmdOK->click(); });
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    // The clock covers the triggered command alone. Building the windows above and taking them
    // down below are not in the figure.
    const auto alku = Clock::now();
    ikkuna->mnuTiedostoKerailylaskuta->trigger();
    const double sekunteja = std::chrono::duration<double>(Clock::now() - alku).count();
    // Windows go in the reverse order of their making. The data sources closed after them are
    // reached through static functions, so they outlast the windows, and the next run in this
    // process, with another company, would otherwise meet them still open on this one's files.
    asiakasikkuna.reset();
    tuoteikkuna.reset();
    ikkuna.reset();
    frmAsiakas::datAsiakas().sulje();
    frmAsiakas::datMaksuehto().sulje();
    frmTuote::datTuote().sulje();
    LsLaskunSyotto::datALV().sulje();
    LsLaskunSyotto::suljeTallennusyhteys();
    return sekunteja;
}

// The same invoices written by bare SQLite; the seconds of the run, -1 when a statement failed.
double paljas(const Yritys &y)
{
    // A flag shared by the bare helpers. It is set at the start and looked at once at the end, so
    // the statements between need no checks of their own.
    bare::ok = true;
    sqlite3 *db = bare::openLikeProgram(y.kanta);
    // The schema names a, t and l are used in the statements below, so the files must be attached
    // before those are prepared. Attaching them also lets one transaction span the four files.
    bare::attach(db, y.asiakkaat, "a");
    bare::attach(db, y.tuotteet, "t");
    bare::attach(db, y.loki, "l");
    // Note numbers are text, so they are ordered by their value. With 200 customers, customer 1050
    // has notes 50, 250, 450, 650 and 850; as text, 50 would come after 450, and the invoice rows
    // would be in another order than the check expects.
    sqlite3_stmt *lahetteet = bare::prepare(db, "SELECT Laskuntunniste, Päivämäärä, Loppusumma FROM Laheteotsikot WHERE "
                                          "Asiakasnumero = ?1 ORDER BY jet_val(Laskuntunniste)");
    sqlite3_stmt *rivit = bare::prepare(db, "SELECT Tuotenumero, Nimike, Määrä, [brutto mk] FROM Laheterivit WHERE "
                                      "Laskuntunniste = ?1");
    // ?1 fills both the identifier and the invoice number, so one bind serves two columns. The
    // total 248 is 5 notes of 49.6.
    sqlite3_stmt *ots = bare::prepare(db, "INSERT INTO Laskuotsikot (Istunto, Laskuntunniste, Laskunnumero, Päivämäärä, "
                                    "Asiakasnumero, Laskutusnimi, Maksuehto, Eräpäivä, Viitenumero, Loppusumma) "
                                    "VALUES ('1.3.2025 12:00:00', ?1, ?1, '1.3.2025', ?2, 'Asiakas', '14 vrk netto', "
                                    "'15.3.2025', '12345', 248)");
    // The amounts repeat those the constructor gives the note rows; only the invoice, the
    // customer, the product and the order number vary.
    sqlite3_stmt *rivi = bare::prepare(db, "INSERT INTO Tuoterivit (Istunto, Laskuntunniste, Laskunnumero, Päivämäärä, "
                                     "Asiakasnumero, Tuotenumero, Nimike, Määrä, Yksikkö, [a-hinta], [yhteensä mk], "
                                     "[ale %], [ale mk], [netto mk], [alv %], [alv mk], [brutto mk], [Järjestys]) "
                                     "VALUES ('1.3.2025 12:00:00', ?1, ?1, '1.3.2025', ?2, ?3, 'Tuote', 1, 'kpl', "
                                     "12.4, 12.4, 0, 0, 10, 24, 2.4, 12.4, ?4)");
    // A heading row carries its text in Nimike with zero amounts, and it has no product number. It
    // shares its order numbers with the product rows.
    sqlite3_stmt *otsikkorivi = bare::prepare(db, "INSERT INTO Tuoterivit (Istunto, Laskuntunniste, Laskunnumero, "
                                            "Päivämäärä, Asiakasnumero, Nimike, Määrä, [a-hinta], [yhteensä mk], "
                                            "[ale %], [ale mk], [netto mk], [alv %], [alv mk], [brutto mk], [Järjestys]) "
                                            "VALUES ('1.3.2025 12:00:00', ?1, ?1, '1.3.2025', ?2, ?3, 0, 0, 0, 0, 0, 0, 0, "
                                            "0, 0, ?4)");
    // One VAT row is enough because the rows share one rate: 20 x 10 = 200 net, 20 x 2.4 = 48 tax
    // and 248 together.
    sqlite3_stmt *alv = bare::prepare(db, "INSERT INTO [ALV-erittely uusi] (Laskuntunniste, Lsno, LsPvm, Asno, alvPros, "
                                    "Peruste, Vero, Verollinen) VALUES (?1, ?1, '1.3.2025', ?2, 24, 200, 48, 248)");
    sqlite3_stmt *resk = bare::prepare(db, "INSERT INTO Reskontra (Istunto, Laskuntunniste, Reskontratunniste, Tila, "
                                     "Asiakasnumero, Laskunnumero, [Laskun pvm], [Laskutettu mk], [Avoinna mk]) "
                                     "VALUES ('1.3.2025 12:00:00', ?1, ?1, '1', ?2, ?1, '1.3.2025', 248, 248)");
    // Run once for an invoice, so it adds the 20 pieces and the 248 in one go.
    sqlite3_stmt *asiakas = bare::prepare(db, "UPDATE a.Asiakkaat SET [Ostanut kpl] = [Ostanut kpl] + 20, [Ostanut mk] = "
                                        "[Ostanut mk] + 248 WHERE Numero = ?1");
    // Run once for each product row, so it moves the counters by one piece and 10 net. coalesce
    // turns the unset counters of a new product into 0; the first sale leaves its stock at -1.
    sqlite3_stmt *tuote = bare::prepare(db, "UPDATE t.Tuotteet SET [Myyty kpl] = coalesce([Myyty kpl], 0) + 1, "
                                      "[Myyty mk] = coalesce([Myyty mk], 0) + 10, [Varastossa kpl] = "
                                      "coalesce([Varastossa kpl], 0) - 1, [Menossa kpl] = coalesce([Menossa kpl], 0) - 1 "
                                      "WHERE Tuotenumero = ?1");
    // Reads the stock as the update above has just left it and works back to the earlier figure,
    // so it must run after that update. For the first sale of T1 the stock is -1, and the row says
    // before 0, change -1, after -1. The ID is the largest so far plus one, or 1 in an empty log.
    sqlite3_stmt *muutos = bare::prepare(db, "INSERT INTO l.Varastonmuutokset (ID, Tuotenumero, Nimike, Ennen, Muutos, "
                                       "[Jälkeen], Ohjelma, Numero, [Päiväys], [Leimapäiväys], Leimakellonaika, "
                                       "[Työvaihe], Aliohjelma) SELECT (SELECT coalesce(max(ID), 0) + 1 FROM "
                                       "l.Varastonmuutokset), ?1, Nimike, [Varastossa kpl] + 1, -1, [Varastossa kpl], "
                                       "'Velmor Laskutus', ?2, '1.3.2025', '1.3.2025', '12:00:00', 'lasku', "
                                       "'KasvataTuotetilastoa' FROM t.Tuotteet WHERE Tuotenumero = ?1");
    sqlite3_stmt *poistaRivit = bare::prepare(db, "DELETE FROM Laheterivit WHERE Laskuntunniste = ?1");
    sqlite3_stmt *poistaOtsikko = bare::prepare(db, "DELETE FROM Laheteotsikot WHERE Laskuntunniste = ?1");
    // Starts after the opening, attaching and preparing, so these are not counted.
    const auto alku = Clock::now();
    for (int c = 1; c <= y.asiakkaita; ++c) {
        // Invoices are numbered from 1 in the order of the customers: customer 1001 gets invoice
        // 1. The comparison with the program's result includes these numbers, so the order of this
        // loop matters.
        const QByteArray asno = QByteArray::number(1000 + c), id = QByteArray::number(c);
        // Each note's rows under a heading row "Lähete <number> / <date> / <total> €", as the run writes.
        QList<QByteArray> tunnisteet, otsikkorivit;
        sqlite3_bind_text(lahetteet, 1, asno.constData(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(lahetteet) == SQLITE_ROW) {
            // Copied at once, because SQLite's text pointer is good only until the next step or
            // reset of the statement.
            const QByteArray t(reinterpret_cast<const char *>(sqlite3_column_text(lahetteet, 0)));
            tunnisteet << t;
            // The total gets two decimals and a decimal comma: 49.6 becomes "49,60". The heading
            // ends up in Nimike, which the check compares, so its spacing and form must match the
            // program's exactly.
            otsikkorivit << "Lähete " + t + " / " + reinterpret_cast<const char *>(sqlite3_column_text(lahetteet, 1)) +
                                " / " + QByteArray::number(sqlite3_column_double(lahetteet, 2), 'f', 2).replace('.', ',') +
                                " €";
        }
        // A statement that has been stepped must be reset before it can be bound for the next
        // customer.
        sqlite3_reset(lahetteet);
        QList<QByteArray> tuotteet;
        // Holds the products note by note, at the same index as tunnisteet and otsikkorivit, for
        // writing rows under their headings. The flat list tuotteet has the same products for the
        // counters.
        QList<QList<QByteArray>> lahteenTuotteet;
        for (const QByteArray &t : tunnisteet) {
            lahteenTuotteet.append(QList<QByteArray>());
            sqlite3_bind_text(rivit, 1, t.constData(), -1, SQLITE_TRANSIENT);
            while (sqlite3_step(rivit) == SQLITE_ROW)
                lahteenTuotteet.last() << QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(rivit, 0)));
            sqlite3_reset(rivit);
            tuotteet += lahteenTuotteet.last();
        }
        // The reading is done by now, and the write lock is taken at once instead of at the first
        // insert. From here to COMMIT is one invoice, deletions included.
        bare::exec(db, "BEGIN IMMEDIATE");
        sqlite3_bind_text(ots, 1, id.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ots, 2, asno.constData(), -1, SQLITE_TRANSIENT);
        bare::run(ots);
        // Runs on through headings and product rows across the whole invoice. The headings get 1,
        // 6, 11, 16 and 21, the products the numbers between them, and the last row is 25.
        int j = 0;
        for (qsizetype l = 0; l < tunnisteet.size(); ++l) {
            const QByteArray otsikonJarjestys = QByteArray::number(++j);
            sqlite3_bind_text(otsikkorivi, 1, id.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(otsikkorivi, 2, asno.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(otsikkorivi, 3, otsikkorivit[l].constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(otsikkorivi, 4, otsikonJarjestys.constData(), -1, SQLITE_TRANSIENT);
            bare::run(otsikkorivi);
            for (const QByteArray &tuote : lahteenTuotteet[l]) {
                const QByteArray jarjestys = QByteArray::number(++j);
                sqlite3_bind_text(rivi, 1, id.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(rivi, 2, asno.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(rivi, 3, tuote.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(rivi, 4, jarjestys.constData(), -1, SQLITE_TRANSIENT);
                bare::run(rivi);
            }
        }
        // Both statements take the invoice number as ?1 and the customer as ?2, so one loop can
        // bind them.
        for (sqlite3_stmt *s : {alv, resk}) {
            sqlite3_bind_text(s, 1, id.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 2, asno.constData(), -1, SQLITE_TRANSIENT);
            bare::run(s);
        }
        sqlite3_bind_text(asiakas, 1, asno.constData(), -1, SQLITE_TRANSIENT);
        bare::run(asiakas);
        // Goes by row and not by product: T1 is on five notes, so it is updated five times and
        // gets five log rows. The update and its log row must stay in pairs, since the log reads
        // the stock left by the update just before it.
        for (const QByteArray &t : tuotteet) {
            sqlite3_bind_text(tuote, 1, t.constData(), -1, SQLITE_TRANSIENT);
            bare::run(tuote);
            sqlite3_bind_text(muutos, 1, t.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(muutos, 2, id.constData(), -1, SQLITE_TRANSIENT);
            bare::run(muutos);
        }
        for (const QByteArray &t : tunnisteet) {
            // The rows of a note are deleted before its heading, ten deletions for an invoice.
            for (sqlite3_stmt *s : {poistaRivit, poistaOtsikko}) {
                sqlite3_bind_text(s, 1, t.constData(), -1, SQLITE_TRANSIENT);
                bare::run(s);
            }
        }
        bare::exec(db, "COMMIT");
    }
    const double sekunteja = std::chrono::duration<double>(Clock::now() - alku).count();
    // The message is fetched while the connection is still open; it belongs to the connection and
    // cannot be asked for after the close.
    if (!bare::ok)
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
    // Any statement left out of this list would keep sqlite3_close from closing the connection and
    // its files.
    for (sqlite3_stmt *s : {lahetteet, rivit, ots, rivi, otsikkorivi, alv, resk, asiakas, tuote, muutos, poistaRivit, poistaOtsikko})
        sqlite3_finalize(s);
    sqlite3_close(db);
    return bare::ok ? sekunteja : -1;
}

// The saved database both sides leave for each size, from the check before the runs.
std::map<int, QStringList> &odotetut()
{
    // Created on the first call and kept to the end of the process. It is keyed by the number of
    // notes, filled by samatLaskut and read by tarkista.
    static std::map<int, QStringList> m;
    return m;
}

// Both sides, run once for each size, leave the same invoices: the first difference is printed.
bool samatLaskut()
{
    // Turned on before the first window is made. The benchmark functions do not set it themselves,
    // so they depend on this check having run first.
    platform::forms::testhook::setOnForTests(true);
    // These sizes must include the arguments given to the benchmarks below: for a size missing
    // here, odotetut() would give tarkista an empty list, and the run would be reported as
    // differing.
    for (int lahetteita : {100, 1000}) {
        QStringList meidan, paljaan;
        {
            // The inner blocks end the life of the first company before the second is made. Each
            // side needs its own, since a run uses up the notes.
            Yritys y(lahetteita);
            kerailylaskuta(y);
            meidan = laskutTietokannassa(y);
        }
        {
            Yritys y(lahetteita);
            if (paljas(y) < 0)
                return false;
            paljaan = laskutTietokannassa(y);
        }
        // Counts the invoice lines by their heading; the space in the pattern keeps out any longer
        // word that begins the same way.
        const int laskuja = int(meidan.filter(QRegularExpression(QStringLiteral("^lasku "))).size());
        std::printf("%d lähetettä: %d laskua, %lld riviä tallennettuna\n", lahetteita, laskuja,
                    static_cast<long long>(meidan.size()));
        // Equal results are not enough, as two runs that both wrote nothing would also match. The
        // number of invoices must be right too: 100 / 5 = 20.
        if (meidan != paljaan || laskuja != lahetteita / kLahetteita) {
            // Goes to the end of the longer list. value(i) gives an empty string past the end of
            // the shorter one, so a missing line is reported as a difference and not read out of
            // range.
            for (qsizetype i = 0; i < qMax(meidan.size(), paljaan.size()); ++i) {
                if (meidan.value(i) != paljaan.value(i)) {
                    std::fprintf(stderr, "EROAVAT (%d lähetettä), rivi %lld:\n  ohjelma: %s\n  paljas:  %s\n", lahetteita,
                                 static_cast<long long>(i), qPrintable(meidan.value(i)), qPrintable(paljaan.value(i)));
                    break;
                }
            }
            // Reached when the lists agree but the count is wrong, in which case the loop above
            // has printed nothing.
            if (meidan == paljaan)
                std::fprintf(stderr, "EROAVAT: laskuja %d, odotettiin %d\n", laskuja, lahetteita / kLahetteita);
            return false;
        }
        // Stored only after both sides agreed, so later runs of either side are held to the same
        // lines.
        odotetut()[lahetteita] = meidan;
    }
    std::fflush(stdout);
    return true;
}

// Makes sure a timed run did the full work: a mismatch marks the benchmark as failed instead of
// letting its time stand.
void tarkista(benchmark::State &state, const Yritys &y)
{
    if (laskutTietokannassa(y) != odotetut()[int(state.range(0))])
        state.SkipWithError("tallennetut laskut eroavat ensimmäisestä ajosta");
}

void BM_CollectiveInvoicing_Kaikki(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto y = std::make_unique<Yritys>(int(state.range(0)));
        state.ResumeTiming();
        // The figure is the seconds the function returns, which leave out its own setup and
        // teardown. Timing is manual, so pausing the clock around the company does not define the
        // figure.
        state.SetIterationTime(kerailylaskuta(*y));
        state.PauseTiming();
        tarkista(state, *y);
        y.reset();
        state.ResumeTiming();
    }
}

void BM_CollectiveInvoicing_BareSqlite(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto y = std::make_unique<Yritys>(int(state.range(0)));
        state.ResumeTiming();
        const double sekunteja = paljas(*y);
        // A failed run returns -1, which is no duration, so 0 is handed over and the error is
        // reported below.
        state.SetIterationTime(qMax(sekunteja, 0.0));
        state.PauseTiming();
        if (sekunteja < 0)
            state.SkipWithError("paljas SQLite ei saanut kaikkea tehtyä");
        else
            tarkista(state, *y);
        y.reset();
        state.ResumeTiming();
    }
}

}  // namespace

// The iterations are fixed at two because each needs a whole new company, far more work than the
// framework's own choice of a count would allow for.
BENCHMARK(BM_CollectiveInvoicing_Kaikki)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_CollectiveInvoicing_BareSqlite)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, samatLaskut);
}
