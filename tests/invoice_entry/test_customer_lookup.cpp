// Customer lookups of the entry screen: by number with the billing/delivery chains, by address,
// the open-items note, what the customer brings to the document, and storing typed customers.
#include "invoice_entry/customer_fixture.h"

#include "foundation/numbers_money.h"
#include "foundation/reference_numbers.h"
#include "documents/saving/save_database.h"
#include "ledger/frmMaaritaReskontratietojenNayttaminen.h"
#include "platform/forms/testhook.h"
#include "platform/text/read_once.h"
#include "platform/text/textfiles.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>

using namespace platform::forms;
using namespace LsGlobaalit;
using namespace LsLaskunSyotto;

namespace {

// Gives the tests four cards whose links to one another drive the lookups. Cards 123 and 124 name
// each other as delivery and billing customer, so a chain that did not stop would go round between
// them. Card 200 names itself for delivery and 100 for billing. Card 100 names nobody, which makes
// it the end of a chain.
class CustomerLookup : public CustomerFixture {
protected:
    void SetUp() override
    {
        CustomerFixture::SetUp();
        // Payment term 3 is what later shows on the document as "30 vrk netto". Cards 123, 124 and
        // 200 have no term of their own.
        asiakas({{"Numero", "100"}, {"Nimi", "Laskuttaja Oy"}, {"Paikka", "Tampere"}, {"Maksuehto", "3"}});
        asiakas({{"Numero", "123"}, {"Nimi", "Pääkonttori Oy"}, {"Osoite", "Hämeenkatu 1"}, {"Paikka", "Tampere"},
                 {"Toimitusosoite", "124"}});
        asiakas({{"Numero", "124"}, {"Nimi", "Varasto Oy"}, {"Paikka", "Virrat"}, {"Laskutusosoite", "123"}});
        asiakas({{"Numero", "200"}, {"Nimi", "Oma Toimitus Oy"}, {"Toimitusosoite", "200"}, {"Laskutusosoite", "100"}});
    }
};

}  // namespace

TEST_F(CustomerLookup, NumberFindsOrEmptiesAndChainsTheDeliveryCustomerOnce)
{
    // Row 0 of the UserDataOts3 grid is tied to the card's Paikka. Row 1 has no field, so text
    // typed there belongs to the document and must survive lookups.
    lomake("lasots34.oma", {"cboAkKentta(0) = Paikka"});
    frmLasku &w = avaaKaikki();
    UserDataOts3(1, 1) = QStringLiteral("oma teksti");
    w.txtAsno->setText(QStringLiteral("123"));
    enter(w.txtAsno);
    // The rows are name, Lisänimi, street and place, then a fifth. A field the card leaves empty
    // comes out as an empty string.
    EXPECT_EQ(osoite(UserDataLaskOs), QStringList({"Pääkonttori Oy", "", "Hämeenkatu 1", "Tampere", ""}));
    EXPECT_EQ(w.txtToimAsno->text(), QStringLiteral("124"));
    EXPECT_EQ(UserDataToimOs.arvo(0), QStringLiteral("Varasto Oy"));
    EXPECT_EQ(UserDataOts3.arvo(0), QStringLiteral("Tampere"));
    // The customer window's cursor is shared by both lookups, so it rests on the card read last:
    // 123 first, then its delivery customer 124.
    EXPECT_EQ(frmAsiakas::datAsiakas().Recordset.Fields["Numero"].Value().toString(), QStringLiteral("124"));

    // A delivery customer already given stays.
    w.txtToimAsno->setText(QStringLiteral("100"));
    // Card 100 has no billing customer, so this Enter leaves 123 in the billing box. The next
    // Enter looks 123 up again with the delivery box filled, and its link to 124 must not replace
    // the 100.
    enter(w.txtToimAsno);
    enter(w.txtAsno);
    EXPECT_EQ(w.txtToimAsno->text(), QStringLiteral("100"));

    // Not found: the billing rows and the mapped fields empty, the rest stays.
    w.txtAsno->setText(QStringLiteral("9999"));
    enter(w.txtAsno);
    EXPECT_EQ(osoite(UserDataLaskOs), QStringList({"", "", "", "", ""}));
    EXPECT_TRUE(UserDataOts3.arvo(0).isEmpty());
    EXPECT_EQ(UserDataOts3.arvo(1), QStringLiteral("oma teksti"));
    // The delivery rows still come from card 100: a failed billing lookup does not reach the
    // delivery side.
    EXPECT_EQ(UserDataToimOs.arvo(0), QStringLiteral("Laskuttaja Oy"));
}

// The chain walked from the other end: 124 fetches 123 for billing, and 123 in turn names 124 for
// delivery. The second link must not start a new lookup.
TEST_F(CustomerLookup, DeliveryNumberBringsItsBillingCustomerAndNoSecondRound)
{
    frmLasku &w = avaaKaikki();
    w.txtToimAsno->setText(QStringLiteral("124"));
    enter(w.txtToimAsno);
    EXPECT_EQ(w.txtAsno->text(), QStringLiteral("123"));
    EXPECT_EQ(UserDataLaskOs.arvo(0), QStringLiteral("Pääkonttori Oy"));
    EXPECT_EQ(w.txtToimAsno->text(), QStringLiteral("124"));
    EXPECT_EQ(UserDataToimOs.arvo(0), QStringLiteral("Varasto Oy"));
    // Both flags are global and outlive the Enter, so they must be down again once the chain has
    // ended.
    EXPECT_FALSE(gAsnoHaussa || gToimAsnoHaussa);
}

