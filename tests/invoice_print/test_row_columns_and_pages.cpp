// The column geometry of printed rows, the heading lines, the sum line, the carried-sums line, the
// page count, the TAB check of layouts and the left margin of invoices.
#include "row_print_fixture.h"

#include "company/product_row_columns.h"
#include "invoice_print/layout_file.h"
#include "invoice_print/print_settings_menu.h"
#include "platform/forms/testhook.h"
#include "platform/printer/printers.h"
#include "platform/shell/privatefolder.h"
#include "platform/shell/recorder.h"

#include <QFile>

namespace hook = platform::forms::testhook;
using namespace platform::forms;
using namespace LsTulosta;

namespace {

// The fixture's columns with some widths changed.
void sarakkeet(std::initializer_list<std::pair<int, const char *>> leveydet)
{
    // The widths go through the column file, not straight into the print state, so a test has to
    // call AsetaSarakkeet(tila) afterwards before the new widths show in any position.
    LsPerustiedot::kirjoitaSaratiedot(kaikkiSarakkeet(leveydet));
}

}  // namespace

// Positions are in centimetres from the paper edge. The first column begins 0.03 inside the
// margin, so margin 1 gives 1.03 and margin 2 gives 2.03. A column that is printed moves the ones
// after it by its own width plus a gap, while a hidden one moves them by nothing.
TEST_F(RowPrintFixture, ColumnsFromTheMarginAndHiddenColumnsTakeNoRoom)
{
    AsetaSarakkeet(tila);
    auto paikat = tulostettavatSarakkeet(tila);
    ASSERT_EQ(paikat.size(), 13);
    EXPECT_NEAR(paikat[0].alku, 1.03, 1e-9);
    EXPECT_NEAR(paikat[0].loppu, 2.13, 1e-9);
    // sarakkeenPaikka looks a column up by its number, whereas the index into paikat is the place
    // in print. The two agree only while no column is hidden. Column 0 takes 1.10 plus a gap of
    // 0.25, and column 1 as much, so column 2 starts at 1.03 + 2 × 1.35 = 3.73.
    EXPECT_NEAR(sarakkeenPaikka(paikat, 2)->alku, 3.73, 1e-9);
    EXPECT_NEAR(sarakkeenPaikka(paikat, 2)->loppu, 5.73, 1e-9);
    EXPECT_NEAR(sarakkeenPaikka(paikat, 12)->alku, 17.93, 1e-9);
    EXPECT_NEAR(tila.BruttoSarakkeenLoppu, 19.03, 1e-9);
    EXPECT_NEAR(tila.AlvSarakkeenLoppu, 16.33, 1e-9);
    EXPECT_EQ(tila.SarakeOtsikko[2], LsPerustiedot::oletusSaraotsikko(2));

    // Width 0 leaves no gap; hidden gross and VAT-percent columns put both edges at the last column.
    sarakkeet({{1, "0"}, {10, "0"}, {12, "0"}});
    // The margin file is read again by the next AsetaSarakkeet, so the changed widths and the
    // changed margin are both in the positions fetched after it. The list fetched earlier still
    // holds the old ones.
    platform::text::writeLines(company + "vasmarg.oma", {"2"});
    AsetaSarakkeet(tila);
    paikat = tulostettavatSarakkeet(tila);
    // Three of the 13 columns have width 0, which leaves 10. With column 1 gone the name column
    // follows column 0 at once: 2.03 + 1.35 = 3.38.
    ASSERT_EQ(paikat.size(), 10);
    EXPECT_NEAR(paikat[0].alku, 2.03, 1e-9);
    EXPECT_NEAR(paikat[1].alku, 3.38, 1e-9);  // column 2 right after column 0
    EXPECT_EQ(paikat[1].sarake, 2);
    EXPECT_NEAR(tila.BruttoSarakkeenLoppu, paikat.last().loppu, 1e-9);
    EXPECT_NEAR(tila.AlvSarakkeenLoppu, paikat.last().loppu, 1e-9);
    EXPECT_EQ(paikat.last().sarake, 11);
}

