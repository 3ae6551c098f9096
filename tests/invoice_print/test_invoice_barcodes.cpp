// The bank barcode, the virtual barcode, EAN codes of product rows and the plant-passport mark.
#include "row_print_fixture.h"

#include "foundation/bank_barcode.h"
#include "foundation/code128.h"
#include "foundation/ean13.h"
#include "foundation/text_fields.h"
#include "foundation/reference_numbers.h"
#include "invoice_print/invoice_barcodes.h"
#include "invoice_print/print_globals.h"
#include "platform/printer/Printer.h"
#include "platform/printer/RecordingBackend.h"

#include <gtest/gtest.h>

namespace {

// The IBAN digits after FI are the check digits 21 and the 14-digit account 12345600000785. The
// version 4 and 5 codes carry all 16, version 2 just the last 14.
const QString kIban = QStringLiteral("FI21 1234 5600 0007 85");
const QString kViite = QStringLiteral("69 87567 20834 35");
// 1440 twips to the inch and 2.54 cm to the inch give about 566.9 twips to a centimetre. Dividing
// the "at" coordinates by this gives centimetres whatever scale the drawing code used.
constexpr double kTwipsCm = 1440 / 2.54;

// A valid EAN-13 whose first digit is 0, and the same code with a wrong check digit.
QString ean13()
{
    return QStringLiteral("064123456789") + VareZevVemu::fe_EanTarkiste(QStringLiteral("064123456789"));
}
QString vaaraEan()
{
    const QString e = ean13();
    // The modulo keeps the changed digit to one character: 3 becomes 4, 9 becomes 0. The code
    // stays 13 digits long, so it can fail on its check digit and not on its length.
    return e.left(12) + QString::number((e.right(1).toInt() + 1) % 10);
}

// A recording printer whose printable area is the whole A4 sheet (297 mm high).
class ReunatonTulostin : public printer::RecordingBackend {
public:
    printer::PageGeometry geometry(const printer::PageSetup &setup) const override
    {
        return printer::sheetGeometry(setup, 0, 600);
    }
};

class InvoiceBarcodesTest : public RowPrintFixture {
protected:
    // The base fixture is set up first, because the settings and document filled in here build on
    // it. PANKKI1 is the same account as IBAN1 in its domestic form, so all three barcode versions
    // can be made from one set of settings.
    void SetUp() override
    {
        RowPrintFixture::SetUp();
        kirjoitaPerustiedot({"TILISIIRTO = IBAN", "IBAN1 = " + kIban, "BIC1 = NDEAFIHH", "PANKKI1 = 123456-785",
                             "TUOTTEET = tuotteet.wtk"});
        // Slot 3 is the due date, slot 4 the reference and summatArvot[5] the sum as text with a
        // decimal comma. They come out of the version 4 code as 120124, 69875672083435 and
        // 00048299.
        asiakirja.ots1Arvot[3] = "24.1.2012";
        asiakirja.ots1Arvot[4] = kViite;
        asiakirja.summatArvot[5] = "482,99";
    }
    // Tests here set globals such as gLsLomakepaikka and gKasvipassi. Without the reset they would
    // carry over into the next test.
    void TearDown() override
    {
        LsTulosta::resetPrintGlobals();
        RowPrintFixture::TearDown();
    }

    // Each card is product number, Nimike2 and Viivakoodi, in that order. The values are bound as
    // parameters, so a product number with an apostrophe goes in as it is. The file name must
    // match the TUOTTEET line written in SetUp.
    void luoTuotekortisto(const QList<QVariantList> &kortit)
    {
        auto db = platform::dao::Database::create(company + "tuotteet.wtk");
        db.Execute("CREATE TABLE Tuotteet (Tuotenumero TEXT(20), Nimike2 TEXT(50), Viivakoodi TEXT(20))");
        for (const QVariantList &k : kortit)
            db.Execute("INSERT INTO Tuotteet (Tuotenumero, Nimike2, Viivakoodi) VALUES (?, ?, ?)", k);
        db.Close();
    }