TEST_F(CustomerLookup, ChainSettingsOfToimos)
{
    frmLasku &w = avaaKaikki();
    // The form is written after the window has opened and still takes effect, so the chain
    // settings are read at lookup time and not only when the window loads.
    lomake("toimos.oma", {"chkHaeToimOs = 0", "chkHaeLaskOs = 1"});
    w.txtAsno->setText(QStringLiteral("123"));
    enter(w.txtAsno);
    EXPECT_TRUE(w.txtToimAsno->text().isEmpty());

    // Its own delivery customer, kept as delivery: billing goes to the customer it names.
    lomake("toimos.oma", {"chkHaeToimOs = 1", "chkPidaToimitusosoitteena = 1"});
    // The delivery box is still empty from the step above, which lets the chain from 200 run.
    w.txtAsno->setText(QStringLiteral("200"));
    enter(w.txtAsno);
    EXPECT_EQ(w.txtToimAsno->text(), QStringLiteral("200"));
    EXPECT_EQ(UserDataToimOs.arvo(0), QStringLiteral("Oma Toimitus Oy"));
    // The typed 200 is replaced in the billing box: 200 goes to delivery as its own delivery
    // customer, and billing follows its link to 100.
    EXPECT_EQ(w.txtAsno->text(), QStringLiteral("100"));
    EXPECT_EQ(UserDataLaskOs.arvo(0), QStringLiteral("Laskuttaja Oy"));
    // The payment term follows the customer billing ends on. Card 200 has no term, so term 3 can
    // only have come from 100.
    EXPECT_EQ(UserDataOts1.arvo(2), QStringLiteral("30 vrk netto"));
}

TEST_F(CustomerLookup, ClearingMemoAndUnmappedFields)
{
    lomake("lasots34.oma", {"cboAkKentta(0) = Paikka"});
    asiakas({{"Numero", "300"}, {"Nimi", "Muistettava"}, {"Muistio1", "soita ensin"}, {"Maksuehto", "3"}});
    frmLasku &w = avaaKaikki();
    UserDataOts3(1, 1) = QStringLiteral("pysyy");
    w.txtAsno->setText(QStringLiteral("300"));
    enter(w.txtAsno);
    EXPECT_EQ(w.txtAsiakkaanMuistio1->toPlainText(), QStringLiteral("soita ensin"));
    // Set by hand after the lookup, in the row below the payment term, to show that clearing the
    // customer leaves it alone.
    UserDataOts1(3, 1) = QStringLiteral("1.1.2030");
    // Lowered here because the steps before may have raised it; the click alone has to raise it
    // again.
    gLaskuMuuttunut = false;
    w.cmdTyhjennaLaskOs->click();
    EXPECT_TRUE(w.txtAsno->text().isEmpty());
    EXPECT_TRUE(w.txtAsiakkaanMuistio1->toPlainText().isEmpty());
    EXPECT_TRUE(gLaskuMuuttunut);
    // Card 300 has term 3, which is "30 vrk netto". With the customer gone the row goes back to
    // the 14 days used without one.
    EXPECT_EQ(UserDataOts1.arvo(2), QStringLiteral("14 vrk netto"));
    EXPECT_EQ(UserDataOts1.arvo(3), QStringLiteral("1.1.2030"));
    EXPECT_EQ(UserDataOts3.arvo(1), QStringLiteral("pysyy"));

    // The memo is stored only for a customer the register has.
    w.txtAsiakkaanMuistio1->setPlainText(QStringLiteral("uusi"));
    // The number is set without Enter, so no lookup runs and the memo text typed above stays in
    // its box until the button is pressed.
    w.txtAsno->setText(QStringLiteral("999"));
    w.cmdTallennaMuistio1->click();
    w.txtAsno->setText(QStringLiteral("300"));
    w.txtAsiakkaanMuistio1->setPlainText(QStringLiteral("uusi"));
    w.cmdTallennaMuistio1->click();
    auto db = platform::dao::Database::open(asiakkaat);
    // The search goes by the memo text and not by number, so a card wrongly made or changed under
    // 999 would show up as well.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Numero FROM Asiakkaat WHERE Muistio1 = 'uusi'"),
                               platform::dao::dbOpenSnapshot);
    // An assertion that stops the test, because the next line reads a field of the row and needs
    // one to be there.
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Fields[0].Value().toString(), QStringLiteral("300"));
}

