// Column totals, the summary grid with the invoice discount and rounding, and the cash discount.
#include "invoice_entry/entry_screen_fixture.h"

#include "documents/screen/cash_discount.h"
#include "documents/screen/summary_totals.h"
#include "platform/forms/testhook.h"

using namespace LsLaskunSyotto;
namespace testhook = platform::forms::testhook;

namespace {

// Drives the totals functions on the fixture's screen object and reads the results back as the
// text shown to the user. LaskeSummat adds up the rows into the panels and carries the gross on
// into the summary grid. LaskeLoppusummat starts from the gross panel, so most discount and
// rounding tests set that panel by hand and need no rows. LaskeKassaAle in turn starts from the
// final total of the grid and writes into the header values.
class SummaryTotals : public EntryScreenFixture {
protected:
    // The gross total of the rows as LaskeSummat leaves it in pnlLoppusumma.
    void loppusumma(const char *summa) { ruutu.paneelit.brutto = QString::fromUtf8(summa); }
    // Grid rows as the tests use them: 0 gross total, 1 discount per cent, 2 discount amount, 3
    // total after discount, 4 rounding, 5 final total.
    QString summa(int rivi) const { return ruutu.summatArvot[rivi].toString(); }
};

TEST_F(SummaryTotals, ColumnTotalsWalkAllRowsAndKeepTheGridsRow)
{
    lisaaRivi({{sarMaara, 2}, {sarYhteensa, 20}, {sarAleMk, 2}, {sarNettoMk, 14.52}, {sarAlvMk, 3.48}, {sarBruttoMk, 18}});
    lisaaRivi({{sarMaara, 0.5}, {sarYhteensa, 10.1}, {sarNettoMk, 8.15}, {sarAlvMk, 1.95}, {sarBruttoMk, 10.1}});
    // A row with text alone has no amounts and must add nothing to the sums.
    lisaaRivi({{sarNimike, "teksti"}});
    // The grid is put on the second of three rows, so a walk that ended on the first or last row
    // would show in the bookmark.
    ruutu.rivit.MoveFirst();
    ruutu.rivit.MoveNext();
    const QByteArray rivi = ruutu.rivit.Bookmark();

    LaskeSummat();
    // The quantity drops needless decimals, 2 + 0.5 = "2,5", while amounts keep two, 20 + 10.1 =
    // "30,10".
    EXPECT_EQ(ruutu.paneelit.maara, QStringLiteral("2,5"));
    EXPECT_EQ(ruutu.paneelit.yhteensa, QStringLiteral("30,10"));
    EXPECT_EQ(ruutu.paneelit.ale, QStringLiteral("2,00"));
    EXPECT_EQ(ruutu.paneelit.netto, QStringLiteral("22,67"));
    EXPECT_EQ(ruutu.paneelit.alv, QStringLiteral("5,43"));
    EXPECT_EQ(ruutu.paneelit.brutto, QStringLiteral("28,10"));
    EXPECT_EQ(ruutu.rivit.Bookmark(), rivi);
    // No separate call fills the grid: LaskeSummat does it too, and with no discount the gross
    // 28,10 passes through to the final row.
    EXPECT_EQ(summa(0), QStringLiteral("28,10"));
    EXPECT_EQ(summa(5), QStringLiteral("28,10"));
    EXPECT_GE(ruutu.summatPaivityksia, 1);
}

TEST_F(SummaryTotals, PerCentOrAmountDrivesTheInvoiceDiscount)
{
    loppusumma("200,00");
    ruutu.summatArvot[1] = QStringLiteral("10");
    // With true the per cent leads: 10 % of 200 gives 20,00 and leaves 180,00.
    LaskeLoppusummat(true);
    EXPECT_EQ(summa(2), QStringLiteral("20,00"));
    EXPECT_EQ(summa(3), QStringLiteral("180,00"));
    EXPECT_EQ(summa(5), QStringLiteral("180,00"));

    ruutu.summatArvot[2] = QStringLiteral("15,00");
    // With false the amount leads and the per cent is worked out from it: 15 / 200 = 7,5 %,
    // overwriting the 10 in the grid.
    LaskeLoppusummat(false);
    EXPECT_EQ(summa(1), QStringLiteral("7,5"));
    EXPECT_DOUBLE_EQ(LsGlobaalit::gLaskunAleProsentti, 7.5);
    EXPECT_EQ(summa(3), QStringLiteral("185,00"));

    // The grid shows one decimal, the global keeps them all; the next per-cent pass reads the grid.
    loppusumma("1000,00");
    ruutu.summatArvot[2] = QStringLiteral("123,45");
    LaskeLoppusummat(false);
    EXPECT_EQ(summa(1), QStringLiteral("12,3"));
    EXPECT_DOUBLE_EQ(LsGlobaalit::gLaskunAleProsentti, 12.345);
    // Going back is not lossless: 12,3 % of 1000 is 123,00, so the typed 123,45 is replaced.
    LaskeLoppusummat(true);
    EXPECT_EQ(summa(2), QStringLiteral("123,00"));

    // A zero total: no per cent, the discounted total goes negative.
    loppusumma("0,00");
    // A per cent of a zero total would mean dividing by zero, so 0,0 is expected there, while the
    // subtraction 0 - 5 is still done.
    ruutu.summatArvot[2] = QStringLiteral("5");
    LaskeLoppusummat(false);
    EXPECT_EQ(summa(1), QStringLiteral("0,0"));
    EXPECT_EQ(summa(3), QStringLiteral("-5,00"));
}

TEST_F(SummaryTotals, RoundingByTheKindsSetting)
{
    // The two settings differ in each case, so reading the wrong one would change the result.
    // Receipts follow KUITINPYÖRISTYS, invoices and orders PENNINPYÖRISTYS. "e" leaves 123,47
    // alone, 5 gives 123,45 with a difference of -0,02, and 10 gives 123,50 with +0,03.
    const struct {
        const char *laji;
        const char *penni;
        const char *kuitti;
        const char *pyoristys;
        const char *loppu;
    } tapaukset[] = {
        {"lasku", "e", "5", "0,00", "123,47"},   {"lasku", "5", "e", "-0,02", "123,45"},
        {"lasku", "10", "e", "0,03", "123,50"},  {"tilaus", "5", "e", "-0,02", "123,45"},
        {"kuitti", "e", "5", "-0,02", "123,45"}, {"kuitti", "5", "e", "0,00", "123,47"},
    };
    for (const auto &t : tapaukset) {
        perustiedot({{"PENNINPYÖRISTYS", t.penni}, {"KUITINPYÖRISTYS", t.kuitti}});
        LsGlobaalit::gNykyinenVaihe = QString::fromUtf8(t.laji);
        loppusumma("123,47");
        // An empty per cent means no discount, so the full 123,47 reaches the rounding.
        ruutu.summatArvot[1] = QString();
        LaskeLoppusummat(true);
        EXPECT_EQ(summa(4), QString::fromUtf8(t.pyoristys)) << t.laji << " " << t.penni;
        EXPECT_EQ(summa(5), QString::fromUtf8(t.loppu)) << t.laji << " " << t.penni;
    }
}

TEST_F(SummaryTotals, CashDiscountOfThePaymentTerm)
{
    // The days are taken from before the per cent and counted from 1.3.2025: "14 pv netto, 2% 7
    // pv" gives 15.3., not 8.3. With no number of days ahead of it, as in "2 % 8 pv netto", the
    // date stays 1.3.
    const struct {
        const char *ehto;
        const char *pvm;   // "" when rows 7 and 8 stay empty
        const char *maksettava;
    } tapaukset[] = {
        {"7 vrk -2% 30 vrk netto", "8.3.2025", "98,00"},
        {"14 vrk netto", "", ""},
        {"2 % 8 pv netto", "1.3.2025", "98,00"},
        {"7 vrk -1,5% 30 vrk netto", "8.3.2025", "98,50"},
        {"14 pv netto, 2% 7 pv", "15.3.2025", "98,00"},
        {"0 pv -3%", "1.3.2025", "97,00"},
    };
    for (const auto &t : tapaukset) {
        ruutu.ots1Arvot[2] = QString::fromUtf8(t.ehto);
        // A leftover value, to prove that a term without a discount empties the row; row 8
        // likewise still holds the 98,00 of the first case when the second one runs.
        ruutu.ots1Arvot[7] = QStringLiteral("vanha");
        ruutu.summatArvot[5] = QStringLiteral("100,00");
        LaskeKassaAle(ruutu);
        if (*t.pvm)
            EXPECT_EQ(ruutu.ots1Arvot[7].toDate(), VareZevYht2::pvmTekstista(QString::fromUtf8(t.pvm))) << t.ehto;
        else
            EXPECT_EQ(ruutu.ots1Arvot[7].toString(), QString()) << t.ehto;
        EXPECT_EQ(ruutu.ots1Arvot[8].toString(), QString::fromUtf8(t.maksettava)) << t.ehto;
    }

    // The amount is rounded like the final total, and without rounding still to cents.
    perustiedot({{"PENNINPYÖRISTYS", "5"}});
    ruutu.ots1Arvot[2] = QStringLiteral("7 vrk -2% 30 vrk netto");
    ruutu.summatArvot[5] = QStringLiteral("123,45");
    LaskeKassaAle(ruutu);
    EXPECT_EQ(ruutu.ots1Arvot[8].toString(), QStringLiteral("121,00"));  // 120.981 to five cents
    perustiedot({{"PENNINPYÖRISTYS", "e"}});
    // Worked out again from the unchanged 123,45 in row 5, not from the 121,00 just written.
    LaskeKassaAle(ruutu);
    EXPECT_EQ(ruutu.ots1Arvot[8].toString(), QStringLiteral("120,98"));
}

TEST_F(SummaryTotals, TwoCashDiscountsAreRefusedWithAMessage)
{
    // Two per cent signs are ambiguous, so the old date and amount stay, unlike with no discount
    // at all, where both rows are emptied.
    ruutu.ots1Arvot[2] = QStringLiteral("7 vrk -2% 14 vrk -1% 30 vrk netto");
    ruutu.ots1Arvot[7] = QStringLiteral("8.3.2025");
    ruutu.ots1Arvot[8] = QStringLiteral("98,00");
    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    LaskeKassaAle(ruutu);
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Maksuehdossa enemmän kuin yksi kassa-alennus"));
    EXPECT_EQ(ruutu.ots1Arvot[7].toString(), QStringLiteral("8.3.2025"));
    EXPECT_EQ(ruutu.ots1Arvot[8].toString(), QStringLiteral("98,00"));

    // KassaAleProsMaksuehdosta shows a message of its own, so it needs its own answer; it returns
    // an empty text then.
    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    EXPECT_EQ(KassaAleProsMaksuehdosta(QStringLiteral("2% 1%")), QString());
}

TEST_F(SummaryTotals, ADateThatIsNoDateIsReported)
{
    ruutu.ots1Arvot[1] = QStringLiteral("huomenna");
    // The term holds no discount, yet the invoice date is still converted, and the failure ends in
    // the log instead of reaching the caller.
    ruutu.ots1Arvot[2] = QStringLiteral("14 vrk netto");
    expectReport();
    LaskeKassaAle(ruutu);
    EXPECT_TRUE(logText().contains(QStringLiteral("LaskeKassaAle")));
    EXPECT_TRUE(logText().contains(QStringLiteral("5013")));
}

TEST_F(SummaryTotals, CashDiscountPerCentForTheMessageWriters)
{
    // The per cent comes back as text, without its minus and with the decimal comma kept. A lone
    // "%" without a number counts as no discount.
    const struct {
        const char *ehto;
        const char *pros;
    } tapaukset[] = {
        {"7 vrk -2% 30 vrk netto", "2"}, {"7 vrk -1,5% 30 vrk netto", "1,5"}, {"14 vrk netto", ""}, {"%", ""},
    };
    for (const auto &t : tapaukset)
        EXPECT_EQ(KassaAleProsMaksuehdosta(QString::fromUtf8(t.ehto)), QString::fromUtf8(t.pros)) << t.ehto;
}

}  // namespace
