// The layout interpreter on the recording printer: placing, sections, repeat lines, control codes,
// fonts and messages.
#include "layout_fixture.h"

#include "platform/forms/testhook.h"

#include <QImage>

namespace hook = platform::forms::testhook;
using namespace platform::forms;
using LsTulosta::Muuttujanarvo;

namespace {

// Columns count from 1, as in a layout line: column 70 is 69 blanks and then the word.
QString sarakkeessa(int sarake, const QString &sana)
{
    return QString(sarake - 1, u' ') + sana;
}

}  // namespace

TEST_F(LayoutFixture, ConstantTextBoldAtItsColumnVariableInBaseFont)
{
    ajo.arvot["ASIAKASNUMERO"] = Muuttujanarvo::arvo("1234");
    const auto &doc = tulosta({"Asiakas @ASIAKASNUMERO"});
    const auto *asiakas = teksti(doc.pages[0], "Asiakas");
    const auto *numero = teksti(doc.pages[0], "1234");
    // teksti gives null when the text was not printed, so this must hold before the pointers are
    // used.
    ASSERT_TRUE(asiakas && numero);
    EXPECT_TRUE(asiakas->font.bold);
    EXPECT_NEAR(asiakas->scaledAt.x(), 1.0, 1e-9);  // the margin
    EXPECT_FALSE(numero->font.bold);
    EXPECT_EQ(numero->font.name, "Times New Roman");
    const double w = printer::current().scaleWidth();
    // The 80 columns share the width from the margin to the right edge. Eight characters stand
    // before the "@", so the value starts 8/80 of that width from the margin.
    EXPECT_NEAR(numero->scaledAt.x(), 1.0 + (w - 1.0) * 8 / 80, 1e-9);
}

TEST_F(LayoutFixture, HashRightAlignsAtTheColumnAtSignStartsThere)
{
    // The trailing blanks matter: if they were measured too, the right-aligned amount would end
    // short of its column.
    ajo.arvot["LOPPUSUMMA"] = Muuttujanarvo::arvo("1234,50  ");
    const auto &doc = tulosta({sarakkeessa(70, "#LOPPUSUMMA"), sarakkeessa(70, "@LOPPUSUMMA")});
    const auto t = tekstit(doc.pages[0]);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, "1234,50");  // trailing blanks removed
    EXPECT_NEAR(oikeaReuna(t[0]), x(70), 1e-6);
    EXPECT_NEAR(t[1].scaledAt.x(), x(70), 1e-9);
}

TEST_F(LayoutFixture, LineAdvancesBlankLineRuleAndMoves)
{
    ajo.arvot["X"] = Muuttujanarvo::arvo("x");
    const auto &doc = tulosta({"A", "", "B", "---", "C", "@LASKE5", "D", "@NOSTA-5", "E", "@NOSTA5", "F",
                               "@LASKE-5", "G", "@9999", "H", "@NOSTA", "I", "#10", "J"});
    const double h = dq();
    const auto &p = doc.pages[0];
    // Each line moves down 1.1 times the base font's height h, a blank one too. B is the third
    // line, at 2.2 h.
    EXPECT_NEAR(teksti(p, "B")->scaledAt.y(), 2.2 * h, 1e-6);
    // The rule takes just 0.2 h in place of a full line, so C is at 3.3 h + 0.2 h.
    EXPECT_NEAR(teksti(p, "C")->scaledAt.y(), 3.3 * h + 0.2 * h, 1e-6);
    // From here y is the top of the next line holding a move code. Each step adds the move itself
    // and 2.2 h, for the code's own line and the letter's.
    double y = 3.5 * h + 1.1 * h;                     // C's line
    // The number is in millimetres: LASKE5 goes down 0.5 cm, and the code's line still feeds 1.1
    // h. NOSTA-5 does the same, NOSTA5 and LASKE-5 go up 0.5 cm.
    EXPECT_NEAR(teksti(p, "D")->scaledAt.y(), y + 0.5 + 1.1 * h, 1e-6);
    y += 0.5 + 2.2 * h;
    EXPECT_NEAR(teksti(p, "E")->scaledAt.y(), y + 0.5 + 1.1 * h, 1e-6);
    y += 0.5 + 2.2 * h;
    EXPECT_NEAR(teksti(p, "F")->scaledAt.y(), y - 0.5 + 1.1 * h, 1e-6);
    y += -0.5 + 2.2 * h;
    EXPECT_NEAR(teksti(p, "G")->scaledAt.y(), y - 0.5 + 1.1 * h, 1e-6);
    y += -0.5 + 2.2 * h;
    // The 9999 code goes back 1.8 h. With its own line feed H ends up 0.7 h above the line the
    // code stood on.
    EXPECT_NEAR(teksti(p, "H")->scaledAt.y(), y - 1.8 * h + 1.1 * h, 1e-6);
    y += -1.8 * h + 2.2 * h;
    EXPECT_NEAR(teksti(p, "I")->scaledAt.y(), y - 2.2 * h + 1.1 * h, 1e-6);
    EXPECT_NEAR(teksti(p, "J")->scaledAt.y(), teksti(p, "I")->scaledAt.y(), 1e-6);  // "#10" is NOSTA

    const auto viiva = std::find_if(p.ops.begin(), p.ops.end(),
                                    [](const auto &op) { return op.kind == printer::DrawOp::Kind::Line; });
    ASSERT_NE(viiva, p.ops.end());
    EXPECT_NEAR(viiva->scaledAt.x(), 1.0, 1e-9);
    EXPECT_NEAR(viiva->scaledTo.x(), printer::current().scaleWidth(), 1e-9);
    EXPECT_EQ(viiva->drawWidth, 1);
}

