// The invoice details, VAT and payment instruction of one message: the invoice types, the VAT codes
// of invoice and rows, the scaled VAT of a discounted invoice, the payment terms, the barcode and
// reference forms, the account check; and the exact money of a thousand random invoices.
#include "finvoice_body_fixture.h"

#include "einvoice/finvoice_vat_totals.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/testhook.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include "support/qt_print.h"

using namespace FinvoiceYhteiset;
namespace hook = platform::forms::testhook;
using namespace platform::forms;

namespace {

// Adds nothing to the shared fixture but a name of its own in the test reports. The tests set rows
// and header fields, let summaa() bring the header's total in line with the rows, build a message
// with viesti() and read element values out of its lines with arvot().
class FinvoiceDetails : public FinvoiceBodyFixture {};

}  // namespace

TEST_F(FinvoiceDetails, CreditNoteAndDirectPaymentTypesByVersion)
{
    // One unit returned at 100 net comes to -124,00, the row's default rate being 24 per cent. No
    // type is set here, so the credit note has to follow from the negative amounts.
    l.rivit = {rivi(QStringLiteral("Palautus"), -1, 100)};
    summaa();
    ASSERT_EQ(l.otsikko.value("Loppusumma").toDouble(), -124.0);
    for (const FinvoiceVersio v : {FinvoiceVersio::V13, FinvoiceVersio::V201, FinvoiceVersio::V30}) {
        a.versio = v;
        const QStringList r = viesti();
        SCOPED_TRACE(int(v));
        EXPECT_EQ(arvot(r, "InvoiceTypeCode"), QStringList{"INV02"});
        // Only the 3.0 message carries the UN code, in which 381 is a credit note.
        EXPECT_EQ(arvot(r, "InvoiceTypeCodeUN"), v == FinvoiceVersio::V30 ? QStringList{"381"} : QStringList());
        EXPECT_EQ(arvot(r, "InvoiceTypeText"), QStringList{"HYVITYSLASKU"});
        // X fills the element while no row names an original invoice.
        EXPECT_EQ(arvot(r, "OriginalInvoiceNumber"), QStringList{"X"});
        EXPECT_EQ(arvot(r, "InvoiceTotalVatIncludedAmount"), QStringList{"-124,00"});
        EXPECT_EQ(arvot(r, "InvoiceTotalVatAmount"), QStringList{"-24,00"});
        EXPECT_EQ(arvot(r, "EpiInstructedAmount"), QStringList{"-124,00"});
    }
    // The credit note's reference row names the original invoice.
    l.rivit.prepend(rivi(QStringLiteral("Tämä on hyvityslasku laskuun no 77"), 0, 0));
    // The row put in front has quantity 0 and price 0, so the header's total still holds without
    // another summaa(). The number in its text takes the place of the X.
    EXPECT_EQ(arvot(viesti(), "OriginalInvoiceNumber"), QStringList{"77"});

    // A direct-payment customer: INV09 from 2.01 on, never a UN code; 1.3 knows only INV01.
    o.asiakas.insert(QStringLiteral("eLaskuVaiSuoramaksu"), QStringLiteral("suoramaksu"));
    // A positive row ends the credit note, which leaves the invoice type to the customer's setting
    // alone.
    l.rivit = {rivi(QStringLiteral("Työ"), 1, 100)};
    summaa();
    // Worded unlike SUORAMAKSU, so that the result shows which source the type text came from: 1.3
    // keeps this one, the later versions replace it.
    a.laskuteksti = QStringLiteral("Lasku");
    for (const auto &[v, koodi, teksti] : {std::tuple{FinvoiceVersio::V13, "INV01", "Lasku"},
                                           std::tuple{FinvoiceVersio::V201, "INV09", "SUORAMAKSU"},
                                           std::tuple{FinvoiceVersio::V30, "INV09", "SUORAMAKSU"}}) {
        a.versio = v;
        const QStringList r = viesti();
        EXPECT_EQ(arvot(r, "InvoiceTypeCode"), QStringList{koodi});
        EXPECT_EQ(arvot(r, "InvoiceTypeText"), QStringList{teksti});
        EXPECT_TRUE(arvot(r, "InvoiceTypeCodeUN").isEmpty() || v == FinvoiceVersio::V13);
    }
}