TEST_F(CustomerLookup, AddressSearchJoinsRowsAndTakesASingleMatchAtOnce)
{
    frmLasku &w = avaaKaikki();
    // Both rows must match, and case does not count. "OY" alone fits all four cards; "TAMP" in the
    // place row leaves 100 and 123, since 124 is in Virrat and 200 has no place.
    UserDataLaskOs(0, 1) = QStringLiteral("OY");
    UserDataLaskOs(3, 1) = QStringLiteral("TAMP");
    HaeLaskOsOsoitteella();
    EXPECT_NE(frmLsHakutulos::loadedInstance(), nullptr);  // 123 and 100
    EXPECT_EQ(frmLsHakutulos::loadedInstance()->grdHakutulos->RowCount(), 2);
    // The keys count from 0, so Ctrl+C is index 2 while the list has only rows 0 and 1. An index
    // past the end takes the last row, here 123, and closes the list.
    frmLsHakutulos::loadedInstance()->valitsePikanappaimella(2);  // Ctrl+C: the last row
    EXPECT_EQ(frmLsHakutulos::loadedInstance(), nullptr);
    EXPECT_EQ(w.txtAsno->text(), QStringLiteral("123"));
    // A pick from the list goes on like a typed number, so the delivery customer of 123 follows.
    EXPECT_EQ(w.txtToimAsno->text(), QStringLiteral("124"));

    // Empties the rows first; they were filled from card 123 by the pick and would otherwise
    // narrow the next search.
    w.cmdTyhjennaLaskOs->click();
    UserDataLaskOs(0, 1) = QStringLiteral("pääk");
    HaeLaskOsOsoitteella();
    // Only 123 begins with "pääk", so the match is taken at once and no list is left open.
    EXPECT_EQ(frmLsHakutulos::loadedInstance(), nullptr);
    EXPECT_EQ(w.txtAsno->text(), QStringLiteral("123"));
    EXPECT_EQ(UserDataLaskOs.arvo(2), QStringLiteral("Hämeenkatu 1"));

    // "*" and "?" are wildcards, "[" and "#" plain characters.
    for (const auto &[haku, loytyy] : QList<QPair<QString, bool>>{{"P?äkonttori", true}, {"PÄÄKONTTORI", true}, {"[P]", false}, {"#", false}}) {
        // The number box must be empty before each search, because a filled box is what counts as
        // a hit below.
        w.cmdTyhjennaLaskOs->click();
        UserDataLaskOs(0, 1) = haku;
        HaeLaskOsOsoitteella();
        // "P?äkonttori" lets one character stand for the first ä, and "PÄÄKONTTORI" shows that
        // case is ignored for Ä too. "[P]" read as a character set would find Pääkonttori; as
        // plain text it is in no name.
        EXPECT_EQ(!w.txtAsno->text().isEmpty(), loytyy) << haku.toStdString();
    }

    // The delivery grid goes through the table and takes a single match.
    UserDataToimOs(0, 1) = QStringLiteral("varasto");
    // With the billing number gone, the 123 expected below has to come from the chain of delivery
    // customer 124.
    w.txtAsno->clear();
    HaeToimOsOsoitteella();
    EXPECT_EQ(w.txtToimAsno->text(), QStringLiteral("124"));
    EXPECT_EQ(w.txtAsno->text(), QStringLiteral("123"));
}

TEST_F(CustomerLookup, ManyMatchesGetQuickKeysUpTo26)
{
    // Cards 5000 to 5029 are alike, and the four cards of the fixture have no Lisänimi, so a
    // search on that row finds exactly these 30.
    for (int i = 0; i < 30; ++i)
        asiakas({{"Numero", QString::number(5000 + i)}, {"Nimi", "Asiakas"}, {"Lisänimi", "Oy"}});
    avaaKaikki();
    UserDataLaskOs(1, 1) = QStringLiteral("oy");
    HaeLaskOsOsoitteella();
    frmLsHakutulos *h = frmLsHakutulos::loadedInstance();
    ASSERT_NE(h, nullptr);
    // Read through a clone, which has a current record of its own, so walking the rows does not
    // move the selection in the list window.
    auto rs = h->datHakutulos.Recordset.Clone();
    QStringList pika;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        pika << rs.Fields["Pikavalinta"].Value().toString();
    ASSERT_EQ(pika.size(), 30);
    EXPECT_EQ(pika[0], QStringLiteral("Ctrl A"));
    EXPECT_EQ(pika[25], QStringLiteral("Ctrl Z"));
    // The letters run out at row 25, Ctrl Z. Rows 26 to 29 are still listed, but without a quick
    // key.
    EXPECT_TRUE(pika[26].isEmpty());
}

