// The totals block under the rows, its VAT form, and the VAT breakdown line.
#include "row_print_fixture.h"

#include "foundation/error_reporter.h"
#include "documents/document/arithmetic_globals.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/testhook.h"
#include "platform/printer/printers.h"

#include <QMap>
#include <cmath>
#include <map>

namespace hook = platform::forms::testhook;
using namespace platform::forms;
using namespace LsTulosta;

// Checks the printed totals block, VAT line and VAT table by rendering them to a recording printer
// and reading back texts, fonts and positions. Each test fills the fixture's rows, VAT rates, sums
// and settings files, then prints through loppusummat or alvRivi, or calls the printing method
// directly. The sums are set by hand as text, so they must agree with the rows for the VAT figures
// to add up. laskeAlv builds the breakdown from the rows and has to run again when the sums
// change. Printer state, the settings files and globals carry over between prints within a test,
// so the order of the steps matters.
class TotalsTest : public RowPrintFixture {
protected:
    // The totals block printed at y = 5 cm; the page.
    const printer::Page &loppusummat()
    {
        // The columns are set first because the block's amounts are aligned to them. Size 12
        // differs from the size the block is measured at below, so the two checks after printing
        // prove that the caller's font is restored. The end position is saved before endDoc closes
        // the page.
        AsetaSarakkeet(tila);
        printer::current().setFontSize(12);
        printer::current().setCurrentY(5);
        tulostin_.TulostaLoppusummat();
        loppuY = printer::current().currentY();
        EXPECT_EQ(printer::current().fontSize(), 12);
        EXPECT_FALSE(printer::current().fontBold());
        printer::current().endDoc();
        return tulostin->documents().back().pages[0];
    }

    // The VAT line printed at x = 1 cm; its one text ("" when nothing was printed).
    QString alvRivi(int tapa = 0, double x = 1)
    {
        // The "|" printed after the line guarantees a text on the page even when the line itself
        // is empty, and removeLast drops it again. If the line were printed in several pieces,
        // they would show up separated by "/".
        printer::current().setCurrentX(x);
        printer::current().setCurrentY(3);
        tulostin_.TulostaALVerittelyRivi(tapa);
        printer::current().print("|");
        printer::current().endDoc();
        QStringList t = kaikkiTekstit(tulostin->documents().back().pages[0]);
        t.removeLast();
        return t.join("/");
    }

    // Rows at 24 % (gross 124) and 14 % (gross 57), the rates 24, 10 and 14 in the table.
    void kaksiKantaa()
    {
        // Gross 124 at 24 % is net 100 and VAT 24; gross 57 at 14 % is net 50 and VAT 7. Together
        // they make the final sum of 181 set below. laskeAlv comes last, when rows, rates and sum
        // are in place.
        tuote("Kahvi", 1, 124, 24);
        tuote("Leipä", 1, 57, 14);
        tuote("Palautus", 1, 10, 10);  // the 10 % rate adds up to a gross of 0: left out
        tuote("Hyvitys", -1, -10, 10);
        alvKannat({24, 10, 14});
        asiakirja.summatArvot[5] = "181,00";
        laskeAlv();
    }

    // Vertical print position in centimetres right after the totals block, set by loppusummat.
    double loppuY = 0;
};

// With the other sums left unset, the block shrinks to its last line, and "1234,5" is reformatted
// with a thousands space and two decimals.
TEST_F(TotalsTest, OnlyTheBoldFinalSumWithItsDoubleUnderline)
{
    asiakirja.summatArvot[5] = "1234,5";
    const auto &sivu = loppusummat();
    EXPECT_EQ(kaikkiTekstit(sivu), QStringList({"Loppusumma", "1 234,50"}));
    // Line heights: h of the ordinary font, hb of the bold size 10 font. The sum stands two
    // ordinary lines below the start, and the underlines are placed from its bold height.
    const double h = dq(), hb = dq(10, true);
    const auto *summa = teksti(sivu, "1 234,50");
    EXPECT_TRUE(summa->font.bold);
    EXPECT_TRUE(teksti(sivu, "Loppusumma")->font.bold);
    EXPECT_NEAR(summa->scaledAt.y(), 5 + 2 * h, 1e-6);
    EXPECT_NEAR(oikeaReuna(*summa), 19.03, 1e-6);
    std::vector<printer::DrawOp> viivat;
    for (const auto &op : sivu.ops)
        if (op.kind == printer::DrawOp::Kind::Line)
            viivat.push_back(op);
    ASSERT_EQ(viivat.size(), 2u);
    // The first rule lies one bold line below the top of the sum, the second a fifth of a line
    // lower. Both belong to the amount: the first starts at its left edge and the second ends at
    // its right edge.
    const double y0 = 5 + 2 * h + hb;
    EXPECT_NEAR(viivat[0].scaledAt.y(), y0, 1e-6);
    EXPECT_NEAR(viivat[1].scaledAt.y(), y0 + 0.2 * hb, 1e-6);
    EXPECT_NEAR(viivat[0].scaledAt.x(), summa->scaledAt.x(), 1e-6);
    EXPECT_NEAR(viivat[1].scaledTo.x(), 19.03, 1e-6);
    // The cursor ends above the rules, 0.3 of a bold line below the top of the sum, not under the
    // double underline.
    EXPECT_NEAR(loppuY, y0 - 0.7 * hb, 1e-6);
}

