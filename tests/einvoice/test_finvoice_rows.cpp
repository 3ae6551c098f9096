// The rows of one message: the row context from a subtitle row, the quantity-sum rows, units and
// quantities, the three-factor mode, row positions, EAN codes, row VAT codes, discounts and the
// free-text breakdown lines.
#include "finvoice_body_fixture.h"

#include <gtest/gtest.h>
#include "support/qt_print.h"

using namespace FinvoiceYhteiset;

namespace {

// Each test fills the row list `l.rivit`, adjusts the settings in `a`, renders the message and
// compares the lines between two tags. Nothing is cached here: a changed setting or version shows
// up in the next call of `viesti()` or `rivinRivit()`, which is how one test covers both 3.0 and
// 2.01 with the same rows.
class FinvoiceRows : public FinvoiceBodyFixture {
protected:
    // A subtitle is a row with a name but zero quantity, price and VAT and an empty unit.
    Kentat otsikkorivi(const QString &nimike) { return rivi(nimike, 0, 0, 0, QString()); }
    // Renders the whole message again and cuts out one InvoiceRow, its own tags included;
    // `monesko` counts from 1.
    QStringList rivinRivit(int monesko) { return valilta(viesti(), "<InvoiceRow>", "</InvoiceRow>", monesko); }
};

}  // namespace

TEST_F(FinvoiceRows, TheContextOfASubtitleRowReachesTheRowsAfterIt)
{
    using enum Konteksti;
    // A reference, so later changes such as `r.vainFreeText` reach the settings that `viesti()`
    // reads.
    Riviasetukset &r = a.rivit;
    r.rowIdentifier = r.rowIdentifierDate = r.waybill = r.deliveryDate = r.deliveryNote = Valiotsikko;
    // Rows 1 and 4 are subtitles, giving two blocks: rows 1 to 3 belong to delivery 12, rows 4 and
    // 5 to delivery 13.
    l.rivit = {otsikkorivi(QStringLiteral("Lähete 12 / 1.2.2024 / Viitteenne: 4455")), rivi(QStringLiteral("Ruuvi"), 2, 1),
               rivi(QStringLiteral("Mutteri"), 3, 1), otsikkorivi(QStringLiteral("Lähete 13 / 5.2.2024 / Viitteenne: 5566")),
               rivi(QStringLiteral("Prikka"), 1, 1)};
    summaa();
    // One subtitle feeds five elements: 12 becomes both waybill and delivery note, 1.2.2024
    // becomes 20240201 in both dates, and the text after "Viitteenne:" becomes the row identifier.
    const QStringList konteksti = {"<RowIdentifier>4455</RowIdentifier>",
                                   "<RowIdentifierDate Format=\"CCYYMMDD\">20240201</RowIdentifierDate>",
                                   "<RowDeliveryDate Format=\"CCYYMMDD\">20240201</RowDeliveryDate>",
                                   "<RowWaybillIdentifier>12</RowWaybillIdentifier>",
                                   "<RowDeliveryNoteIdentifier>12</RowDeliveryNoteIdentifier>"};
    for (int i : {1, 2, 3}) {  // the subtitle row itself is a row too
        const QStringList rivi = rivinRivit(i);
        for (const QString &s : konteksti)
            EXPECT_TRUE(rivi.contains(s)) << i << " " << s.toStdString();
    }
    // A new subtitle replaces the context for the rows below it and leaves those above alone: row
    // 5 carries 5566 and 13, while row 3 still says 12.
    const QStringList viimeinen = rivinRivit(5);
    EXPECT_TRUE(viimeinen.contains(QStringLiteral("<RowIdentifier>5566</RowIdentifier>")));
    EXPECT_TRUE(viimeinen.contains(QStringLiteral("<RowDeliveryNoteIdentifier>13</RowDeliveryNoteIdentifier>")));
    EXPECT_TRUE(rivinRivit(3).contains(QStringLiteral("<RowDeliveryNoteIdentifier>12</RowDeliveryNoteIdentifier>")));
    // With chkVainFreeText the subtitle row is a text row; positions count product rows only.
    r.vainFreeText = true;
    // The whole row is compared, so this also shows that a text row carries no context elements,
    // quantity or position.
    EXPECT_EQ(rivinRivit(1), QStringList({"<InvoiceRow>", "<SubInvoiceRow>",
                                          "<SubRowFreeText>Lähete 12 / 1.2.2024 / Viitteenne: 4455</SubRowFreeText>",
                                          "</SubInvoiceRow>", "</InvoiceRow>"}));
    // Five rows less two subtitles leave positions 1, 2 and 3, with no gap at the second subtitle.
    EXPECT_EQ(arvot(viesti(), "RowPositionIdentifier"), QStringList({"1", "2", "3"}));
    a.versio = FinvoiceVersio::V201;
    // 2.01 puts the text straight into the row, without the SubInvoiceRow wrapper.
    EXPECT_EQ(rivinRivit(1), QStringList({"<InvoiceRow>", "<RowFreeText>Lähete 12 / 1.2.2024 / Viitteenne: 4455</RowFreeText>",
                                          "</InvoiceRow>"}));
    EXPECT_TRUE(arvot(viesti(), "RowPositionIdentifier").isEmpty());
    // The buyer's reference is a 3.0 element.
    r.rowBuyerReference = true;
    EXPECT_TRUE(arvot(viesti(), "RowBuyerReferenceIdentifier").isEmpty());
    a.versio = FinvoiceVersio::V30;
    // `value(0)` gives an empty string when the list is empty, so a missing element fails the
    // comparison instead of indexing out of range. The expected 12 is the number in the first
    // subtitle.
    EXPECT_EQ(arvot(viesti(), "RowBuyerReferenceIdentifier").value(0), QStringLiteral("12"));
}