TEST_F(CustomerLookup, OpenItemsNote)
{
    lomake("resnaytt.oma", {"chkNaytetaan = 1"});
    auto db = platform::dao::Database::open(database);
    // Due dates are counted from today, so what is overdue does not depend on the day the test is
    // run.
    const QString eilen = QDate::currentDate().addDays(-1).toString(QStringLiteral("d.M.yyyy"));
    const QString huomenna = QDate::currentDate().addDays(1).toString(QStringLiteral("d.M.yyyy"));
    // Customer 100 has 120 overdue in state 1, 80 not yet due in state 2 and 999 in state 3. Only
    // the first two count as open: 2 invoices and 200 in all, 1 of them and 120 overdue. If state
    // 3 counted, the total would be 1199. Customer 123 has one invoice with no due date.
    for (const auto &[asno, summa, era, tila] :
         QList<std::tuple<QString, double, QString, QString>>{{"100", 120.0, eilen, "1"},
                                                               {"100", 80.0, huomenna, "2"},
                                                               {"100", 999.0, eilen, "3"},
                                                               {"123", 50.0, QString(), "1"}})
        db.Execute(QStringLiteral("INSERT INTO Reskontra (Asiakasnumero, [Avoinna mk], [Eräpäivä], Tila) VALUES (?, ?, ?, ?)"),
                   {asno, summa, era, tila});
    db.Close();
    frmLasku &w = avaaKaikki();
    w.txtAsno->setText(QStringLiteral("100"));
    enter(w.txtAsno);
    EXPECT_FALSE(w.lblAvoimet->isHidden());
    EXPECT_EQ(w.lblAvoimet->text(), QStringLiteral("Avoimia laskuja 2 kpl, yhteensä 200,00 euroa\n"
                                                   "joista erääntyneitä 1 kpl, yhteensä 120,00 euroa"));
    EXPECT_TRUE(w.lblAvoimet->styleSheet().contains(QStringLiteral("red")));
    w.txtAsno->setText(QStringLiteral("123"));
    enter(w.txtAsno);
    // One missing due date is enough to replace the overdue line with this sentence, as a count
    // without that invoice could be too low.
    EXPECT_TRUE(w.lblAvoimet->text().endsWith(QStringLiteral("Erääntyneitä en voi laskea, koska jokin eräpäivä puuttuu")));
    w.txtAsno->setText(QStringLiteral("124"));
    // Customer 124 has no ledger rows. The label must be hidden, not left showing the text of 123.
    enter(w.txtAsno);
    EXPECT_TRUE(w.lblAvoimet->isHidden());
}

TEST_F(CustomerLookup, TheLedgerDisplayDialogTurnsTheOpenItemsNoteOn)
{
    auto db = platform::dao::Database::open(database);
    // The due date is long past, but the test reads only the count at the start of the note.
    db.Execute(QStringLiteral("INSERT INTO Reskontra (Asiakasnumero, [Avoinna mk], [Eräpäivä], Tila) VALUES (?, ?, ?, ?)"),
               {QStringLiteral("100"), 120.0, QStringLiteral("1.1.2020"), QStringLiteral("1")});
    db.Close();
    frmLasku &w = avaaKaikki();
    w.txtAsno->setText(QStringLiteral("100"));
    enter(w.txtAsno);
    EXPECT_TRUE(w.lblAvoimet->isHidden());  // no "resnaytt.oma": not shown
    QAction *kohta = nullptr;
    // The menu item is found by its object name, so the test goes through the same action a user
    // would choose.
    for (QAction *a : w.findChildren<QAction *>())
        if (a->objectName() == QLatin1String("mnuMaaritaReskontratietojenNayttaminen"))
            kohta = a;
    ASSERT_TRUE(kohta);
    // Queued before the trigger, because a modal dialog holds the call until it closes; the
    // function has to be waiting to tick the box and press OK from inside.
    testhook::queueModal<frmMaaritaReskontratietojenNayttaminen>([](frmMaaritaReskontratietojenNayttaminen &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Reskontratietojen näyttäminen"));
        EXPECT_FALSE(d.chkNaytetaan->isChecked());
        d.chkNaytetaan->setChecked(true);
        d.cmdOK->click();
    });
    kohta->trigger();
    // A new Enter on the same number looks the customer up again and so brings the changed setting
    // into the note.
    enter(w.txtAsno);
    EXPECT_FALSE(w.lblAvoimet->isHidden());
    EXPECT_TRUE(w.lblAvoimet->text().startsWith(QStringLiteral("Avoimia laskuja 1 kpl")));
    // Unticked and cancelled: the note stays on.
    testhook::queueModal<frmMaaritaReskontratietojenNayttaminen>([](frmMaaritaReskontratietojenNayttaminen &d) {
        // The box opens ticked, so the OK of the first round was stored and read back.
        EXPECT_TRUE(d.chkNaytetaan->isChecked());
        d.chkNaytetaan->setChecked(false);
        d.cmdPeruuta->click();
    });
    kohta->trigger();
    enter(w.txtAsno);
    EXPECT_FALSE(w.lblAvoimet->isHidden());
}