TEST_F(LayoutFixture, UnknownCodesShowTheMessage)
{
    // One answer for each of the five message boxes expected, queued before printing because the
    // boxes come up during it.
    for (int i = 0; i < 5; ++i)
        hook::queueMsgBoxAnswer(vbOK);
    LsTulosta::Lomakesovitus s;
    s.sovitusasetus = "lasku.lom";
    // Near misses of real codes: NOSTA5, VÄLISTYSOFF, #10 and a bare SIVUNVAIHTO are known, these
    // forms are not. The #11 among them is a real code, and "Ohut" shows that printing goes on
    // after the messages.
    s.polku = kirjoitaSovitus({"@NOSTA21 #VALISTYS[2] #1 # #11 Ohut @SIVUNVAIHTO[2]"});
    const auto &doc = tulosta({}, 1, s);
    const auto &shown = hook::shown();
    ASSERT_EQ(shown.size(), 5);
    EXPECT_EQ(shown[0].text, "Lomakesovituksessa tuntematon koodaus '@NOSTA21'.Korjaa tiedosto 'lasku.lom'");
    EXPECT_EQ(shown[1].text, "Lomakesovituksessa tuntematon koodaus '#VALISTYS[2]'.Korjaa tiedosto 'lasku.lom'");
    EXPECT_EQ(shown[2].text, "Lomakesovituksessa tuntematon koodaus '#1'.Korjaa tiedosto 'lasku.lom'");
    EXPECT_EQ(shown[3].text, "Lomakesovituksessa tuntematon koodaus '#'.Korjaa tiedosto 'lasku.lom'");
    EXPECT_EQ(shown[4].text, "Lomakesovituksessa tuntematon koodaus '@SIVUNVAIHTO[2]'.Korjaa tiedosto 'lasku.lom'");
    EXPECT_FALSE(teksti(doc.pages[0], "Ohut")->font.bold);  // #11 switched bold off

    hook::clearShown();
    hook::queueMsgBoxAnswer(vbOK);
    LsTulosta::Lomakesovitus oma;
    // With omalomake set the message has another wording and names that layout, not the one in
    // sovitusasetus.
    oma.omalomake = "oma.lom";
    oma.polku = kirjoitaSovitus({"@OUTO"});
    tulosta({}, 1, oma);
    EXPECT_EQ(hook::lastShown().text,
              "Lomakesovituksessa 'oma.lom' on tuntematon koodaus '@OUTO'.Tarkista, onko kyseinen lomakesovitus "
              "tarkoitettu laskuntulostukseen ja tarvittaessa korjaa se.");
}

TEST_F(LayoutFixture, SkippedSectionTakesOneLineBeforeTheLastPage)
{
    const QStringList rivit{"A", "@000", "SUMMA", "@000", "B"};
    const auto &doc = tulosta(rivit, 2);
    ASSERT_EQ(doc.pages.size(), 2u);
    const double h = dq();
    EXPECT_EQ(teksti(doc.pages[0], "SUMMA"), nullptr);
    // On a page before the last the section is left out and its closing marker takes one line. On
    // the last page the markers take none, so SUMMA stands right under A.
    EXPECT_NEAR(teksti(doc.pages[0], "B")->scaledAt.y(), 2.2 * h, 1e-6);  // A and the closing marker
    EXPECT_NEAR(teksti(doc.pages[1], "SUMMA")->scaledAt.y(), 1.1 * h, 1e-6);
    EXPECT_NEAR(teksti(doc.pages[1], "B")->scaledAt.y(), 2.2 * h, 1e-6);
}