TEST_F(FinvoiceDetails, VatCodesOfTheInvoiceAndItsRows)
{
    // "finv.AE" on the invoice: rows without a marker count under AE with its text.
    l.otsikko["Lisätieto5"] = QStringLiteral("finv.AE");
    // All three rows have the rate 0. Grouping by rate alone would give a single base of 170,00
    // instead of 100,00, 50,00 and 20,00.
    l.rivit = {rivi(QStringLiteral("Asennus"), 1, 100, 0), rivi(QStringLiteral("finv.Z Kirja"), 1, 50, 0),
               rivi(QStringLiteral("finv.ZEG Tavara"), 1, 20, 0)};
    summaa();
    // One group for each code of the rate, as the schemas hold one code in a group.
    const QStringList r = viesti();
    // The range ends at the first closing tag, so only the AE group is compared in full; the lists
    // below check the codes, bases and texts of all three groups.
    EXPECT_EQ(valilta(r, "<VatSpecificationDetails>", "</VatSpecificationDetails>"),
              QStringList({"<VatSpecificationDetails>",
                           "<VatBaseAmount AmountCurrencyIdentifier=\"EUR\">100,00</VatBaseAmount>",
                           "<VatRatePercent>0</VatRatePercent>", "<VatCode>AE</VatCode>",
                           "<VatRateAmount AmountCurrencyIdentifier=\"EUR\">0,00</VatRateAmount>",
                           "<VatFreeText>Ostaja verovelvollinen AVL 8c §</VatFreeText>", "</VatSpecificationDetails>"}));
    EXPECT_EQ(arvot(r, "VatCode"), QStringList({"AE", "Z", "ZEG"}));
    EXPECT_EQ(arvot(r, "VatBaseAmount"), QStringList({"100,00", "50,00", "20,00"}));
    EXPECT_EQ(arvot(r, "VatFreeText"),
              QStringList({"Ostaja verovelvollinen AVL 8c §", "Veroton tuote", "Vero tavaraostoista muista EU-maista"}));
    // 1.3 holds 35 characters of the text.
    a.versio = FinvoiceVersio::V13;
    // The ZEG text is 36 characters long, so it loses just its last letter; the index 2 picks the
    // third group.
    EXPECT_EQ(arvot(viesti(), "VatFreeText").value(2), QStringLiteral("Vero tavaraostoista muista EU-maist"));
    a.versio = FinvoiceVersio::V30;
    // A marker naming no code, or without its blank, counts nowhere.
    EXPECT_EQ(rivinAlvKoodi(QStringLiteral("finv.XX Muu"), QString()), QString());
    EXPECT_EQ(rivinAlvKoodi(QStringLiteral("finv.Z"), QString()), QString());
    // With no marker in the text and no code in the second argument, the row falls back to S.
    EXPECT_EQ(rivinAlvKoodi(QStringLiteral("Muu"), QString()), QStringLiteral("S"));
    // Versions before 3.0 write the rate as stored.
    a.versio = FinvoiceVersio::V201;
    // The AE code has to go before the next rows are set, as rows without a marker would otherwise
    // still count under it.
    l.otsikko["Lisätieto5"] = QString();
    l.rivit = {rivi(QStringLiteral("Työ"), 1, 100, 25.5), rivi(QStringLiteral("Kirja"), 1, 100, 10)};
    summaa();
    EXPECT_EQ(arvot(viesti(), "VatRatePercent"), QStringList({"25,5", "10"}));
    a.versio = FinvoiceVersio::V30;
    // 3.0 writes one decimal, so 10 becomes 10,0, while the zero rate of the groups above stands
    // as a bare 0.
    EXPECT_EQ(arvot(viesti(), "VatRatePercent"), QStringList({"25,5", "10,0"}));
}