TEST_F(CustomerLookup, CustomerDataOnTheDocument)
{
    // Only product A has all three prices. B has the first alone, which shows what happens when
    // the customer's column is empty.
    tuote({{"Tuotenumero", "A"}, {"Myyntihinta", 10.0}, {"Myyntihinta2", 9.0}, {"Myyntihinta3", 8.0}});
    tuote({{"Tuotenumero", "B"}, {"Myyntihinta", 10.0}});
    asiakas({{"Numero", "1001"}, {"Ryhmä", "3"}, {"Selite10", "ALV0"}});
    // This group is text and not a number, so it cannot choose a price column.
    asiakas({{"Numero", "1002"}, {"Ryhmä", "ei kenttä"}, {"Selite10", "vienti alv0"}});
    frmLasku &w = avaaKaikki();
    // A null discount counts as 0.
    UserDataSummat(1, 1) = 7.0;
    w.txtAsno->setText(QStringLiteral("100"));
    enter(w.txtAsno);
    // 7.0 was put in the row beforehand, so a lookup that skipped the missing discount would leave
    // the 7 of an earlier customer in force.
    EXPECT_EQ(VareZevYht2::fe_yleisval(UserDataSummat.arvo(1)), 0.0);

    // Sets the two things the price depends on: the number in the box, without Enter, and the
    // current row of the product window, 0 for A and 1 for B.
    auto hinta = [&](const char *asno, int tuote) {
        w.txtAsno->setText(QString::fromLatin1(asno));
        frmTuote::datTuote().Recordset.MoveFirst();
        frmTuote::datTuote().Recordset.Move(tuote);
        return AsiakasryhmanAhinta();
    };
    EXPECT_EQ(hinta("1001", 0), 10.0);  // no ahinta.oma
    // lstAkKentta names the card field that holds the column number, and lstTkKentta the column
    // used when that field gives none.
    lomake("ahinta.oma", {"lstTkKentta = Myyntihinta2", "lstAkKentta = Ryhmä"});
    // Group 3 leads to Myyntihinta3, so 8.0. Customer 1002 has no usable number and gets the
    // form's Myyntihinta2, 9.0. Product B has no third price and goes back to Myyntihinta, 10.0.
    EXPECT_EQ(hinta("1001", 0), 8.0);
    EXPECT_EQ(hinta("1002", 0), 9.0);
    EXPECT_EQ(hinta("1001", 1), 10.0);

    // The mark is looked for inside Selite10 and case counts: "ALV0" is not taken, while "vienti
    // alv0" is.
    EXPECT_FALSE([&] { w.txtAsno->setText(QStringLiteral("1001")); return OnkoAsiakkaanAlvNolla(); }());
    EXPECT_TRUE([&] { w.txtAsno->setText(QStringLiteral("1002")); return OnkoAsiakkaanAlvNolla(); }());

    // The customer's own product register, only for a plain file name.
    KoAstuote::gKortistonLaji = QStringLiteral("tuote");
    // The kind of register is set before its words are fetched, and both come before the file is
    // created.
    KoAstuote::AsetaSanat();
    KoAstuote::LuoUusiTietokanta(company + QStringLiteral("1001.wtk"));
    KoAstuote::resetRegisterGlobals();
    tuote({{"Tuotenumero", "A"}}, company + QStringLiteral("1001.wtk"));
    w.txtAsno->setText(QStringLiteral("1001"));
    // The customer's own register is used only for products it holds. A is in it; B is not and
    // comes from the common one.
    EXPECT_EQ(ValittuTuotekortisto(QStringLiteral("A")), company + QStringLiteral("1001.wtk"));
    EXPECT_EQ(ValittuTuotekortisto(QStringLiteral("B")), tuotteet);
    QDir().mkpath(root + QStringLiteral("/x"));
    // The copy also holds product A, so the common register expected below is owed to the path in
    // the number and not to a missing file or product.
    QFile::copy(company + QStringLiteral("1001.wtk"), root + QStringLiteral("/x.wtk"));
    w.txtAsno->setText(QStringLiteral("../x"));
    EXPECT_EQ(ValittuTuotekortisto(QStringLiteral("A")), tuotteet);
    // Blanks alone become an invalid QVariant, which is stored as Null; other text is trimmed.
    EXPECT_FALSE(TyhjaNulliksi(QStringLiteral("  ")).isValid());
    EXPECT_EQ(TyhjaNulliksi(QStringLiteral(" a ")).toString(), QStringLiteral("a"));
}