TEST_F(LayoutFixture, RowSectionFillsSlotsBeforeTheLastPage)
{
    const QStringList rivit{"@000TUOTERIVI", "", "Loppu teksti", "@000TUOTERIVI", "B"};
    const auto &doc = tulosta(rivit, 2);
    // The two lines between the markers, the blank one included, become two places for product
    // rows on the first page. On the last page they print as text instead.
    EXPECT_EQ(ajo.rivipaikkoja, 2);
    EXPECT_EQ(teksti(doc.pages[0], "Loppu"), nullptr);
    EXPECT_EQ(teksti(doc.pages[0], "teksti"), nullptr);
    EXPECT_NEAR(teksti(doc.pages[0], "B")->scaledAt.y(), 2.2 * dq(), 1e-6);
    EXPECT_NEAR(teksti(doc.pages[1], "teksti")->scaledAt.y(), 1.1 * dq(), 1e-6);  // the markers take no space
    EXPECT_NEAR(teksti(doc.pages[1], "B")->scaledAt.y(), 2.2 * dq(), 1e-6);

    // A full page leaves the slots empty.
    ajo = TestiAjo();
    // The run now reports itself full at the first place, so the second is not offered to it.
    ajo.taynnaRivipaikoista = 1;
    tulosta(rivit, 2);
    EXPECT_EQ(ajo.rivipaikkoja, 1);
}

TEST_F(LayoutFixture, DeliveryNoteSectionPrintsEmptyLines)
{
    LsTulosta::Lomakesovitus s;
    // For a delivery note the section's line on the first page stays empty but keeps its height.
    // No product row is asked for, hence the count of 0 at the end.
    s.lahete = true;
    s.polku = kirjoitaSovitus({"@000TUOTERIVI", "Tyhja", "@000TUOTERIVI", "B"});
    const auto &doc = tulosta({}, 2, s);
    EXPECT_EQ(teksti(doc.pages[0], "Tyhja"), nullptr);
    EXPECT_NEAR(teksti(doc.pages[0], "B")->scaledAt.y(), 1.1 * dq(), 1e-6);
    EXPECT_NE(teksti(doc.pages[1], "Tyhja"), nullptr);
    EXPECT_EQ(ajo.rivipaikkoja, 0);
}

TEST_F(LayoutFixture, RepeatBlockPrintsEveryRow)
{
    ajo.riveja = 3;
    for (int r = 1; r <= 3; ++r) {
        ajo.arvot[QString("NIMIKE(%1)").arg(r)] = Muuttujanarvo::arvo(QString("Tuote %1").arg(r));
        ajo.arvot[QString("BRUTTO_MK(%1)").arg(r)] = Muuttujanarvo::arvo(QString("%1,00").arg(r));
    }
    const auto &doc = tulosta({"@TOISTORIVIT ei tulostu", "@NIMIKE(*)", sarakkeessa(60, "#BRUTTO_MK(*)"),
                               "@toistorivit", "Loppu"});
    // The block is printed whole for row 1, then for row 2 and row 3, and the star is replaced by
    // the row's number. The order of the questions shows that it does not go column by column.
    EXPECT_EQ(ajo.kysytyt, QStringList({"NIMIKE(1)", "BRUTTO_MK(1)", "NIMIKE(2)", "BRUTTO_MK(2)", "NIMIKE(3)",
                                        "BRUTTO_MK(3)"}));
    EXPECT_EQ(teksti(doc.pages[0], "ei"), nullptr);
    EXPECT_NEAR(teksti(doc.pages[0], "Tuote 3")->scaledAt.y(), 4 * 1.1 * dq(), 1e-6);
    EXPECT_NEAR(teksti(doc.pages[0], "Loppu")->scaledAt.y(), 6 * 1.1 * dq(), 1e-6);
}

TEST_F(LayoutFixture, NumberedLinesRunOnOverPagesAndStartAgainPerCopy)
{
    for (int r = 1; r <= 4; ++r)
        ajo.arvot[QString("NIMIKE(%1)").arg(r)] = Muuttujanarvo::arvo(QString("T%1").arg(r));
    tulosta({"@NIMIKE(*)", "@NIMIKE(*)"}, 2);
    // Outside a repeat block each line with a star takes the next number. Two lines on two pages
    // give 1 to 4, and a new copy begins at 1 again.
    EXPECT_EQ(ajo.kysytyt, QStringList({"NIMIKE(1)", "NIMIKE(2)", "NIMIKE(3)", "NIMIKE(4)"}));
    ajo.kysytyt.clear();
    tulosta({"@NIMIKE(*)"}, 1);
    EXPECT_EQ(ajo.kysytyt, QStringList({"NIMIKE(1)"}));
}