TEST_F(TotalsTest, DiscountAndRoundingLines)
{
    // By the captions they print under, cell 0 is the row total, 2 the discount, 3 the discounted
    // price, 4 the rounding and 5 the final sum. Cell 1 holds the percentage as text and is kept
    // equal to gLaskunAleProsentti.
    asiakirja.summatArvot[0] = "100,00";
    asiakirja.summatArvot[1] = "10,0";
    asiakirja.summatArvot[2] = "10,00";
    asiakirja.summatArvot[3] = "90,00";
    asiakirja.summatArvot[4] = "0,02";
    asiakirja.summatArvot[5] = "90,02";
    LsGlobaalit::gLaskunAleProsentti = 10;
    const auto &sivu = loppusummat();
    EXPECT_EQ(kaikkiTekstit(sivu), QStringList({"Tuoterivit yht.", "100,00", "Alennus 10%", "10,00", "Alennettu hinta",
                                                "90,00", "Pyöristys", "0,02", "Loppusumma", "90,02"}));
    const auto t = tekstit(sivu);
    EXPECT_FALSE(t[0].font.bold);
    EXPECT_TRUE(t[8].font.bold);
    // Captions and amounts alternate, so even indexes are captions, which share one left edge;
    // index 8 is the caption of the final sum.
    for (size_t i = 0; i < t.size(); i += 2)
        EXPECT_NEAR(t[i].scaledAt.x(), t[0].scaledAt.x(), 1e-9);

    // 12,5 %: no percent after the caption.
    asiakirja.summatArvot[1] = "12,5";
    // The caption keeps its trailing space when the percentage is left out.
    LsGlobaalit::gLaskunAleProsentti = 12.5;
    EXPECT_EQ(kaikkiTekstit(loppusummat())[2], "Alennus ");

    // An other-currency print in euros has no rounding line.
    tila.VastarahaTulostuksessa = true;
    QmvAloitus::gRahayksikko = "EURO";
    EXPECT_FALSE(kaikkiTekstit(loppusummat()).contains("Pyöristys"));
    // A zero discount removes the row total and the discounted price along with the discount line.
    // The rounding stays hidden by the currency settings made above.
    asiakirja.summatArvot[2] = "0,00";
    EXPECT_EQ(kaikkiTekstit(loppusummat()), QStringList({"Loppusumma", "90,02"}));
}

TEST_F(TotalsTest, VatFormWhenEveryRowHasTheRateElseTheOrdinaryBlock)
{
    // The VAT form needs both the setting and rows that all carry its rate. Gross 100 + 24 = 124
    // at 24 % gives net 100 and VAT 24. The text row has rate 14 but no gross, so it does not
    // spoil the match.
    tiedosto("loppualv.oma", {"chkALV = 1", "txtProsentti = 24"});
    tuote("Kahvi", 1, 100, 24);
    tuote("Sokeri", 1, 24, 24);
    rivi({{2, "Teksti"}, {10, 14.0}});  // gross 0: not counted
    asiakirja.summatArvot[5] = "124,00";
    const auto &sivu = loppusummat();
    EXPECT_EQ(kaikkiTekstit(sivu),
              QStringList({"Veroton yht. €", "100,00", "Alv 24 %", "24,00", "MAKSETTAVA €", "124,00"}));
    for (const auto &op : tekstit(sivu))
        EXPECT_TRUE(op.font.bold);
    EXPECT_NEAR(oikeaReuna(tekstit(sivu)[5]), 16.33, 1e-6);  // the end of the VAT-percent column

    // One priced row at another rate is enough to bring back the ordinary block. The sum still
    // reads 124,00 because it is set by hand and not recalculated from the rows.
    tuote("Leipä", 1, 10, 14);
    EXPECT_EQ(kaikkiTekstit(loppusummat()), QStringList({"Loppusumma", "124,00"}));
}