// A product's price brings the customer window back to the invoice's customer; a price asked again
// for the same customer goes without a second find only while nothing it found can have changed.
TEST_F(CustomerLookup, ThePriceAskedAgainSeesTheCustomerAsTheRegisterHoldsItNow)
{
    tuote({{"Tuotenumero", "A"}, {"Myyntihinta", 10.0}, {"Myyntihinta2", 9.0}, {"Myyntihinta3", 8.0}});
    asiakas({{"Numero", "1001"}, {"Ryhmä", "3"}});
    // The column used without a group is Myyntihinta here, so a customer that is not found gives
    // 10.0.
    lomake("ahinta.oma", {"lstTkKentta = Myyntihinta", "lstAkKentta = Ryhmä"});
    frmLasku &w = avaaKaikki();
    w.txtAsno->setText(QStringLiteral("1001"));
    // A reference to the window's own cursor, the one the price lookup moves. Moving it here
    // disturbs the lookup just as a user browsing the cards would.
    platform::dao::Recordset &kortit = frmAsiakas::datAsiakas().Recordset;
    auto numero = [&] { return kortit.Fields["Numero"].Value().toString(); };
    // A connection of its own, opened and closed for each statement, so the change reaches the
    // register without passing through the window's cursor.
    auto toinenYhteys = [&](const QString &sql) {
        auto db = platform::dao::Database::open(asiakkaat);
        db.Execute(sql);
        db.Close();
    };
    auto hinta = [&] {
        frmTuote::datTuote().Recordset.MoveFirst();
        return AsiakasryhmanAhinta();
    };
    // The first price finds the card, so the cases below begin with something already found that
    // could be reused wrongly.
    ASSERT_EQ(hinta(), 8.0);
    ASSERT_EQ(numero(), QStringLiteral("1001"));

    struct Valissa {
        const char *mita;
        std::function<void()> tee;
        double hinta;
        bool alvNolla, loytyy;
    };
    // The cases build on one another and must stay in this order. The group goes from 3 to 2 to 1,
    // so the price goes 8, 9, 10, and the last case deletes the card, which gives 10 again by the
    // fallback column.
    const Valissa tapaukset[] = {
        {"nothing", [] {}, 8.0, false, true},
        {"the window moved to another card", [&] { kortit.MoveFirst(); }, 8.0, false, true},
        {"the card changed by another workstation",
         [&] { toinenYhteys(QStringLiteral("UPDATE Asiakkaat SET [Ryhmä] = '2', Selite10 = 'alv0' WHERE Numero = '1001'")); },
         9.0, true, true},
        {"the card changed through the window's cursor",
         [&] {
             // Edits the cursor's current record, so it relies on the case before having left the
             // window on 1001.
             kortit.Edit();
             kortit.Fields["Ryhmä"] = QStringLiteral("1");
             kortit.Fields["Selite10"] = QStringLiteral("");
             kortit.Update();
         },
         10.0, false, true},
        {"the card removed",
         [&] { toinenYhteys(QStringLiteral("DELETE FROM Asiakkaat WHERE Numero = '1001'")); }, 10.0, false, false},
    };
    for (const Valissa &t : tapaukset) {
        SCOPED_TRACE(t.mita);
        t.tee();
        // The price comes first: that call is what brings the cursor back to the customer, which
        // the number check below relies on.
        EXPECT_EQ(hinta(), t.hinta);
        EXPECT_EQ(OnkoAsiakkaanAlvNolla(), t.alvNolla);
        EXPECT_EQ(numero() == QStringLiteral("1001"), t.loytyy);
    }
    // The customer back in the register: found again.
    asiakas({{"Numero", "1001"}, {"Ryhmä", "3"}});
    // The earlier miss must not be remembered, or the price would stay at 10.0 after the card has
    // come back.
    EXPECT_EQ(hinta(), 8.0);
    EXPECT_EQ(numero(), QStringLiteral("1001"));
    // Within one Enter the register is asked once; the window moved meanwhile is still brought back.
    platform::text::ReadOnceScope yksiEnter;
    EXPECT_EQ(hinta(), 8.0);
    // Inside the scope the register is not read again, but the cursor is checked all the same: the
    // price must not come from the first card, and the window must return to 1001.
    kortit.MoveFirst();
    EXPECT_EQ(hinta(), 8.0);
    EXPECT_EQ(numero(), QStringLiteral("1001"));
}

TEST_F(CustomerLookup, VieKortistoonTakesTheNextNumberInOneTransaction)
{
    // The highest number in the register, well above the fixture's 100 to 200, so the next one
    // given is 1041.
    asiakas({{"Numero", "1040"}, {"Nimi", "Iso"}});
    frmLasku &w = avaaKaikki();
    UserDataLaskOs(0, 1) = QStringLiteral("Oy Esimerkki Ab");
    UserDataLaskOs(3, 1) = QStringLiteral("Oulu");
    // Answers are queued before the click, since the message box is shown and answered inside it.
    testhook::queueMsgBoxAnswer(vbNo);
    w.cmdVieAs->click();
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Lisätäänkö asiakas Oy Esimerkki Ab kortistoon?"));
    EXPECT_TRUE(w.txtAsno->text().isEmpty());
    testhook::queueMsgBoxAnswer(vbYes);
    w.cmdVieAs->click();
    EXPECT_EQ(w.txtAsno->text(), QStringLiteral("1041"));
    auto db = platform::dao::Database::open(asiakkaat);
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Nimi, Osoite, Paikka FROM Asiakkaat WHERE Numero = '1041'"),
                               platform::dao::dbOpenSnapshot);
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Fields["Paikka"].Value().toString(), QStringLiteral("Oulu"));
    // A row left empty on the document is stored as Null and not as an empty string.
    EXPECT_FALSE(rs.Fields["Osoite"].Value().isValid());
    rs.Close();
    db.Close();

    // A number in the box, or no name.
    testhook::clearShown();
    testhook::queueMsgBoxAnswer(vbOK);
    testhook::queueMsgBoxAnswer(vbOK);
    // The box still holds the 1041 just given, so this click is turned down. The delivery side has
    // neither number nor name, so the other button gives the second message.
    w.cmdVieAs->click();
    w.txtToimAsno->clear();
    w.cmdVieToimAs->click();
    EXPECT_EQ(viestit(), QStringList({"Jätä asiakasnumero tyhjäksi: ohjelma muodostaa sen.",
                                      "Syötä ainakin asiakkaan nimi."}));

    // A register that cannot take the card (an older layout without Lisänimi): neither the box nor
    // the register changes.
    frmAsiakas::datAsiakas().sulje();
    // The window's data controls are closed before the file is removed and made anew, so none of
    // them keeps the old register open.
    frmAsiakas::datMaksuehto().sulje();
    QFile::remove(asiakkaat);
    platform::dao::Database::create(asiakkaat).Execute(
        QStringLiteral("CREATE TABLE Asiakkaat (Nimi TEXT (255), Numero TEXT (255))"));
    UserDataToimOs(0, 1) = QStringLiteral("Toinen Oy");
    // Lisänimi is the field the small table lacks, so a card with this row filled cannot be stored
    // whole.
    UserDataToimOs(1, 1) = QStringLiteral("Lisä");
    testhook::queueMsgBoxAnswer(vbYes);
    expectReport();
    w.cmdVieToimAs->click();
    EXPECT_TRUE(w.txtToimAsno->text().isEmpty());
    auto pieni = platform::dao::Database::open(asiakkaat);
    // The count covers the whole table, so a card left behind with only its name and number would
    // be seen too.
    EXPECT_EQ(pieni.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM Asiakkaat"), platform::dao::dbOpenSnapshot)
                  .Fields[0]
                  .Value()
                  .toInt(),
              0);
}