TEST_F(LayoutFixture, GroupsKeepTheirBlanks)
{
    const auto &doc = tulosta({"Huom  <Kiitos käynnistä!>", "<a b>c d"});
    const auto *kiitos = teksti(doc.pages[0], "Kiitos käynnistä!");
    ASSERT_TRUE(kiitos);
    // The group starts at its "<", the seventh character of the line.
    EXPECT_NEAR(kiitos->scaledAt.x(), x(7), 1e-9);
    EXPECT_TRUE(kiitos->font.bold);
    ASSERT_TRUE(teksti(doc.pages[0], "a bc"));
    // The brackets are not printed but still count as columns: in "<a b>c d" the d is the eighth
    // character. Text right after ">" joins the group, giving "a bc".
    EXPECT_NEAR(teksti(doc.pages[0], "d")->scaledAt.x(), x(8), 1e-9);
}

TEST_F(LayoutFixture, LogoInProportionOrInItsOwnSize)
{
    QImage kuva(200, 100, QImage::Format_RGB32);
    kuva.fill(Qt::red);
    // 3780 dots to the metre is 37.8 to the centimetre, so the 200 dots are about 5.29 cm wide in
    // the picture's own size.
    kuva.setDotsPerMeterX(3780);  // 96 dots to the inch
    kuva.setDotsPerMeterY(3780);
    ASSERT_TRUE(kuva.save(company + "logo.png"));
    platform::text::writeLines(company + "logot.oma",
                               {"LOGO1 = " + company + "logo.png", "LEVEYS1 = 4", "KORKEUS1 = ", "LOGO0 = " + company + "logo.png",
                                "LEVEYS0 = 0", "KORKEUS0 = 0", "LOGO2 = " + company + "puuttuu.png"});
    // LOGO2 names a file that does not exist, and LOGO3 and LOGO9 have no settings. These last two
    // codes give one picture between them, and its own size shows it is LOGO0, whose sizes are 0.
    const auto &doc = tulosta({"@LOGO2 A", "@LOGO1", "@LOGO3 @LOGO9"});
    std::vector<printer::DrawOp> kuvat;
    for (const auto &op : doc.pages[0].ops)
        if (op.kind == printer::DrawOp::Kind::Picture)
            kuvat.push_back(op);
    ASSERT_EQ(kuvat.size(), 2u);
    EXPECT_NEAR(kuvat[0].scaledTo.x() - kuvat[0].scaledAt.x(), 4.0, 1e-6);
    // The height is left empty in the settings, so it follows the width: 4 cm * 100 / 200 is 2 cm.
    EXPECT_NEAR(kuvat[0].scaledTo.y() - kuvat[0].scaledAt.y(), 2.0, 1e-6);
    EXPECT_NEAR(kuvat[1].scaledTo.x() - kuvat[1].scaledAt.x(), 200 / 37.8, 1e-3);  // its own size
    EXPECT_NEAR(teksti(doc.pages[0], "A")->scaledAt.y(), 0, 1e-9);   // the position did not move
}