TEST_F(TotalsTest, VatLineInTheCurrentCurrencyTheOtherAndByTheExchangeRate)
{
    // Mode 0 prints the amounts as they are. Mode -2 divides them by the rate in valuutta.oma, so
    // 181 / 2 = 90,50, and appends the rate with its own word. Mode -1 with the euro as currency
    // multiplies by the fixed markka rate 5.94573, so 24 becomes 142,70.
    kaksiKantaa();
    EXPECT_EQ(alvRivi(), "100,00 ALV 24 % 24,00 + 50,00 ALV 14 % 7,00 = 181,00");
    tiedosto("valuutta.oma", {"txtValuuttakurssi = 2", "txtValuuttakurssiSana = Kurssi"});
    EXPECT_EQ(alvRivi(-2), "50,00 ALV 24 % 12,00 + 25,00 ALV 14 % 3,50 = 90,50      Kurssi = 2");
    QmvAloitus::gRahayksikko = "EURO";
    EXPECT_EQ(alvRivi(-1), "594,57 ALV 24 % 142,70 + 297,29 ALV 14 % 41,62 = 1076,18");
    kirjoitaPerustiedot({"ALVTEKSTI = Moms"});
    EXPECT_EQ(alvRivi(), "100,00 Moms 24 % 24,00 + 50,00 Moms 14 % 7,00 = 181,00");
}

TEST_F(TotalsTest, BreakdownAndVatFormCarryTheRowsVatToTheCent)
{
    // The rows' VAT adds up to 14796,29; derived from the gross 72820,99 it would be 14796,30.
    for (double brutto : {72790.0, 10.0, 10.0, 10.99})
        tuote("Rivi", 1, brutto, 25.5);
    // VAT is rounded row by row: 14790,00 + 2,03 + 2,03 + 2,23 = 14796,29. The net is the gross
    // less that VAT, 72820,99 − 14796,29 = 58024,70, so the printed line always adds up.
    alvKannat({25.5});
    asiakirja.summatArvot[5] = "72820,99";
    laskeAlv();
    EXPECT_EQ(alvRivi(), "58024,70 ALV 25,5 % 14796,29 = 72820,99");

    // The VAT form must show the same cents as the breakdown line, not a figure recomputed from
    // the total.
    tiedosto("loppualv.oma", {"chkALV = 1", "txtProsentti = 25,5"});
    EXPECT_EQ(kaikkiTekstit(loppusummat()), QStringList({"Veroton yht. €", "58 024,70", "Alv 25,5 %", "14 796,29",
                                                        "MAKSETTAVA €", "72 820,99"}));

    // With a 10 % discount the taxes are scaled with the gross: 14796,29 × 0,9 to the cent.
    asiakirja.summatArvot[5] = "65538,89";
    // 72820,99 × 0,9 is 65538,89 and 14796,29 × 0,9 is 13316,66; the net is again the difference,
    // 52222,23.
    laskeAlv();
    EXPECT_EQ(alvRivi(), "52222,23 ALV 25,5 % 13316,66 = 65538,89");
}

TEST_F(TotalsTest, LongVatLineShrinksToFit)
{
    kaksiKantaa();
    // Starting 5 cm from the right edge leaves too little room for the line at size 10.
    const double x = printer::current().scaleWidth() - 5;
    alvRivi(0, x);
    const auto t = tekstit(tulostin->documents().back().pages[0]);
    EXPECT_LT(t[0].font.size, 10);
    printer::current().setFont(t[0].font);
    EXPECT_LE(printer::current().textWidth(t[0].text), 5);
    // One point larger would no longer fit, so the font is not shrunk further than needed.
    printer::current().setFontSize(t[0].font.size + 1);
    EXPECT_GT(printer::current().textWidth(t[0].text), 5);
}

TEST_F(TotalsTest, ReverseChargeTextInPlaceOfTheBreakdown)
{
    kaksiKantaa();
    // This value marks the invoice as reverse charge. The breakdown disappears even before the
    // settings file below asks for any text in its place.
    asiakirja.ots4Arvot[1] = "finv.AE";
    EXPECT_EQ(alvRivi(), "");
    const std::pair<const char *, QString> kielet[] = {{"optSuomi", "Ostaja verovelvollinen AVL 8c §"},
                                                       {"optRuotsi", "Köparen momsskyldig MomsL 8c §"},
                                                       {"optEnglanti", "VAT Reverse Charge"},
                                                       {"optEi", ""}};
    // Each round sets exactly one option to True. With optEi nothing is printed, although printing
    // at the end of the invoice is switched on.
    for (const auto &[valinta, odotettu] : kielet) {
        QStringList rivit{"chkTulostaLaskunLoppuun = 1"};
        for (const char *o : {"optSuomi", "optRuotsi", "optEnglanti", "optEi"})
            rivit << QString::fromUtf8(o) + (qstrcmp(o, valinta) == 0 ? " = True" : " = False");
        tiedosto("rakalvmu.oma", rivit);
        EXPECT_EQ(alvRivi(), odotettu) << valinta;
    }
}