    // The filled boxes drawn on the open page.
    static std::vector<printer::DrawOp> laatikot()
    {
        std::vector<printer::DrawOp> l;
        const printer::Document *d = printer::current().openDocument();
        if (!d)
            return l;
        for (const auto &sivu : d->pages)
            for (const auto &op : sivu.ops)
                if (op.kind == printer::DrawOp::Kind::FilledBox)
                    l.push_back(op);
        return l;
    }
    // The lines drawn on the open page (the EAN drawer's bars).
    static std::vector<printer::DrawOp> viivat()
    {
        std::vector<printer::DrawOp> l;
        if (const printer::Document *d = printer::current().openDocument())
            for (const auto &sivu : d->pages)
                for (const auto &op : sivu.ops)
                    if (op.kind == printer::DrawOp::Kind::Line)
                        l.push_back(op);
        return l;
    }
    // The expected bars, built straight from the same values the document holds. A 1 is a bar
    // module and a 0 a space module.
    static QString versio4Bitit()
    {
        return VareZevYhteinen::fe_Code128Bitit(VareZevYhteinen::fe_ViivaKoodiVersio4(kIban, kViite, 482.99, "24.1.2012"));
    }
};

TEST_F(InvoiceBarcodesTest, VirtualBarcodeDigits)
{
    using LsTulosta::fe_ViivaKoodiVirtuaaliVersio4;
    using LsTulosta::fe_ViivaKoodiVirtuaaliVersio5;
    // The 54 digits are the version 4, 16 IBAN digits, 8 for the amount (482,99 is 00048299), 3
    // zeros, the reference filled to 20 digits, and the due date as yymmdd (24.1.2012 is 120124).
    EXPECT_EQ(fe_ViivaKoodiVirtuaaliVersio4(kIban, kViite, 482.99, "24.1.2012"),
              "421123456000007850004829900000000069875672083435120124");
    // The amount field: 0, a million and more, a negative amount give zeros; the due date zeros
    // when there is none.
    for (double summa : {0.0, 1000000.0, 2500000.0, -5.0}) {
        const QString v4 = fe_ViivaKoodiVirtuaaliVersio4(kIban, kViite, summa, "");
        ASSERT_EQ(v4.size(), 54);
        // The amount starts at index 17, after the version digit and the 16 IBAN digits.
        EXPECT_EQ(v4.mid(17, 8), "00000000") << summa;
        EXPECT_EQ(v4.right(6), "000000");
    }
    // Six digits of euros and two of cents make 999999.99 the largest amount that fits. One cent
    // more would need a ninth digit and push the later fields out of place.
    EXPECT_EQ(fe_ViivaKoodiVirtuaaliVersio4(kIban, kViite, 999999.99, "1.2.2030").mid(17, 8), "99999999");

    // The blanks must go before the fields are cut out: characters 2 and 3 are then the RF check
    // digits, and the reference starts at 4. The lengths 1 + 16 + 8 + 2 + 21 + 6 again make 54.
    const QString rf = SEPA::rf_RFviitteena(kViite).remove(' ');
    const QString v5 = fe_ViivaKoodiVirtuaaliVersio5(kIban, rf, 482.99, "24.1.2012");
    EXPECT_EQ(v5, "5" + QString("2112345600000785") + "00048299" + rf.mid(2, 2) + VareZevYht2::no(rf.mid(4), 21) +
                      "120124");
    // An RF reference whose reference part holds letters: positions 26 … 48 are zeros.
    const QString kirjaimin = fe_ViivaKoodiVirtuaaliVersio5(kIban, "RF28 A123 45", 10, "24.1.2012");
    ASSERT_EQ(kirjaimin.size(), 54);
    EXPECT_EQ(kirjaimin.mid(25, 23), QString(23, '0'));
    EXPECT_EQ(kirjaimin.right(6), "120124");

    // A bad IBAN gives nothing.
    EXPECT_EQ(fe_ViivaKoodiVirtuaaliVersio4("FI21 1234 5600 0007 86", kViite, 10, ""), "");
    EXPECT_EQ(fe_ViivaKoodiVirtuaaliVersio5("FI21 1234", kViite, 10, ""), "");
}

TEST_F(InvoiceBarcodesTest, VirtualBarcodeVersion2CarriesTheCheckDigit)
{
    const QString v2 = LsTulosta::fe_ViivaKoodiVirtuaali("123456-785", kViite, 482.99, "24.1.2012");
    ASSERT_EQ(v2.size(), 54);
    // Version 2 has the 14-digit account without the IBAN check digits, then the amount, the
    // reference in 20 digits, the due date and four zeros. That is 53 digits, and the check digit
    // is the 54th.
    EXPECT_EQ(v2.left(53), "2" + QString("12345600000785") + "00048299" + "00000069875672083435" + "120124" + "0000");
    EXPECT_EQ(v2, VareZevYhteinen::fe_ViiteTarkisteineen(v2.left(53)));
    // 786 in place of 785 gives the account a wrong check digit, and the whole code is left out.
    EXPECT_EQ(LsTulosta::fe_ViivaKoodiVirtuaali("123456-786", kViite, 482.99, "24.1.2012"), "");
}

TEST_F(InvoiceBarcodesTest, DocumentVirtualBarcodeFollowsVersionAndCashDiscount)
{
    EXPECT_EQ(LsTulosta::ViivakoodiVirtuaalinenAsiakirjasta(asiakirja),
              "421123456000007850004829900000000069875672083435120124");
    // Slot 7 filled makes this a cash discount invoice, where the sum to pay depends on the day.
    // Both the amount and the due date are then zeros, though the document has them.
    asiakirja.ots1Arvot[7] = "14.1.2012";
    const QString kassa = LsTulosta::ViivakoodiVirtuaalinenAsiakirjasta(asiakirja);
    EXPECT_EQ(kassa.mid(17, 8), "00000000");
    EXPECT_EQ(kassa.right(6), "000000");

    // The cash discount has to be cleared again, or the amount in the version 5 code below would
    // be zeros.
    asiakirja.ots1Arvot[7] = "";
    tiedosto("viivaver.oma", {"optVersio5 = True", "optVersio4 = False", "optVersio2 = False"});
    // After the amount 00048299 comes a 2, the first RF check digit. The document holds the
    // domestic reference, so it was turned into RF form on the way.
    EXPECT_TRUE(LsTulosta::ViivakoodiVirtuaalinenAsiakirjasta(asiakirja).startsWith("52112345600000785000482992"));
    tiedosto("viivaver.oma", {"optVersio5 = False", "optVersio4 = False", "optVersio2 = True", ""});
    EXPECT_TRUE(LsTulosta::ViivakoodiVirtuaalinenAsiakirjasta(asiakirja).startsWith("212345600000785"));
}

TEST_F(InvoiceBarcodesTest, BankBarcodeIsWholeSevenPixelModules)
{
    tiedosto("viivak08.oma", {"chkViivakoodi = 1", "txtViivakoodiY = 20", "txtViivakoodiX = 2", "chkYhteensopiva = 0"});
    printer::Printer &p = printer::current();
    // A place away from the barcode, so that the checks at the end can tell whether the drawing
    // put the position back.
    p.setCurrentX(3);
    p.setCurrentY(4);
    LsTulosta::ViivakoodiLaskuun(asiakirja, 0);

    const QString bitit = versio4Bitit();
    // In Code 128 the start and check symbols take 11 modules each and the stop 13. The 54 digits
    // go in pairs as 27 symbols of 11, so 11 + 297 + 11 + 13 is 332.
    ASSERT_EQ(bitit.size(), 332);
    const auto l = laatikot();
    // One box for each 1, with neighbouring bars not joined. The count must match before the loop
    // below, which indexes the boxes by it.
    ASSERT_EQ(qsizetype(l.size()), bitit.count('1'));
    // Pixel scale, 600 dpi: 2 cm is 472 pixels, 20 cm 4724.
    const double x0 = l.front().scaledAt.x();
    EXPECT_NEAR(x0, 472, 1e-6);
    size_t n = 0;
    // The bit index moves on over the spaces too, while n counts just the bars. Bit i must start
    // at x0 + 7 * i, so an error of one pixel in a module would show in all bars after it.
    for (int i = 0; i < bitit.size(); ++i) {
        if (bitit[i] != '1')
            continue;
        const auto &op = l[n++];
        EXPECT_EQ(op.scaleMode, printer::ScaleMode::Pixels);
        EXPECT_NEAR(op.scaledAt.x(), x0 + 7 * i, 1e-6);
        EXPECT_NEAR(op.scaledTo.x() - op.scaledAt.x(), 7, 1e-6);
        EXPECT_NEAR(op.scaledAt.y(), 4724, 1e-6);
        // 1.1 cm at 600 dpi is 259.8 pixels, and the height drops the fraction. The positions are
        // rounded instead: 25 cm is 5905.5 pixels and is expected at 5906 in the next test.
        EXPECT_NEAR(op.scaledTo.y() - op.scaledAt.y(), 259, 1e-6);  // 1,1 cm
    }
    // The job goes on, in centimetres, at the place it was.
    EXPECT_TRUE(p.jobOpen());
    EXPECT_EQ(p.scaleMode(), printer::ScaleMode::Centimeters);
    EXPECT_NEAR(p.currentX(), 3, 1e-9);
    EXPECT_NEAR(p.currentY(), 4, 1e-9);
}

TEST_F(InvoiceBarcodesTest, BankBarcodeByModeSettingsAndAccount)
{
    // The box off: mode 0 draws nothing, mode 1 (@PANKKIVIIVAKOODI) draws.
    tiedosto("viivak08.oma", {"chkViivakoodi = 0"});
    // Opens a job, since the box list is read from the open document. Each case ends its job, so
    // the next one starts with no boxes.
    printer::current().print("x");
    LsTulosta::ViivakoodiLaskuun(asiakirja, 0);
    EXPECT_TRUE(laatikot().empty());
    LsTulosta::ViivakoodiLaskuun(asiakirja, 1);
    EXPECT_EQ(qsizetype(laatikot().size()), versio4Bitit().count('1'));
    // Defaults 5 and 25 cm.
    EXPECT_NEAR(laatikot().front().scaledAt.x(), 1181, 1e-6);
    EXPECT_NEAR(laatikot().front().scaledAt.y(), 5906, 1e-6);
    printer::current().endDoc();

    // A bad IBAN draws nothing, without a message.
    kirjoitaPerustiedot({"TILISIIRTO = IBAN", "IBAN1 = FI21 1234 5600 0007 86"});
    printer::current().print("x");
    LsTulosta::ViivakoodiLaskuun(asiakirja, 1);
    EXPECT_TRUE(laatikot().empty());
    printer::current().endDoc();

    // The compatible bars are spread over 10 cm.
    kirjoitaPerustiedot({"TILISIIRTO = IBAN", "IBAN1 = " + kIban});
    tiedosto("viivak08.oma", {"chkViivakoodi = 1", "chkYhteensopiva = 1", "txtViivakoodiX = 1,5"});
    printer::current().print("x");
    LsTulosta::ViivakoodiLaskuun(asiakirja, 0);
    const auto l = laatikot();
    ASSERT_FALSE(l.empty());
    EXPECT_NEAR(l.front().scaledAt.x(), 1.5, 1e-9);
    // 1.5 + 10 cm. The right edge of the last box is the full width of the code, so each of the
    // 332 modules is about 0.03 cm here and not a whole number of pixels.
    EXPECT_NEAR(l.back().scaledTo.x(), 11.5, 1e-9);  // the stop pattern ends with a bar
    EXPECT_NEAR(l.front().scaledAt.y(), 25, 1e-9);
    EXPECT_EQ(printer::current().scaleMode(), printer::ScaleMode::Centimeters);
}

TEST_F(InvoiceBarcodesTest, ThreePerSheetBarcodeTops)
{
    printer::setCurrent(std::make_unique<ReunatonTulostin>());
    tiedosto("viivak08.oma", {"chkViivakoodi = 1"});
    // Fetched after the printer was changed, so that the reference is to the new one.
    printer::Printer &p = printer::current();
    // Three slips share the 29.7 cm sheet, 9.9 cm each, and the barcode lies 8.4 cm down its slip.
    // The third slip gives 2 * 9.9 + 8.4 = 28.2 cm.
    for (auto [paikka, ylareuna] : {std::pair{3, 28.2}, std::pair{1, 8.4}}) {
        // A scale other than the usual centimetres, so that the later check shows the caller's own
        // scale comes back.
        p.setScaleMode(printer::ScaleMode::Millimeters);
        p.print("x");
        LsTulosta::gLsLomakepaikka = paikka;
        LsTulosta::ViivakoodiLaskuun3ps(asiakirja, 0);
        const auto l = laatikot();
        ASSERT_FALSE(l.empty());
        EXPECT_NEAR(l.front().at.y() / kTwipsCm, ylareuna, 1e-6) << paikka;
        EXPECT_NEAR(l.front().at.x() / kTwipsCm, 5, 1e-6);
        EXPECT_EQ(p.scaleMode(), printer::ScaleMode::Millimeters);
        p.endDoc();
    }
}

TEST_F(InvoiceBarcodesTest, EanOfPrintedRow)
{
    // An empty register: the codes below can come just from the rows, where column 1 is the
    // product group.
    luoTuotekortisto({});
    tiedosto("eanlaskuun.oma", {"cboLaskurivilla = Tuoteryhmä", "optHaeViivakoodia(2) = True",
                                "optHaeViivakoodia(1) = False", "optRivinAlapuolella = True"});
    rivi({{0, "T1"}, {1, ean13().mid(1)}, {2, "Kahvi"}});  // 12 digits: a leading 0
    rivi({{0, "T2"}, {1, vaaraEan()}, {2, "Tee"}});        // wrong check digit
    rivi({{0, " "}, {1, ean13()}, {2, "Teksti"}});         // no product number
    printer::Printer &p = printer::current();
    p.print("x");
    p.setCurrentX(4);
    p.setCurrentY(10);

    ruutu.rivit.MoveFirst();
    LsTulosta::TulostaEANViivakoodiTuoteRiville(ruutu.rivit, 2.5);
    auto l = viivat();
    ASSERT_FALSE(l.empty());
    // Joins the texts of the last page apart from the "x" that opened the job, so the check does
    // not depend on how the digits are split into pieces.
    const auto digitit = [&] {
        QStringList t;
        for (const auto &op : printer::current().openDocument()->pages.back().ops)
            if (op.kind == printer::DrawOp::Kind::Text && op.text != "x")
                t << op.text;
        return t.join("");
    };
    EXPECT_EQ(digitit(), ean13().mid(1));  // a leading 0 is not printed
    // Under the row, from the description's start (and the quiet zone).
    EXPECT_GT(l.front().at.y() / kTwipsCm, 10.1);
    EXPECT_NEAR(l.front().at.x() / kTwipsCm, 2.5 + 0.363, 0.03);
    EXPECT_NEAR(p.currentX(), 4, 1e-9);
    EXPECT_NEAR(p.currentY(), 10, 1e-9);

    // The next two rows must add no lines. The third has a valid code, so the blank product number
    // alone holds it back.
    const size_t ennen = viivat().size();
    ruutu.rivit.MoveNext();
    LsTulosta::TulostaEANViivakoodiTuoteRiville(ruutu.rivit, 2.5);
    ruutu.rivit.MoveNext();
    LsTulosta::TulostaEANViivakoodiTuoteRiville(ruutu.rivit, 2.5);
    EXPECT_EQ(viivat().size(), ennen);

    // At the end of the row: 2 cm right of the current x, on the row's line.
    p.endDoc();
    tiedosto("eanlaskuun.oma", {"cboLaskurivilla = Tuoteryhmä", "optHaeViivakoodia(2) = True",
                                "optHaeViivakoodia(1) = False", "OptRivinLoppuun = True", "optRivinAlapuolella = False"});
    p.print("x");
    p.setCurrentX(4);
    p.setCurrentY(10);
    ruutu.rivit.MoveFirst();
    LsTulosta::TulostaEANViivakoodiTuoteRiville(ruutu.rivit, 2.5);
    l = viivat();
    ASSERT_FALSE(l.empty());
    // The bars start at 4 + 2 cm plus the quiet zone. The description's place, 2.5, is not used in
    // this setting.
    EXPECT_NEAR(l.front().at.y() / kTwipsCm, 10, 0.01);
    EXPECT_NEAR(l.front().at.x() / kTwipsCm, 6 + 0.363, 0.03);

    // @EAN(n): past the last row nothing.
    p.endDoc();
    p.print("x");
    LsTulosta::TulostaEANValitunRivinEAN(ruutu.rivit, 5);
    EXPECT_TRUE(viivat().empty());
    // Rows are counted from 1: the second row has a wrong check digit and would draw nothing.
    LsTulosta::TulostaEANValitunRivinEAN(ruutu.rivit, 1);
    EXPECT_FALSE(viivat().empty());
}

TEST_F(InvoiceBarcodesTest, EanFromProductRegister)
{
    // The row's own text ends in a code with a wrong check digit, so bars can appear just if the
    // register's code is used. The apostrophe in the product number must survive the lookup.
    luoTuotekortisto({{"O'Brien", QVariant(), ean13().mid(1)}});
    tiedosto("eanlaskuun.oma", {"cboLaskurivilla = Nimikkeen lopussa", "cboTuotekortissa = Viivakoodi",
                                "optHaeViivakoodia(1) = True"});
    rivi({{0, "O'Brien"}, {2, "Kahvi " + vaaraEan()}});
    ruutu.rivit.MoveFirst();
    printer::current().print("x");
    LsTulosta::TulostaEANViivakoodiTuoteRiville(ruutu.rivit, 2);
    EXPECT_FALSE(viivat().empty());
}

TEST_F(InvoiceBarcodesTest, PlantPassportNeedsBCAndD)
{
    // K1 has small letters with blanks between, K3 capitals without blanks and no A, and K2 lacks
    // the D. K4 is not in the register at all.
    luoTuotekortisto({{"K1", "a. b. c. d. FI-123", QVariant()}, {"K2", "B. C.", QVariant()},
                      {"K3", "B.C.D.", QVariant()}});
    EXPECT_FALSE(LsTulosta::fe_OnKasviPassiTuote("K1"));  // not switched on
    LsTulosta::gKasvipassi = true;
    LsTulosta::gKasvipassiKentta = "Nimike2";
    EXPECT_TRUE(LsTulosta::fe_OnKasviPassiTuote("K1"));
    EXPECT_FALSE(LsTulosta::fe_OnKasviPassiTuote("K2"));
    EXPECT_TRUE(LsTulosta::fe_OnKasviPassiTuote("K3"));
    EXPECT_FALSE(LsTulosta::fe_OnKasviPassiTuote("K4"));
    EXPECT_FALSE(LsTulosta::fe_OnKasviPassiTuote("  "));
}

TEST_F(InvoiceBarcodesTest, PlantPassportMarksThePrintedRow)
{
    luoTuotekortisto({{"T1", "b. c. d. FI-1", QVariant()}, {"T2", "B. C.", QVariant()}});
    LsTulosta::gKasvipassi = true;
    LsTulosta::gKasvipassiKentta = "Nimike2";
    tuote("Kahvi", 1, 12.4);
    rivi({{0, "T2"}, {2, "Tee"}, {3, 1.0}, {12, 3.0}});
    // Five row places for two rows, so both fit on the first page. T1 has B, C and D in its
    // register text and gets "A. " before its name, while T2 lacks the D and prints plain.
    const auto &d = tulostaSovitus({"@TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI", "LOPPU"});
    ASSERT_FALSE(d.pages.empty());
    const QStringList t = kaikkiTekstit(d.pages.front());
    EXPECT_TRUE(t.contains("A. Kahvi")) << t.join("|").toStdString();
    EXPECT_TRUE(t.contains("Tee")) << t.join("|").toStdString();
}

}  // namespace
