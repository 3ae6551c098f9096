// The ledger's view tables: which rows each takes, what it computes and how it sums.
#include "ledger_views_fixture.h"

#include "foundation/data_root.h"
#include "ledger/ledger_views.h"
#include "platform/core/VbError.h"

using platform::dao::Database;
using namespace RsNayta;

namespace {

// The tests put ledger rows in with the fixture's tila and rivi, have a tayta function build a
// view table in a work database and read its columns back as texts. The expected days rest on a
// processing date of 15.3.2026, and a row added without a customer belongs to customer 100.
class LedgerViews : public LedgerViewsFixture {
protected:
    // Creates the work database with the open-invoices table and its columns first, then fills it
    // from the ledger file. The table is a snapshot: ledger rows added after this call are not in
    // the returned database.
    Database avoimet(bool nollasummaiset = false, const std::optional<QString> &asiakas = std::nullopt)
    {
        Database kanta = luoNakymakanta(nakymatiedosto(QStringLiteral("rsavdb.tmp")), QStringLiteral("Avoimet laskut"),
                                        kAvoimetSarakkeet, true);
        taytaAvoimet(kanta, database, lueNakymaasetukset(), nollasummaiset, asiakas);
        return kanta;
    }
    // The order clause goes straight after the SELECT, whose trailing blank keeps the two apart.
    // Without a clause the rows come as they are stored, so a test that leaves it out either
    // expects a single row or means the stored order.
    QStringList avoimetRivit(Database &kanta, const QString &jarjestys = QString())
    {
        return sarake(kanta, QStringLiteral("SELECT * FROM [Avoimet laskut] ") + jarjestys, QStringLiteral("zLaskuntunniste"));
    }
};

TEST_F(LedgerViews, OverdueDaysCountFromTheDueDateAndAnInvoiceDueTodayIsNotOverdue)
{
    tila("1", "1", "15.3.2026", 100, 100);   // due on the processing date
    tila("2", "2", "14.3.2026", 100, 40);    // the day before
    tila("3", "1", "20.3.2026", 100, 100);   // not yet due
    tila("4", "1", "", 100, 100);            // no due date
    Database kanta = avoimet();
    // Processing date minus due date, but not below zero: 15.3. gives 0, 14.3. gives 1, and 20.3.,
    // five days ahead, gives 0 instead of -5. The row without a due date gets Null, which keeps
    // "not known" apart from "not late".
    EXPECT_EQ(sarake(kanta, "SELECT * FROM [Avoimet laskut] ORDER BY zLaskuntunniste", "zYlipäiviä"),
              QStringList({"0", "1", "0", "<Null>"}));

    // No table name is passed here: taytaEraantyneet makes its own table. Its return value is the
    // error message, so nullopt means that the view was built.
    Database er = luoNakymakanta(nakymatiedosto("rserdb.tmp"));
    EXPECT_EQ(taytaEraantyneet(er, database, lueNakymaasetukset()), std::nullopt);
    // A row needs at least one day to be taken, so invoice 1 with its 0 days stays out, as do
    // invoice 3, not yet due, and invoice 4, which has no due date.
    EXPECT_EQ(sarake(er, "SELECT * FROM [Erääntyneet laskut]", "zLaskuntunniste"), QStringList({"2"}));
    EXPECT_EQ(sarake(er, "SELECT * FROM [Erääntyneet laskut]", "zYlipäiviä"), QStringList({"1"}));
}

TEST_F(LedgerViews, ZeroSumInvoicesFollowTheChoiceButNeverShowInTheCustomersView)
{
    tila("1", "1", "1.4.2026", 0, 0);
    tila("2", "1", "1.4.2026", 50, 50);
    {
        // The block closes this work database before the next one is created under the same file
        // name.
        Database kanta = avoimet(false);
        EXPECT_EQ(avoimetRivit(kanta), QStringList({"2"}));
    }
    {
        Database kanta = avoimet(true);
        EXPECT_EQ(avoimetRivit(kanta, "ORDER BY zLaskuntunniste"), QStringList({"1", "2"}));
    }
    // The customer's view uses the same table name as the main one, so avoimetRivit can read it,
    // but it lies in a work file of its own.
    Database asiakkaan = luoNakymakanta(nakymatiedosto("rsaadb.tmp"), "Avoimet laskut", kAvoimetSarakkeet);
    // Zero sums are asked for with true, yet giving a customer overrides that: only invoice 2,
    // with 50 open, is expected.
    taytaAvoimet(asiakkaan, database, lueNakymaasetukset(), true, QStringLiteral("100"));
    EXPECT_EQ(avoimetRivit(asiakkaan), QStringList({"2"}));
}

TEST_F(LedgerViews, AnAdvanceIsListedLowersTheOpenSumAndIsNeverOverdue)
{
    tila("1", "1", "1.1.2026", 100, 100);
    // An advance has the id 0, the state 7, nothing invoiced and a negative open sum. It isn't a
    // zero-sum row, because -40 is open, and so it is listed although zero sums are left out.
    tila("0", "7", "1.1.2026", 0, -40);
    Database kanta = avoimet();
    EXPECT_EQ(avoimetRivit(kanta, "ORDER BY zLaskuntunniste"), QStringList({"0", "1"}));
    // The sums come back in the order of the columns asked for: 100 + 0 invoiced, and 100 - 40 =
    // 60 open.
    EXPECT_EQ(nakymanSummat(kanta, "Avoimet laskut", {"[zLaskutettu mk]", "[zAvoinna mk]"}),
              QStringList({"100,00", "60,00"}));

    Database er = luoNakymakanta(nakymatiedosto("rserdb.tmp"));
    taytaEraantyneet(er, database, lueNakymaasetukset());
    // Both rows are due on 1.1.2026, 73 days before the processing date, so the date alone would
    // take the advance too. Its absence comes from what kind of row it is.
    EXPECT_EQ(sarake(er, "SELECT * FROM [Erääntyneet laskut]", "zLaskuntunniste"), QStringList({"1"}));
}

TEST_F(LedgerViews, SumsAreExactInCentsGroupedAndEmptyOverNoRows)
{
    // 0.1 has no exact binary form, and ten of them added as doubles come to slightly less than 1.
    // The larger amount makes 10 x 123456.1 = 1234561, long enough to show the blanks between the
    // groups of thousands.
    for (int i = 0; i < 10; ++i)
        tila(QString::number(i + 1), "1", "1.4.2026", 123456.1, 0.1);
    Database kanta = avoimet();
    EXPECT_EQ(nakymanSummat(kanta, "Avoimet laskut", {"[zLaskutettu mk]", "[zAvoinna mk]"}),
              QStringList({"1 234 561,00", "1,00"}));
    kanta.Execute("DELETE FROM [Avoimet laskut]");
    // A sum over no rows is an empty text, not "0,00"; the main window's total panels stay empty
    // on an empty view in the same way.
    EXPECT_EQ(nakymanSumma(kanta, "Avoimet laskut", "[zAvoinna mk]"), QString());
}

TEST_F(LedgerViews, AnUnreadableDueDateStopsTheOverdueViewWithItsMessage)
{
    // This row is overdue and readable, so a build that merely skipped the bad row would still
    // leave a table with one invoice in it.
    tila("1", "1", "1.1.2026", 100, 100);
    // February has no 31st day. The two ids differ on purpose: the message has to name the row by
    // its Reskontratunniste, 77, and not by the invoice id 2.
    rivi({{"Laskuntunniste", "2"}, {"Reskontratunniste", "77"}, {"Tila", "1"}, {"Eräpäivä", "31.2.2026"},
          {"Laskutettu mk", 5.0}, {"Avoinna mk", 5.0}});
    Database er = luoNakymakanta(nakymatiedosto("rserdb.tmp"));
    EXPECT_EQ(taytaEraantyneet(er, database, lueNakymaasetukset()),
              QStringLiteral("Epäkelpo eräpäivä \"31.2.2026\" rivillä, jonka reskontratunniste = 77\n"
                             "Korjaa eräpäivä kaikkien reskontratapahtumien ikkunassa ja yritä uudelleen."));
    // A stopped build leaves no table behind, so a half-filled view can't be taken for a complete
    // one.
    EXPECT_FALSE(er.TableDefs.Exists("Erääntyneet laskut"));
}

TEST_F(LedgerViews, EachOrderFieldBothWaysAndADueDateOrderWithoutTheFile)
{
    // kentta is the field name as the order file holds it, nouseva the invoice ids expected in
    // ascending order.
    struct Tapaus {
        const char *kentta;
        QStringList nouseva;
    };
    // Invoices 2, 10 and 9: ids and numbers alike; names and customer numbers as texts.
    rivi({{"Laskuntunniste", "2"}, {"Reskontratunniste", "2"}, {"Tila", "1"}, {"Asiakasnumero", "30"},
          {"Asiakkaan nimi", "Öljy"}, {"Laskunnumero", "2"}, {"Laskun pvm", "2.1.2026"}, {"Eräpäivä", "15.1.2026"},
          {"Laskutettu mk", 300.0}, {"Avoinna mk", 10.0}});
    rivi({{"Laskuntunniste", "10"}, {"Reskontratunniste", "10"}, {"Tila", "1"}, {"Asiakasnumero", "4"},
          {"Asiakkaan nimi", "Aalto"}, {"Laskunnumero", "10"}, {"Laskun pvm", "15.1.2026"}, {"Eräpäivä", "2.2.2026"},
          {"Laskutettu mk", 100.0}, {"Avoinna mk", 30.0}});
    rivi({{"Laskuntunniste", "9"}, {"Reskontratunniste", "9"}, {"Tila", "1"}, {"Asiakasnumero", "100"},
          {"Asiakkaan nimi", "Berg"}, {"Laskunnumero", "9"}, {"Laskun pvm", "1.12.2025"}, {"Eräpäivä", "1.3.2026"},
          {"Laskutettu mk", 200.0}, {"Avoinna mk", 20.0}});
    // The values are picked so that a wrong comparison shows. As texts the customer numbers run
    // "100", "30", "4", while the invoice numbers run 2, 9, 10 as numbers. The invoice dates go
    // 1.12.2025, 2.1.2026, 15.1.2026, which sorting as text would mix up. The days overdue are 14,
    // 41 and 59 for invoices 9, 10 and 2. An unknown field name falls back to the due date.
    const Tapaus tapaukset[] = {
        {"Laskuntunniste", {"2", "9", "10"}},    {"Reskontratunniste", {"2", "9", "10"}},
        {"Asiakkaan nimi", {"10", "9", "2"}},    {"Asiakasnumero", {"9", "2", "10"}},
        {"Laskunnumero", {"2", "9", "10"}},      {"Laskun pvm", {"9", "2", "10"}},
        {"Eräpäivä", {"2", "10", "9"}},          {"Laskutettu", {"10", "9", "2"}},
        {"Avoinna", {"2", "9", "10"}},           {"Ylipäiviä", {"9", "10", "2"}},
        {"tuntematon", {"2", "10", "9"}},
    };
    Database kanta = avoimet();
    const QString tiedosto = company + "avjarj.oma";
    // Asked before the loop first writes the order file. CDate is needed since the due dates are
    // kept as day-first texts, which don't sort by time as they stand.
    EXPECT_EQ(avointenJarjestys(), "ORDER BY CDate([zEräpäivä])");
    for (const Tapaus &t : tapaukset) {
        for (const bool laskeva : {false, true}) {
            // The view is built once; just the file changes between the rounds, so
            // avointenJarjestys has to read it anew at each call.
            VareZevYht2::se_IniKirjoita(tiedosto, QString(), "lstKentta", QString::fromUtf8(t.kentta));
            VareZevYht2::se_IniKirjoita(tiedosto, QString(), "optLaskeva", laskeva ? "True" : "False");
            QStringList odotettu = t.nouseva;
            // Turning the list round gives the descending order only because no two of the three
            // invoices share a value in any field. A tie would make the expected order uncertain.
            if (laskeva)
                std::reverse(odotettu.begin(), odotettu.end());
            EXPECT_EQ(avoimetRivit(kanta, avointenJarjestys()), odotettu) << t.kentta << (laskeva ? " DESC" : "");
        }
    }
}

TEST_F(LedgerViews, AnEmptyDueDateLeavesItsDaysEmptyAndTheListInStoredOrder)
{
    tila("5", "1", "1.3.2026", 1, 1);
    tila("3", "1", "", 1, 1);
    tila("4", "1", "1.1.2026", 1, 1);
    Database kanta = avoimet();
    // kaytettavaJarjestys looks at the rows as well as at the clause: one empty due date is enough
    // to have the date order dropped, and an empty clause comes back.
    const QString jarjestys = kaytettavaJarjestys(kanta, "Avoimet laskut", avointenJarjestys());
    EXPECT_EQ(jarjestys, QString());
    // The rows come as they were added, 5, 3, 4, which is neither the date order nor the order of
    // the ids.
    EXPECT_EQ(avoimetRivit(kanta, jarjestys), QStringList({"5", "3", "4"}));
    // With the undated row gone the same call keeps the clause, and 1.1.2026 comes before
    // 1.3.2026. The choice is thus made from the table's present content and not remembered.
    kanta.Execute("DELETE FROM [Avoimet laskut] WHERE zLaskuntunniste = '3'");
    EXPECT_EQ(avoimetRivit(kanta, kaytettavaJarjestys(kanta, "Avoimet laskut", avointenJarjestys())),
              QStringList({"4", "5"}));
}

TEST_F(LedgerViews, LatePaymentsCountDaysAndInterestBeyondTheGraceInDateOrder)
{
    asetus("KORKOPROSENTTI", "7,5");
    // The setting carries its unit in the text, so the number has to be read from the start of it.
    asetus("ERÄPÄIVÄTOLERANSSI", "1 päivä");
    // Adds a settled row with one id for both id fields, nothing open and the paid sum equal to
    // the invoiced one. The state is passed in so that paid and open rows can share the same
    // dates.
    const auto maksettu = [&](const char *id, const char *tila, const char *erapaiva, const char *maksupaiva, double summa) {
        rivi({{"Laskuntunniste", id}, {"Reskontratunniste", id}, {"Tila", tila}, {"Eräpäivä", erapaiva},
              {"Viimeisin suorituspäivä", maksupaiva}, {"Suoritusta mk", summa}, {"Laskutettu mk", summa},
              {"Avoinna mk", 0.0}, {"Asiakasnumero", "100"}});
    };
    maksettu("1", "3", "1.1.2005", "15.3.2005", 1000);  // 73 days late
    maksettu("2", "3", "1.1.2005", "2.1.2005", 500);    // a day late, within the grace
    maksettu("3", "4", "10.1.2005", "10.1.2005", 200);  // paid on the due date
    maksettu("4", "2", "1.1.2005", "15.1.2005", 100);   // 14 days
    maksettu("5", "1", "1.1.2005", "15.1.2005", 100);   // still open: not a payment
    maksettu("6", "3", "1.1.2005", "kesken", 100);      // a payment date that is no date
    maksettu("7", "3", "1.1.2005", "1.4.2005", 100);    // outside the period
    Database kanta = luoNakymakanta(nakymatiedosto("rsmydb.tmp"));
    // Both ends of the period are given as date texts and are compared with the payment date, not
    // with the due date.
    taytaMyohassaMaksetut(kanta, database, lueNakymaasetukset(true), "1.1.2005", "31.3.2005");
    const QString sql = kMyohassaMaksetutLahde;
    // Ordered by payment date: 2.1., 15.1. and 15.3. Invoice 2 is listed although its single day
    // is within the grace, since the grace affects the interest and not the choice of rows. The
    // payment date "kesken" drops its row without stopping the build, unlike an unreadable due
    // date in the overdue view.
    EXPECT_EQ(sarake(kanta, sql, "zLaskuntunniste"), QStringList({"2", "4", "1"}));
    EXPECT_EQ(sarake(kanta, sql, "zYlipäiviä"), QStringList({"1", "14", "73"}));
    auto rs = kanta.OpenRecordset(sql, platform::dao::dbOpenSnapshot);
    EXPECT_DOUBLE_EQ(rs.Fields["zKorko mk"].Value().toDouble(), 0);
    rs.MoveLast();
    // Once the grace is passed, the whole delay bears interest: 1000 x 7.5 % x 73 / 365 = 15.
    // Counting only the 72 days beyond the grace would give about 14.79.
    EXPECT_DOUBLE_EQ(rs.Fields["zKorko mk"].Value().toDouble(), 15);

    Database yksi = luoNakymakanta(nakymatiedosto("rsmadb.tmp"));
    // All the rows belong to customer 100, so for customer 200 the table exists but is empty.
    taytaMyohassaMaksetut(yksi, database, lueNakymaasetukset(true), "1.1.2005", "31.3.2005", QStringLiteral("200"));
    EXPECT_TRUE(sarake(yksi, "SELECT * FROM [Myöhässä maksetut]", "zLaskuntunniste").isEmpty());
}

TEST_F(LedgerViews, AnInterestRateThatIsNoNumberStopsTheBuild)
{
    asetus("KORKOPROSENTTI", "");
    // With true the interest rate is read as well. An empty rate throws instead of counting as 0,
    // which would show late payments without interest.
    EXPECT_THROW(lueNakymaasetukset(true), platform::VbError);
    // The processing date is needed for every view's days, so a text that is no date throws even
    // when no interest is asked for.
    asetus("KÄSITTELYPÄIVÄ", "huomenna");
    EXPECT_THROW(lueNakymaasetukset(), platform::VbError);
}

TEST_F(LedgerViews, PaymentsOfAPeriodShowAnAdvanceReceivedAsPositive)
{
    rivi({{"Laskuntunniste", "1"}, {"Reskontratunniste", "11"}, {"Tila", "3"}, {"Asiakasnumero", "100"},
          {"Viimeisin suorituspäivä", "5.3.2026"}, {"Viimeisin suoritus mk", 80.0}, {"Suoritusta mk", 80.0},
          {"Pankkitili", "1730"}});
    // The advance has no last payment sum of its own; what was received stands as a negative open
    // sum, -40, and the view turns its sign to show 40.
    rivi({{"Laskuntunniste", "0"}, {"Reskontratunniste", "12"}, {"Tila", "7"}, {"Asiakasnumero", "200"},
          {"Viimeisin suorituspäivä", "6.3.2026"}, {"Laskutettu mk", 0.0}, {"Avoinna mk", -40.0},
          {"Pankkitili", "1731"}});
    // Paid on 5.4., after the period's last day, so it must stay out of both views below.
    rivi({{"Laskuntunniste", "2"}, {"Reskontratunniste", "13"}, {"Tila", "3"}, {"Asiakasnumero", "100"},
          {"Viimeisin suorituspäivä", "5.4.2026"}, {"Viimeisin suoritus mk", 10.0}});
    Database kaikki = luoNakymakanta(nakymatiedosto("rssudb.tmp"));
    taytaSuoritukset(kaikki, database, "1.3.2026", "31.3.2026", QString(), std::nullopt);
    const QString sql = "SELECT * FROM Suoritukset ORDER BY zReskontratunniste";
    EXPECT_EQ(sarake(kaikki, sql, "zMaksettu mk"), QStringList({"80", "40"}));
    // The view over all the accounts has 12 columns; the one for a single account further down has
    // 11.
    EXPECT_EQ(kaikki.OpenRecordset("Suoritukset").Fields.Count(), 12);

    Database tilille = luoNakymakanta(nakymatiedosto("rssudb.tmp"));
    // The last argument limits the view to one bank account. Row 11 was paid within the period but
    // to account 1730, so row 12 alone is left.
    taytaSuoritukset(tilille, database, "1.3.2026", "31.3.2026", QString(), QStringLiteral("1731"));
    EXPECT_EQ(sarake(tilille, sql, "zReskontratunniste"), QStringList({"12"}));
    EXPECT_EQ(tilille.OpenRecordset("Suoritukset").Fields.Count(), 11);
}

TEST_F(LedgerViews, DirectlyBoundViewsAndInvoicedInAPeriodBindTheirValues)
{
    // The apostrophe in the customer number would end a quoted text in a query, so a source that
    // wrote the value into its SQL would fail here.
    tila("1", "1", "31.12.2900", 10, 10, "O'Hara");
    tila("2", "3", "1.4.2026", 20, 0, "O'Hara");
    tila("3", "4", "1.4.2026", 20, 0, "O'Hara");
    tila("4", "1", "1.4.2026", 5, 5, "9");
    // These sources read the ledger database itself, with no work file or fill step in between.
    Database kanta = Database::open(database);
    // Runs a source as the windows' data needs it: the SQL and its values travel together in Lahde
    // and are bound in that order when the recordset is opened.
    const auto lue = [&](const Lahde &l, const char *kentta) {
        QStringList arvot;
        for (auto rs = kanta.OpenRecordset(l.sql, platform::dao::dbOpenSnapshot, l.arvot); !rs.Eof(); rs.MoveNext())
            arvot << rs.Fields[kentta].Value().toString();
        return arvot;
    };
    // The highest invoice id comes first.
    EXPECT_EQ(lue(kaikkiLahde(), "Laskuntunniste"), QStringList({"4", "3", "2", "1"}));
    EXPECT_EQ(lue(asiakkaanKaikkiLahde("O'Hara"), "Laskuntunniste"), QStringList({"3", "2", "1"}));
    EXPECT_EQ(lue(laskunTapahtumatLahde("2"), "Tila"), QStringList({"3"}));
    // Invoice 3, in state 4, isn't counted as invoiced, while the paid invoice 2 in state 3 is.
    EXPECT_EQ(lue(laskutetutLahde("1.3.2026", "31.3.2026", false, false), "Laskunnumero"),
              QStringList({"1", "2", "4"}));
    // The first flag gathers the invoices into one row per customer: 10 + 20 = 30 for O'Hara and 5
    // for customer 9. With invoice 3 the first sum would have been 50.
    EXPECT_EQ(lue(laskutetutLahde("1.3.2026", "31.3.2026", true, false), "Laskutettu"), QStringList({"30", "5"}));
    EXPECT_EQ(lue(laskutetutLahde("1.3.2026", "31.3.2026", true, true), "Asiakasnumero"), QStringList({"O'Hara"}));
}

TEST(LedgerNumberText, BlanksDroppedCommasPointsEmptyStaysEmpty)
{
    // The result is a text for a number reader that knows only the decimal point. Signs such as %
    // are left in, so the caller still has to cope with what follows the digits.
    EXPECT_EQ(yleisValString("1 234,50"), "1234.50");
    EXPECT_EQ(yleisValString(""), "");
    EXPECT_EQ(yleisValString("7,5 %"), "7.5%");
}

}  // namespace

// Before a start-up has set the temporary folder (a routine run on its own), a view's work file
// still goes into the private work folder, never into the current folder.
TEST_F(LedgerViews, AWorkFileWithoutTheTemporaryFolderSetGoesIntoThePrivateWorkFolder)
{
    // The global is emptied before the path is asked for, since nakymatiedosto looks at it during
    // the call.
    VareZevYht2::gTilapaisHakemisto.clear();
    const QString polku = RsNayta::nakymatiedosto(QStringLiteral("rsavdb.tmp"));
    // The folder and the name are joined with nothing between them, so the folder text has to
    // bring its own closing separator.
    EXPECT_EQ(polku, VareZevYhteinen::fe_TempHakemisto() + QStringLiteral("rsavdb.tmp"));
}