TEST_F(LayoutFixture, PrinterCodeSwitchesAndEmptyNameReturns)
{
    // The job lists are shared with the test. A printer object may go away when another is
    // selected, but what it printed can still be read here.
    auto ekat = std::make_shared<printer::RecordingBackend::Jobs>();
    auto tokat = std::make_shared<printer::RecordingBackend::Jobs>();
    printer::addPrinter("Eka kirjoitin", [ekat] { return std::make_unique<printer::RecordingBackend>("Eka kirjoitin", ekat); });
    printer::addPrinter("Toka kirjoitin", [tokat] { return std::make_unique<printer::RecordingBackend>("Toka kirjoitin", tokat); });
    printer::selectPrinter("Eka kirjoitin");
    // The name is found without regard to capitals, and the angle brackets keep its blank from
    // splitting the code in two.
    LsTulosta::Lomaketulkki tulkki(sovitusPolusta(kirjoitaSovitus({"A", "@KIRJOITIN[<TOKA kirjoitin>]", "B", "@kirjoitin[]", "C"})), ajo);
    tulkki.lue();
    tulkki.aloitaKopio();
    tulkki.tulostaSivu(1, 1);
    printer::current().endDoc();
    EXPECT_EQ(printer::current().deviceName(), "Eka kirjoitin");
    // Each switch ends the job under way: A and C are separate documents on the first printer, B
    // is one on the second.
    ASSERT_EQ(ekat->size(), 2u);
    ASSERT_EQ(tokat->size(), 1u);
    EXPECT_EQ(tekstit((*ekat)[0].pages[0])[0].text, "A");
    EXPECT_EQ(tekstit((*tokat)[0].pages[0])[0].text, "B");
    EXPECT_EQ(tekstit((*ekat)[1].pages[0])[0].text, "C");

    // TULOSTIN[ discards what the first printer had.
    LsTulosta::Lomaketulkki toinen(sovitusPolusta(kirjoitaSovitus({"A", "@TULOSTIN[<Toka kirjoitin>]", "B"})), ajo);
    toinen.lue();
    toinen.aloitaKopio();
    toinen.tulostaSivu(1, 1);
    printer::current().endDoc();
    // The first printer still has just its two earlier jobs, so the A of this run was never
    // printed.
    EXPECT_EQ(ekat->size(), 2u);
    ASSERT_EQ(tokat->size(), 2u);
    EXPECT_EQ(tekstit((*tokat)[1].pages[0]).size(), 1u);
}

TEST_F(LayoutFixture, Utf8LayoutPrintsItsLetters)
{
    // Written as UTF-8 bytes. Read in a single-byte encoding each ä would turn into two
    // characters, and neither word would be found.
    platform::text::writeFileAtomic(company + "utf.lom", QString("Päiväys Ääkköset\r\n").toUtf8());
    LsTulosta::Lomakesovitus s;
    s.polku = company + "utf.lom";
    const auto &doc = tulosta({}, 1, s);
    EXPECT_NE(teksti(doc.pages[0], "Päiväys"), nullptr);
    EXPECT_NE(teksti(doc.pages[0], "Ääkköset"), nullptr);
}

TEST_F(LayoutFixture, DynamicRowLineRepeatsOnlyInUpperCase)
{
    ajo.loppusummatRivista = 4;
    tulosta({"@dynrivi", "A"});
    // The small-letter code gives a single row place, the capital one below is repeated up to
    // loppusummatRivista, here 4.
    EXPECT_EQ(ajo.rivipaikkoja, 1);
    EXPECT_TRUE(ajo.rajattomat);
    // A fresh run, so that the count below does not include the place from the first printing.
    ajo = TestiAjo();
    ajo.loppusummatRivista = 4;
    tulosta({"@DYNRIVI", "A"});
    EXPECT_EQ(ajo.rivipaikkoja, 4);
}

TEST_F(LayoutFixture, TabShowsItsLineAndCountsAsBlank)
{
    hook::queueMsgBoxAnswer(vbOK);
    const QString polku = kirjoitaSovitus({"A", "B\tC"});
    LsTulosta::Lomakesovitus s;
    s.polku = polku;
    const auto &doc = tulosta({}, 1, s);
    EXPECT_EQ(hook::lastShown().text, "Lomakesovituksessa " + polku
                                          + " rivillä 2 on TAB-merkki. Asettelu ei tule siistiksi. Käytä TABin sijaan "
                                            "välilyöntejä.");
    // The tab takes one column like a blank: B is 1, the tab 2 and C 3.
    EXPECT_NEAR(teksti(doc.pages[0], "C")->scaledAt.x(), x(3), 1e-9);
}

TEST_F(LayoutFixture, NullValueDiscardsTheJobAndTheRunGoesOn)
{
    // A null value is not the same as an empty text: it throws away the job with what was already
    // on the page. The B after it opens a new job, so one document remains, without the A.
    ajo.arvot["TYHJA"] = Muuttujanarvo::tyhja();
    const auto &doc = tulosta({"A", "@TYHJA", "B"});
    ASSERT_EQ(tulostin->documents().size(), 1u);
    EXPECT_EQ(teksti(doc.pages[0], "A"), nullptr);
    EXPECT_NE(teksti(doc.pages[0], "B"), nullptr);
}

