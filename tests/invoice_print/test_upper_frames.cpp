// The upper frames of the preprinted invoice form on the recording printer.
#include "form_drawing_fixture.h"

// Draws the upper frames on the recording printer, with first code 3 for the empty form and 4 for
// the form with data, and compares lines and texts in millimetres. Two offsets run through the
// expectations: U moves the header frames and S the totals box, each from its own setting.
class UpperFramesTest : public FormDrawingFixture {};

namespace {

// The rules of the frames at the offset U, all 0,13 mm.
std::vector<FormDrawingFixture::Viiva> kehyksenViivat(double U, double W)
{
    const double y[][4] = {{101.4, 8.5, 101.4, 59.5}, {101.4, 8.5, W, 8.5},    {147.4, 8.5, 147.4, 17},
                           {16, 17, W, 17},           {101.4, 25.5, W, 25.5},  {147.4, 25.5, 147.4, 34},
                           {101.4, 34, W, 34},        {101.4, 42.5, W, 42.5},  {147.4, 42.5, 147.4, 51},
                           {101.4, 51, W, 51},        {147.4, 51, 147.4, 59.5}, {16, 59.5, W, 59.5}};
    std::vector<FormDrawingFixture::Viiva> v;
    for (const auto &r : y)
        v.push_back({r[0], r[1] + U, r[2], r[3] + U, 3});
    return v;
}

// The totals box takes the offset S of the transfer form instead of U, so it can move without the
// header frames.
std::vector<FormDrawingFixture::Viiva> summalaatikonViivat(double S, double W)
{
    return {{62, S + 157, W, S + 157, 3},
            {62, S + 157, 62, S + 165.5, 3},
            {130.4, S + 157, 130.4, S + 165.5, 3},
            {152.4, S + 157, 152.4, S + 165.5, 3},
            {0, S + 165.5, W, S + 165.5, 3}};
}

struct Kuvateksti {
    const char *teksti;
    double x, y;
};

}  // namespace

TEST_F(UpperFramesTest, FramesAndCaptionsWithoutSettingsFile)
{
    const Ops ops = piirra("3", "3");
    for (const Viiva &v : kehyksenViivat(0, W))
        odotaViiva(ops, v);
    for (const Viiva &v : summalaatikonViivat(0, W))
        odotaViiva(ops, v);
    // 12 frame rules and 5 of the totals box; the exact number rules out extra lines.
    EXPECT_EQ(viivojaKpl(ops), 17);

    odotaTeksti(ops, "LASKU FAKTURA", 102.4, 0, 10, true);
    const Kuvateksti kuvatekstit[] = {
        {"Päivämäärä  Datum", 102.4, 8.8},           {"Laskun numero  Fakturans nummer", 148.4, 8.8},
        {"Viitteenne  Er referens", 102.4, 17.3},    {"Asiakasnumero  Kundnummer", 102.4, 25.8},
        {"Viitteemme  Vår referens", 148.4, 25.8},   {"Toimitus  Leverans", 102.4, 34.3},
        {"Maksuehdot  Betalningsvillkor", 102.4, 42.8}, {"Eräpäivä  förf.dag", 148.4, 42.8},
        {"Huomautusaika  Anmärkningstid", 102.4, 51.3}, {"Viivästyskorko  Dröjsmålsränta", 148.4, 51.3},
        {"VIITENUMERO  REFERENSNUMMER", 62.5, 157.5}};
    for (const Kuvateksti &k : kuvatekstit)
        odotaTeksti(ops, k.teksti, k.x, k.y, 6, false);
    odotaTeksti(ops, "YHTEENSÄ", 130.9, 157.5, 10, true);
    // TOTALT hangs directly under YHTEENSÄ, one 10 pt bold line lower, with no fixed distance of
    // its own.
    odotaTeksti(ops, "TOTALT", 130.9, 157.5 + korkeus(10, true), 10, true);
    odotaTeksti(ops, "EUR", 153, 157.5, 16, true);
    // Without data: no page number, no values.
    EXPECT_FALSE(teksti(ops, "Sivu"));
    EXPECT_FALSE(teksti(ops, "1001"));
}