TEST_F(RowPrintFixture, HeadingsOfInvoiceAndDeliveryNoteTables)
{
    // A text too wide for its column is printed smaller, which would upset the check for size 10
    // below. The narrow columns are therefore widened before the headings are printed.
    sarakkeet({{0, "1,2"}, {6, "1,3"}, {8, "1,3"}, {9, "1,3"}, {11, "1,3"}, {12, "1,3"}});  // every heading fits
    AsetaSarakkeet(tila);
    const auto paikat = tulostettavatSarakkeet(tila);
    // Size 12 differs from the size 10 bold of the headings, so the check after the three calls
    // shows that the heading routines put back the font they found.
    printer::current().setFontSize(12);
    tulostin_.TulostaRiviotsikot();
    tulostin_.TulostaLaheteotsikot();
    // The setting is written between two calls on the same printer object, so the second call must
    // read the file again to add the unit price heading.
    tiedosto("tilahriv.oma", {"chkHintaLahetteelle = 1"});
    tulostin_.TulostaLaheteotsikot();
    EXPECT_EQ(printer::current().fontSize(), 12);
    EXPECT_FALSE(printer::current().fontBold());
    printer::current().endDoc();
    const auto t = tekstit(tulostin->documents().back().pages[0]);
    // One job holds three heading lines one after the other: 13 invoice headings at index 0, five
    // delivery-note headings from 13 and six from 18. The later index checks rest on this order.
    ASSERT_EQ(t.size(), 13u + 5u + 6u);
    for (size_t i = 0; i < 13; ++i) {
        const int k = paikat[int(i)].sarake;
        EXPECT_EQ(t[i].text, tila.SarakeOtsikko[k]);
        EXPECT_EQ(t[i].font.size, 10);
        EXPECT_TRUE(t[i].font.bold);
        // Columns 0, 1, 2 and 4 hold text and their headings start at the left edge. The others
        // hold numbers, so their headings end at the right edge, above the last digits of the
        // cells.
        if (k <= 2 || k == 4)
            EXPECT_NEAR(t[i].scaledAt.x(), paikat[int(i)].alku, 1e-6) << k;
        else
            EXPECT_NEAR(oikeaReuna(t[i]), paikat[int(i)].loppu, 1e-6) << k;
    }
    // The delivery-note headings stand where the invoice's do; the unit price only when asked.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(t[13 + i].scaledAt.x(), t[i].scaledAt.x(), 1e-9);
    EXPECT_EQ(t[18].text, tila.SarakeOtsikko[0]);  // the first heading ended without column 5
    EXPECT_EQ(t[22].text, tila.SarakeOtsikko[4]);
    EXPECT_EQ(t[23].text, tila.SarakeOtsikko[5]);
    EXPECT_NEAR(t[23].scaledAt.x(), t[5].scaledAt.x(), 1e-9);
}

TEST_F(RowPrintFixture, SumLineOnlyUnderCaptionedColumnsWithTheirRules)
{
    // Two ways for a sum to stay away are set up together: column 8 has no width, and panel 3 has
    // an empty caption. Neither may leave a text or a rule behind.
    sarakkeet({{8, "0"}});
    AsetaSarakkeet(tila);
    asiakirja.paneelit[1] = "100,00";
    asiakirja.paneelit[3] = "";
    asiakirja.paneelit[4] = "24,00";
    asiakirja.paneelit[5] = "124,00";
    printer::current().setCurrentY(5);
    tulostin_.TulostaSummarivi();
    // The sum line puts the vertical position back to where it was, so a caller that prints on
    // below it has to move down itself.
    EXPECT_NEAR(printer::current().currentY(), 5, 1e-9);
    printer::current().endDoc();
    const auto &sivu = tulostin->documents().back().pages[0];
    const auto paikat = tulostettavatSarakkeet(tila);
    QStringList t;
    for (const auto &op : tekstit(sivu)) {
        t << op.text;
        EXPECT_TRUE(op.font.bold);
    }
    EXPECT_EQ(t, QStringList({"100,00", "24,00", "124,00"}));
    std::vector<printer::DrawOp> viivat;
    for (const auto &op : sivu.ops)
        if (op.kind == printer::DrawOp::Kind::Line)
            viivat.push_back(op);
    // One rule for each sum printed, three in all. The first starts at column 6 and the last ends
    // at column 12, each as wide as its column and slightly above the text line at 5.
    ASSERT_EQ(viivat.size(), 3u);
    EXPECT_NEAR(viivat[0].scaledAt.x(), sarakkeenPaikka(paikat, 6)->alku, 1e-6);
    EXPECT_NEAR(viivat[2].scaledTo.x(), sarakkeenPaikka(paikat, 12)->loppu, 1e-6);
    EXPECT_NEAR(viivat[0].scaledAt.y(), 5 - 0.1 * dq(10, true), 1e-4);
    EXPECT_NEAR(oikeaReuna(tekstit(sivu)[2]), sarakkeenPaikka(paikat, 12)->loppu, 1e-6);
}