TEST_F(FinvoiceDetails, AnInvoiceDiscountScalesEveryCode)
{
    // The rows' gross is 125,49 + 12,55 + 30,72 = 168,76. The first two share the rate 25,5 but
    // not the code, so one scaled base serves two separate tax amounts.
    l.rivit = {rivi(QStringLiteral("Työ"), 3, 33.33, 25.5), rivi(QStringLiteral("finv.AE Asennus"), 1, 10, 25.5),
               rivi(QStringLiteral("Kirja"), 7, 3.99, 10)};
    summaa(12.5);
    const QStringList r = viesti();
    // In numbers: AE gives 2,55 × 96,25 / 109,99 = 2,23 and the unmarked row 25,50 × 96,25 /
    // 109,99 = 22,31. At 10 per cent the gross 30,72 scales to 26,88, its base is 24,44 over the
    // row's 27,93, and the tax of 2,79 becomes 2,44.
    const QStringList verot = arvot(r, "VatRateAmount");
    ASSERT_EQ(verot.size(), 3);
    // Each code's tax is its rows' tax times the base's ratio, rounded; the total is their sum.
    // 25,5 %: gross 138,04 of 168,76 scaled to 120,79, base 96,25 over the rows' 109,99; AE first.
    EXPECT_EQ(verot, QStringList({"2,23", "22,31", "2,44"}));
    // 2,23 + 22,31 + 2,44 = 26,98, the sum of amounts already rounded.
    EXPECT_EQ(arvot(r, "InvoiceTotalVatAmount"), QStringList{"26,98"});
    EXPECT_EQ(arvot(r, "InvoiceTotalVatIncludedAmount"), QStringList{l.otsikko["Loppusumma"].toString().replace(u'.', u',')});
    // The amount here is net: 12,5 per cent of 109,99 + 27,93 = 137,92 is 17,24. The summary row
    // below speaks of the gross discount instead, 168,76 - 147,67 = 21,09.
    EXPECT_EQ(valilta(r, "<DiscountDetails>", "</DiscountDetails>"),
              QStringList({"<DiscountDetails>", "<Percent>12,5</Percent>",
                           "<Amount AmountCurrencyIdentifier=\"EUR\">17,24</Amount>", "</DiscountDetails>"}));
    // The rows' summary of the discount.
    EXPECT_TRUE(r.contains(QStringLiteral("<ArticleName>Loppusumma 168,76 euroa. Alennus 12,5% 21,09 euroa. "
                                          "Alennettu summa 147,67 euroa</ArticleName>")));
    a.versio = FinvoiceVersio::V13;
    // 1.3 gets no discount group at all, although the invoice still has its discount.
    EXPECT_TRUE(valilta(viesti(), "<DiscountDetails>", "</DiscountDetails>").isEmpty());
}