TEST_F(TotalsTest, MissingRateWarnsOnlyWhenAsked)
{
    kaksiKantaa();
    // The rows still contain 14 %, but the table no longer does. That part is left out of the line
    // while the total stays at 181,00, so the printed parts do not add up to it.
    alvKannat({24, 10});
    hook::clearShown();
    EXPECT_EQ(alvRivi(), "100,00 ALV 24 % 24,00 = 181,00");
    EXPECT_TRUE(hook::shown().isEmpty());

    tiedosto("perus2.oma", {"chkTarkAlvErittely = 1"});
    // The answer is queued before printing because the warning is a message box. The line itself
    // is the same with and without the warning.
    hook::queueMsgBoxAnswer(vbOK);
    EXPECT_EQ(alvRivi(), "100,00 ALV 24 % 24,00 = 181,00");
    EXPECT_EQ(hook::lastShown().title, "MÄÄRITTÄMÄTÖN VEROKANTA 14 (Lisää valinnalla ALV/Määritä ALV kannat perustietoihin)");
    EXPECT_TRUE(hook::lastShown().text.startsWith("Tuoterivillä on ALV% 14 jota ei ole määritetty perustiedot / ALV "
                                                  "välilehdellä.\r\nTästä syystä se verokanta ei tulostu ALV-erittelyyn."));
}

TEST_F(TotalsTest, NullInTheBreakdownCancelsTheJobWithoutAReport)
{
    kaksiKantaa();
    // Taken by reference so that the Null reaches the breakdown the printing reads. The recordset
    // needs Edit before the field is changed and Update to store it.
    auto &summat = ALV::tamanLaskunYhteissummat();
    summat.MoveFirst();
    summat.Edit();
    summat.Fields["Verolliset"] = QVariant();
    summat.Update();
    // Cleared first so that an empty report at the end can be credited to this call. The text
    // "kesken" then opens a job, giving the failure something to discard.
    VareZevYht2::resetErrorReporter();
    const size_t tyot = tulostin->documents().size();
    printer::current().print("kesken");
    tulostin_.TulostaALVerittelyRivi(0);
    EXPECT_FALSE(printer::current().jobOpen());
    EXPECT_EQ(tulostin->documents().size(), tyot);  // discarded, not printed
    EXPECT_TRUE(VareZevYht2::viimeisinRaportti().problemText.isEmpty());
}

TEST_F(TotalsTest, ScreenDocumentGivesTheVatTotalToHsSumma)
{
    kaksiKantaa();
    // The sum is set after ruudulta is created, and HSSUMMA still shows it: the values are read
    // when asked for. The VAT of 31,00 is 24 + 7 from the breakdown.
    LsTulosta::RuudunAsiakirja ruudulta(ruutu);
    ruutu.summatArvot[5] = "181,00";
    EXPECT_EQ(LsTulosta::Asiakirjamuuttuja("HSSUMMA", ruudulta, {})->teksti, "181,00(sis alv 31,00)");

    // The cells are prepared and only some are filled. LISÄTIETO2 comes from index 1 of
    // UserDataOts3 and LISÄTIETO6 from index 2 of UserDataOts4, while LISÄTIETO1 finds its cell
    // unfilled.
    LsGlobaalit::UserDataOts3.Alusta(3);
    LsGlobaalit::UserDataOts4.Alusta(3);
    LsGlobaalit::UserDataLaskOs.Alusta(5);
    LsGlobaalit::UserDataToimOs.Alusta(5);
    LsGlobaalit::UserDataOts3(1, 1) = "Kaksi";
    LsGlobaalit::UserDataOts4(2, 1) = "Kuusi";
    LsGlobaalit::UserDataLaskOs(0, 1) = "Asiakas Oy";
    LsGlobaalit::UserDataToimOs(3, 1) = "Tampere";
    const std::pair<const char *, QString> tapaukset[] = {
        {"LISÄTIETO1", ""},           {"LISÄTIETO2", "Kaksi"},        {"LISÄTIETO6", "Kuusi"},
        {"LASKUTUSNIMI", "Asiakas Oy"}, {"TOIMITUSPAIKKA", "Tampere"}, {"TOIMITUSOTSIKKO", "Toimitusosoite:"},
        {"VIITTEENNE", ""},
    };
    for (const auto &[nimi, odotettu] : tapaukset) {
        const auto a = LsTulosta::Asiakirjamuuttuja(nimi, ruudulta, {});
        ASSERT_TRUE(a) << nimi;
        EXPECT_EQ(a->laji, Muuttujanarvo::Laji::Teksti) << nimi;  // an unfilled cell is empty, not Null
        EXPECT_EQ(a->teksti, odotettu) << nimi;
    }
}

