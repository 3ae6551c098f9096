// Layout variables of registers, product rows, VAT lines and barcodes.
#include "row_print_fixture.h"

#include "company/currency_routines.h"
#include "invoice_print/layout_variable_families.h"
#include "invoice_print/print_globals.h"

#include <gtest/gtest.h>

namespace {

using LsTulosta::Muuttujanarvo;

// The tests fill the row grid and the print state by hand and ask for one variable at a time. The
// grid's cursor is part of the input: moving it between two calls changes what the row variables
// give.
class VariableFamiliesTest : public RowPrintFixture {
protected:
    void SetUp() override
    {
        RowPrintFixture::SetUp();
        kirjoitaPerustiedot({"TUOTTEET = tuotteet.wtk", "TILISIIRTO = IBAN", "IBAN1 = FI21 1234 5600 0007 85"});
    }
    void TearDown() override
    {
        // The print globals outlive the test object. Without this reset the passport switch set in
        // the logo test would still be on for the next test in the same process.
        LsTulosta::resetPrintGlobals();
        RowPrintFixture::TearDown();
    }

    // The printed text; "<tuntematon>" for a name of no family, "<piirretty>" for a drawn one.
    QString arvo(const QString &nimi)
    {
        const LsTulosta::Muuttujaymparisto y{asiakirja, &ruutu.rivit, &tila};
        const auto a = LsTulosta::Perhemuuttuja(nimi, y);
        if (!a)
            return "<tuntematon>";
        if (a->laji == Muuttujanarvo::Laji::Tulostettu)
            return "<piirretty>";
        return a->teksti;
    }