TEST_F(FinvoiceDetails, PaymentTermsCashDiscountAndPenaltyInterest)
{
    l.rivit = {rivi(QStringLiteral("Työ"), 1, 100)};
    summaa();
    // Stored with a point and a per cent sign; the message needs the bare number with a comma,
    // once inside the text and once as the percentage.
    l.otsikko["Viivekorko"] = QStringLiteral("7.5 %");
    // Makes an invoice that has no cash discount carry a CashDiscountAmount of 0,00 after its due
    // date.
    a.nollaKassaAle = true;
    QStringList r = valilta(viesti(), "<PaymentTermsDetails>", "</PaymentTermsDetails>");
    EXPECT_EQ(r, QStringList({"<PaymentTermsDetails>", "<PaymentTermsFreeText>14 pv netto</PaymentTermsFreeText>",
                              "<FreeText>", "<Header>Huomautusaika</Header>", "<Value>8 pv</Value>", "</FreeText>",
                              "<InvoiceDueDate Format=\"CCYYMMDD\">20240315</InvoiceDueDate>",
                              "<CashDiscountAmount AmountCurrencyIdentifier=\"EUR\">0,00</CashDiscountAmount>",
                              "<PaymentOverDueFineDetails>",
                              "<PaymentOverDueFineFreeText>Yliaikakorko 7,5 %</PaymentOverDueFineFreeText>",
                              "<PaymentOverDueFinePercent>7,5</PaymentOverDueFinePercent>",
                              "</PaymentOverDueFineDetails>", "</PaymentTermsDetails>"}));
    // A cash discount: its date, base, per cent and amount; the barcode asks 0 with no due date.
    l.otsikko["Maksuehto"] = QStringLiteral("7 pv -2% 14 pv netto");
    // 124,00 less 2 per cent is 121,52, so the discount amount is the difference of the two, 2,48,
    // and agrees with the "-2%" of the payment terms.
    l.reskontra = {{"Kassa-ale pvm", "8.3.2024"}, {"Kassa-mk", 121.52}, {"Laskutettu mk", 124.0}};
    a.versio = FinvoiceVersio::V201;
    r = viesti();
    // 2.01 writes the complaint period as a second PaymentTermsFreeText, where 3.0 above had a
    // FreeText group with a header and a value.
    EXPECT_EQ(valilta(r, "<PaymentTermsFreeText>Huomautusaika", "<CashDiscountAmount"),
              QStringList({"<PaymentTermsFreeText>Huomautusaika 8 pv</PaymentTermsFreeText>",
                           "<InvoiceDueDate Format=\"CCYYMMDD\">20240315</InvoiceDueDate>",
                           "<CashDiscountDate Format=\"CCYYMMDD\">20240308</CashDiscountDate>",
                           "<CashDiscountBaseAmount AmountCurrencyIdentifier=\"EUR\">124,00</CashDiscountBaseAmount>",
                           "<CashDiscountPercent>2</CashDiscountPercent>",
                           "<CashDiscountAmount AmountCurrencyIdentifier=\"EUR\">2,48</CashDiscountAmount>"}));
    const QString koodi = arvot(r, "VirtualBankBarcode").value(0);
    ASSERT_EQ(koodi.size(), 54);
    // The offset 17 passes the version digit and the 16 digits of the account; six digits of euros
    // and two of cents follow.
    EXPECT_EQ(koodi.mid(17, 8), QStringLiteral("00000000"));  // the amount
    EXPECT_EQ(koodi.right(6), QStringLiteral("000000"));     // the due date
    // The payment terms still mention the discount, yet without the ledger's entry the barcode has
    // its due date again, as YYMMDD.
    l.reskontra.clear();
    EXPECT_EQ(arvot(viesti(), "VirtualBankBarcode").value(0).right(6), QStringLiteral("240315"));
}

TEST_F(FinvoiceDetails, ReferenceFormsFollowTheBarcodeVersion)
{
    l.rivit = {rivi(QStringLiteral("Työ"), 1, 100)};
    summaa();
    // Stored in groups; both forms of the reference drop the blanks.
    l.otsikko["Viitenumero"] = QStringLiteral("12 345 672");
    // For the ISO form, 12345672 followed by RF as 2715 and by 00 leaves 13 when divided by 97,
    // and 98 - 13 gives the check digits 85.
    const struct {
        int versio;
        const char *viite, *skeema;
    } tapaukset[] = {{2, "12345672", "SPY"}, {4, "12345672", "SPY"}, {5, "RF8512345672", "ISO"}};
    for (const auto &c : tapaukset) {
        a.viivakoodiversio = c.versio;
        const QStringList r = viesti();
        SCOPED_TRACE(c.versio);
        EXPECT_EQ(arvot(r, "EpiReference"), QStringList{c.viite});
        EXPECT_EQ(arvot(r, "EpiRemittanceInfoIdentifier"), QStringList{c.viite});
        EXPECT_TRUE(r.contains(QStringLiteral("<EpiRemittanceInfoIdentifier IdentificationSchemeName=\"%1\">%2"
                                              "</EpiRemittanceInfoIdentifier>")
                                   .arg(QString::fromLatin1(c.skeema), QString::fromLatin1(c.viite))));
        // The barcode keeps its 54 digits whichever form of the reference it holds.
        EXPECT_EQ(arvot(r, "VirtualBankBarcode").value(0).size(), 54);
    }
}