TEST_F(UpperFramesTest, DataFooterAndOffsets)
{
    // The offsets are in centimetres and may be written with a decimal comma or a point: 1,5 gives
    // U = 15 mm and 0.5 gives S = 5 mm.
    platform::text::writeLines(root + "/lomalku.oma", {"txtYoAlku = 1,5", "txtTsAlku = 0.5"});
    asetaPerustiedot({{"TILISIIRTO", "kansallinen"},
                      {"YLÄOSANTEKSTI1", "Myyjä Oy"},
                      {"YLÄOSANTEKSTI2", "Kauppakatu 5"},
                      {"OSOITE", "Kauppakatu 5"},
                      {"PAIKKA", "00100 Helsinki"},
                      {"LY-TUNNUS", "1234567-8"},
                      {"ALVREK", "ALV rek."},
                      {"PUH1", "puh 09 123"},
                      {"PUH2", "fax 09 124"},
                      {"IBAN1", "FI21 1234 5600 0007 85"},
                      {"IBAN2", "   "},
                      {"IBAN3", "FI79 4006 1020 0001 20"}});
    taytaTiedot();
    const double U = 15, S = 5;
    // Stops here if the offset was read wrongly, because nearly every position below would then
    // fail too.
    ASSERT_DOUBLE_EQ(frmPsLomakePiirto::fe_YoAlkuMm(false), U);
    // The third argument asks for the footer with this drawing.
    const Ops ops = piirra("4", "4", true);

    for (const Viiva &v : kehyksenViivat(U, W))
        odotaViiva(ops, v);
    for (const Viiva &v : summalaatikonViivat(S, W))
        odotaViiva(ops, v);
    odotaTeksti(ops, "LASKU FAKTURA", 102.4, U, 10, true);
    odotaTeksti(ops, "Päivämäärä  Datum", 102.4, U + 8.8, 6, false);
    odotaTeksti(ops, "VIITENUMERO  REFERENSNUMMER", 62.5, S + 157.5, 6, false);

    // Footer lines under the totals box, once
    const double y1 = S + 165.5 + 0.2 * korkeus(9), askel = 1.1 * korkeus(9);
    odotaTeksti(ops, "Kauppakatu 5", 0, y1, 9, false);
    odotaTeksti(ops, "Y-tunnus 1234567-8", 64, y1, 9, false);
    odotaTeksti(ops, "IBAN FI21 1234 5600 0007 85", 130.9, y1, 9, false);
    odotaTeksti(ops, "00100 Helsinki", 0, y1 + askel, 9, false);
    odotaTeksti(ops, "ALV rek.", 64, y1 + askel, 9, false);
    odotaTeksti(ops, "puh 09 123", 0, y1 + 2 * askel, 9, false);
    odotaTeksti(ops, "fax 09 124", 64, y1 + 2 * askel, 9, false);
    odotaTeksti(ops, "IBAN FI79 4006 1020 0001 20", 130.9, y1 + 2 * askel, 9, false);
    // IBAN2 holds only spaces. Its row must stay empty in the third column, with no bare IBAN
    // prefix, and IBAN3 must keep the third row instead of moving up.
    for (const DrawOp &op : ops)
        EXPECT_FALSE(op.text.startsWith("IBAN ") && std::abs(op.scaledAt.y() - (y1 + askel)) < 0.01);
    // The footer text is cleared once printed; this is why the later drawing without the third
    // argument has none.
    EXPECT_EQ(frmPsLomakePiirto::lomake().lblYotAlatiedot->text(), "");

    // Seller, recipient block (the additional name too), page and header values
    odotaTeksti(ops, "Myyjä Oy", 16, U, 12, true);
    // The street is printed twice, once as the seller's second line at the top and once in the
    // footer.
    EXPECT_EQ(tekstejaKpl(ops, "Kauppakatu 5"), 2);
    const double dl = 1.1 * korkeus(12, true);
    const char *vastaanottaja[] = {"Asiakas Oy", "Lisänimi", "Katu 1", "00100 HELSINKI"};
    for (int i = 0; i < 4; ++i)
        odotaTeksti(ops, vastaanottaja[i], 25, U + 26 + i * dl, 12, true);
    EXPECT_FALSE(teksti(ops, "puh"));
    odotaTeksti(ops, "Sivu", 179.4, U, 10, true);
    // The page number is a text of its own, placed right where the measured width of Sivu ends.
    odotaTeksti(ops, "2", 179.4 + leveys("Sivu", 10, true), U, 10, true);
    const Kuvateksti arvot[] = {{"14.12.2026", 103.4, U + 11.5}, {"1001", 149.4, U + 11.5},
                                {"Teidän viite", 103.4, U + 20}, {"501", 103.4, U + 28.5},
                                {"Meidän viite", 149.4, U + 28.5}, {"Nouto", 103.4, U + 37},
                                {"14 pv netto", 103.4, U + 45.5}, {"28.12.2026", 149.4, U + 45.5},
                                {"7 pv", 103.4, U + 54},          {"8 %", 149.4, U + 54},
                                {"12345", 64, S + 160},           {"  1 234,50", 165, S + 160}};
    for (const Kuvateksti &k : arvot)
        odotaTeksti(ops, k.teksti, k.x, k.y, 10, true);

    // A YOT after the YOT2 prints no footer
    const Ops toinen = piirra("4", "4");
    EXPECT_FALSE(teksti(toinen, "Y-tunnus 1234567-8"));
    EXPECT_TRUE(teksti(toinen, "Myyjä Oy"));
}