TEST_F(LayoutFixture, FontSuffixes)
{
    // The rows of this table are one ahead of the suffix: @Y[2] takes row 3. Row 0 is left empty,
    // and the empty suffix of @W[] prints in the base font.
    platform::text::writeLines(company + "fontit.oma", {"txtFontName(3) = Arial", "txtFontSize(3) = 12",
                                                        "chkFontItalic(3) = 1", "txtFontName(0) = ", "txtFontSize(0) = 0"});
    ajo.arvot["X"] = Muuttujanarvo::arvo("x");
    ajo.arvot["Y"] = Muuttujanarvo::arvo("y");
    ajo.arvot["Z"] = Muuttujanarvo::arvo("z");
    ajo.arvot["W"] = Muuttujanarvo::arvo("w");
    ajo.arvot["LASKUTTAJANNIMI"] = Muuttujanarvo::arvo("Myyjä");
    const auto &doc = tulosta({"Iso[otsikko] Myös @X Pieni", "@Y[2] @Z[otsikko] @W[] @LASKUTTAJANNIMI"});
    const auto &p = doc.pages[0];
    auto fontti = [&](const char *t) { return teksti(p, t)->font; };
    EXPECT_EQ(fontti("Iso").size, 14);
    // Constant text is bold in either size. A variable is not, unless its font or its name asks
    // for it.
    EXPECT_TRUE(fontti("Iso").bold);
    EXPECT_EQ(fontti("Myös").size, 14);  // the suffix font lasts to the next variable
    EXPECT_EQ(fontti("x").size, 10);
    EXPECT_FALSE(fontti("x").bold);
    EXPECT_EQ(fontti("Pieni").size, 10);
    EXPECT_TRUE(fontti("Pieni").bold);
    EXPECT_EQ(fontti("y").name, "Arial");
    EXPECT_EQ(fontti("y").size, 12);
    EXPECT_TRUE(fontti("y").italic);
    EXPECT_EQ(fontti("z").size, 14);
    EXPECT_TRUE(fontti("z").bold);
    EXPECT_EQ(fontti("w").name, "Times New Roman");
    // This name is bold without any suffix, unlike the other variables here.
    EXPECT_TRUE(fontti("Myyjä").bold);
}

TEST_F(LayoutFixture, FontOneOfTheTableIsTheBaseFont)
{
    // Row 1 replaces the base font itself, so it reaches @Y, which has no suffix, as well as
    // @X[normaali].
    platform::text::writeLines(company + "fontit.oma", {"txtFontName(1) = Arial", "txtFontSize(1) = 11"});
    ajo.arvot["X"] = Muuttujanarvo::arvo("x");
    ajo.arvot["Y"] = Muuttujanarvo::arvo("y");
    const auto &doc = tulosta({"@X[normaali] @Y Z[otsikko]"});
    const auto &p = doc.pages[0];
    for (const char *t : {"x", "y", "Z"})
        EXPECT_EQ(teksti(p, t)->font.name, "Arial") << t;
    EXPECT_EQ(teksti(p, "x")->font.size, 11);
    EXPECT_EQ(teksti(p, "y")->font.size, 11);
    // The heading row has no name or size here: the name comes from the base font, while 14 pt and
    // bold are kept.
    EXPECT_EQ(teksti(p, "Z")->font.size, 14);  // an empty heading row keeps 14 pt bold
    EXPECT_TRUE(teksti(p, "Z")->font.bold);
}

TEST_F(LayoutFixture, DocumentTextsKeepRoomAndMultiLineValuesStack)
{
    Muuttujanarvo yla = Muuttujanarvo::arvo("YLÄOSA");
    // The flag in the value, not a suffix in the layout, sets the 14 pt size.
    yla.otsikkokoko = true;
    ajo.arvot["YLÄOSANTEKSTI1"] = yla;
    ajo.arvot["OSOITE"] = Muuttujanarvo::arvo("Katu 1\r\n00100 Helsinki");
    const auto &doc = tulosta({"@YLÄOSANTEKSTI1", "A", sarakkeessa(10, "#OSOITE") + " B", "C"});
    const auto &p = doc.pages[0];
    EXPECT_EQ(teksti(p, "YLÄOSA")->font.size, 14);
    const double h = dq();
    // The line feeds its usual 1.1 h plus what the 14 pt bold letters are higher than the base
    // font. Without that extra, A would run into the heading.
    const double a = dq(14, true) - h + 1.1 * h;
    EXPECT_NEAR(teksti(p, "A")->scaledAt.y(), a, 1e-6);
    const double rivi = a + 1.1 * h;
    EXPECT_NEAR(teksti(p, "Katu 1")->scaledAt.x(), x(10), 1e-9);  // "#" does not right-align it
    EXPECT_NEAR(teksti(p, "Katu 1")->scaledAt.y(), rivi, 1e-6);
    // The value's own lines are h apart, not 1.1 h, and do not move the line position.
    EXPECT_NEAR(teksti(p, "00100 Helsinki")->scaledAt.y(), rivi + h, 1e-6);
    EXPECT_NEAR(teksti(p, "B")->scaledAt.y(), rivi, 1e-6);
    // C comes one normal feed after the address line, just 0.1 h below its second row. A layout
    // has to leave blank lines under a value that may have several rows.
    EXPECT_NEAR(teksti(p, "C")->scaledAt.y(), rivi + 1.1 * h, 1e-6);
}

