// The arithmetic through the entry window, headless: typed rows, the summary grid, the header's
// date and payment term, the kind switch and a new document.
#include "entry_window_fixture.h"

#include "documents/document/arithmetic_globals.h"
#include "documents/screen/entry_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace LsGlobaalit;
using platform::forms::DataGrid;

namespace {

// Types quantities, prices, discounts, dates and terms into the entry window's grids and checks
// the results in the row buffer, the panels and the summary and header arrays. Tests with a
// product row add it before opening the window, then let the typed cells start the calculation.
// field() reads the first row of the buffer, so these tests work with a single row. The clock is
// fixed after the base set-up, because the kind switch counts a due date from today.
class EntryWindowArithmetic : public EntryWindowFixture {
protected:
    void SetUp() override
    {
        EntryWindowFixture::SetUp();
        writeSettings({{QStringLiteral("OLETUSALVKOODI"), QStringLiteral("24%")},
                       {QStringLiteral("OLETUSYKSIKKÖKOODI"), QStringLiteral("kpl")},
                       {QStringLiteral("HINNOITTELUTAPA"), QStringLiteral("brutto")},
                       {QStringLiteral("PENNINPYÖRISTYS"), QStringLiteral("e")},
                       {QStringLiteral("KUITINPYÖRISTYS"), QStringLiteral("5")},
                       {QStringLiteral("VIITENUMEROKÄYTÖSSÄ"), QStringLiteral("kyllä")},
                       {QStringLiteral("VIITENUMERONMUODOSTUS"), QStringLiteral("BA")}});
        VareZevYht2::asetaNykyhetki(QDateTime(QDate(2025, 3, 1), QTime(12, 0)));
    }

    void TearDown() override
    {
        EntryWindowFixture::TearDown();
        // The discount, terms and other arithmetic globals live outside the window and would carry
        // over to the next test.
        resetArithmeticGlobals();
    }

    frmLasku &openShown()
    {
        frmLasku &w = open();
        w.show();
        return w;
    }

    // A product row with its VAT rate in the row buffer, before the window binds it.
    void addProductRow()
    {
        // The row has a rate but no quantity or price, so the amounts checked later come from the
        // typed cells.
        auto db = platform::dao::Database::open(LsLaskunSyotto::tuoteriviApuTietokanta());
        db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Tuotenumero, Nimike, [alv %], [Järjestys]) "
                                  "VALUES ('T1', 'Kahvi', 24, '1')"));
    }

    static double field(const char *name)
    {
        // A clone has its own position, so moving to the first record does not move the row the
        // grid is on.
        platform::dao::Recordset rs = datTuoterivit().Recordset.Clone();
        rs.MoveFirst();
        return rs.Fields[name].Value().toDouble();
    }

    static QStringList panels(const frmLasku &w)
    {
        return {w.pnlMaaraYht->text(), w.pnlYhtMkYht->text(), w.pnlAleMkYht->text(),
                w.pnlNtoMkYht->text(), w.pnlAlvMkYht->text(), w.pnlLoppusumma->text()};
    }

    // The column's values from the top: sum of rows, discount per cent, discount amount, sum after
    // discount, rounding, final sum.
    static QStringList summary()
    {
        QStringList s;
        for (int i = 0; i < SummatMR(); ++i)
            s << UserDataSummat.arvo(i);
        return s;
    }
};