TEST_F(UpperFramesTest, TitlesOfCreditNotesAndDirectPayments)
{
    taytaTiedot();
    tiedot.loppusumma = -5;
    EXPECT_TRUE(teksti(piirra("3", "3"), "HYVITYSLASKU"));
    asetaPerustiedot({{"HYVITYSLASKUTEKSTI", "HYVITYS KREDIT"}});
    odotaTeksti(piirra("3", "3"), "HYVITYS KREDIT", 102.4, 0, 10, true);
    // The total is still negative and the credit text still set, so this shows that the direct
    // payment title outranks both.
    LsTulosta::gSuoramaksuLomake = true;
    const Ops ops = piirra("3", "3");
    odotaTeksti(ops, "SUORAMAKSU DIREKTBETALNING", 102.4, 0, 10, true);
    EXPECT_FALSE(teksti(ops, "HYVITYS KREDIT"));
}

TEST_F(UpperFramesTest, MarkCurrencyAndBlankLyTunnus)
{
    QmvAloitus::gRahayksikko = "mk";
    asetaPerustiedot({{"OSOITE", "Katu"}});
    const Ops ops = piirra("3", "3", true);
    // Marks are printed in 7 pt regular at the spot where EUR stands in 16 pt bold.
    odotaTeksti(ops, "mk", 153, 157.5, 7, false);
    EXPECT_FALSE(teksti(ops, "EUR"));
    EXPECT_TRUE(teksti(ops, "Katu"));
    // The prefixes are added by the form, so a blank business number or account must drop the
    // whole text, not leave the prefix alone.
    for (const DrawOp &op : ops)
        EXPECT_FALSE(op.text.startsWith("Y-tunnus") || op.text.startsWith("IBAN"));
}

TEST_F(UpperFramesTest, GenerationByCode)
{
    // Each generation has its own file, title and offset, so the drawn title and its y, 10 or 20
    // mm, both tell which file was read.
    platform::text::writeLines(root + "/lomalku.oma", {"txtYoAlku = 1", "txtYo(0) = LASKU 2007"});
    platform::text::writeLines(company + "lomalk08.oma", {"txtYoAlku = 2", "txtYo(0) = LASKU 2008"});
    asetaPerustiedot({{"TILISIIRTO", "kansallinen"}});
    // The second code 9 gives the 2008 generation although the setting says national. Code 3
    // follows the setting, as the two drawings after it show.
    odotaTeksti(piirra("3", "9"), "LASKU 2008", 102.4, 20, 10, true);
    odotaTeksti(piirra("3", "3"), "LASKU 2007", 102.4, 10, 10, true);
    asetaPerustiedot({{"TILISIIRTO", "IBAN"}});
    odotaTeksti(piirra("3", "3"), "LASKU 2008", 102.4, 20, 10, true);
}

TEST_F(UpperFramesTest, PrinterStateComesBackAndTheLayoutMovesDown)
{
    platform::text::writeLines(root + "/lomalku.oma", {"txtYoAlku = 1,5"});
    printer::Printer &p = printer::current();
    // Sets values unlike those the form draws with, such as pen width 2 against 3 for its rules,
    // so a state that was not restored is noticed.
    const auto alusta = [&] {
        p.setScaleMode(printer::ScaleMode::Centimeters);
        p.setCurrentX(1.5);
        p.setCurrentY(3);
        p.setFontName("Courier New");
        p.setFontSize(11);
        p.setFontBold(true);
        p.setFontItalic(true);
        p.setDrawWidth(2);
    };
    const auto tarkista = [&](double y) {
        EXPECT_EQ(p.scaleMode(), printer::ScaleMode::Centimeters);
        EXPECT_NEAR(p.currentX(), 1.5, 1e-9);
        EXPECT_NEAR(p.currentY(), y, 1e-9);
        EXPECT_EQ(p.fontName(), "Courier New");
        EXPECT_DOUBLE_EQ(p.fontSize(), 11);
        EXPECT_TRUE(p.fontBold());
        EXPECT_TRUE(p.fontItalic());
        EXPECT_EQ(p.drawWidth(), 2);
    };
    alusta();
    frmPsLomakePiirto::lomake().pyynto("4", "4");
    // The only thing allowed to change is y: 3 cm plus the 1.5 cm offset makes 4.5, so what is
    // printed next moves down with the frames.
    tarkista(4.5);
    // The transfer forms must leave y at 3 even though txtYoAlku is still set. The state is set up
    // again before each one, so no case inherits the previous result.
    for (const char *koodi : {"2", "6"}) {
        alusta();
        frmPsLomakePiirto::lomake().pyynto("2", koodi);
        tarkista(3);
    }
}