TEST_F(CustomerLookup, OfferToStoreTypedOrChangedCustomers)
{
    frmLasku &w = avaaKaikki();
    // Off: nothing asked.
    UserDataLaskOs(0, 1) = QStringLiteral("Uusi Oy");
    // There is no "astall.oma" yet. A question here would find no queued answer.
    EhdotaAsiakastietojenTallennusta();
    EXPECT_EQ(testhook::pendingAnswers(), 0);

    lomake("astall.oma", {"chkEhdotetaan = 1"});
    lomake("lasots34.oma", {"cboAkKentta(0) = Yhteyshenkilö1"});
    // An empty document asks nothing.
    UserDataLaskOs(0, 1) = QVariant();
    // With the name row empty there is nothing to store, although the offer is now switched on.
    EhdotaAsiakastietojenTallennusta();
    EXPECT_TRUE(testhook::shown().isEmpty());
    UserDataLaskOs(0, 1) = QStringLiteral("Uusi Oy");
    testhook::queueMsgBoxAnswer(vbYes);
    EhdotaAsiakastietojenTallennusta();
    EXPECT_EQ(testhook::lastShown().title, QStringLiteral("Asiakasnumeroa ei ole"));
    // The highest number in the fixture is 200, so the new customer gets 201, and the number is
    // put on the document as well.
    EXPECT_EQ(w.txtAsno->text(), QStringLiteral("201"));

    // Known and unchanged but for trailing blanks: no question.
    UserDataLaskOs(0, 1) = QStringLiteral("Uusi Oy  ");
    // Forgets the earlier question, so the list can be empty only if the next call asks nothing.
    testhook::clearShown();
    EhdotaAsiakastietojenTallennusta();
    EXPECT_TRUE(testhook::shown().isEmpty());

    // A mapped extra field changed on the document counts as a change and is written back.
    UserDataOts3(0, 1) = QStringLiteral("Matti");
    testhook::queueMsgBoxAnswer(vbYes);
    // The address rows match the card here; the difference is in the contact person alone.
    EhdotaAsiakastietojenTallennusta();
    EXPECT_EQ(testhook::lastShown().title, QStringLiteral("Asiakkaan tiedot muuttuneet"));

    // A new street: asked, and all five rows written, a blank one as Null.
    UserDataLaskOs(2, 1) = QStringLiteral("Uusikatu 2");
    testhook::queueMsgBoxAnswer(vbYes);
    EhdotaAsiakastietojenTallennusta();
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Tallennanko asiakkaan muuttuneet tiedot kortistoon?"));
    auto db = platform::dao::Database::open(asiakkaat);
    auto rs = db.OpenRecordset(
        QStringLiteral("SELECT Nimi, Osoite, Paikka, Yhteyshenkilö1 FROM Asiakkaat WHERE Numero = '201'"),
        platform::dao::dbOpenSnapshot);
    EXPECT_EQ(rs.Fields["Osoite"].Value().toString(), QStringLiteral("Uusikatu 2"));
    EXPECT_EQ(rs.Fields["Yhteyshenkilö1"].Value().toString(), QStringLiteral("Matti"));
    // The document still has "Uusi Oy" with two trailing blanks, but the card gets the name
    // without them.
    EXPECT_EQ(rs.Fields["Nimi"].Value().toString(), QStringLiteral("Uusi Oy"));
    EXPECT_FALSE(rs.Fields["Paikka"].Value().isValid());
    rs.Close();

    // An unknown number: asked with its own title; No stores nothing.
    w.txtAsno->setText(QStringLiteral("777"));
    // No leaves the register as it was: the unknown 777 is not created, which the count below
    // confirms.
    testhook::queueMsgBoxAnswer(vbNo);
    EhdotaAsiakastietojenTallennusta();
    EXPECT_EQ(testhook::lastShown().title, QStringLiteral("Asiakasta ei ole kortistossa"));
    auto n = db.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM Asiakkaat WHERE Numero = '777'"),
                              platform::dao::dbOpenSnapshot);
    EXPECT_EQ(n.Fields[0].Value().toInt(), 0);
}

TEST_F(CustomerLookup, LeavingTheBillingGridCommitsItsCellAndRebuildsTheReference)
{
    frmLasku &w = avaaKaikki();
    // Focus changes reach the widgets only in a window that is shown and active, and the events
    // have to be processed before the test goes on.
    w.show();
    w.activateWindow();
    QCoreApplication::processEvents();
    // Set without Enter, so neither the name nor the reference has been worked out from 123 when
    // the grid is left.
    w.txtAsno->setText(QStringLiteral("123"));
    w.grdLaskOs->setFocus();
    w.grdLaskOs->moveTo(0, 1);
    // The editor is open with text not yet in the grid's data. Moving the focus away is the only
    // thing that can commit it.
    ASSERT_TRUE(w.grdLaskOs->openEditor(QStringLiteral("Kesken")));
    w.txtToimAsno->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(UserDataLaskOs.arvo(0), QStringLiteral("Kesken"));
    EXPECT_TRUE(UserDataOts1.arvo(4).startsWith(QStringLiteral("123"))) << UserDataOts1.arvo(4).toStdString();
}