TEST_F(FinvoiceDetails, AFirstAccountThatIsNoIbanStops)
{
    l.rivit = {rivi(QStringLiteral("Työ"), 1, 100)};
    summaa();
    // A domestic account number, which the payment instruction refuses; the message box quotes it
    // as it was stored.
    o.tilit = {{QStringLiteral("123456-785"), QStringLiteral("NDEAFIHH")}};
    // Starts as true, so the false expected below can only have been set by the call.
    bool jatkui = true;
    // The answer has to be queued before viesti(), since the message box comes up during that
    // call.
    hook::queueMsgBoxAnswer(vbOK);
    const QStringList r = viesti(&jatkui);
    EXPECT_FALSE(jatkui);
    EXPECT_TRUE(arvot(r, "EpiAccountID").isEmpty());
    ASSERT_EQ(hook::shown().size(), 1);
    EXPECT_EQ(hook::shown()[0].text, QStringLiteral("Laskuttajan tilin pitää olla IBAN-muodossa. \n123456-785\nei kelpaa."));
}

TEST_F(FinvoiceDetails, AThousandRandomInvoicesAddUpToTheCent)
{
    // The fixed seed lets the same build repeat the same invoices, so the n shown with a failure
    // can be run again.
    QRandomGenerator satunnainen(85);
    for (int n = 0; n < 1000; ++n) {
        l.rivit.clear();
        const int riveja = 1 + int(satunnainen.bounded(8));
        const double merkki = satunnainen.bounded(5) == 0 ? -1 : 1;  // every fifth a credit note
        for (int i = 0; i < riveja; ++i) {
            const double kanta = satunnainen.bounded(2) ? 25.5 : 14;
            const QString nimike = satunnainen.bounded(6) == 0 ? QStringLiteral("finv.AE Työ") : QStringLiteral("Työ");
            // The quantity is 1 to 20, whole or in quarters, the price 0,00 to 999,99 and the row
            // discount 0 to 29 per cent, given to about a third of the rows. Quarters and odd
            // cents are what make the rounding matter.
            l.rivit << rivi(nimike, merkki * (1 + satunnainen.bounded(20)) / (satunnainen.bounded(2) ? 1 : 4),
                            satunnainen.bounded(100000) / 100.0, kanta, QStringLiteral("kpl"), QString(),
                            satunnainen.bounded(3) == 0 ? satunnainen.bounded(30) : 0);
        }
        // About a third of the invoices get a discount of 0,0 to 19,9 per cent, which sends their
        // tax through the scaling as well.
        summaa(satunnainen.bounded(3) == 0 ? satunnainen.bounded(200) / 10.0 : 0);
        const QStringList r = viesti();
        // Adds up the amounts as printed, after rounding, so a total computed separately from
        // unrounded taxes would differ by a cent in some invoices.
        VareZevYht2::Raha rivit;
        for (const QString &maara : arvot(r, "VatRateAmount"))
            rivit += VareZevYht2::Raha::luvusta(QString(maara).replace(u',', u'.').toDouble());
        SCOPED_TRACE(n);
        ASSERT_EQ(arvot(r, "InvoiceTotalVatAmount"), QStringList{rivit.teksti()});
        // The header's total is the reference for both the amount to pay and the invoice total,
        // with its sign kept for credit notes.
        const QString loppusumma = VareZevYht2::Raha::luvusta(l.otsikko["Loppusumma"].toDouble()).teksti();
        ASSERT_EQ(arvot(r, "EpiInstructedAmount"), QStringList{loppusumma});
        ASSERT_EQ(arvot(r, "InvoiceTotalVatIncludedAmount"), QStringList{loppusumma});
    }
}