TEST_F(FinvoiceRows, QuantitySumRowsUnitsAndThreeFactorMode)
{
    // The "#" in the product number column turns the row into a quantity sum; its own quantity is
    // zero and its unit empty.
    auto summarivi = [&] { return rivi(QStringLiteral("Yhteensä"), 0, 0, 0, QString(), QStringLiteral("#")); };
    l.rivit = {rivi("A", 2, 1), rivi("B", 3, 1), rivi("C", 5, 1), summarivi(), summarivi()};
    summaa();
    // The first sum gives 2 + 3 + 5 = 10 and starts the count again, so the second one directly
    // after it has nothing to add and prints 0.
    EXPECT_EQ(arvot(viesti(), "RowFreeText"), QStringList({"Yhteensä 10 kpl", "Yhteensä 0 kpl"}));
    EXPECT_EQ(arvot(viesti(), "RowPositionIdentifier"), QStringList({"1", "2", "3"}));

    l.rivit = {rivi(QStringLiteral("Kaapeli"), 2.5, 4)};
    summaa();
    a.rivit.unitPriceUnitCode = true;
    const QStringList maarat = {"<DeliveredQuantity QuantityUnitCode=\"kpl\" QuantityUnitCodeUN=\"C62\">2,5</DeliveredQuantity>",
                                "<InvoicedQuantity QuantityUnitCode=\"kpl\" QuantityUnitCodeUN=\"C62\">2,5</InvoicedQuantity>",
                                "<UnitPriceAmount AmountCurrencyIdentifier=\"EUR\" UnitPriceUnitCode=\"e / kpl\">4,00</UnitPriceAmount>",
                                "<UnitPriceNetAmount AmountCurrencyIdentifier=\"EUR\">4,00</UnitPriceNetAmount>"};
    // The start and end marks are left without a closing bracket because these elements carry
    // attributes. The cut includes both end lines, so the order of the four elements is tested
    // too.
    EXPECT_EQ(valilta(rivinRivit(1), "<DeliveredQuantity", "<UnitPriceNetAmount"), maarat);
    a.versio = FinvoiceVersio::V201;
    EXPECT_EQ(arvot(viesti(), "DeliveredQuantity"), QStringList{"2,5"});
    // 2.01 keeps the quantity but drops the UN unit code, here from the whole message and not just
    // from this row.
    EXPECT_FALSE(viesti().join(u'\n').contains(QStringLiteral("C62")));

    // Three factors: the unit column holds a factor; the quantity carries txtUnitCode.
    a.versio = FinvoiceVersio::V30;
    a.rivit.kolmenKertolasku = true;
    a.rivit.sarake4 = QStringLiteral("Leveys");
    a.rivit.unitCode = QStringLiteral("m2");
    // Here 2 is the quantity, 10 the price, 24 the VAT rate, and "1,2" in the unit column is the
    // third factor. It comes out as free text under the heading from `sarake4`, while m2 replaces
    // it as the unit.
    l.rivit = {rivi(QStringLiteral("Levy"), 2, 10, 24, QStringLiteral("1,2"))};
    summaa();
    const QStringList r = rivinRivit(1);
    EXPECT_TRUE(r.contains(QStringLiteral("<DeliveredQuantity QuantityUnitCode=\"m2\">2</DeliveredQuantity>")));
    EXPECT_TRUE(r.contains(QStringLiteral("<UnitPriceAmount AmountCurrencyIdentifier=\"EUR\" UnitPriceUnitCode=\"e / m2\">10,00</UnitPriceAmount>")));
    EXPECT_TRUE(r.contains(QStringLiteral("<RowFreeText>Leveys:1,2</RowFreeText>")));
    EXPECT_TRUE(arvot(r, "InvoicedQuantity").isEmpty());
}