// A customer taken off the document takes its number out of the reference: by the "X" buttons and
// by deleting the number, also on a stored document.
TEST_F(CustomerLookup, RemovingTheCustomerFormsTheReferenceAgain)
{
    // With "BA" the reference is built on the billing number and with "FA" on the delivery number.
    // The cases cross this with the two ways of removing the customer and with new and stored
    // documents.
    const struct {
        const char *kuvio;
        bool toimitus;
        bool nappi;
        bool tallennettu;
    } tapaukset[] = {
        {"BA", false, true, false},
        {"BA", false, false, false},
        {"BA", false, true, true},
        {"FA", true, true, true},
        {"FA", true, false, false},
    };
    frmLasku &w = avaaKaikki();
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(std::string(t.kuvio) + (t.nappi ? " X" : " poistettu") + (t.tallennettu ? " tallennettu" : ""));
        asetukset({{QStringLiteral("VIITENUMERONMUODOSTUS"), QString::fromLatin1(t.kuvio)}});
        QLineEdit *numero = t.toimitus ? w.txtToimAsno : w.txtAsno;
        UserDataOts1(0, 1) = QStringLiteral("7");
        numero->setText(QStringLiteral("100"));
        enter(numero);
        // Customer 100 and invoice 7, filled to six digits, give 100000007. Weighted 7, 3, 1 from
        // the right, the digits make 7*7 + 1*1 = 50, so the check digit is 0.
        ASSERT_EQ(UserDataOts1.arvo(4), QStringLiteral("1000000070"));
        gDokumenttiLevylla = t.tallennettu;
        // Entering the number may have raised the flag, so it is lowered to show that the removal
        // itself counts as a change.
        gLaskuMuuttunut = false;
        if (t.nappi) {
            (t.toimitus ? w.cmdTyhjennaToimOs : w.cmdTyhjennaLaskOs)->click();
        } else {
            // The whole number is selected so that one Backspace empties the box. A key press is a
            // user's edit to Qt and sends textEdited, which setText does not.
            numero->setFocus();
            numero->selectAll();
            key(numero, Qt::Key_Backspace);
        }
        EXPECT_TRUE(numero->text().isEmpty());
        // Without the customer the base is 107: 7*7 + 0*3 + 1*1 = 50, and the check digit is again
        // 0.
        EXPECT_EQ(UserDataOts1.arvo(4), QStringLiteral("1070"));
        EXPECT_TRUE(gLaskuMuuttunut);
    }
    // The flag is global, so it is put back for the tests that run after this one.
    gDokumenttiLevylla = false;
}

// The mapped customer fields are asked of their forms once per Enter: an Enter sees the form as it
// stands then, and a form written during one (through the text writers) is seen at once.
TEST_F(CustomerLookup, MappedFieldsFollowTheirFormsBetweenAndWithinEnters)
{
    // Pairs a form with the function that reads its mapping. The last field is the highest row the
    // test tries, so both ends of the range are covered.
    struct Lomake {
        const char *nimi;
        QString (*kentta)(int);
        int viimeinen;
    };
    for (const Lomake &l : {Lomake{"lasots34.oma", lisakentanAsiakaskentta, 5},
                            Lomake{"maarvmme.oma", viitteenAsiakaskentta, 2}}) {
        SCOPED_TRACE(l.nimi);
        const QString polku = company + QString::fromLatin1(l.nimi);
        const QString viimeinen = QStringLiteral("cboAkKentta(%1) = ").arg(l.viimeinen);
        lomake(l.nimi, {"cboAkKentta(0) = Paikka", viimeinen + QStringLiteral("Nimi")});
        {
            platform::text::ReadOnceScope enter;
            EXPECT_EQ(l.kentta(0), QStringLiteral("Paikka"));
            EXPECT_EQ(l.kentta(l.viimeinen), QStringLiteral("Nimi"));
            // The new content replaces the whole file, so row 0 changes and the last row loses its
            // mapping. Both must show inside the same scope, although the old values have already
            // been read in it.
            platform::text::writeLines(polku, {QStringLiteral("cboAkKentta(0) = Osoite")});
            EXPECT_EQ(l.kentta(0), QStringLiteral("Osoite"));
            EXPECT_TRUE(l.kentta(l.viimeinen).isEmpty());
        }
        lomake(l.nimi, {"cboAkKentta(0) = Puhelin"});
        {
            platform::text::ReadOnceScope enter;
            EXPECT_EQ(l.kentta(0), QStringLiteral("Puhelin"));
        }
        // Asked outside a scope, the answer is the same; the scope only saves repeated reading.
        EXPECT_EQ(l.kentta(0), QStringLiteral("Puhelin"));
        // Deleted directly and not through the text writers, so only the scope begun after it is
        // expected to notice. A missing form gives an empty field name.
        QFile::remove(polku);
        platform::text::ReadOnceScope enter;
        EXPECT_TRUE(l.kentta(0).isEmpty());
    }
}
