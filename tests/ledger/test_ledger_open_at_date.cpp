// The open invoices at a past date: the view table by both methods on the edge cases and on random
// ledgers, its date dialog, and the window it opens from the ledger main window.
#include "ledger_edit_window_fixture.h"

#include "foundation/frmPulma.h"
#include "ledger/frmKysyAvointenPvm.h"
#include "ledger/frmRsNakyma.h"
#include "ledger/ledger_booking.h"
#include "ledger/ledger_dates.h"
#include "ledger/ledger_open_at_date.h"
#include "documents/ledger_rows/ledger_row_moves.h"
#include "ledger/ledger_tools.h"
#include "ledger/ledger_view_windows.h"
#include "ledger/ledger_views.h"
#include "ledger/ledger_vouchers.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/testhook.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <random>

namespace hook = platform::forms::testhook;
using platform::dao::Database;
using RsRivit::Raha;
using namespace RsNayta;

namespace {

// A ledger row: invoice and row ids, state, number, invoice date, billed, open, and the payment it
// carries.
struct Rivi {
    // Filled by position in the brace lists below, so the order of the members is part of every
    // test row. A row that sets only a late member, such as the customer, has to write nullptr and
    // {} for the payment fields before it.
    const char *lasku, *rivi, *tila, *numero, *pvm;
    // An empty {} here is an invalid QVariant, not 0,00. The hand-entered advances use it for the
    // billed sum, as they have no invoice behind them.
    QVariant laskutettu, avoinna;
    const char *maksupv = nullptr;
    QVariant maksu = {}, ale = {};
    const char *asiakas = "100";
    // On an advance this text begins with the sum it was created with. In the case with -100,00
    // used up on 10.2., the stored open sum is 0,00, so the expected -100,00 can only come from
    // here.
    const char *teksti = nullptr;
};

// Turns short row descriptions into ledger rows, builds the view table from them and reads it back
// as text, so that a whole expected table fits in one string list.
class OpenAtADate : public LedgerViewsFixture {
protected:
    // Writes one row to the ledger. The due date is set to the invoice date, and the customer name
    // is derived from the customer number, so neither can be varied by a test.
    void lisaa(const Rivi &r)
    {
        QMap<QString, QVariant> arvot = {
            {"Laskuntunniste", r.lasku},  {"Reskontratunniste", r.rivi},  {"Tila", r.tila},
            {"Laskunnumero", r.numero},   {"Laskun pvm", r.pvm},          {"Eräpäivä", r.pvm},
            {"Laskutettu mk", r.laskutettu}, {"Avoinna mk", r.avoinna},  {"Asiakasnumero", r.asiakas},
            {"Asiakkaan nimi", QStringLiteral("Asiakas ") + r.asiakas}, {"Suoritusta mk", r.maksu},
            {"Kassa-alea mk", r.ale}};
        // Tested as a pointer: nullptr leaves the column out of the insert altogether, while a
        // blank text such as " " is still written. The blank-date test depends on that difference.
        if (r.maksupv)
            arvot.insert("Viimeisin suorituspäivä", r.maksupv);
        if (r.teksti)
            arvot.insert("Vapaa teksti", r.teksti);
        rivi(arvot);
    }
    // The view built: "number:open" of each row, in stored order.
    QStringList rakenna(AvoimetPerPvmRajaus r, QStringList *summat = nullptr)
    {
        // The view table has to exist before it is filled. Each call makes it anew through
        // luoNakymakanta, and the fill gets a second work file of its own beside the ledger and
        // the view.
        Database kanta = luoNakymakanta(nakymatiedosto("rsapdb.tmp"), "Avoimet-per-pvm", kAvoimetPerPvmSarakkeet);
        taytaAvoimetPerPvm(kanta, database, nakymatiedosto("rsapdb2.tmp"), r);
        // The sums are read from the finished view table, so this has to come after the fill.
        // Callers that don't need them pass nothing.
        if (summat)
            *summat = nakymanSummat(kanta, "Avoimet-per-pvm", {"[zLaskutettu mk]", "[zAvoinna mk]"});
        return tulos(kanta, "zLaskunnumero");
    }
    // The caller picks the column that names a row: the invoice number reads well in the fixed
    // cases, while the random ledgers need the row id to tell the rows of one invoice or several
    // advances apart. A Null open sum shows as <Null>, so it can't pass for 0,00.
    QStringList tulos(Database &kanta, const QString &tunnus)
    {
        QStringList rivit;
        // There is no ORDER BY, so the rows come as the table gives them. The edge cases compare
        // that order too; the random test sorts the lists first.
        auto rs = kanta.OpenRecordset("SELECT * FROM [Avoimet-per-pvm]", platform::dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            rivit << rs.Fields[tunnus].Value().toString() + u':' +
                         (rs.Fields["zAvoinna mk"].isNull() ? QStringLiteral("<Null>")
                                                             : Raha::arvosta(rs.Fields["zAvoinna mk"].Value()).teksti());
        return rivit;
    }
    // Sets only the date and the method. The customer, the invoice-date limits and the dropping of
    // zero rows stay at their defaults until a test changes them.
    static AvoimetPerPvmRajaus paivalle(const QDate &paiva, bool uusi)
    {
        AvoimetPerPvmRajaus r;
        r.paiva = paiva;
        r.uusiTapa = uusi;
        return r;
    }
};

// Each case has one expected result that both methods must reach, so a difference between the
// methods fails here even when one of them is right.
TEST_F(OpenAtADate, EdgeCasesByBothMethods)
{
    // All the cases are seen at this date, so a payment on 31.1. already counts and one on 1.2.
    // does not.
    const QDate paiva(2026, 1, 31);
    struct Tapaus {
        const char *nimi;
        std::vector<Rivi> rivit;
        QStringList odotettu;
        // Optional narrowing of the limits, applied after the date and the method are set. Left
        // empty, the whole ledger is viewed.
        std::function<void(AvoimetPerPvmRajaus &)> rajaa = {};
        // Expected billed and open sums; an empty list means they are not compared. For customer
        // 200 they are 10,00 + 40,00 = 50,00 billed and 10,00 + 15,25 = 25,25 open, with the 20,50
        // of customer 300 left out.
        QStringList summat = {};
    };
    // Rows with the same invoice id are stages of one invoice: 100,00 less 30,00 on 15.1. leaves
    // 70,00, and the 70,00 paid on 5.2. is still open on 31.1. Advances all carry invoice id 0, so
    // that id can't tell them apart. A used advance row holds what was left after that use: with
    // uses on 20.1. and 10.2., the first row's -60,00 stands at the date, not the later -30,00.
    const Tapaus tapaukset[] = {
        {"billed after the date, open or paid, is never listed",
         {{"1", "1", "1", "A", "1.2.2026", 100.0, 100.0},
          {"2", "2", "3", "B", "5.2.2026", 50.0, 0.0, "10.2.2026", 50.0}},
         {}},
        {"paid in full on the date is not listed; the day after it is, whole",
         {{"1", "1", "3", "A", "10.1.2026", 100.0, 0.0, "31.1.2026", 100.0},
          {"2", "2", "3", "B", "10.1.2026", 100.0, 0.0, "1.2.2026", 100.0}},
         {"B:100,00"}},
        {"30,00 paid before and 70,00 after: once, 70,00 open",
         {{"1", "1", "4", "A", "10.1.2026", 100.0, 70.0, "15.1.2026", 30.0},
          {"1", "2", "3", "A", "10.1.2026", 100.0, 0.0, "5.2.2026", 70.0}},
         {"A:70,00"}},
        {"a cash discount before the date counts with its payment",
         {{"1", "1", "4", "A", "2.1.2026", 100.0, 55.0, "10.1.2026", 40.0, 5.0},
          {"1", "2", "3", "A", "2.1.2026", 100.0, 0.0, "10.2.2026", 55.0}},
         {"A:55,00"}},
        {"an unpaid invoice at its stored amount, a part-paid one less its payment",
         {{"1", "1", "1", "A", "2.1.2026", 80.0, 80.0},
          {"2", "2", "2", "B", "2.1.2026", 80.0, 50.0, "10.1.2026", 30.0}},
         {"A:80,00", "B:50,00"}},
        {"with the zero rows dropped, a zero-sum invoice goes",
         {{"1", "1", "1", "A", "2.1.2026", 0.0, 0.0}, {"2", "2", "1", "B", "2.1.2026", 10.0, 10.0}},
         {"B:10,00"},
         [](AvoimetPerPvmRajaus &r) { r.poisNollat = true; }},
        {"kept without that choice",
         {{"1", "1", "1", "A", "2.1.2026", 0.0, 0.0}, {"2", "2", "1", "B", "2.1.2026", 10.0, 10.0}},
         {"A:0,00", "B:10,00"}},
        {"one customer, its sums",
         {{"1", "1", "1", "A", "2.1.2026", 10.0, 10.0, nullptr, {}, {}, "200"},
          {"2", "2", "1", "B", "2.1.2026", 20.5, 20.5, nullptr, {}, {}, "300"},
          {"3", "3", "2", "C", "3.1.2026", 40.0, 15.25, "4.1.2026", 24.75, {}, "200"}},
         {"A:10,00", "C:15,25"},
         [](AvoimetPerPvmRajaus &r) { r.asiakas = "200"; },
         {"50,00", "25,25"}},
        {"invoice-date limits, both ends included",
         {{"1", "1", "1", "A", "9.1.2026", 1.0, 1.0}, {"2", "2", "1", "B", "10.1.2026", 2.0, 2.0},
          {"3", "3", "1", "C", "20.1.2026", 3.0, 3.0}, {"4", "4", "1", "D", "21.1.2026", 4.0, 4.0}},
         {"B:2,00", "C:3,00"},
         [](AvoimetPerPvmRajaus &r) {
             // The four invoices lie on both sides of each limit: 9.1. and 21.1. fall one day
             // outside, 10.1. and 20.1. lie on the limits themselves and must be kept.
             r.laskutettuAlkaen = QDate(2026, 1, 10);
             r.laskutettuAsti = QDate(2026, 1, 20);
         }},
        {"a hand-entered advance used up after the date stands at its created sum; used before, gone",
         {{"0", "7", "8", "ENSU", "5.1.2026", {}, 0.0, "10.2.2026", {}, {}, "100", "-100,00  käsin"},
          {"0", "8", "8", "ENSU", "5.1.2026", {}, 0.0, "20.1.2026", {}, {}, "100", "-30,00  käsin"},
          {"0", "9", "7", "ENSU", "6.1.2026", {}, -50.0, "6.1.2026", {}, {}, "100", "-50"}},
         {"ENSU:-100,00", "ENSU:-50,00"}},
        // -100,00 received 5.1., 40,00 of it used: the used row keeps -60,00, the rest is a new row.
        {"an advance partly used before the date stands at what was left of it, once",
         {{"0", "7", "8", "ENSU", "5.1.2026", {}, -60.0, "20.1.2026", {}, {}, "100", "-100,00  käsin"},
          {"0", "8", "7", "ENSU", "5.1.2026", {}, -60.0, "20.1.2026", {}, {}, "100", "-100,00  käsin"}},
         {"ENSU:-60,00"}},
        {"an advance partly used after the date stands whole, once",
         {{"0", "7", "8", "ENSU", "5.1.2026", {}, -60.0, "10.2.2026", {}, {}, "100", "-100,00  käsin"},
          {"0", "8", "7", "ENSU", "5.1.2026", {}, -60.0, "10.2.2026", {}, {}, "100", "-100,00  käsin"}},
         {"ENSU:-100,00"}},
        // Used twice: 40,00 and then 30,00 of what was left, each use leaving a copy of the rest.
        {"an advance used twice before the date stands at what was left after both, once",
         {{"0", "7", "8", "ENSU", "5.1.2026", {}, -60.0, "20.1.2026", {}, {}, "100", "-100,00  käsin"},
          {"0", "8", "8", "ENSU", "5.1.2026", {}, -30.0, "25.1.2026", {}, {}, "100", "-100,00  käsin"},
          {"0", "9", "7", "ENSU", "5.1.2026", {}, -30.0, "25.1.2026", {}, {}, "100", "-100,00  käsin"}},
         {"ENSU:-30,00"}},
        {"an advance used before and again after the date stands at what was left after the first, once",
         {{"0", "7", "8", "ENSU", "5.1.2026", {}, -60.0, "20.1.2026", {}, {}, "100", "-100,00  käsin"},
          {"0", "8", "8", "ENSU", "5.1.2026", {}, -30.0, "10.2.2026", {}, {}, "100", "-100,00  käsin"},
          {"0", "9", "7", "ENSU", "5.1.2026", {}, -30.0, "10.2.2026", {}, {}, "100", "-100,00  käsin"}},
         {"ENSU:-60,00"}},
        {"an advance used twice after the date stands whole, once",
         {{"0", "7", "8", "ENSU", "5.1.2026", {}, -60.0, "5.2.2026", {}, {}, "100", "-100,00  käsin"},
          {"0", "8", "8", "ENSU", "5.1.2026", {}, -30.0, "10.2.2026", {}, {}, "100", "-100,00  käsin"},
          {"0", "9", "7", "ENSU", "5.1.2026", {}, -30.0, "10.2.2026", {}, {}, "100", "-100,00  käsin"}},
         {"ENSU:-100,00"}},
    };
    for (const Tapaus &t : tapaukset) {
        for (const bool uusi : {false, true}) {
            SCOPED_TRACE(std::string(t.nimi) + (uusi ? " (uusi)" : " (vanha)"));
            // Emptied for each method as well as each case, because the same rows with the same
            // ids are inserted again for the second method.
            Database(Database::open(database)).Execute("DELETE FROM Reskontra");
            for (const Rivi &r : t.rivit)
                lisaa(r);
            AvoimetPerPvmRajaus rajaus = paivalle(paiva, uusi);
            // Calling an empty std::function would throw, so cases without a narrowing skip this.
            if (t.rajaa)
                t.rajaa(rajaus);
            QStringList summat;
            EXPECT_EQ(rakenna(rajaus, &summat), t.odotettu);
            if (!t.summat.isEmpty())
                EXPECT_EQ(summat, t.summat);
        }
    }
}

// Guards the table's layout, which payment a merged row carries, and that building the view writes
// nothing to the ledger.
TEST_F(OpenAtADate, TheTableKeepsItsFourteenColumnsAndTheLedgerIsOnlyRead)
{
    lisaa({"1", "1", "4", "A", "10.1.2026", 100.0, 70.0, "15.1.2026", 30.0});
    lisaa({"1", "2", "3", "A", "10.1.2026", 100.0, 0.0, "5.2.2026", 70.0});
    // Taken after the rows are in and before the first build, so any change found at the end comes
    // from the builds.
    auto ennen = sisalto();
    for (const bool uusi : {false, true}) {
        rakenna(paivalle(QDate(2026, 1, 31), uusi));
        // rakenna has closed its own handle by now, as it is a local there, so the finished work
        // file is opened again for reading.
        auto kanta = Database::openWorkFile(nakymatiedosto("rsapdb.tmp"));
        auto rs = kanta.OpenRecordset("SELECT * FROM [Avoimet-per-pvm]", platform::dao::dbOpenSnapshot);
        QStringList nimet;
        for (int i = 0; i < rs.Fields.Count(); ++i)
            nimet << rs.Fields[i].Name();
        // Compares names, count and order together, so an added, renamed or moved column fails
        // here.
        EXPECT_EQ(nimet, QStringList({"zTila", "zLaskuntunniste", "zReskontratunniste", "zAsiakkaan nimi",
                                      "zAsiakasnumero", "zLaskunnumero", "zLaskun pvm", "zEräpäivä", "zLaskutettu mk",
                                      "zAvoinna mk", "zMaksupäivä", "zMaksu mk", "zKassaAle mk", "zVapaa teksti"}));
        // The row that stays is the one with the highest row id, carrying its own payment.
        EXPECT_EQ(rs.Fields["zReskontratunniste"].Value().toString(), "2");
        // The payment shown is later than the viewed date: the row tells how the invoice was paid
        // in the end, while its open sum is that of 31.1.
        EXPECT_EQ(rs.Fields["zMaksupäivä"].Value().toString(), "5.2.2026");
    }
    EXPECT_EQ(sisalto(), ennen);
}

// Pins a difference between the methods that is meant to stay: a paid row with a blank payment
// date raises an error in the old one, while the new one leaves that row out and lists the rest.
TEST_F(OpenAtADate, NothingOpenWithABlankPaymentDateStopsOnlyTheOldMethod)
{
    lisaa({"1", "1", "3", "A", "10.1.2026", 100.0, 0.0, " ", 100.0});
    lisaa({"2", "2", "1", "B", "10.1.2026", 20.0, 20.0});
    EXPECT_THROW(rakenna(paivalle(QDate(2026, 1, 31), false)), platform::VbError);
    EXPECT_EQ(rakenna(paivalle(QDate(2026, 1, 31), true)), QStringList({"B:20,00"}));
}

// Payments, cash discounts, hand-entered advances used up, every fully open invoice marked paid and
// returns to open, on random days: at any date both methods give the same rows and amounts, and
// after the last day every open invoice and advance shows its stored open amount.
TEST_F(OpenAtADate, OnRandomLedgersBothMethodsAgreeAndAfterTheLastDayShowWhatIsOpen)
{
    // Shared by the whole process, so it is cleared again at the end of the test.
    QmvAloitus::gNykyinenIstunto = QStringLiteral("1.1.2026 9:00:00");
    const QDate alku(2026, 1, 1);
    const auto pvm = [](const QDate &d) { return d.toString("d.M.yyyy"); };
    // Fixed seeds give the same std::mt19937 numbers on each run, so a failing ledger can be built
    // again from the seed in the trace. Adding or moving a draw changes all that follows it.
    for (const unsigned siemen : {65u, 66u, 67u}) {
        SCOPED_TRACE(siemen);
        Database(Database::open(database)).Execute("DELETE FROM Reskontra");
        std::mt19937 arpa(siemen);
        const int laskuja = 12;
        for (int i = 1; i <= laskuja; ++i) {
            // Draws 1,00 to 200,99; invoices 5 and 10 turn negative, so that credit sums go
            // through the same steps.
            const double summa = (i % 5 == 0 ? -1 : 1) * double(arpa() % 20000 + 100) / 100.0;
            // The invoice date falls between 1.1. and 20.1. and the due date is 10.2. for all. The
            // first row of an invoice has the same id as the invoice.
            lasku(QString::number(i), QString::number(i), QString::number(1000 + i), summa,
                  pvm(alku.addDays(int(arpa() % 20))), pvm(alku.addDays(40)));
        }
        // Row ids of the advances that still have something left, oldest first.
        QStringList ennakot;
        // Starts on 21.1., a day after the latest possible invoice date, so no payment comes
        // before its invoice.
        QDate paiva = alku.addDays(20);
        for (int askel = 0; askel < 60; ++askel) {
            // Moves on 0 to 2 days, so the days never run backwards and several bookings can share
            // one day.
            paiva = paiva.addDays(int(arpa() % 3));
            const QString tunniste = QString::number(arpa() % laskuja + 1);
            Database db = Database::open(database);
            // Finds the current row of the invoice. State 4 is left out, as it marks an earlier
            // part payment that a later row has followed. The fields are read without an Eof
            // check, so each invoice must always have a row in one of these three states.
            auto rs = db.OpenRecordset("SELECT Reskontratunniste, [Avoinna mk] FROM Reskontra WHERE Laskuntunniste = ? "
                                       "AND Tila IN ('1', '2', '3')",
                                       platform::dao::dbOpenSnapshot, {tunniste});
            const QString rivi = rs.Fields[0].Value().toString();
            const Raha avoinna = Raha::arvosta(rs.Fields[1].Value());
            db.Close();
            // 0 returns an invoice to open, 1 creates an advance, 2 uses one, 3 marks the open
            // invoices paid, 4 pays in full and 5 to 7 pay a random share. A 2 with no advance in
            // hand falls through to a random payment, and a payment drawn for an invoice with
            // nothing open does nothing.
            const int toimi = int(arpa() % 8);
            if (toimi == 0) {
                RsRivit::kirjaa([&](RsRivit::Kirjaus &k) { RsRivit::palautaAvoimeksi(k.db, tunniste); });
            } else if (toimi == 1) {
                RsRivit::Ennakko e;
                e.asiakasnumero = "100";
                e.paiva = pvm(paiva);
                // Between 0,01 and 50,00; the added cent keeps an advance from being zero.
                e.summa = Raha::senteista(qint64(arpa() % 5000) + 1);
                e.kasin = true;
                RsRivit::kirjaa([&](RsRivit::Kirjaus &k) { ennakot << RsRivit::luoEnnakko(k.db, e); });
            } else if (toimi == 2 && !ennakot.isEmpty()) {
                // Used whole or in part; the rest can be used again later.
                const QString ensu = ennakot.takeFirst();
                const bool osa = arpa() % 2;
                RsRivit::kirjaa([&](RsRivit::Kirjaus &k) {
                    auto e = k.db.OpenRecordset("SELECT [Avoinna mk] FROM Reskontra WHERE Reskontratunniste = ?",
                                                platform::dao::dbOpenSnapshot, {ensu});
                    // An advance is stored as a negative open sum, so the sign is turned to count
                    // with what is left.
                    const Raha jaljella = -Raha::arvosta(e.Fields[0].Value());
                    // A part use takes from one cent up to one cent less than what is left: of
                    // 50,00 that is 0,01 to 49,99. A single cent can't be split and is used whole,
                    // which also keeps the modulus from being zero.
                    const Raha kaytetty = osa && jaljella.sentit() > 1
                                              ? Raha::senteista(qint64(arpa() % quint64(jaljella.sentit() - 1)) + 1)
                                              : jaljella;
                    // The rest of a part use lives on under a new row id, which goes to the end of
                    // the queue. An empty id means that nothing is left to use.
                    const QString loput = RsRivit::kaytaEnnakko(k.db, ensu, kaytetty, pvm(paiva));
                    if (!loput.isEmpty())
                        ennakot << loput;
                });
            } else if (toimi == 3) {
                RsTyokalut::kirjaaAvoimetMaksetuiksi(pvm(paiva), "1730", RsYleiset::VapaaSuorTosno());
            } else if (!avoinna.onNolla()) {
                // The shares are drawn in positive cents and the sign is put back afterwards, so
                // an open sum of -80,00 is handled as 8000 cents.
                const int etumerkki = avoinna < Raha() ? -1 : 1;
                const qint64 sentit = etumerkki * avoinna.sentit();
                const qint64 osuus = toimi == 4 ? sentit : qint64(arpa() % quint64(sentit)) + 1;
                // At most a quarter of what the payment leaves open, so payment and discount
                // together never exceed the open sum. With 8000 cents open and 6000 paid it is 0
                // to 500 cents. When all is paid, the added one makes the modulus 1 and the
                // discount 0.
                const qint64 ale = qint64(arpa() % quint64(sentit - osuus + 1)) / 4;
                RsRivit::Suoritus s;
                s.paiva = pvm(paiva);
                // The same amount is given twice, here as a double and on the next line as exact
                // cents, and the two have to agree.
                s.summa = etumerkki * double(osuus) / 100.0;
                s.suoritusta = Raha::senteista(etumerkki * osuus);
                s.kassaAlea = etumerkki * double(ale) / 100.0;
                s.pankkitili = "1730";
                RsRivit::kirjaa([&](RsRivit::Kirjaus &k) { RsRivit::kirjaaSuoritus(k.db, rivi, s); });
            }
        }
        // Samples every third day from 1.1. up to at most one day past the last booking; building
        // both views for every single day would take three times as many builds.
        for (int paivia = 0; paivia <= (paiva.toJulianDay() - alku.toJulianDay()) + 1; paivia += 3) {
            const QDate d = alku.addDays(paivia);
            SCOPED_TRACE(pvm(d).toStdString());
            QStringList vanha, uusi;
            for (const bool tapa : {false, true}) {
                Database kanta = luoNakymakanta(nakymatiedosto("rsapdb.tmp"), "Avoimet-per-pvm", kAvoimetPerPvmSarakkeet);
                taytaAvoimetPerPvm(kanta, database, nakymatiedosto("rsapdb2.tmp"), paivalle(d, tapa));
                // A reference, so the result lands in the list of the method in turn.
                QStringList &rivit = tapa ? uusi : vanha;
                rivit = tulos(kanta, "zReskontratunniste");
                rivit.sort();
            }
            // Both lists are sorted by now, so this compares row ids and amounts but not the order
            // in which the methods store them.
            EXPECT_EQ(vanha, uusi);
        }
        // After the last day: exactly what the ledger holds open.
        QStringList avoimet;
        {
            Database db = Database::open(database);
            // States 1 and 2 are open invoices and 7 is an open advance. The amount is not tested,
            // so a row in one of these states holding 0,00 would show up as a difference from the
            // view, which drops zero rows.
            auto rs = db.OpenRecordset("SELECT Reskontratunniste, [Avoinna mk] FROM Reskontra "
                                       "WHERE Tila IN ('1', '2', '7')",
                                       platform::dao::dbOpenSnapshot);
            for (; !rs.Eof(); rs.MoveNext())
                avoimet << rs.Fields[0].Value().toString() + u':' + Raha::arvosta(rs.Fields[1].Value()).teksti();
        }
        avoimet.sort();
        // Two empty lists would be equal and prove nothing, so the ledger must still hold
        // something open.
        ASSERT_FALSE(avoimet.isEmpty());
        for (const bool tapa : {false, true}) {
            // The day after the last booking, when each payment and each use of an advance lies in
            // the past and the view has nothing to take back.
            AvoimetPerPvmRajaus r = paivalle(paiva.addDays(1), tapa);
            r.poisNollat = true;
            Database kanta = luoNakymakanta(nakymatiedosto("rsapdb.tmp"), "Avoimet-per-pvm", kAvoimetPerPvmSarakkeet);
            taytaAvoimetPerPvm(kanta, database, nakymatiedosto("rsapdb2.tmp"), r);
            QStringList rivit = tulos(kanta, "zReskontratunniste");
            rivit.sort();
            EXPECT_EQ(rivit, avoimet) << (tapa ? "uusi" : "vanha");
        }
    }
    QmvAloitus::gNykyinenIstunto.clear();
}

// The date dialog alone: its proposal, its checks in their order with the focus in the box at
// fault, empty limits accepted, and Peruuta.
TEST(OpenAtADateDialog, ProposesTheLastDayOfThePreviousMonth)
{
    // A leap year, a common year, and a January whose previous month belongs to the year before.
    const std::pair<QDate, QString> tapaukset[] = {
        {QDate(2024, 3, 15), "29.2.2024"}, {QDate(2023, 3, 15), "28.2.2023"}, {QDate(2025, 1, 10), "31.12.2024"}};
    for (const auto &[tanaan, ehdotus] : tapaukset) {
        // Set before the dialog is constructed, because the proposed date is read straight after
        // that.
        RsPaivat::asetaTanaan(tanaan);
        frmKysyAvointenPvm d;
        EXPECT_EQ(d.txtPvm->text(), ehdotus);
        EXPECT_TRUE(d.optUusi->isChecked());
        EXPECT_FALSE(d.chkPoisNollat->isChecked());
        EXPECT_EQ(d.windowTitle(), "Avoimet laskut per tietty mennyt pvm");
    }
    // The set day is shared by the whole process, so it is taken away before other tests run.
    RsPaivat::asetaTanaan({});
}

TEST(OpenAtADateDialog, ChecksTheDateThenEachLimitAndKeepsTheFocusInTheBoxAtFault)
{
    // This day also appears in the expected messages, where it serves as the example of the date
    // format.
    RsPaivat::asetaTanaan(QDate(2024, 3, 15));
    frmKysyAvointenPvm d;
    // Queued before showModal, which returns only once the dialog has closed; the steps inside run
    // while it is open.
    hook::queueModal<frmKysyAvointenPvm>([](frmKysyAvointenPvm &f) {
        EXPECT_EQ(f.focusWidget(), f.txtPvm);
        // In each row the boxes checked earlier are valid, so the message must come from the next
        // one in turn. The last row also shows that blanks around 1.1.2024 are accepted.
        const struct {
            const char *pvm, *alku, *loppu, *viesti;
            QLineEdit *kentta;
        } virheet[] = {
            {"31.2.2024", "", "", "Anna päivämäärämuotoa oleva päivämäärä", f.txtPvm},
            {"29.2.2024", "x", "", "Syötä alkupäivä esim. muodossa 15.3.2024", f.txtAlku},
            {"29.2.2024", " 1.1.2024 ", "31.13.2024", "Syötä loppupäivä esim. muodossa 15.3.2024", f.txtLoppu},
        };
        for (const auto &v : virheet) {
            f.txtPvm->setText(v.pvm);
            f.txtAlku->setText(v.alku);
            f.txtLoppu->setText(v.loppu);
            // Moves the focus to a box that none of the checks concerns, so the focus test below
            // passes only if the click itself moved it.
            f.txtAsno->setFocus();
            // The answer has to be waiting before the click, as the click brings up the message
            // box.
            hook::queueMsgBoxAnswer(platform::forms::vbOK);
            f.cmdOK->click();
            EXPECT_EQ(hook::lastShown().text, v.viesti);
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(f.focusWidget(), v.kentta);
        }
        // One limit is empty and the other only blanks, and both count as no limit. The date box
        // still holds the valid 29.2.2024 of the last row, so this click is accepted.
        f.txtAlku->clear();
        f.txtLoppu->setText("  ");
        f.cmdOK->click();
    });
    platform::forms::showModal(d);
    EXPECT_FALSE(d.cancelled());
    EXPECT_TRUE(d.isHidden());
    // The same dialog object is shown a second time, which proves that accepting it only hid it
    // and that the cancelled state follows the latest round.
    hook::queueModal<frmKysyAvointenPvm>([](frmKysyAvointenPvm &f) {
        EXPECT_EQ(f.txtPvm->text(), "29.2.2024");  // kept while hidden
        f.cmdPeruuta->click();
    });
    platform::forms::showModal(d);
    EXPECT_TRUE(d.cancelled());
    RsPaivat::asetaTanaan({});
}

// A suite of its own, because googletest allows only one fixture class per suite name and
// OpenAtADate rests on another one.
class OpenAtADateWindow : public LedgerEditWindowFixture {};

// From the ledger main window: the dialog's choices reach the view, which shows its caption and
// sums; a failing build reports itself with its stage and shows nothing.
TEST_F(OpenAtADateWindow, TheCommandAsksAndShowsTheViewWithTheDialogsChoices)
{
    rivi({{"Laskuntunniste", "1"}, {"Reskontratunniste", "1"}, {"Tila", "1"}, {"Laskunnumero", "A"},
          {"Laskun pvm", "2.1.2026"}, {"Laskutettu mk", 120.5}, {"Avoinna mk", 120.5}, {"Asiakasnumero", "100"}});
    rivi({{"Laskuntunniste", "2"}, {"Reskontratunniste", "2"}, {"Tila", "1"}, {"Laskunnumero", "B"},
          {"Laskun pvm", "2.1.2026"}, {"Laskutettu mk", 0.0}, {"Avoinna mk", 0.0}, {"Asiakasnumero", "100"}});
    frmAvoimetLaskut *w = nayta();
    ASSERT_TRUE(w);
    // Queued before the menu command is triggered, since that command opens the dialog and waits
    // for it.
    hook::queueModal<frmKysyAvointenPvm>([](frmKysyAvointenPvm &f) {
        f.txtPvm->setText("31.1.2026");
        f.optVanha->setChecked(true);
        f.chkPoisNollat->setChecked(true);
        f.cmdOK->click();
    });
    w->findChild<QAction *>("mnuNaytaAvoimetPerPvm")->trigger();
    frmRsNakyma *n = frmRsNakyma::ladattu("frmAvoimetPerPvm");
    ASSERT_TRUE(n);
    EXPECT_EQ(n->windowTitle(), "Avoimet laskut per 31.1.2026");
    // The ledger holds two open invoices, and the one of 0,00 is dropped by the box ticked in the
    // dialog.
    EXPECT_EQ(n->grd->RowCount(), 1);
    EXPECT_EQ(n->paneeli("pnlLaskutettu")->text(), "120,50");
    EXPECT_EQ(n->paneeli("pnlAvoinna")->text(), "120,50");

    // The zero row back when the box is cleared.
    frmKysyAvointenPvm::lomake().chkPoisNollat->setChecked(false);
    // Called directly, without asking: the date, the empty limits and the method come as
    // arguments, while the choice about zero rows is still read from the shared dialog form.
    RsNayta::NaytaAvoimetPerPvm("31.1.2026", "", "", "", QStringLiteral("uusi"));
    // Looked up again instead of using the earlier pointer, as the second build may have replaced
    // the window.
    n = frmRsNakyma::ladattu("frmAvoimetPerPvm");
    ASSERT_TRUE(n);
    EXPECT_EQ(n->grd->RowCount(), 2);

    // A paid row whose payment date is no date stops the old method's build, reported.
    rivi({{"Laskuntunniste", "3"}, {"Reskontratunniste", "3"}, {"Tila", "3"}, {"Laskunnumero", "C"},
          {"Laskun pvm", "2.1.2026"}, {"Laskutettu mk", 5.0}, {"Avoinna mk", 0.0}, {"Viimeisin suorituspäivä", "x"}});
    int raportteja = 0;
    // Answers the error report, which would otherwise wait for a click, and counts it.
    hook::queueModal<frmPulma>([&](frmPulma &d) {
        ++raportteja;
        if (d.isVisible())
            d.cmdOK->click();
    });
    // No method is named this time, and the old one runs, which is the one that stops on the
    // payment date x.
    RsNayta::NaytaAvoimetPerPvm("31.1.2026", "", "", "", std::nullopt);
    EXPECT_EQ(raportteja, 1);
    EXPECT_TRUE(VareZevYht2::viimeisinRaportti().problemText.contains("NaytaAvoimetPerPvm, deb = 6; "));
    EXPECT_TRUE(VareZevYht2::viimeisinRaportti().problemText.contains("3289"));
    // Handles posted events first, so the check below sees the windows as they are after the
    // failure.
    QApplication::processEvents();
    // The view from the successful build above was still loaded, so a failed build must also leave
    // no earlier result on show.
    EXPECT_FALSE(frmRsNakyma::ladattu("frmAvoimetPerPvm"));
}

}  // namespace