TEST_F(FinvoiceRows, EanCodesVatCodesDiscountsAndBreakdownLines)
{
    a.rivit.ean = Riviasetukset::Lahde::Kentasta;
    a.rivit.eanKentta = 1;  // Tuotenumero
    a.rivit.eanTarkista = true;
    // The prefix "finv.AE" in the name is a marker: it is cut from the article name, sets the VAT
    // code to AE and adds the reverse-charge text. The second row has no marker, a 12-digit code
    // and a 10 % discount.
    l.rivit = {rivi(QStringLiteral("finv.AE Asennus"), 1, 100, 0, QStringLiteral("h"), QStringLiteral("6414893400016")),
               rivi(QStringLiteral("Työ"), 2, 50, 24, QStringLiteral("h"), QStringLiteral("641489340001"), 10)};
    a.rivit.erittelyt = {QStringLiteral("Työmaa Kauppakatu 1"), QStringLiteral("Tilaaja Matti")};
    summaa();
    const QStringList eka = rivinRivit(1), toka = rivinRivit(2);
    EXPECT_EQ(arvot(eka, "EanCode"), QStringList{"6414893400016"});
    EXPECT_TRUE(arvot(toka, "EanCode").isEmpty());  // 12 digits fail the check
    EXPECT_EQ(arvot(eka, "ArticleName"), QStringList{"Asennus"});
    EXPECT_EQ(arvot(eka, "RowFreeText"), QStringList{"Ostaja verovelvollinen AVL 8c §"});
    EXPECT_EQ(arvot(eka, "RowVatCode"), QStringList{"AE"});
    EXPECT_EQ(arvot(toka, "RowVatCode"), QStringList{"S"});
    // The discount is counted from the row total: 2 x 50 = 100, of which 10 % is 10,00.
    EXPECT_EQ(valilta(toka, "<RowDiscountPercent>", "<RowVatCode>"),
              QStringList({"<RowDiscountPercent>10,00</RowDiscountPercent>",
                           "<RowDiscountAmount AmountCurrencyIdentifier=\"EUR\">10,00</RowDiscountAmount>",
                           "<RowDiscountTypeCode>95</RowDiscountTypeCode>", "<RowDiscountTypeText>Discount</RowDiscountTypeText>",
                           "<RowVatRatePercent>24,0</RowVatRatePercent>", "<RowVatCode>S</RowVatCode>"}));
    EXPECT_EQ(valilta(viesti(), "<SpecificationDetails>", "</SpecificationDetails>"),
              QStringList({"<SpecificationDetails>", "<SpecificationFreeText>Työmaa Kauppakatu 1</SpecificationFreeText>",
                           "<SpecificationFreeText>Tilaaja Matti</SpecificationFreeText>", "</SpecificationDetails>"}));
    // Without the check the short code goes; 2.01 writes no code for a row without a marker and no
    // discount type.
    a.rivit.eanTarkista = false;
    a.versio = FinvoiceVersio::V201;
    const QStringList toka201 = rivinRivit(2);
    EXPECT_EQ(arvot(toka201, "EanCode"), QStringList{"641489340001"});
    EXPECT_TRUE(arvot(toka201, "RowVatCode").isEmpty());
    EXPECT_TRUE(arvot(toka201, "RowDiscountTypeCode").isEmpty());
    // The word entries of the row-field choice: the first and the last word of Nimike.
    a.rivit.eanKentta = 7;
    // Entry 7 takes the last word and entry 6 the first, so the code is moved to the other end of
    // the name for the second case. The number check is still off here.
    l.rivit = {rivi(QStringLiteral("Pultti M8 6414893400016"), 1, 1)};
    EXPECT_EQ(arvot(rivinRivit(1), "EanCode"), QStringList{"6414893400016"});
    a.rivit.eanKentta = 6;
    l.rivit = {rivi(QStringLiteral("6414893400016 Pultti M8"), 1, 1)};
    EXPECT_EQ(arvot(rivinRivit(1), "EanCode"), QStringList{"6414893400016"});
}