TEST_F(RowPrintFixture, CarriedSumsOnlyWhenThereAreSumsAndTheyAreWanted)
{
    AsetaSarakkeet(tila);
    // With no sums yet the call must print nothing. The exact list of texts further down would
    // show a second set of amounts if it did.
    tulostin_.TulostaSiirtosummat();  // all six sums 0
    tila.Siirtosummat.maara = 2;
    tila.Siirtosummat.yhteensa = 100;
    tila.Siirtosummat.brutto = 124.5;
    tila.Siirtosummat.alv = 24.5;
    tulostin_.TulostaSiirtosummat();
    printer::current().endDoc();
    const auto &sivu = tulostin->documents().back().pages[0];
    // One sum other than zero is enough to print the line, and then the sums still at zero appear
    // as 0,00. The quantity 2 is carried in the state but is not printed here.
    EXPECT_EQ(kaikkiTekstit(sivu), QStringList({"Siirtosumma", "100,00", "0,00", "0,00", "24,50", "124,50"}));
    EXPECT_NEAR(tekstit(sivu)[0].scaledAt.x(), 1.03, 1e-9);
    EXPECT_TRUE(tekstit(sivu)[0].font.bold);
    EXPECT_NEAR(oikeaReuna(tekstit(sivu)[5]), 19.03, 1e-6);

    // Once the totals are printed there is nothing to carry on. The flag is cleared again before
    // the setting is tried, so that each of the two reasons is seen to silence the line alone.
    tila.LoppusummatTulostettu = true;
    tulostin_.TulostaSiirtosummat();
    tila.LoppusummatTulostettu = false;
    tiedosto("siirsumm.oma", {"chkSiirtosummiaEiTulosteta = 1"});
    tulostin_.TulostaSiirtosummat();
    // The two calls before this print nothing, so a text of the test's own gives the job a page
    // that can be read back.
    printer::current().print("x");
    printer::current().endDoc();
    EXPECT_EQ(kaikkiTekstit(tulostin->documents().back().pages[0]), QStringList({"x"}));
}