TEST_F(EntryWindowArithmetic, TypedQuantityAndPriceComputeTheRowPanelsAndSummary)
{
    addProductRow();
    frmLasku &w = openShown();
    EXPECT_EQ(LsLaskunSyotto::laskuruutu(), &w);

    kirjoitaSoluun(w.grdTuoterivit, 0, 3, QStringLiteral("3"));
    // Column 3 is the quantity and 5 the price: 3 x 9.99 = 29.97 gross, 29.97 / 1.24 = 24.17 net,
    // and the remaining 5.80 is tax.
    kirjoitaSoluun(w.grdTuoterivit, 0, 5, QStringLiteral("9,99"));
    EXPECT_DOUBLE_EQ(field("yhteensä mk"), 29.97);
    EXPECT_DOUBLE_EQ(field("netto mk"), 24.17);
    EXPECT_DOUBLE_EQ(field("alv mk"), 5.80);
    EXPECT_DOUBLE_EQ(field("brutto mk"), 29.97);
    EXPECT_EQ(w.grdTuoterivit->Text(0, 12), QStringLiteral("29,97"));
    EXPECT_EQ(panels(w), QStringList({"3", "29,97", "0,00", "24,17", "5,80", "29,97"}));
    EXPECT_EQ(summary(), QStringList({"29,97", "0,0", "0,00", "29,97", "0,00", "29,97"}));
    EXPECT_EQ(w.grdSummat->Text(5, 1), QStringLiteral("29,97"));

    // A gross amount typed is computed backward: the price stays and the difference is a discount.
    kirjoitaSoluun(w.grdTuoterivit, 0, 12, QStringLiteral("31,2"));
    EXPECT_DOUBLE_EQ(field("a-hinta"), 9.99);
    EXPECT_DOUBLE_EQ(field("brutto mk"), 31.2);
    // 29.97 - 31.20 = -1.23: an amount above quantity times price is kept as a negative discount.
    EXPECT_DOUBLE_EQ(field("ale mk"), -1.23);
    EXPECT_EQ(w.pnlLoppusumma->text(), QStringLiteral("31,20"));
    EXPECT_EQ(UserDataSummat.arvo(5), QStringLiteral("31,20"));
}

TEST_F(EntryWindowArithmetic, SummaryRowsOneAndTwoDrivePerCentOrAmount)
{
    addProductRow();
    frmLasku &w = openShown();
    kirjoitaSoluun(w.grdTuoterivit, 0, 3, QStringLiteral("2"));
    kirjoitaSoluun(w.grdTuoterivit, 0, 5, QStringLiteral("100"));
    ASSERT_EQ(UserDataSummat.arvo(0), QStringLiteral("200,00"));

    // The per cent drives the amount: 10 % of 200,00 is 20,00, which leaves 180,00.
    kirjoitaSoluun(w.grdSummat, 1, 1, QStringLiteral("10"));
    EXPECT_EQ(summary(), QStringList({"200,00", "10,0", "20,00", "180,00", "0,00", "180,00"}));
    EXPECT_EQ(w.grdSummat->Row(), 1);

    // Now the amount drives the per cent: 15 / 200 = 7.5 %. The entry made last wins, and the
    // earlier 10 % is replaced.
    kirjoitaSoluun(w.grdSummat, 2, 1, QStringLiteral("15"));
    EXPECT_EQ(summary(), QStringList({"200,00", "7,5", "15,00", "185,00", "0,00", "185,00"}));
    EXPECT_DOUBLE_EQ(gLaskunAleProsentti, 7.5);
    EXPECT_EQ(w.grdSummat->Row(), 2);
}

