// Row arithmetic of the entry screen: forward from quantity and price, backward from the net, VAT or
// gross amount, in both pricing modes, with the unit multiplier, discounts and the net unit price.
#include "invoice_entry/entry_screen_fixture.h"

#include "documents/document/arithmetic_globals.h"
#include "documents/screen/row_arithmetic.h"

using namespace LsLaskunSyotto;

namespace {

// Adds nothing to the shared fixture but a name of its own for these tests. They follow one path:
// settings files and pricing mode first, then a row with lisaaRivi, then a call naming the column
// that changed, then the row's fields read back. That column argument decides which figure counts
// as input and which are derived from it, so the same row can be computed in either direction.
class RowArithmetic : public EntryScreenFixture {};

// With 3 × 9,99 = 29,97, mode "netto" adds the tax on top: 24 % of 29,97 is 7,19, gross 37,16.
// Mode "brutto" takes the tax out of the same sum: 29,97 × 24 / 124 = 5,80, net 24,17.
TEST_F(RowArithmetic, QuantityTimesPriceInBothPricingModes)
{
    lisaaRivi({{sarTuotenumero, "T1"}, {sarMaara, 3}, {sarAhinta, 9.99}, {sarAlvPros, 24}});
    perustiedot({{"HINNOITTELUTAPA", "netto"}});
    LaskeTuoterivinLuvut(sarAhinta);
    EXPECT_DOUBLE_EQ(luku(sarYhteensa), 29.97);
    EXPECT_DOUBLE_EQ(luku(sarNettoMk), 29.97);
    EXPECT_DOUBLE_EQ(luku(sarAlvMk), 7.19);
    EXPECT_DOUBLE_EQ(luku(sarBruttoMk), 37.16);
    EXPECT_DOUBLE_EQ(luku(sarAlePros), 0);

    perustiedot({{"HINNOITTELUTAPA", "brutto"}});
    // The same row is computed again under the other mode, so net and gross left by the first pass
    // must be overwritten and not taken as input.
    LaskeTuoterivinLuvut(sarAhinta);
    EXPECT_DOUBLE_EQ(luku(sarBruttoMk), 29.97);
    EXPECT_DOUBLE_EQ(luku(sarAlvMk), 5.80);
    // A tolerance is used because 29,97 less 5,80 need not be the double nearest to 24,17.
    EXPECT_NEAR(luku(sarNettoMk), 24.17, 1e-9);

    // The totals follow: the panels and the summary grid.
    EXPECT_EQ(ruutu.paneelit.maara, QStringLiteral("3"));
    EXPECT_EQ(ruutu.paneelit.brutto, QStringLiteral("29,97"));
    EXPECT_EQ(ruutu.paneelit.alv, QStringLiteral("5,80"));
    EXPECT_EQ(ruutu.summatArvot[5].toString(), QStringLiteral("29,97"));
    // One for each of the two calculations above.
    EXPECT_EQ(ruutu.riviMuutoksia, 2);
}

// The unit text doubles as a product of factors with a decimal comma. Text without a number, such
// as "kpl", gives 0 and not 1, so a caller must tell "no multiplier" from a real factor.
TEST_F(RowArithmetic, UnitMultiplier)
{
    RivilaskennanAsetukset a;
    a.kolmenKertolasku = true;
    EXPECT_DOUBLE_EQ(yksikkokerroin(QStringLiteral("2*3*4"), a), 24);
    EXPECT_DOUBLE_EQ(yksikkokerroin(QStringLiteral("2*3*4*0,5"), a), 12);
    EXPECT_DOUBLE_EQ(yksikkokerroin(QStringLiteral("kpl"), a), 0);
    EXPECT_DOUBLE_EQ(yksikkokerroin(QStringLiteral("5"), a), 5);
    EXPECT_DOUBLE_EQ(yksikkokerroin(QStringLiteral("2*0,05"), a), 0.1);
    a.minimiveloitus = true;
    // The minimum lifts the product 0,1 to 0,2. No amount is set here, so 0,2 is what the settings
    // hold by default.
    EXPECT_DOUBLE_EQ(yksikkokerroin(QStringLiteral("2*0,05"), a), 0.2);
    a.kolmenKertolasku = false;
    // With the multiplication switched off even a plain number gives 0, and the minimum, still on,
    // does not raise it.
    EXPECT_DOUBLE_EQ(yksikkokerroin(QStringLiteral("5"), a), 0);
}

TEST_F(RowArithmetic, MultiplierSettingsComeFromTheDialogsFile)
{
    tiedosto(QStringLiteral("kolmkert.oma"), {"chkKolmenKertolasku = 1", "chkMinimiveloitus = 1",
                                              "txtMinimiveloitus = 0,2", "chkLaskennantulosMaarakenttaan = 0"});
    lisaaRivi({{sarTuotenumero, "T1"}, {sarMaara, 2}, {sarYksikko, "2*0,05"}, {sarAhinta, 100}});
    // The unit gives 0,1, which the file's minimum of 0,2 replaces before the row is multiplied.
    LaskeTuoterivinLuvut(sarYksikko);
    EXPECT_DOUBLE_EQ(luku(sarYhteensa), 40);  // 2 × 100 × 0.2
    EXPECT_DOUBLE_EQ(luku(sarMaara), 2);

    // The result written into the quantity instead.
    tiedosto(QStringLiteral("kolmkert.oma"), {"chkKolmenKertolasku = 1", "chkLaskennantulosMaarakenttaan = 1"});
    lisaaRivi({{sarTuotenumero, "T2"}, {sarMaara, 2}, {sarYksikko, "2*3*4"}, {sarAhinta, 10}});
    LaskeTuoterivinLuvut(sarYksikko);
    // The product replaces the typed quantity and is not multiplied by it: 2 becomes 24, not 48,
    // and the total is 24 × 10. The unit text stays as typed.
    EXPECT_DOUBLE_EQ(luku(sarMaara), 24);
    EXPECT_DOUBLE_EQ(luku(sarYhteensa), 240);
    EXPECT_EQ(kentta(sarYksikko).toString(), QStringLiteral("2*3*4"));
}

// Whichever discount field is named as changed is the input, and the other follows from the row
// total. Of 4 × 10 = 40, an amount of 10 is 25 %, and 25 % is again 10.
TEST_F(RowArithmetic, DiscountByAmountOrPerCent)
{
    lisaaRivi({{sarTuotenumero, "T1"}, {sarMaara, 4}, {sarAhinta, 10}, {sarAlvPros, 24}, {sarAleMk, 10}});
    LaskeTuoterivinLuvut(sarAleMk);
    EXPECT_DOUBLE_EQ(luku(sarAlePros), 25);
    EXPECT_DOUBLE_EQ(luku(sarBruttoMk), 30);

    ruutu.rivit.Edit();
    ruutu.rivit.Fields[sarAlePros] = 25;
    // Cleared so that the 10 expected below can come only from the per cent.
    ruutu.rivit.Fields[sarAleMk] = 0;
    ruutu.rivit.Update();
    LaskeTuoterivinLuvut(sarAlePros);
    EXPECT_DOUBLE_EQ(luku(sarAleMk), 10);

    // A discount amount on a zero row total: no per cent, the amount kept, no dialog.
    lisaaRivi({{sarTuotenumero, "T2"}, {sarMaara, 0}, {sarAhinta, 10}, {sarAlvPros, 24}, {sarAleMk, 5}});
    // Quantity 0 makes the total 0, so a per cent would mean dividing by zero. It stays 0 while
    // the amount is still subtracted, which leaves the gross at -5.
    LaskeTuoterivinLuvut(sarAleMk);
    EXPECT_DOUBLE_EQ(luku(sarAlePros), 0);
    EXPECT_DOUBLE_EQ(luku(sarAleMk), 5);
    EXPECT_DOUBLE_EQ(luku(sarBruttoMk), -5);
}

// Each step applies to what the earlier ones left, so the per cents are not summed to 57: 0,50 ×
// 0,96 × 0,97 = 0,4656 remains, and the discount is 53,44 %. The price of 100 makes the amount the
// same figure.
TEST_F(RowArithmetic, MultiStepDiscountCombinesThePercentagesOfTheNamedColumn)
{
    tiedosto(QStringLiteral("monipale.oma"), {"chkLaske = 1", "lstKentta = Tuoteryhmä", "txtDesimaalit = 2"});
    lisaaRivi({{sarTuotenumero, "T1"}, {sarTuoteryhma, "50% 4% 3%"}, {sarMaara, 1}, {sarAhinta, 100}, {sarAlvPros, 0}});
    LaskeTuoterivinLuvut(sarAhinta);
    EXPECT_DOUBLE_EQ(luku(sarAlePros), 53.44);
    EXPECT_DOUBLE_EQ(luku(sarAleMk), 53.44);
}

TEST_F(RowArithmetic, GrossTypedBackChangesTheUnitPriceOrTheDiscount)
{
    tiedosto(QStringLiteral("maarbrsy.oma"), {"optAhinta = True", "optAlennus = False"});
    // Gross 124 at 24 % is net 100 in both modes. The unit price is then half of the amount the
    // mode prices by: 124 / 2 = 62 with tax, 100 / 2 = 50 without.
    for (const auto &[tapa, ahinta] : {std::pair{"brutto", 62.0}, std::pair{"netto", 50.0}}) {
        perustiedot({{"HINNOITTELUTAPA", tapa}});
        // The price 1 and both discounts are leftovers that disagree with the gross. The price
        // must be replaced and the discounts zeroed, or the row would no longer add up to 124.
        lisaaRivi({{sarTuotenumero, "T1"}, {sarMaara, 2}, {sarAhinta, 1}, {sarAlvPros, 24}, {sarAleMk, 3},
                   {sarAlePros, 1}, {sarBruttoMk, 124}});
        LaskeTuoterivinLuvutALV(sarBruttoMk);
        EXPECT_DOUBLE_EQ(luku(sarNettoMk), 100) << tapa;
        EXPECT_DOUBLE_EQ(luku(sarAlvMk), 24) << tapa;
        EXPECT_DOUBLE_EQ(luku(sarAhinta), ahinta) << tapa;
        EXPECT_DOUBLE_EQ(luku(sarAleMk), 0) << tapa;
        EXPECT_DOUBLE_EQ(luku(sarAlePros), 0) << tapa;
    }

    // Without the setting the row discount takes the difference.
    tiedosto(QStringLiteral("maarbrsy.oma"), {"optAhinta = False", "optAlennus = True"});
    perustiedot({});
    lisaaRivi({{sarTuotenumero, "T1"}, {sarMaara, 2}, {sarAhinta, 62}, {sarYhteensa, 124}, {sarAlvPros, 24},
               {sarBruttoMk, 99.2}});
    // The price is kept, so the gap between total and typed gross becomes the discount: 124 - 99,2
    // = 24,8, which is 20 % of 124.
    LaskeTuoterivinLuvutALV(sarBruttoMk);
    EXPECT_DOUBLE_EQ(luku(sarAleMk), 24.8);
    EXPECT_DOUBLE_EQ(luku(sarAlePros), 20);
    EXPECT_DOUBLE_EQ(luku(sarAhinta), 62);

    // A typed net amount in mode "netto" gives the gross amount and the discount.
    perustiedot({{"HINNOITTELUTAPA", "netto"}});
    lisaaRivi({{sarTuotenumero, "T1"}, {sarMaara, 1}, {sarAhinta, 120}, {sarYhteensa, 120}, {sarAlvPros, 24},
               {sarNettoMk, 100}});
    // In this mode the discount is measured between net figures: 120 - 100 = 20, and 20 / 120 =
    // 16,67 %. The gross is built up from the typed net, 100 + 24.
    LaskeTuoterivinLuvutALV(sarNettoMk);
    EXPECT_DOUBLE_EQ(luku(sarBruttoMk), 124);
    EXPECT_DOUBLE_EQ(luku(sarAlvMk), 24);
    EXPECT_DOUBLE_EQ(luku(sarAleMk), 20);
    EXPECT_DOUBLE_EQ(luku(sarAlePros), 16.67);
    perustiedot({});

    // A new VAT per cent keeps the gross amount when prices include VAT.
    lisaaRivi({{sarTuotenumero, "T1"}, {sarMaara, 1}, {sarAhinta, 124}, {sarAlvPros, 14}, {sarBruttoMk, 124}});
    // Only the split moves: 124 × 14 / 114 = 15,23 of tax, and 108,77 is left as net. No discount
    // may appear, since the gross still equals quantity times price.
    LaskeTuoterivinLuvutALV(sarAlvPros);
    EXPECT_DOUBLE_EQ(luku(sarBruttoMk), 124);
    EXPECT_DOUBLE_EQ(luku(sarNettoMk), 108.77);
    EXPECT_DOUBLE_EQ(luku(sarAlvMk), 15.23);
    EXPECT_DOUBLE_EQ(luku(sarAlePros), 0);
}

// An absent quantity and a typed 0 are different input: the first is filled with 1 once there is a
// price, the second is respected and zeroes the row. The missing rate is filled with 24.
TEST_F(RowArithmetic, ALonePriceMeansOneAndATypedZeroStays)
{
    lisaaRivi({{sarTuotenumero, "T1"}, {sarAhinta, 12.5}});
    LaskeTuoterivinLuvut(sarAhinta);
    EXPECT_DOUBLE_EQ(luku(sarMaara), 1);
    EXPECT_DOUBLE_EQ(luku(sarBruttoMk), 12.5);
    EXPECT_DOUBLE_EQ(luku(sarAlvPros), 24);

    lisaaRivi({{sarTuotenumero, "T1"}, {sarMaara, 0}, {sarAhinta, 12.5}});
    LaskeTuoterivinLuvut(sarMaara);
    EXPECT_DOUBLE_EQ(luku(sarMaara), 0);
    EXPECT_DOUBLE_EQ(luku(sarYhteensa), 0);
    EXPECT_DOUBLE_EQ(luku(sarBruttoMk), 0);
}

TEST_F(RowArithmetic, FreeTextRowKeepsVatZeroUntilItGetsAnAmount)
{
    lisaaRivi({{sarNimike, "Kiitos tilauksesta"}});
    // The row has neither quantity nor price, so no default rate or unit is filled in.
    LaskeTuoterivinLuvut(sarNimike);
    EXPECT_DOUBLE_EQ(luku(sarAlvPros), 0);
    EXPECT_TRUE(kentta(sarYksikko).isNull());

    EXPECT_TRUE(kentta(sarMaara).isNull());  // so that a price alone still counts once

    ruutu.rivit.Edit();
    ruutu.rivit.Fields[sarAhinta] = 10;
    ruutu.rivit.Update();
    // The price turns the same row into a product row: quantity 1 and the default rate are filled
    // in, and the tax inside 10 is 10 × 24 / 124 = 1,94. The 0 stored earlier must not pass for a
    // typed rate.
    LaskeTuoterivinLuvut(sarAhinta);
    EXPECT_DOUBLE_EQ(luku(sarMaara), 1);
    EXPECT_DOUBLE_EQ(luku(sarAlvPros), 24);
    EXPECT_DOUBLE_EQ(luku(sarAlvMk), 1.94);

    // With the setting "default VAT and unit" a free-text row is taken as a new product.
    tiedosto(QStringLiteral("alvkaytt.oma"), {"optUusiTuote = True", "optTekstirivi = False"});
    lisaaRivi({{sarNimike, "Uusi tuote"}});
    LaskeTuoterivinLuvut(sarNimike);
    EXPECT_DOUBLE_EQ(luku(sarAlvPros), 24);
    EXPECT_EQ(kentta(sarYksikko).toString(), QStringLiteral("kpl"));
}

// The net unit price is written as text into the column the settings name: 10 / 1,24 = 8,0645…
// Setting -1 leaves it unrounded, 0 gives two decimals just as 2 does, and a zero price gives an
// empty text.
TEST_F(RowArithmetic, NetUnitPriceTextByTheChosenDecimals)
{
    const struct {
        const char *desimaalit;
        double ahinta;
        const char *teksti;
    } tapaukset[] = {
        {"-1", 10, "8,06451612903226"}, {"0", 10, "8,06"}, {"2", 10, "8,06"}, {"3", 10, "8,065"}, {"2", 0, ""},
    };
    for (const auto &t : tapaukset) {
        tiedosto(QStringLiteral("ntoahin.oma"),
                 {"chkLaske = 1", "lstKentta = Tuoteryhmä", QStringLiteral("txtDesim = ") + t.desimaalit,
                  "optRivisummasta = False", "optRiviVerotonsummasta = False", "optAhinnasta = False"});
        // The "x" in the target column shows that old content is overwritten, also when the result
        // is empty.
        lisaaRivi({{sarTuotenumero, "T1"}, {sarTuoteryhma, "x"}, {sarMaara, 1}, {sarAhinta, t.ahinta}, {sarAlvPros, 24}});
        LaskeTuoterivinLuvut(sarAhinta);
        EXPECT_EQ(kentta(sarTuoteryhma).toString(), QString::fromUtf8(t.teksti)) << t.desimaalit;
    }

    // From the gross row amount over the quantity.
    tiedosto(QStringLiteral("ntoahin.oma"), {"chkLaske = 1", "lstKentta = Nimike", "txtDesim = 2", "optRivisummasta = True"});
    lisaaRivi({{sarTuotenumero, "T1"}, {sarMaara, 3}, {sarAhinta, 10}, {sarAlvPros, 24}, {sarAlePros, 10}});
    // 3 × 10 less 10 % is 27, and 27 / 3 = 9,00. The base is the discounted row with its tax, not
    // the list price of 10.
    LaskeTuoterivinLuvut(sarAhinta);
    EXPECT_EQ(kentta(sarNimike).toString(), QStringLiteral("9,00"));
}

// In a batch run the row itself is computed, but panels and summary grid are left untouched. Once
// the flag is off, computing the same row again brings the panels up to date.
TEST_F(RowArithmetic, ABatchRunLeavesTheTotalsToTheBatch)
{
    ruutu.eraAjoArvo = true;
    lisaaRivi({{sarTuotenumero, "T1"}, {sarMaara, 2}, {sarAhinta, 5}});
    LaskeTuoterivinLuvut(sarMaara);
    EXPECT_DOUBLE_EQ(luku(sarBruttoMk), 10);
    EXPECT_EQ(ruutu.paneelit.brutto, QString());
    EXPECT_EQ(ruutu.summatPaivityksia, 0);

    ruutu.eraAjoArvo = false;
    LaskeTuoterivinLuvut(sarMaara);
    EXPECT_EQ(ruutu.paneelit.brutto, QStringLiteral("10,00"));
}

TEST_F(RowArithmetic, AnUnknownNetPriceColumnIsReportedAndTheRowKept)
{
    tiedosto(QStringLiteral("ntoahin.oma"), {"chkLaske = 1", "lstKentta = Hinta", "txtDesim = 2"});
    lisaaRivi({{sarTuotenumero, "T1"}, {sarMaara, 2}, {sarAhinta, 5}});
    // Announced before the call, because the calculation reports the error itself and does not
    // throw it to the caller.
    expectReport();
    LaskeTuoterivinLuvut(sarMaara);
    // The gross is still null: the failure came before any amount was stored there. The log entry
    // names the calculation that failed.
    EXPECT_TRUE(kentta(sarBruttoMk).isNull());
    EXPECT_TRUE(logText().contains(QStringLiteral("LaskeTuoterivinLuvut")));
}

}  // namespace