TEST_F(RowPrintFixture, PageCountOfLayoutsAndRefusedLayouts)
{
    // Together 45 rows need more than the 20 slots of the last page. A discount and a rounding
    // amount are added because each makes the totals longer: 6 lines here, against 2 when neither
    // is present.
    for (int i = 0; i < 45; ++i)
        tuote(QString("Tuote %1").arg(i), 1, 10);
    asiakirja.summatArvot[2] = "5,00";
    asiakirja.summatArvot[4] = "0,02";
    QStringList sovitus;
    sovitus << "@000TUOTERIVI";
    for (int i = 0; i < 30; ++i)
        sovitus << "";
    sovitus << "@000TUOTERIVI";
    for (int i = 0; i < 20; ++i)
        sovitus << "@TUOTERIVI";
    // The 20 row lines are slots on any page. The 30 empty lines between the @000 markers become
    // slots only on pages before the last, which gives 50 there. One page cannot take 45 rows and
    // 6 total lines, two can.
    ASSERT_TRUE(tulostin_.AlustaTulostusLuvut(kirjoitaSovitus(sovitus)));
    EXPECT_EQ(tila.LoppusummanRivit, 6);
    EXPECT_EQ(tila.RivipaikatViimeisella, 20);
    EXPECT_EQ(tila.RivipaikatMuilla, 50);
    EXPECT_EQ(tila.SivujenMaara, 2);

    // EAN rows: the block lines are no slots.
    tila.EanRiveille = true;
    ASSERT_TRUE(tulostin_.AlustaTulostusLuvut(kirjoitaSovitus(sovitus)));
    EXPECT_EQ(tila.RivipaikatMuilla, 20);
    // The flag would otherwise stay on in the shared state and keep the block lines out of the
    // slot counts of the layouts below.
    tila.EanRiveille = false;

    // A dynamic row line counts as 9999 slots, so the number of rows never forces a second page
    // here.
    ASSERT_TRUE(tulostin_.AlustaTulostusLuvut(kirjoitaSovitus({"@DYNRIVI", "A"})));
    EXPECT_EQ(tila.RivipaikatViimeisella, 9999);
    EXPECT_EQ(tila.SivujenMaara, 1);

    // Two slots on the other pages and too few on the last: told, naming the layout.
    hook::queueMsgBoxAnswer(vbOK);
    // One empty block line and one row line make two slots before the last page and one on it. The
    // carried sums need room too, so further pages would not bring the 45 rows to an end, and the
    // count has to refuse instead of looping.
    const QString ahdas = kirjoitaSovitus({"@000TUOTERIVI", "", "@000TUOTERIVI", "@TUOTERIVI"}, "ahdas.lom");
    EXPECT_FALSE(tulostin_.AlustaTulostusLuvut(ahdas));
    EXPECT_TRUE(hook::lastShown().text.startsWith("Lomakesovitukseen " + ahdas + " eivät mahdu asiakirjan 45 tuoteriviä."));
    // Room for rows on the pages before the last, but not for the totals on the last one.
    hook::queueMsgBoxAnswer(vbOK);
    // Here a page before the last has 4 + 1 = 5 slots, so the rows would get through, but the
    // single slot of the last page cannot hold the 6 lines of totals.
    EXPECT_FALSE(tulostin_.AlustaTulostusLuvut(kirjoitaSovitus({"@000TUOTERIVI", "", "", "", "", "@000TUOTERIVI", "@TUOTERIVI"})));
    // A layout without row slots and a delivery note that fits print one page.
    ASSERT_TRUE(tulostin_.AlustaTulostusLuvut(kirjoitaSovitus({"A"})));
    EXPECT_EQ(tila.SivujenMaara, 1);
    QStringList lahete{"@000TUOTERIVI", "", "", "@000TUOTERIVI", "@LÄHETERIVI"};
    ASSERT_TRUE(tulostin_.AlustaTulostusLuvut(kirjoitaSovitus(lahete)));
    EXPECT_TRUE(tila.LaheteLomake);
    EXPECT_EQ(tila.LoppusummanRivit, 0);
    EXPECT_EQ(tila.SivujenMaara, 16);  // 1 + 15 × 3 >= 45 > 1 + 14 × 3
}

TEST_F(RowPrintFixture, NoRowsIsOnePage)
{
    // Zero rows must not give zero pages. The 2 lines of totals are the base that grows to 6 when
    // there is a discount and a rounding.
    ASSERT_TRUE(tulostin_.AlustaTulostusLuvut(kirjoitaSovitus({"@TUOTERIVI"})));
    EXPECT_EQ(tila.SivujenMaara, 1);
    EXPECT_EQ(tila.LoppusummanRivit, 2);  // no discount, no rounding
}