TEST_F(LayoutFixture, BoldAndSpacingCodesResetAtEveryPage)
{
    const auto &doc = tulosta({"A", "@BOLDOFF", "@VÄLISTYSOFF", "B C", "#12 @BOLD", "D"}, 2);
    // Both pages run through the same codes, so each must start bold, lose it at BOLDOFF and get
    // it back at BOLD.
    for (const auto &sivu : doc.pages) {
        EXPECT_TRUE(teksti(sivu, "A")->font.bold);
        EXPECT_FALSE(teksti(sivu, "B")->font.bold);
        EXPECT_TRUE(teksti(sivu, "D")->font.bold);
    }
    const auto *b = teksti(doc.pages[0], "B");
    const auto *c = teksti(doc.pages[0], "C");
    // textWidth measures in the current font, so it must be the one B was printed with. With
    // spacing off C follows right after "B " instead of standing at its column.
    printer::current().setFont(b->font);
    EXPECT_NEAR(c->scaledAt.x(), b->scaledAt.x() + printer::current().textWidth("B "), 1e-6);  // flowing
}

TEST_F(LayoutFixture, PageBreakCodeAndEanCodes)
{
    struct EanAjo : TestiAjo {
        QList<bool> ean;
        // Records each call in order. Both spellings, with Ä and with A, switch the codes on, and
        // EANPOIS switches them off.
        void eanRiveille(bool on) override { ean.append(on); }
    } eanAjo;
    LsTulosta::Lomaketulkki tulkki(sovitusPolusta(kirjoitaSovitus({"A @EANPÄÄLLE @EANPAALLE @EANPOIS", "@SIVUNVAIHTO", "B"})), eanAjo);
    tulkki.lue();
    tulkki.aloitaKopio();
    tulkki.tulostaSivu(1, 1);
    printer::current().endDoc();
    EXPECT_EQ(eanAjo.ean, QList<bool>({true, true, false}));
    // The break starts a new page in the same document and does not end the job.
    ASSERT_EQ(tulostin->documents().back().pages.size(), 2u);
}

TEST_F(LayoutFixture, SwitchMarkerHandsTheRestToTheNextDocument)
{
    LsTulosta::Lomakesovitus s;
    s.polku = kirjoitaSovitus({"A", "@VAIHTO", "B"});
    s.vaihtoSallittu = true;
    LsTulosta::Lomaketulkki tulkki(s, ajo);
    tulkki.lue();
    tulkki.aloitaKopio();
    // The page stops at the marker and returns Vaihto, which leaves the caller free to act before
    // jatka prints the remaining lines. The job stays open between the two, so endDoc comes after
    // jatka.
    EXPECT_EQ(tulkki.tulostaSivu(1, 1), LsTulosta::Lomaketulkki::Sivunloppu::Vaihto);
    EXPECT_EQ(tulkki.jatka(), LsTulosta::Lomaketulkki::Sivunloppu::Valmis);
    printer::current().endDoc();
    EXPECT_NE(teksti(tulostin->documents().back().pages[0], "B"), nullptr);

    const auto &doc = tulosta({"A", "@vaihto", "B"});  // without switching the line is dropped
    // The dropped marker takes no height either: B is the second line, at 1.1 h.
    EXPECT_NEAR(teksti(doc.pages[0], "B")->scaledAt.y(), 1.1 * dq(), 1e-6);
}

TEST_F(LayoutFixture, CodesThatSwitchBackAndTheNoSpaceCode)
{
    const auto &doc = tulosta({"@BOLDOFF @BOLDON A", "@VÄLISTYSOFF @VÄLISTYSON B    C", "D @000", "E"});
    const auto &p = doc.pages[0];
    EXPECT_TRUE(teksti(p, "A")->font.bold);
    // Both codes and the blanks count as columns: they fill 1 to 25, B is at 26, and four blanks
    // later C is at 31. With the spacing still off it would stand right after B.
    EXPECT_NEAR(teksti(p, "C")->scaledAt.x(), x(31), 1e-9);  // back at its own column
    EXPECT_NEAR(teksti(p, "E")->scaledAt.y(), teksti(p, "D")->scaledAt.y(), 1e-9);  // "000": no line feed
}