TEST_F(EntryWindowArithmetic, HeaderDateAndTermRecomputeTheDueDateAndReference)
{
    frmLasku &w = openShown();
    // The register's list is the window's: its first term on the new document.
    ASSERT_EQ(gMaksuehdot.size(), 4);
    EXPECT_EQ(gMaksuehdot.at(1).koodi, QStringLiteral("2"));
    EXPECT_EQ(UserDataOts1(3, 1).toDate(), QDate(2024, 2, 15));  // 1.2.2024 + 14

    kirjoitaSoluun(w.grdOts1, 1, 1, QStringLiteral("1.3.2025"));
    EXPECT_EQ(UserDataOts1(3, 1).toDate(), QDate(2025, 3, 15));
    EXPECT_EQ(UserDataOts1.arvo(4), QStringLiteral("1012"));  // number 1 without a customer: base 101, check digit 2

    // "#" and a code picks a term from the list. The cell then shows the term's text, and the due
    // date becomes 1.3. + 7 days.
    kirjoitaSoluun(w.grdOts1, 2, 1, QStringLiteral("#2"));
    EXPECT_EQ(UserDataOts1.arvo(2), QStringLiteral("7 vrk netto"));
    EXPECT_EQ(UserDataOts1(3, 1).toDate(), QDate(2025, 3, 8));

    kirjoitaSoluun(w.grdOts1, 2, 1, QStringLiteral("#9"));  // no such code
    // An unknown code empties the term and the due date together, so no old date is left beside a
    // missing term.
    EXPECT_FALSE(UserDataOts1(2, 1).isValid());
    EXPECT_FALSE(UserDataOts1(3, 1).isValid());

    // The other direction: a due date typed by hand rewrites the term to match it.
    kirjoitaSoluun(w.grdOts1, 3, 1, QStringLiteral("20.3.2025"));
    EXPECT_EQ(UserDataOts1.arvo(2), QStringLiteral("per 20.3.2025"));

    // Our reference is rebuilt from the customer number too.
    w.txtAsno->setText(QStringLiteral("1234"));
    // The edit in another header grid starts the rebuild after the customer number was set. The
    // result is 1234, the invoice number padded to 000001, and check digit 7: weights 7, 3, 1 from
    // the right give 53, and 60 - 53 = 7.
    kirjoitaSoluun(w.grdOts2, 0, 1, QStringLiteral("x"));
    EXPECT_EQ(UserDataOts1.arvo(4), QStringLiteral("12340000017"));
}

TEST_F(EntryWindowArithmetic, KindSwitchRecomputesDueDateAndTotals)
{
    addProductRow();
    frmLasku &w = openShown();
    kirjoitaSoluun(w.grdTuoterivit, 0, 3, QStringLiteral("3"));
    kirjoitaSoluun(w.grdTuoterivit, 0, 5, QStringLiteral("9,99"));
    ASSERT_EQ(UserDataSummat.arvo(5), QStringLiteral("29,97"));

    w.optKuitti->click();
    EXPECT_EQ(UserDataOts1(3, 1).toDate(), QDate(2025, 3, 15));  // today + 14
    // A receipt rounds to five cents.
    EXPECT_EQ(UserDataSummat.arvo(4), QStringLiteral("-0,02"));
    EXPECT_EQ(UserDataSummat.arvo(5), QStringLiteral("29,95"));

    // Back as an invoice the five-cent rounding is gone, so the total returns to 29,97 and the
    // reference number is filled.
    w.optLasku->click();
    EXPECT_EQ(UserDataSummat.arvo(5), QStringLiteral("29,97"));
    EXPECT_FALSE(UserDataOts1.arvo(4).isEmpty());
}

TEST_F(EntryWindowArithmetic, NewDocumentDueDateFromTheFirstTerm)
{
    frmLasku &w = openShown();
    // The date is written to the array directly, with no cell edit to start a calculation, so the
    // due date below comes from UusiLasku(). The date itself survives the new document.
    UserDataOts1(1, 1) = QStringLiteral("1.3.2025");
    w.UusiLasku();
    EXPECT_EQ(UserDataOts1.arvo(1), QStringLiteral("1.3.2025"));
    EXPECT_EQ(UserDataOts1.arvo(2), QStringLiteral("14 vrk netto"));
    EXPECT_EQ(UserDataOts1(3, 1).toDate(), QDate(2025, 3, 15));
}

TEST_F(EntryWindowArithmetic, UnloadingLetsGoOfTheScreenAndTheCallPoints)
{
    open();
    // The calculation reaches the window through these stored call points. If they outlived it, a
    // later calculation would call into a destroyed object.
    EXPECT_TRUE(bool(LsLaskunSyotto::laskenta().laskeSummat));
    window.reset();
    EXPECT_EQ(LsLaskunSyotto::laskuruutu(), nullptr);
    EXPECT_FALSE(bool(LsLaskunSyotto::laskenta().laskeSummat));
}

}  // namespace