// The check rewrites the layout itself and also leaves a cleaned copy in the private work folder.
// The question is asked only when TABs were found, and the answer decides about printing, not
// about the cleaning.
TEST_F(RowPrintFixture, TabCheckCleansTheLayoutAndAsks)
{
    platform::shell::ShellRecorder shell;
    const QString polku = company + "tab.lom";
    platform::text::writeFileAtomic(polku, "A\tB\r\nC\r\n\tD\t\r\n");
    // An open job is needed here, since answering No must also end whatever had been started on
    // the printer.
    printer::current().print("kesken");
    hook::queueMsgBoxAnswer(vbNo);
    EXPECT_FALSE(JatketaankoTulostustaTabeistaHuolimatta(polku));
    EXPECT_EQ(platform::text::readBytes(polku), QByteArray("A B\r\nC\r\n D \r\n"));  // also on No
    EXPECT_EQ(platform::text::readBytes(tabitonKopio()), QByteArray("A B\r\nC\r\n D \r\n"));
    EXPECT_TRUE(tabitonKopio().startsWith(platform::shell::privateWorkFolder()));
    // Lines are counted, not TABs: the file has three TABs on two lines and the message says 2.
    // Each TAB becomes exactly one space, so the spacing of the layout can change.
    EXPECT_EQ(hook::lastShown().text, "Lomakesovituksessa oli TAB-merkkejä ainakin 2 rivillä.\n"
                                      "Asettelu ei tule siistiksi TAB-merkeillä vaan on käytettävä välilyöntejä.\n"
                                      "Korvasin TABit yksillä välilyönneillä.\n"
                                      "Haluatko silti tulostaa?\n"
                                      "Kyllä = Tulostetaan silti.\n"
                                      "Ei = Avataan lomakesovitus Muistioon siistittäväksi.\n");
    EXPECT_EQ(hook::lastShown().style & vbDefaultButton2, vbDefaultButton2);
    // The user's own layout is opened for editing, not the copy, since changes made to the copy
    // would be lost at the next check.
    EXPECT_EQ(shell.opened, QStringList{polku});
    EXPECT_FALSE(printer::current().jobOpen());  // the job was ended

    platform::text::writeFileAtomic(polku, "A\tB\r\n");
    hook::queueMsgBoxAnswer(vbYes);
    EXPECT_TRUE(JatketaankoTulostustaTabeistaHuolimatta(polku));
    EXPECT_EQ(shell.opened.size(), 1);
    // The earlier message is cleared first; otherwise the empty list could not prove that the
    // clean layout raised no question.
    hook::clearShown();
    EXPECT_TRUE(JatketaankoTulostustaTabeistaHuolimatta(polku));  // no TABs: no question
    EXPECT_TRUE(hook::shown().isEmpty());
    EXPECT_EQ(platform::text::readBytes(tabitonKopio()), QByteArray("A B\r\n"));
    // The copy holds the layout printed, whatever stood there before.
    platform::text::writeFileAtomic(tabitonKopio(), "vanha\r\n");
    platform::text::writeFileAtomic(polku, "E F\r\n");
    EXPECT_TRUE(JatketaankoTulostustaTabeistaHuolimatta(polku));
    EXPECT_EQ(platform::text::readBytes(tabitonKopio()), QByteArray("E F\r\n"));
    // The missing layout raises a problem report, which has to be announced before the call. The
    // copy must be gone afterwards, or the previous layout could be printed in place of the
    // missing one.
    odotaRaporttia();
    EXPECT_FALSE(JatketaankoTulostustaTabeistaHuolimatta(company + "puuttuu.lom"));
    EXPECT_FALSE(QFile::exists(tabitonKopio()));
}

TEST_F(RowPrintFixture, LeftMarginMenuAndFile)
{
    const QString polku = company + "vasmarg.oma";
    // Without a file the margin in force is 1.0, although the input box proposes 1.5. Cancelling
    // must leave it so, which is why no file may appear.
    EXPECT_EQ(VasenMarginaali(), 1.0);
    hook::queueInputBoxCancel();
    LsTulostusasetukset::mnuVasenMarginaali_Click(nullptr);
    EXPECT_EQ(hook::lastShown().text, "Syötä laskun paperitulosteen vasen marginaali senttimetreinä");
    EXPECT_EQ(hook::lastShown().title, "Laskun vasen marginaali");
    EXPECT_EQ(hook::lastShown().defaultText, "1.5");
    EXPECT_FALSE(QFile::exists(polku));

    hook::queueInputBoxAnswer("2,5");
    LsTulostusasetukset::mnuVasenMarginaali_Click(nullptr);
    // The answer is stored as typed, comma included, and turned into a number only when it is
    // read. The same text then comes back as the proposal the next time the menu is used.
    EXPECT_EQ(platform::text::readBytes(polku), QByteArray("2,5\r\n"));
    EXPECT_EQ(VasenMarginaali(), 2.5);
    EXPECT_NEAR(LsTulosta::Lomaketulkki::sarakkeenX(1), 2.5, 1e-9);

    hook::queueInputBoxCancel();
    LsTulostusasetukset::mnuVasenMarginaali_Click(nullptr);
    EXPECT_EQ(hook::lastShown().defaultText, "2,5");
    EXPECT_EQ(platform::text::readBytes(polku), QByteArray("2,5\r\n"));
}