    void tuotteet()
    {
        auto db = platform::dao::Database::create(company + "tuotteet.wtk");
        db.Execute("CREATE TABLE Tuotteet (Tuotenumero TEXT(20), Nimike TEXT(50), Myyntihinta DOUBLE, Paino TEXT(20))");
        db.Execute("INSERT INTO Tuotteet VALUES ('T1', 'Kahvipaketti', 12.5, '1,5')");
        db.Execute("INSERT INTO Tuotteet VALUES ('T2', 'Teepussi', 3, '0,25')");
        db.Close();
    }
};

TEST_F(VariableFamiliesTest, RowAddressedFields)
{
    // Two pieces for 12.40 in all: BRUTTO_MK prints the row's sum and A-HINTA a single piece,
    // 12.40 / 2 = 6.20. Row 2 does not exist, so its name prints as empty.
    tuote("Kahvi", 2, 12.4);
    EXPECT_EQ(arvo("NIMIKE(2)"), "");
    EXPECT_EQ(arvo("NIMIKE(1)"), "Kahvi");
    EXPECT_EQ(arvo("BRUTTO_MK(1)"), "12,40");
    EXPECT_EQ(arvo("A-HINTA(1)"), "6,20");
    // The row-addressed form is recognised, but the row has no such field. That gives DAO's number
    // for an item not found as the text, whereas KUKKUU belongs to no family at all.
    EXPECT_EQ(arvo("HINTA(1)"), "err 3265 (tarkista muuttuja)");
    EXPECT_EQ(arvo("EAN(5)"), "<piirretty>");
    EXPECT_EQ(arvo("KUKKUU"), "<tuntematon>");
}

TEST_F(VariableFamiliesTest, CurrentRowAndProductFields)
{
    tuotteet();
    rivi({{0, "T1"}, {2, "Kahvi"}, {3, 4.0}, {12, 50.0}});
    rivi({{0, "T2"}, {2, "Tee"}, {3, 2.0}, {12, 6.0}});
    rivi({{0, "X9"}, {2, "Tuntematon"}, {3, 1.0}});
    ruutu.rivit.MoveFirst();
    // Before the row slot: the row of the line; after it the row printer has moved on.
    EXPECT_EQ(arvo("TU_Nimike"), "Kahvipaketti");
    EXPECT_EQ(arvo("TU_Myyntihinta"), "12,50");
    EXPECT_EQ(arvo("TR_Brutto_mk"), "50");
    EXPECT_EQ(arvo("TR_Brutto_euro"), "50");
    EXPECT_EQ(arvo("TE_Nimike"), "");  // no row before the first
    ruutu.rivit.MoveNext();
    // TE_ looks at the row before the cursor and TU_ at the cursor's own, so after one step they
    // give T1 and T2.
    EXPECT_EQ(arvo("TE_Nimike"), "Kahvipaketti");
    EXPECT_EQ(arvo("TU_Nimike"), "Teepussi");
    ruutu.rivit.MoveNext();
    EXPECT_EQ(arvo("TU_Nimike"), "");  // not in the register
    ruutu.rivit.MoveNext();
    EXPECT_EQ(arvo("TU_Nimike"), "");  // past the last row
    EXPECT_EQ(arvo("TR_Nimike"), "");
    EXPECT_EQ(arvo("TE_Nimike"), "");  // the last row's product is not in the register
    // The total weight is summed over the rows wherever the cursor stands: 4 x 1,5 + 2 x 0,25 =
    // 6,50. X9 has no product card and adds nothing.
    EXPECT_EQ(arvo("TU_Painoyht"), "Paino: 6,50 kg");
    ruutu.rivit.MoveFirst();
    EXPECT_EQ(arvo("TU_Vari"), "err 3265 (tarkista muuttuja)");
    EXPECT_EQ(arvo("TR_Vari"), "err 3265 (tarkista muuttuja)");

    // A carried-sums slot prints no row fields when the company says so.
    tila.EiTuSiirtosummaan = "1";
    tila.SiirtosummaAlas = true;
    EXPECT_EQ(arvo("TR_Brutto_mk"), "");
    EXPECT_EQ(arvo("TU_Nimike"), "");
    // A slot can hold carried sums with the flag off too: slot 4 of 5 on page 1 of 2 still blanks
    // the row fields. On page 2, the last one, the same slot prints its 50.
    tila.SiirtosummaAlas = false;
    tila.RivipaikatTallaSivulla = 5;
    tila.RivipaikkaSivulla = 4;
    tila.TulostettavaSivu = 1;
    tila.SivujenMaara = 2;
    EXPECT_EQ(arvo("TR_Brutto_mk"), "");
    tila.TulostettavaSivu = 2;
    EXPECT_EQ(arvo("TR_Brutto_mk"), "50");
}

TEST_F(VariableFamiliesTest, CustomerFieldEuroReadsTheMkField)
{
    auto db = platform::dao::Database::create(company + "asiakas.wak");
    db.Execute("CREATE TABLE Asiakkaat (Numero TEXT(20), Nimi TEXT(50), [Ostanut mk] DOUBLE)");
    db.Execute("INSERT INTO Asiakkaat VALUES ('100', 'Asiakas Oy', 1234.5)");
    db.Close();
    asiakirja.asnoArvo = "100";
    // The underscore stands for a space and euro is read as mk, so the name reaches the column
    // [Ostanut mk]. The number prints as 1234,5, with no zero added.
    EXPECT_EQ(arvo("AS_Ostanut_euro"), "1234,5");
    EXPECT_EQ(arvo("AS_Nimi"), "Asiakas Oy");
    EXPECT_EQ(arvo("AS_Puhelin"), "err 3265 (tarkista muuttuja)");
    // The quotes belong to the customer number. If they ended the literal in the query, the
    // condition would hold for customer 100 as well and Asiakas Oy would print.
    asiakirja.asnoArvo = "100' OR '1'='1";
    EXPECT_EQ(arvo("AS_Nimi"), "");
}

TEST_F(VariableFamiliesTest, VatLines)
{
    // The sums include the 14 % tax: 57 + 11.40 = 68.40, and 68.40 / 1.14 leaves 60.00 as the base
    // and 8.40 as the tax.
    tuote("Leipä", 1, 57, 14);
    tuote("Keksi", 1, 11.4, 14);
    // The order here numbers the lines: ALV1 is 24 %, ALV2 is 14 % and ALV3 has no rate. A rate
    // without sales keeps its text but has empty amounts; a line without a rate has no text
    // either.
    alvKannat({24, 14});
    asiakirja.summatArvot[5] = "68,40";
    laskeAlv();
    EXPECT_EQ(arvo("ALV1TEKSTI"), "ALV 24%");
    EXPECT_EQ(arvo("ALV1PERUSTE"), "");
    EXPECT_EQ(arvo("ALV2PERUSTE"), "60,00");
    EXPECT_EQ(arvo("ALV2VERO"), "8,40");
    EXPECT_EQ(arvo("ALV2BRUTTO"), "68,40");
    EXPECT_EQ(arvo("ALV3TEKSTI"), "");
    EXPECT_EQ(arvo("ALV0TEKSTI"), "ALV 0%");
    EXPECT_EQ(arvo("ALVTONTEKSTI"), "ALV 0%");
    EXPECT_EQ(arvo("ALV0PERUSTE"), "");
    EXPECT_EQ(arvo("ALVYHTTEKSTI"), "ALV yhteensä");
    EXPECT_EQ(arvo("ALVYHTVERO"), "8,40");
    // An unknown ending after ALVYHT stays in the family and gives an empty text; ALV-ERITTELY is
    // not taken by the family.
    EXPECT_EQ(arvo("ALVYHTMUUTA"), "");
    EXPECT_EQ(arvo("ALV-ERITTELY"), "<tuntematon>");
    // The other currency: euros shown in marks.
    EXPECT_EQ(arvo("ALV2VERO_VR"), VareZevYht2::fe_VastaRahanaVar("8,40"));
    // Two empty texts would also pass the comparison above; this rules them out.
    EXPECT_FALSE(arvo("ALV2VERO_VR").isEmpty());
}

TEST_F(VariableFamiliesTest, VatExemptionReasonsOfTheRowAndTheInvoice)
{
    // The reason is chosen by the code after "finv." in the row's name. An unknown code such as XX
    // prints nothing, the same as a name without the marker.
    rivi({{2, "finv.AE Rakennuspalvelu"}});
    rivi({{2, "Kuljetus finv.G"}});
    rivi({{2, "Tavallinen rivi"}});
    rivi({{2, "finv.XX Tuntematon koodi"}});
    ruutu.rivit.MoveFirst();
    EXPECT_EQ(arvo("RIVIEIALVSYY"), "Ostaja verovelvollinen AVL 8c §");
    ruutu.rivit.MoveNext();  // the marker in the middle, ending the name
    EXPECT_EQ(arvo("RIVIEIALVSYY"), "Veroton myynti ulkomaille (kolmannet maat)");
    ruutu.rivit.MoveNext();
    EXPECT_EQ(arvo("RIVIEIALVSYY"), "");
    ruutu.rivit.MoveNext();
    EXPECT_EQ(arvo("RIVIEIALVSYY"), "");
    ruutu.rivit.MoveNext();  // past the last row
    EXPECT_EQ(arvo("RIVIEIALVSYY"), "");

    EXPECT_EQ(arvo("LASKUEIALVSYY"), "");
    asiakirja.ots4Arvot[1] = "finv.e";
    EXPECT_EQ(arvo("laskueialvsyy"), "Yhteisömyynti");
    asiakirja.ots4Arvot[1] = QVariant();
    EXPECT_EQ(arvo("LASKUEIALVSYY"), "");
}

TEST_F(VariableFamiliesTest, VirtualAndDrawnBankBarcode)
{
    asiakirja.ots1Arvot[3] = "24.1.2012";
    asiakirja.ots1Arvot[4] = "69 87567 20834 35";
    asiakirja.summatArvot[5] = "482,99";
    // From the left: version 4, the 16 digits of the IBAN, 000482 euros, 99 cents, three zeros,
    // the reference padded to 20 digits with zeros, and the due date as year, month and day,
    // 120124.
    EXPECT_EQ(arvo("VVK"), "421123456000007850004829900000000069875672083435120124");
    EXPECT_EQ(arvo("VIRTUAALIVIIVAKOODI"), arvo("VVK"));
    asiakirja.ots1Arvot[7] = "17.1.2012";
    EXPECT_EQ(arvo("VVKOTS"), "Virtuaaliviivakoodi 421123456000007850000000000000000069875672083435000000");
    kirjoitaPerustiedot({"TILISIIRTO = IBAN", "IBAN1 = FI00 0000"});
    EXPECT_EQ(arvo("VIRTUAALIVIIVAKOODIOTS"), "");

    kirjoitaPerustiedot({"TILISIIRTO = IBAN", "IBAN1 = FI21 1234 5600 0007 85"});
    // Something has to be printed first, because the boxes are counted from the last page of an
    // open document.
    printer::current().print("x");
    EXPECT_EQ(arvo("PANKKIVIIVAKOODI"), "<piirretty>");
    int laatikoita = 0;
    for (const auto &op : printer::current().openDocument()->pages.back().ops)
        laatikoita += op.kind == printer::DrawOp::Kind::FilledBox;
    EXPECT_GT(laatikoita, 100);
    EXPECT_TRUE(printer::current().jobOpen());
}

TEST_F(VariableFamiliesTest, FormPartsDrawAtEveryRequest)
{
    printer::Printer &p = printer::current();
    p.print("x");
    const size_t alussa = p.openDocument()->pages.back().ops.size();
    EXPECT_EQ(arvo("PST"), "<piirretty>");
    const size_t yksi = p.openDocument()->pages.back().ops.size() - alussa;
    EXPECT_GT(yksi, 10u);
    EXPECT_EQ(LsTulosta::gPsLomakeKoodi, "2");
    EXPECT_EQ(arvo("TST"), "<piirretty>");
    // TST after PST adds the same number of operations again, so an earlier drawing does not hold
    // back a later one.
    EXPECT_EQ(p.openDocument()->pages.back().ops.size() - alussa, 2 * yksi);
    EXPECT_EQ(arvo("YOT2008"), "<piirretty>");
    EXPECT_EQ(LsTulosta::gPsLomakeKoodi, "10");
    EXPECT_EQ(arvo("PSX"), "<tuntematon>");
}

TEST_F(VariableFamiliesTest, RowLogosAndThePlantPassportLogo)
{
    QImage kuva(20, 10, QImage::Format_RGB32);
    kuva.fill(Qt::green);
    ASSERT_TRUE(kuva.save(company + "logo.png"));
    // The file counts logos from 0 and the variables from 1, which is why LOGO1 is printed by
    // TR_LOGO2.
    tiedosto("logot.oma", {"LOGO1 = " + company + "logo.png"});  // the second logo
    tuotteet();
    {
        auto db = platform::dao::Database::open(company + "tuotteet.wtk");
        db.Execute("ALTER TABLE Tuotteet ADD COLUMN Nimike2 TEXT(50)");
        db.Execute("UPDATE Tuotteet SET Nimike2 = 'B. C. D.' WHERE Tuotenumero = 'T1'");
        db.Close();
    }
    rivi({{0, "T1"}, {2, "Kahvi"}});
    rivi({{0, "T2"}, {2, "Tee"}});
    printer::Printer &p = printer::current();
    p.print("x");
    const auto kuvia = [&] {
        int n = 0;
        for (const auto &op : p.openDocument()->pages.back().ops)
            n += op.kind == printer::DrawOp::Kind::Picture;
        return n;
    };
    // The answer is "<piirretty>" even when no picture comes out, so the pictures on the page have
    // to be counted as well.
    EXPECT_EQ(arvo("TR_LOGO2"), "<piirretty>");  // no current row yet
    EXPECT_EQ(kuvia(), 0);
    ruutu.rivit.MoveFirst();
    EXPECT_EQ(arvo("TR_LOGO2"), "<piirretty>");
    EXPECT_EQ(kuvia(), 1);
    EXPECT_EQ(arvo("TR_LOGO1"), "<piirretty>");  // no picture set
    EXPECT_EQ(kuvia(), 1);

    // From here a logo also needs text in the named product field of its row. T1 has it, so the
    // count rises to 2; T2's field was never filled, so the count stays.
    LsTulosta::gKasvipassi = true;
    LsTulosta::gKasvipassiKentta = "Nimike2";
    ruutu.rivit.MoveNext();  // the row just printed is T1
    EXPECT_EQ(arvo("TE_LOGO2"), "<piirretty>");
    EXPECT_EQ(kuvia(), 2);
    ruutu.rivit.MoveNext();  // T2 has no passport
    EXPECT_EQ(arvo("TE_LOGO2"), "<piirretty>");
    EXPECT_EQ(kuvia(), 2);
}

}  // namespace
