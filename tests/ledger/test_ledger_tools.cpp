// The ledger window's tools: every fully open invoice marked paid, missing customer numbers filled
// from the register, addresses refreshed from it, and the VAT breakdown of a period's payments.
#include "ledger_tools_fixture.h"

#include "ledger/frmAvoimetLaskut.h"
#include "ledger/frmJaksoSuor.h"
#include "ledger/ledger_booking.h"
#include "ledger/ledger_tools.h"
#include "platform/forms/testhook.h"
#include "platform/forms/DataGrid.h"
#include "support/vb_error.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace hook = platform::forms::testhook;
using platform::forms::vbNo;
using platform::forms::vbYes;

namespace {

// Seeds ledger rows and reads them back for the tests of the tools. The tests compare whole-table
// snapshots from before and after a call, so a change in a row that should have been left alone
// shows up too.
class LedgerTools : public LedgerToolsFixture {
protected:
    // Gives one row of each kind the tools must tell apart: 1 is open for its full 100, 2 has a
    // sum of zero, 3 has 30 of 80 left, and 4 is an advance of -50 that belongs to no invoice.
    // Only 1 and 2 count as fully open.
    void avoimet()
    {
        tila("1", "1", "15.3.2026", 100, 100);
        tila("2", "1", "15.3.2026", 0, 0);  // a zero-sum invoice
        tila("3", "2", "15.3.2026", 80, 30);
        rivi({{"Laskuntunniste", "0"}, {"Reskontratunniste", "4"}, {"Tila", "7"}, {"Laskunnumero", "ENSU"},
              {"Avoinna mk", -50.0}});
    }
    // Opens the database anew on each call, so it reads what the tool has stored and not what a
    // test's own connection holds. The field name goes into brackets because many names contain
    // blanks or hyphens, while the id is bound as a parameter. Null comes back as "<Null>" to keep
    // it apart from an empty string. The row must exist.
    QString kentta(const QString &tunniste, const char *nimi)
    {
        auto db = platform::dao::Database::open(database);
        auto rs = db.OpenRecordset(QStringLiteral("SELECT [%1] FROM Reskontra WHERE Reskontratunniste = ?")
                                       .arg(QString::fromUtf8(nimi)),
                                   platform::dao::dbOpenSnapshot, {tunniste});
        return rs.Fields[0].isNull() ? QStringLiteral("<Null>") : rs.Fields[0].Value().toString();
    }
    // Triggers a command of the ledger window and lets its deferred rebuild run.
    void valikosta(frmAvoimetLaskut *w, const char *nimi)
    {
        QAction *a = w->findChild<QAction *>(QString::fromUtf8(nimi));
        ASSERT_TRUE(a);
        a->trigger();
        // The window may be replaced here, so after this call a test must fetch it again through
        // ladattu() and not go on using w.
        QApplication::processEvents();
    }
};

TEST_F(LedgerTools, MarkPaidChangesOnlyTheOpenRowsUnderOneVoucher)
{
    avoimet();
    const QStringList ennen = sisalto();
    // The zero-sum invoice is counted along with row 1, while the part-paid row and the advance
    // are not.
    EXPECT_EQ(RsTyokalut::kirjaaAvoimetMaksetuiksi("15.3.2026", "1730", "58"), 2);
    for (const char *t : {"1", "2"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(kentta(t, "Tila"), "3");
        EXPECT_EQ(kentta(t, "Avoinna mk"), "0");
        // Both rows get the same number: one run uses one voucher, however many invoices it
        // closes.
        EXPECT_EQ(kentta(t, "Suorituksen tositenumero"), "58");
        EXPECT_EQ(kentta(t, "Viimeisin suorituspäivä"), "15.3.2026");
        EXPECT_EQ(kentta(t, "Viimeisin suoritus numero"), "1");
        EXPECT_EQ(kentta(t, "Pankkitili"), "1730");
        EXPECT_EQ(kentta(t, "Suorituksen istunto"), QmvAloitus::gNykyinenIstunto);
        EXPECT_EQ(kentta(t, "Kassa-ale tili"), "");
    }
    EXPECT_EQ(kentta("1", "Suoritusta mk"), "100");
    EXPECT_EQ(kentta("1", "Viimeisin suoritus mk"), "100");
    // A zero-sum invoice is closed by a payment of 0.
    EXPECT_EQ(kentta("2", "Suoritusta mk"), "0");
    EXPECT_EQ(tosite(), QStringList{"58"});
    // The part-paid row and the advance stand as they were.
    const QStringList jaljella = sisalto();
    // The rows are compared as whole lines, so a change in any column that sisalto() lists would
    // be noticed.
    for (const QString &r : ennen)
        if (r.startsWith(u"<Null>|3|3|") || r.startsWith(u"<Null>|0|4|"))
            EXPECT_TRUE(jaljella.contains(r)) << r.toStdString();
}

TEST_F(LedgerTools, MarkPaidSettlesAVoucherARowAlreadyCarriesAndWritesNothingWithoutOpenRows)
{
    tila("3", "2", "15.3.2026", 80, 30);
    const QStringList ennen = sisalto();
    // The only row is part-paid, so nothing qualifies. The voucher file stays at 57, since a
    // number is used up only when something is booked.
    EXPECT_EQ(RsTyokalut::kirjaaAvoimetMaksetuiksi("15.3.2026", "1730", "58"), 0);
    EXPECT_EQ(sisalto(), ennen);
    EXPECT_EQ(tosite(), QStringList{"57"});

    tila("1", "1", "15.3.2026", 100, 100);
    auto db = platform::dao::Database::open(database);
    // Puts the requested 58 on another row first. The tool then has to move on to 59, both on the
    // row it marks and in the voucher file, or two bookings would share a number.
    db.Execute("UPDATE Reskontra SET [Suorituksen tositenumero] = '58' WHERE Reskontratunniste = '3'");
    EXPECT_EQ(RsTyokalut::kirjaaAvoimetMaksetuiksi("15.3.2026", "1730", "58"), 1);
    EXPECT_EQ(kentta("1", "Suorituksen tositenumero"), "59");
    EXPECT_EQ(tosite(), QStringList{"59"});
}

TEST_F(LedgerTools, MarkPaidFromTheMenuAsksTwiceAndRebuildsTheWindowAfterEveryAnswer)
{
    avoimet();
    const QStringList ennen = sisalto();
    // The two ways to refuse: No to the first question, or Yes to it and No to the second. Neither
    // may touch the tables or the voucher file.
    for (const QList<int> &vastaukset : QList<QList<int>>{{vbNo}, {vbYes, vbNo}}) {
        frmAvoimetLaskut *w = nayta();
        ASSERT_TRUE(w);
        // Cleared in each round so that shown().at(0) below is this round's first question. The
        // answers must be queued before the command runs, because the questions come up inside it.
        hook::clearShown();
        for (int v : vastaukset)
            hook::queueMsgBoxAnswer(v);
        valikosta(w, "mnuMerkitseMaksetuiksi");
        EXPECT_EQ(sisalto(), ennen);
        EXPECT_EQ(tosite(), QStringList{"57"});
        ASSERT_TRUE(frmAvoimetLaskut::ladattu());
        // The window is rebuilt even when the user has declined.
        EXPECT_NE(frmAvoimetLaskut::ladattu(), w);  // rebuilt
        const hook::Shown eka = hook::shown().at(0);
        EXPECT_EQ(eka.title, "Työkalu: Kirjataan kaikki täysin avoimet laskut maksetuiksi (reskontran käyttöönotto)");
        EXPECT_TRUE(eka.text.contains("\r\nMaksupäivä:15.3.2026 (reskontra -työvaiheen alussa kysyttävä "
                                      "käsittelypäivä)\r\n"));
        // The proposed number is the stored 57 plus one. Showing it does not reserve it, so the
        // second round proposes 58 again.
        EXPECT_TRUE(eka.text.endsWith("Tositenumero:58\r\n\r\nJatketaanko?"));
        // The mask 0x300 keeps only the default-button bits of the style. Enter pressed by habit
        // therefore lands on the second button and not on the first.
        EXPECT_EQ(eka.style & 0x300, platform::forms::vbDefaultButton2);
    }
    frmAvoimetLaskut *w = frmAvoimetLaskut::ladattu();
    // Four rows were seeded but three are listed: the zero-sum invoice is not in the grid,
    // although the tool marks it paid as well.
    EXPECT_EQ(w->grdAvoimetLaskut->RowCount(), 3);
    hook::queueMsgBoxAnswer(vbYes);
    hook::queueMsgBoxAnswer(vbYes);
    valikosta(w, "mnuMerkitseMaksetuiksi");
    EXPECT_EQ(hook::lastShown().title, "VAHVISTA");
    EXPECT_EQ(kentta("1", "Tila"), "3");
    EXPECT_EQ(tosite(), QStringList{"58"});
    ASSERT_TRUE(frmAvoimetLaskut::ladattu());
    EXPECT_EQ(frmAvoimetLaskut::ladattu()->grdAvoimetLaskut->RowCount(), 2);  // the part-paid one and the advance
}

TEST_F(LedgerTools, CustomerNumbersAreFilledByAllFourFieldsAndNeverOverwritten)
{
    // The apostrophe in the name checks that the comparison survives a quote in the data.
    asiakas("501", "O'Brien Oy", "", "Katu 1", "Turku");
    // The Null additional name here is not treated as empty. Row 5 below agrees in the other three
    // fields and has an empty additional name, yet it finds no match.
    asiakas("502", "Nulli Oy", QVariant(), "Tie 2", "Oulu");
    auto rivi2 = [&](const char *tunniste, const QVariant &numero, const char *nimi, const QVariant &lisanimi) {
        rivi({{"Laskuntunniste", tunniste}, {"Reskontratunniste", tunniste}, {"Tila", "1"}, {"Asiakasnumero", numero},
              {"Asiakkaan nimi", nimi}, {"Asiakkaan lisänimi", lisanimi}, {"Asiakkaan osoite", "Katu 1"},
              {"Asiakkaan paikka", "Turku"}});
    };
    rivi2("1", QVariant(), "O'Brien Oy", QVariant());  // a Null of the row is empty
    // A number made up of blanks counts as missing and is filled.
    rivi2("2", "   ", "O'Brien Oy", "");
    rivi2("3", "900", "O'Brien Oy", "");               // has a number: stays
    // Name, address and town all agree; the additional name alone is enough to prevent the match.
    rivi2("4", "", "O'Brien Oy", "Lisä");              // no such customer
    rivi({{"Laskuntunniste", "5"}, {"Reskontratunniste", "5"}, {"Tila", "1"}, {"Asiakkaan nimi", "Nulli Oy"},
          {"Asiakkaan lisänimi", ""}, {"Asiakkaan osoite", "Tie 2"}, {"Asiakkaan paikka", "Oulu"}});
    auto db = platform::dao::Database::open(database);
    db.Execute("INSERT INTO Laskuotsikot (Laskuntunniste, Asiakasnumero, Laskutusnimi, Laskutuslisänimi, Laskutusosoite, "
               "Laskutuspaikka) VALUES ('10', NULL, 'O''Brien Oy', '', 'Katu 1', 'Turku')");
    db.Execute("INSERT INTO Laskuotsikot (Laskuntunniste, Asiakasnumero, Laskutusnimi, Laskutuslisänimi, Laskutusosoite, "
               "Laskutuspaikka) VALUES ('11', '777', 'O''Brien Oy', '', 'Katu 1', 'Turku')");
    // Product lines have no name to match on and take the number from the invoice header with the
    // same Laskuntunniste. Header 10 itself starts without a number, so headers must be filled
    // before lines. Its first line then gets 501 and its second keeps 888, the line of 11 gets
    // 777, and 12 has no header and stays Null.
    for (const auto &[tunniste, numero] : QList<std::pair<QString, QVariant>>{
             {"10", QVariant()}, {"10", "888"}, {"11", ""}, {"12", QVariant()}})
        db.Execute("INSERT INTO Tuoterivit (Laskuntunniste, Asiakasnumero) VALUES (?, ?)", {tunniste, numero});

    hook::queueMsgBoxAnswer(vbYes);
    RsTyokalut::mnuTaydennaAsiakasnumerot_Click();  // no legacy VAT table: passed by, nothing reported
    EXPECT_EQ(hook::lastShown().text, "Täydennänkö Laskuotsikot-, Reskontra-, Tuoterivit- ja ALV-erittely-taulukkoon "
                                      "asiakasnumerot nimen perusteella asiakaskortistosta poimien?");
    // Rows without a match keep exactly what they had: row 4 its empty string, row 5 its Null.
    EXPECT_EQ(arvot("SELECT Asiakasnumero AS x FROM Reskontra ORDER BY Val(Reskontratunniste)"),
              QStringList({"501", "501", "900", "", "<Null>"}));
    EXPECT_EQ(arvot("SELECT Asiakasnumero AS x FROM Laskuotsikot ORDER BY Laskuntunniste"), QStringList({"501", "777"}));
    EXPECT_EQ(arvot("SELECT Asiakasnumero AS x FROM Tuoterivit"), QStringList({"501", "888", "777", "<Null>"}));

    // With the table now present, the second run fills it from the headers too. Invoice 10 got its
    // 501 in the first run, and 13 has no header.
    db.Execute("CREATE TABLE [ALV-erittely] (Laskuntunniste TEXT(255), Asiakasnumero TEXT(255))");
    db.Execute("INSERT INTO [ALV-erittely] VALUES ('10', NULL)");
    db.Execute("INSERT INTO [ALV-erittely] VALUES ('13', NULL)");
    hook::queueMsgBoxAnswer(vbYes);
    RsTyokalut::mnuTaydennaAsiakasnumerot_Click();
    EXPECT_EQ(arvot("SELECT Asiakasnumero AS x FROM [ALV-erittely]"), QStringList({"501", "<Null>"}));

    db.Execute("UPDATE Reskontra SET Asiakasnumero = NULL WHERE Reskontratunniste = '1'");
    hook::queueMsgBoxAnswer(vbNo);
    RsTyokalut::mnuTaydennaAsiakasnumerot_Click();
    EXPECT_EQ(arvot("SELECT Asiakasnumero AS x FROM Reskontra WHERE Reskontratunniste = '1'"), QStringList{"<Null>"});
}

TEST_F(LedgerTools, AddressesFollowTheRegisterInEveryStateAndAnEmptyNumberMatchesOnlyAnEmptyOne)
{
    // The Null additional name must replace the row's "Lisä"; a Null in the register is copied
    // over and not skipped.
    asiakas("501", "Uusi Oy", QVariant(), "Uusikatu 1", "Turku", "02-123");
    // Two customers lack a number, one with Null and one with an empty string. Row 5 has no number
    // either and must take the address of the empty one.
    asiakas(QVariant(), "Nullinumero Oy", "", "", "");
    asiakas("", "Tyhjänumero Oy", "", "Tyhjätie", "Pori");
    // Three rows of the same invoice in states 1, 3 and 4: the refresh does not filter by state.
    for (const char *t : {"1", "3", "4"})
        rivi({{"Laskuntunniste", "1"}, {"Reskontratunniste", t}, {"Tila", t}, {"Asiakasnumero", "501"},
              {"Asiakkaan nimi", "Vanha Oy"}, {"Asiakkaan lisänimi", "Lisä"}});
    rivi({{"Laskuntunniste", "2"}, {"Reskontratunniste", "5"}, {"Tila", "1"}, {"Asiakkaan nimi", "Kuka"}});
    rivi({{"Laskuntunniste", "3"}, {"Reskontratunniste", "6"}, {"Tila", "1"}, {"Asiakasnumero", "999"},
          {"Asiakkaan nimi", "Ei kortistossa"}});
    hook::queueMsgBoxAnswer(vbNo);
    RsTyokalut::mnuPaivitaOsoitteet_Click();
    EXPECT_EQ(arvot("SELECT [Asiakkaan nimi] AS x FROM Reskontra WHERE Reskontratunniste = '1'"), QStringList{"Vanha Oy"});

    hook::queueMsgBoxAnswer(vbYes);
    RsTyokalut::mnuPaivitaOsoitteet_Click();
    EXPECT_EQ(hook::lastShown().text, "Päivitänkö myyntireskontran osoitteet asiakaskortiston perusteella?");
    // The & operator turns Null into an empty string, so Nz is needed to show that the additional
    // name really became Null. The row with number 999 is not in the register and keeps its name.
    EXPECT_EQ(arvot("SELECT [Asiakkaan nimi] & '/' & Nz([Asiakkaan lisänimi], '<Null>') & '/' & [Asiakkaan osoite] & "
                    "'/' & [Asiakkaan puhelin] AS x FROM Reskontra ORDER BY Val(Reskontratunniste)"),
              QStringList({"Uusi Oy/<Null>/Uusikatu 1/02-123", "Uusi Oy/<Null>/Uusikatu 1/02-123",
                           "Uusi Oy/<Null>/Uusikatu 1/02-123", "Tyhjänumero Oy//Tyhjätie/", "Ei kortistossa/<Null>//"}));
}

TEST_F(LedgerTools, ACompanyWithoutItsCustomerRegisterIsToldSoAndNothingChanges)
{
    tila("1", "1", "15.3.2026", 10, 10);
    const QStringList ennen = sisalto();
    ASSERT_TRUE(QFile::remove(company + "asiakas.wak"));
    // The tools are called directly here, without the menu commands and their confirmation
    // question, so the error reaches the test.
    EXPECT_EQ(errorNumber([] { RsTyokalut::paivitaOsoitteet(); }), platform::err::FileNotFound);
    EXPECT_EQ(errorNumber([] { RsTyokalut::taydennaAsiakasnumerot(); }), platform::err::FileNotFound);
    EXPECT_EQ(sisalto(), ennen);
}

// Each write of the three tools, and the commit, failing in turn: the tables and the voucher file
// stay as they were.
TEST_F(LedgerTools, AFailureAtAnyWriteOfTheToolsLeavesTheTablesAsBefore)
{
    avoimet();
    // The seed gives every tool something to write: customer 501 is found by name for the rows
    // without a number, and customer 100 has a new name for the address refresh to copy.
    asiakas("501", "Asiakas 100", "", "", "");
    asiakas("100", "Uusi nimi", "", "", "");
    auto db = platform::dao::Database::open(database);
    db.Execute("UPDATE Reskontra SET Asiakasnumero = NULL WHERE Reskontratunniste = '1'");
    db.Execute("INSERT INTO Laskuotsikot (Laskuntunniste, Laskutusnimi, Laskutuslisänimi, Laskutusosoite, Laskutuspaikka) "
               "VALUES ('1', 'Asiakas 100', '', '', '')");
    // Gets its number through header 1, which adds a write to a further table.
    db.Execute("INSERT INTO Tuoterivit (Laskuntunniste) VALUES ('1')");
    const QList<std::function<void()>> tyokalut = {
        [] { RsTyokalut::kirjaaAvoimetMaksetuiksi("15.3.2026", "1730", "58"); },
        [] { RsTyokalut::taydennaAsiakasnumerot(); },
        [] { RsTyokalut::paivitaOsoitteet(); },
    };
    const QStringList ennen = kaikkiTaulut();
    for (int i = 0; i < tyokalut.size(); ++i) {
        QStringList kirjoitukset;
        // Counted on a run rolled back at its commit.
        RsRivit::kirjauksenKoeKoukku = [&](const QString &k) {
            kirjoitukset << k;
            if (k == QLatin1String("vahvistus"))
                throw platform::VbError(3022, "laskettu");
        };
        EXPECT_EQ(errorNumber(tyokalut[i]), 3022);
        // At least one write and the commit; with fewer steps the loop below would prove little.
        ASSERT_GE(kirjoitukset.size(), 2) << i;
        for (int kaatuu = 0; kaatuu < kirjoitukset.size(); ++kaatuu) {
            int n = 0;
            // Fails step number kaatuu, counted from 0. With kaatuu = 2 the first two steps pass
            // and the third throws; the last value of kaatuu hits the commit.
            RsRivit::kirjauksenKoeKoukku = [&](const QString &k) {
                if (n++ == kaatuu)
                    throw platform::VbError(3022, "kaatui: " + k);
            };
            EXPECT_EQ(errorNumber(tyokalut[i]), 3022) << i << " " << kaatuu;
            EXPECT_EQ(kaikkiTaulut(), ennen) << i << " " << kaatuu;
            // The voucher number is kept outside the tables, so it needs its own check that it did
            // not move on.
            EXPECT_EQ(tosite(), QStringList{"57"});
        }
        // The hook outlives the loop body but refers to its local variables, so it must be cleared
        // before they go away.
        RsRivit::kirjauksenKoeKoukku = nullptr;
    }
}

TEST_F(LedgerTools, ThePaymentPeriodDialogTitlesTheListAndChecksTheDates)
{
    frmJaksoSuor &d = frmJaksoSuor::lomake();
    // Queued in advance, since the menu command below does not return until the dialog has been
    // closed.
    hook::queueModal<frmJaksoSuor>([](frmJaksoSuor &f) {
        f.txtAlku->setText("1.3.2026");
        f.txtLoppu->setText("31.3.2026");
        // The title follows the dates as they are typed. That is why the test sets its own title
        // only after the last change of date.
        EXPECT_EQ(f.txtOtsikko->text(), "Suoritusten ALV-erittely 1.3.2026 - 31.3.2026");
        f.txtLoppu->setText("x");
        hook::queueMsgBoxAnswer(platform::forms::vbOK);
        f.cmdOK->click();
        EXPECT_EQ(hook::lastShown().text, "Anna alkaen- ja päättyen-kohtiin päivämäärät");
        // A bad date gives a message and leaves the dialog open for correction.
        EXPECT_FALSE(f.isHidden());
        f.txtLoppu->setText("31.3.2026");
        f.txtOtsikko->setText("Maaliskuu");
        hook::queueMsgBoxAnswer(platform::forms::vbOK);  // for the list's "Ei tulostettavaa"
        f.cmdOK->click();
    });
    RsTyokalut::mnuALVerittelySuorituksistaJaksolta_Click();
    EXPECT_EQ(d.windowTitle(), "Suoritusten ALV-erittely valitulta jaksolta");
    EXPECT_FALSE(QmvAloitus::gPeruutettu);
    EXPECT_EQ(hook::lastShown().text, "Ei tulostettavaa");  // no payments in March
    // Kept between uses: the boxes as left; cancelling prints nothing.
    hook::queueModal<frmJaksoSuor>([](frmJaksoSuor &f) {
        EXPECT_EQ(f.txtAlku->text(), "1.3.2026");
        f.cmdPeruuta->click();
    });
    // Drops the earlier messages so that the count below covers this use alone. The dialog itself
    // is the single entry; a message from the list would make it two.
    hook::clearShown();
    RsTyokalut::mnuALVerittelySuorituksistaJaksolta_Click();
    EXPECT_TRUE(QmvAloitus::gPeruutettu);
    EXPECT_EQ(hook::shown().size(), 1);
}

}  // namespace