TEST_F(TotalsTest, VatTableOneLinePerRateUnderItsCaptions)
{
    // Rows at 24 % and 14 %, and a gross of 0 at 10 % left out; thousands apart.
    tuote("Kone", 1, 12400, 24);
    // Gross 12400 at 24 % is net 10000 and VAT 2400. The two rows at 10 % cancel out, so that rate
    // gets no line.
    tuote("Leipä", 1, 57, 14);
    tuote("Palautus", 1, 10, 10);
    tuote("Hyvitys", -1, -10, 10);
    alvKannat({24, 10, 14});
    asiakirja.summatArvot[5] = "12457,00";
    laskeAlv();
    // Line spacing of the table is 1.1 text heights. The captions stand at the starting y and the
    // two rates at one and two spacings below it.
    const double rivi = 1.1 * printer::current().textHeight("dq");
    printer::current().setCurrentX(2);
    printer::current().setCurrentY(3);
    tulostin_.TulostaALVtaulukko();
    // The layout's next line comes under the table's last line.
    EXPECT_NEAR(printer::current().currentY(), 3 + 2 * rivi, 1e-9);
    EXPECT_NEAR(printer::current().currentX(), 2, 1e-9);
    printer::current().endDoc();
    const auto t = tekstit(tulostin->documents().back().pages[0]);
    // Line by line, left to right.
    std::map<double, QStringList> rivit;
    // Texts are grouped by y rounded to three decimals, so tiny floating-point differences do not
    // split a line; the map then orders the lines from top to bottom.
    for (const auto &op : t)
        rivit[std::round(op.scaledAt.y() * 1000) / 1000].append(op.text);
    ASSERT_EQ(rivit.size(), 3u);
    auto r = rivit.begin();
    EXPECT_EQ(r->second, QStringList({"Veroton", "Vero", "Verollinen"}));
    EXPECT_EQ((++r)->second, QStringList({"ALV 24 %", "10 000,00", "2 400,00", "12 400,00"}));
    EXPECT_EQ((++r)->second, QStringList({"ALV 14 %", "50,00", "7,00", "57,00"}));
    EXPECT_NEAR(std::next(rivit.begin())->first, 3 + rivi, 1e-3);
    // The amounts of a column end at one x: one column per amount.
    QMap<QString, double> oikeat;
    // Keying by text works because no text occurs twice in this table. The captions are
    // right-aligned with the amounts below them.
    for (const auto &op : t)
        oikeat[op.text] = oikeaReuna(op);
    EXPECT_NEAR(oikeat["10 000,00"], oikeat["50,00"], 1e-6);
    EXPECT_NEAR(oikeat["Veroton"], oikeat["50,00"], 1e-6);
    EXPECT_NEAR(oikeat["2 400,00"], oikeat["7,00"], 1e-6);
    EXPECT_NEAR(oikeat["12 400,00"], oikeat["Verollinen"], 1e-6);
    for (const auto &op : t) {
        if (op.text.startsWith("ALV ")) {
            EXPECT_NEAR(op.scaledAt.x(), 2, 1e-9);  // the rates from the variable's column
        }
    }

    // A reverse-charge invoice prints its text in place of the table.
    asiakirja.ots4Arvot[1] = "finv.AE";
    tiedosto("rakalvmu.oma", {"chkTulostaLaskunLoppuun = 1", "optSuomi = True"});
    printer::current().setCurrentX(2);
    printer::current().setCurrentY(3);
    tulostin_.TulostaALVtaulukko();
    // The replacement text takes a single line, so the cursor stays at the starting y.
    EXPECT_NEAR(printer::current().currentY(), 3, 1e-9);
    printer::current().endDoc();
    EXPECT_EQ(kaikkiTekstit(tulostin->documents().back().pages[0]), QStringList({"Ostaja verovelvollinen AVL 8c §"}));
}