TEST_F(LayoutFixture, ConditionalLabelPrintsOnlyBeforeAValueAtItsOwnColumn)
{
    // Three kinds of value: one with text, one of blanks alone and one empty. The last two count
    // as no value, so their labels must not print.
    ajo.arvot["VIITTEENNE"] = Muuttujanarvo::arvo("Tilaus 12");
    ajo.arvot["VIITTEEMME"] = Muuttujanarvo::arvo("  ");
    ajo.arvot["TOIMITUS"] = Muuttujanarvo::arvo("");
    ajo.arvot["ERÄPÄIVÄ"] = Muuttujanarvo::arvo("1.2.2025");
    const auto &doc = tulosta({sarakkeessa(45, "@?Viitteenne    @VIITTEENNE"),
                               sarakkeessa(45, "@?Viitteemme    @VIITTEEMME"),
                               "@?Toimitus @TOIMITUS" + sarakkeessa(30, "@?<Eräpäivä förf.dag> @ERÄPÄIVÄ"),
                               "@?Yksin", "Vakio @?Suuri[otsikko] @ERÄPÄIVÄ"});
    const auto &p = doc.pages[0];
    const auto *viitteenne = teksti(p, "Viitteenne");
    ASSERT_TRUE(viitteenne);
    EXPECT_TRUE(viitteenne->font.bold);  // as constant text
    EXPECT_NEAR(viitteenne->scaledAt.x(), x(45), 1e-9);
    ASSERT_TRUE(teksti(p, "Tilaus 12"));
    // The label's mark, its 10 letters and 4 blanks take 16 columns, so the value is at 45 + 16 =
    // 61 and does not move towards the label.
    EXPECT_NEAR(teksti(p, "Tilaus 12")->scaledAt.x(), x(61), 1e-9);
    EXPECT_FALSE(teksti(p, "Viitteemme"));  // a blank value hides its label
    EXPECT_FALSE(teksti(p, "Toimitus"));
    // The label waits for the next variable of its line, not the first one.
    const auto *erapaiva = teksti(p, "Eräpäivä förf.dag");
    ASSERT_TRUE(erapaiva);
    // The first label and variable take 20 characters and 29 blanks follow, which puts this label
    // at column 50. The empty TOIMITUS before it hides its own label but not this one.
    EXPECT_NEAR(erapaiva->scaledAt.x(), x(50), 1e-9);
    EXPECT_FALSE(teksti(p, "Yksin"));  // no variable after it on its line
    const auto *suuri = teksti(p, "Suuri");
    ASSERT_TRUE(suuri);
    EXPECT_DOUBLE_EQ(suuri->font.size, 14);  // the label's own font suffix
    int paivia = 0;
    for (const auto &op : tekstit(p))
        if (op.text == QStringLiteral("1.2.2025")) {
            ++paivia;
            EXPECT_DOUBLE_EQ(op.font.size, 10);  // the value keeps its own font
            EXPECT_FALSE(op.font.bold);
        }
    // ERÄPÄIVÄ is printed on two lines, and the count makes sure the font checks in the loop
    // really ran for both.
    EXPECT_EQ(paivia, 2);
    // A label must not be looked up as if it were a variable with a question mark in its name.
    EXPECT_FALSE(ajo.kysytyt.contains("?Yksin"));
}

TEST_F(LayoutFixture, ThousandsCodeSetsTheStateAndPrintsNothing)
{
    hook::clearShown();
    LsTulosta::Tulostustila tila;
    LsTulosta::Lomakesovitus sovitus;
    sovitus.polku = kirjoitaSovitus({"A @TUHATEROTIN"});
    // The state is handed in by pointer and stays with the test, so it can be read after the
    // printing.
    LsTulosta::Lomaketulkki tulkki(sovitus, ajo, &tila);
    tulkki.lue();
    tulkki.aloitaKopio();
    // Reading the layout and starting the copy leave the state alone. It changes when the page
    // reaches the code, so values before it on the page are printed with the old state.
    EXPECT_FALSE(tila.Tuhaterotin);
    tulkki.tulostaSivu(1, 1);
    printer::current().endDoc();
    EXPECT_TRUE(tila.Tuhaterotin);
    // Just the "A": the code is known, so it leaves neither text nor a message.
    EXPECT_EQ(tekstit(tulostin->documents().back().pages[0]).size(), 1u);
    EXPECT_TRUE(hook::shown().isEmpty());
}
