// The row printers: the cells of invoice rows, marker rows and text rows, delivery-note rows, and
// how the row slots of a layout are spent over the pages (rows, carried sums, totals, nothing).
#include "row_print_fixture.h"

#include "foundation/error_reporter.h"
#include "platform/printer/printers.h"

using namespace LsTulosta;

namespace {

// Rules come back in the order they were drawn, and the tests depend on that when they tell
// columns and double strokes apart by index.
std::vector<printer::DrawOp> viivat(const printer::Page &sivu)
{
    std::vector<printer::DrawOp> v;
    for (const auto &op : sivu.ops)
        if (op.kind == printer::DrawOp::Kind::Line)
            v.push_back(op);
    return v;
}

}  // namespace

// A name of its own groups the tests of single cells; it adds nothing to the fixture.
class RowCellsTest : public RowPrintFixture {};

TEST_F(RowCellsTest, OrdinaryRowsQuantitiesPricesAndZeroVat)
{
    // A QLocale built without arguments holds the current default, so this remembers it for the
    // end of the test.
    const QLocale vanha;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));  // Finnish numbers all the same
    tuote("Ruuvi", 2.5, 25);
    tuote("Kirja", 3, 30, 0);
    rivi({{0, "T2"}, {2, "Mutteri"}, {3, 1}, {5, 1.2345}, {7, 10}, {8, 0.12}, {9, 1.11}, {12, 1.11}});
    const auto &sivu = tulostaRivit();
    // From a quantity of 2.5 and a gross total of 25 the unit price is 10,00. At 24 % the net is
    // 25 / 1.24 = 20,16 and the tax is the rest, 4,84.
    EXPECT_EQ(rivinTekstit(sivu, 1), QStringList({"T1", "Ruuvi", "2,5", "kpl", "10,00", "25,00", "20,16", "24", "4,84", "25,00"}));
    // A rate of zero on a product row is real information and is printed as 0 and 0,00. A text row
    // with zero amounts leaves them out.
    EXPECT_EQ(rivinTekstit(sivu, 2), QStringList({"T1", "Kirja", "3", "kpl", "10,00", "30,00", "30,00", "0", "0,00", "30,00"}));
    // Fields missing from the row give no cell at all. A unit price with more than two decimals
    // keeps them, so 1,2345 is not rounded to 1,23.
    EXPECT_EQ(rivinTekstit(sivu, 3), QStringList({"T2", "Mutteri", "1", "1,2345", "10", "0,12", "1,11", "1,11"}));
    const auto paikat = tulostettavatSarakkeet(tila);
    for (const auto &op : tekstit(sivu)) {
        EXPECT_FALSE(op.font.bold);
        EXPECT_EQ(op.font.size, 10);
    }
    const auto *brutto = teksti(sivu, "25,00");
    EXPECT_NEAR(oikeaReuna(*brutto), sarakkeenPaikka(paikat, SarYhteensa)->loppu, 1e-6);  // the first is column 6
    EXPECT_NEAR(teksti(sivu, "Ruuvi")->scaledAt.x(), 3.73, 1e-9);
    // Printing a row also adds it to the carried sums: 25 + 30 + 1.11 = 56.11 gross and 2.5 + 3 +
    // 1 = 6.5 pieces.
    EXPECT_NEAR(tila.Siirtosummat.brutto, 56.11, 1e-9);
    EXPECT_NEAR(tila.Siirtosummat.maara, 6.5, 1e-9);
    EXPECT_NEAR(tila.Siirtosummat.ale, 0.12, 1e-9);
    QLocale::setDefault(vanha);
}

TEST_F(RowCellsTest, AmountsWithThousandsApartWhenTheLayoutAsks)
{
    // (A cell too wide for its column prints smaller and off its line: the page's texts are read.)
    tuote("Kone", 1000, 72790, 25.5);
    rivi({{0, "T2"}, {2, "Mutteri"}, {3, 1}, {5, 1234.5}, {12, 1234.5}});
    // The rows are printed once without the flag, so the same rows can be compared with and
    // without the space between thousands.
    const QStringList ennallaan = kaikkiTekstit(tulostaRivit());
    EXPECT_EQ(ennallaan.count("72790,00"), 2) << ennallaan.join("|").toStdString();
    EXPECT_TRUE(ennallaan.contains("1234,50")) << ennallaan.join("|").toStdString();

    tila.Tuhaterotin = true;  // @TUHATEROTIN
    const QStringList t = kaikkiTekstit(tulostaRivit());
    EXPECT_EQ(t.count("72 790,00"), 2) << t.join("|").toStdString();  // row total and gross
    EXPECT_TRUE(t.contains("58 000,00")) << t.join("|").toStdString();
    EXPECT_TRUE(t.contains("14 790,00")) << t.join("|").toStdString();
    EXPECT_TRUE(t.contains("1000"));   // a quantity is no amount
    EXPECT_TRUE(t.contains("72,79"));
    EXPECT_EQ(t.count("1 234,50"), 2) << t.join("|").toStdString();  // the unit price and the gross
}

// The code of a marker row is never printed; it chooses what the row does. "#" sums the rows since
// the last "#", "&" sums from the start, and the doubled forms print the same sums without the
// quantity. "-" and "=" draw rules, and a leading "/" prints an ordinary row without its code.
TEST_F(RowCellsTest, MarkerRowsSumsAndRules)
{
    tuote("A", 1, 10);
    tuote("B", 2, 20);
    tuote("C", 3, 30);
    rivi({{0, "#"}, {2, "Välisumma"}, {10, 24}});
    tuote("D", 4, 40);
    rivi({{0, "#"}});
    rivi({{0, "&"}, {2, "Kaikki yhteensä, pitkä teksti joka ei mahdu"}});
    rivi({{0, "##"}});
    rivi({{0, "&&"}});
    rivi({{0, "-"}});
    rivi({{0, "="}});
    rivi({{0, "/x"}, {2, "Kokonaan tulostuva pitkä nimike"}, {3, 1}, {9, 8.06}, {10, 24}, {11, 1.94}, {12, 10}});
    const auto &sivu = tulostaRivit();
    // The net sum adds nets already rounded: 8,06 + 16,13 + 24,19 = 48,38. Dividing the gross sum
    // would give 60 / 1.24 = 48,39, which would not match the rows above it.
    EXPECT_EQ(rivinTekstit(sivu, 4), QStringList({"Välisumma", "6", "60,00", "48,38", "60,00"}));
    // The subtotal starts again after row 4, so only row D counts here.
    EXPECT_EQ(rivinTekstit(sivu, 6), QStringList({"4", "40,00", "32,26", "40,00"}));
    EXPECT_EQ(rivinTekstit(sivu, 7),
              QStringList({"Kaikki yhteensä, pitkä teksti joka ei mahdu", "10", "100,00", "80,64", "100,00"}));
    // Row 6 has emptied the subtotal and no product row has come since, so the amounts are zero
    // but are still printed. The grand total in the next row is not emptied by having been printed
    // in row 7.
    EXPECT_EQ(rivinTekstit(sivu, 8), QStringList({"0,00", "0,00", "0,00"}));
    EXPECT_EQ(rivinTekstit(sivu, 9), QStringList({"100,00", "80,64", "100,00"}));
    EXPECT_EQ(rivinTekstit(sivu, 12), QStringList({"Kokonaan tulostuva pitkä nimike", "1", "8,06", "24", "1,94", "10,00"}));

    // Single rules in the quantity, row-total, net and gross columns, double ones for "=".
    const auto v = viivat(sivu);
    // Four columns get one stroke in row 10 and two in row 11: 4 + 8 = 12. Both strokes of a
    // column are drawn before the next column, so indexes 4 and 5 are one pair, 0.1 apart.
    ASSERT_EQ(v.size(), 12u);
    const auto paikat = tulostettavatSarakkeet(tila);
    EXPECT_NEAR(v[0].scaledAt.x(), sarakkeenPaikka(paikat, SarMaara)->loppu - 2, 1e-9);
    EXPECT_NEAR(v[0].scaledTo.x(), sarakkeenPaikka(paikat, SarMaara)->loppu, 1e-9);
    EXPECT_NEAR(v[0].scaledAt.y(), 10.2, 1e-9);
    EXPECT_NEAR(v[3].scaledTo.x(), sarakkeenPaikka(paikat, SarBrutto)->loppu, 1e-9);
    EXPECT_NEAR(v[4].scaledAt.y(), 11.2, 1e-9);
    EXPECT_NEAR(v[5].scaledAt.y(), 11.3, 1e-9);
}

TEST_F(RowCellsTest, TextRowsPrintWholeFromTheirColumnOrTheMargin)
{
    const QString pitka = "Tämä on pitkä vapaa teksti, joka jatkuu sarakkeiden yli";
    rivi({{2, pitka}, {10, 0.0}, {11, 0.0}, {12, 0.0}});
    rivi({{0, "T9"}, {2, pitka}, {3, 1}, {9, 5}, {12, 5}});
    // This setting moves text rows from the name column to the margin itself, 1.0, without the
    // 0.03 by which columns stand in. The product row with a code ignores it.
    tiedosto("vapaa.oma", {"True"});
    const auto &sivu = tulostaRivit();
    EXPECT_EQ(rivinTekstit(sivu, 1), QStringList({pitka}));  // no zero amounts, no VAT percent
    EXPECT_NEAR(teksti(sivu, pitka)->scaledAt.x(), 1.0, 1e-9);
    const QStringList toinen = rivinTekstit(sivu, 2);
    ASSERT_EQ(toinen.size(), 5);
    EXPECT_TRUE(pitka.startsWith(toinen[1]));
    EXPECT_LT(toinen[1].size(), pitka.size());  // an ordinary row's name is cut to its column
}

TEST_F(RowCellsTest, TextRowAtTheNameColumnByDefault)
{
    rivi({{2, "Vapaa teksti"}});
    // With no setting file the text starts where the name column does, at 3.73.
    const auto &sivu = tulostaRivit();
    EXPECT_NEAR(teksti(sivu, "Vapaa teksti")->scaledAt.x(), 3.73, 1e-9);
}

TEST_F(RowCellsTest, TextRowPlaceIsReadAgainForEveryCopy)
{
    rivi({{2, "Vapaa teksti"}});
    rivi({{2, "Toinen teksti"}});
    // The same row printer prints copy after copy while the setting changes between them.
    const struct {
        // The case without a file has to be first, because the later ones write the file and none
        // removes it. Going from True to False and back shows that no copy keeps the place of an
        // earlier one.
        const char *vapaa;
        double x;
    } kopiot[] = {{nullptr, 3.73}, {"True", 1.0}, {"False", 3.73}, {"True", 1.0}};
    for (const auto &k : kopiot) {
        SCOPED_TRACE(k.vapaa ? k.vapaa : "ei asetusta");
        if (k.vapaa)
            tiedosto("vapaa.oma", {k.vapaa});
        const auto &sivu = tulostaRivit();
        EXPECT_NEAR(teksti(sivu, "Vapaa teksti")->scaledAt.x(), k.x, 1e-9);
        EXPECT_NEAR(teksti(sivu, "Toinen teksti")->scaledAt.x(), k.x, 1e-9);
    }
}

TEST_F(RowPrintFixture, NoRowsPrintNothing)
{
    // A slot with no row to print leaves no text, and the layout goes on to the next line. The
    // state must still say that the rows are finished.
    const auto &doc = tulostaSovitus({"@TUOTERIVI", "A"});
    EXPECT_EQ(kaikkiTekstit(doc.pages[0]), QStringList({"A"}));
    EXPECT_TRUE(tila.RivitLoppuneet);
}

TEST_F(RowPrintFixture, ExactFitTotalsFollowTheRowsAndTheRestOfTheSlotsTakeNoSpace)
{
    // Two rows and two lines of totals use four of the five slots. The fifth must take no height,
    // or the line after it would stand too low.
    tuote("A", 1, 10);
    tuote("B", 1, 20);
    asiakirja.summatArvot[5] = "30,00";
    const auto &doc = tulostaSovitus({"@TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI", "LOPPU"});
    ASSERT_EQ(sivuja, 1);
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto &sivu = doc.pages[0];
    const double h = dq();
    const auto *loppusumma = teksti(sivu, "Loppusumma");
    ASSERT_TRUE(loppusumma);
    EXPECT_TRUE(loppusumma->font.bold);
    // The two rows take 1.1 line heights each, which makes the 2.2; the final sum stands two more
    // line heights down.
    EXPECT_NEAR(loppusumma->scaledAt.y(), 2.2 * h + 2 * h, 1e-6);
    const double hb = dq(10, true);
    EXPECT_NEAR(teksti(sivu, "LOPPU")->scaledAt.y(), 2.2 * h + 2 * h + 0.3 * hb + 1.1 * h, 1e-6);
    EXPECT_EQ(teksti(sivu, "Siirtosumma"), nullptr);
    EXPECT_TRUE(tila.LoppusummatTulostettu);
    EXPECT_EQ(tila.LoppusummanRivejaJaljella, 0);
}

TEST_F(RowPrintFixture, TotalsThatDoNotFitWaitForTheNextPage)
{
    for (int i = 1; i <= 5; ++i)
        tuote(QString("Rivi%1").arg(i), 1, 10);
    asiakirja.summatArvot[5] = "50,00";
    // Three empty block lines and four row lines give seven slots before the last page and four on
    // it. Five rows and two lines of totals do not fit in four, so the rows go on page one and the
    // totals wait.
    const auto &doc = tulostaSovitus({"@000TUOTERIVI", "", "", "", "@000TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI",
                                      "@TUOTERIVI", "@TUOTERIVI"});
    ASSERT_EQ(sivuja, 2);
    ASSERT_EQ(doc.pages.size(), 2u);
    const QStringList eka = kaikkiTekstit(doc.pages[0]);
    EXPECT_TRUE(eka.contains("Rivi5"));
    EXPECT_EQ(eka.count("Siirtosumma"), 1);
    EXPECT_FALSE(eka.contains("Loppusumma"));
    const auto *siirto = teksti(doc.pages[0], "Siirtosumma");
    EXPECT_GT(siirto->scaledAt.y(), teksti(doc.pages[0], "Rivi5")->scaledAt.y());  // under the last row

    const auto &toka = doc.pages[1];
    ASSERT_TRUE(teksti(toka, "Siirtosumma"));
    ASSERT_TRUE(teksti(toka, "Loppusumma"));
    EXPECT_LT(teksti(toka, "Siirtosumma")->scaledAt.y(), teksti(toka, "Loppusumma")->scaledAt.y());
    // The totals end the rows, so the last page has the carried sums at its top and not a second
    // time at its foot.
    EXPECT_EQ(kaikkiTekstit(toka).count("Siirtosumma"), 1);
}

TEST_F(RowPrintFixture, FullPageCarriesItsSumsToTheNext)
{
    for (int i = 1; i <= 6; ++i)
        tuote(QString("Rivi%1").arg(i), 1, 10);
    asiakirja.summatArvot[5] = "60,00";
    // Five slots on the pages before the last: four rows and the carried sums at the bottom.
    const auto &doc = tulostaSovitus({"@000TUOTERIVI", "", "@000TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI",
                                      "@TUOTERIVI", "LOPPU"});
    // Page one takes four rows and the carried sums. A last page straight after it would need one
    // carried line, two rows and two lines of totals, five slots where it has four, so a page
    // comes between.
    ASSERT_EQ(sivuja, 3);
    const auto &eka = doc.pages[0];
    EXPECT_EQ(kaikkiTekstit(eka).count("Siirtosumma"), 1);
    EXPECT_TRUE(teksti(eka, "Rivi4"));
    EXPECT_FALSE(teksti(eka, "Rivi5"));
    EXPECT_TRUE(teksti(eka, "40,00"));  // the carried gross
    EXPECT_GT(teksti(eka, "Siirtosumma")->scaledAt.y(), teksti(eka, "Rivi4")->scaledAt.y());
    const auto &toka = doc.pages[1];
    // The carried sums come before any row of the new page, at its very top, so the reader can add
    // on from them.
    EXPECT_NEAR(teksti(toka, "Siirtosumma")->scaledAt.y(), 0, 1e-9);
    EXPECT_TRUE(teksti(toka, "Rivi5"));
    const auto &viimeinen = doc.pages.back();
    EXPECT_TRUE(teksti(viimeinen, "Loppusumma"));
    // Gathering the names across the pages in order shows that no row is lost or printed twice
    // where one page ends and the next begins.
    QStringList rivit;
    for (const auto &sivu : doc.pages)
        for (const QString &t : kaikkiTekstit(sivu))
            if (t.startsWith("Rivi"))
                rivit << t;
    EXPECT_EQ(rivit, QStringList({"Rivi1", "Rivi2", "Rivi3", "Rivi4", "Rivi5", "Rivi6"}));
}

TEST_F(RowPrintFixture, DynamicRowsTakeEveryRowOnOnePage)
{
    for (int i = 1; i <= 30; ++i)
        tuote(QString("Rivi%1").arg(i), 1, 1);
    asiakirja.summatArvot[5] = "30,00";
    // The dynamic line repeats for the rows and then for the totals, and the text after it is
    // pushed down below them, however many rows there are.
    const auto &doc = tulostaSovitus({"@DYNRIVI", "LOPPU"});
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto &sivu = doc.pages[0];
    EXPECT_TRUE(teksti(sivu, "Rivi30"));
    EXPECT_TRUE(teksti(sivu, "Loppusumma"));
    EXPECT_GT(teksti(sivu, "LOPPU")->scaledAt.y(), teksti(sivu, "Loppusumma")->scaledAt.y());
}

TEST_F(RowPrintFixture, DeliveryNoteRowsInEverySlotWithoutCarriedSums)
{
    // The delivery-note state is set in two places, the global phase and the row printer, before
    // the layout is printed.
    LsGlobaalit::gNykyinenVaihe = QStringLiteral("lähete");
    tulostin_.asetaLaheteRuudulla(true);
    // A unit price and a gross amount are given on purpose, so that their absence from the pages
    // means something. The quantity 2.25 is a text that no other cell can produce.
    for (int i = 1; i <= 5; ++i)
        rivi({{0, QString("L%1").arg(i)}, {2, QString("Nimike%1").arg(i)}, {3, i == 2 ? 2.25 : double(i)}, {5, 9.5},
              {12, 11.0}});
    const auto &doc = tulostaSovitus({"@000TUOTERIVI", "tyhjä", "@000TUOTERIVI", "@LÄHETERIVI", "@LÄHETERIVI"}, true);
    // The section line holds text and so gives no extra slot, unlike an empty one. With two slots
    // a page the five rows go 2 + 2 + 1, which makes three pages.
    ASSERT_EQ(sivuja, 3);
    QStringList kaikki;
    for (const auto &sivu : doc.pages)
        kaikki += kaikkiTekstit(sivu);
    EXPECT_EQ(kaikki.count("Siirtosumma"), 0);
    EXPECT_FALSE(kaikki.contains("Loppusumma"));
    EXPECT_FALSE(kaikki.contains("11,00"));  // no amounts
    EXPECT_FALSE(kaikki.contains("9,50"));   // no unit price unless asked
    EXPECT_TRUE(kaikki.contains("2,25"));
    EXPECT_EQ(kaikki.filter("Nimike").size(), 5);
    EXPECT_FALSE(kaikkiTekstit(doc.pages[0]).contains("tyhjä"));  // the section prints empty before the last page
    EXPECT_TRUE(kaikkiTekstit(doc.pages[2]).contains("tyhjä"));
    EXPECT_EQ(kaikkiTekstit(doc.pages[2]).filter("Nimike"), QStringList({"Nimike5"}));
}

TEST_F(RowPrintFixture, DeliveryNoteUnitPriceWhenAsked)
{
    // The same setting adds the unit price to the delivery-note headings, so the heading and the
    // cell appear together.
    tiedosto("tilahriv.oma", {"chkHintaLahetteelle = 1"});
    rivi({{2, "Nimike"}, {3, 1}, {5, 9.5}});
    const auto &doc = tulostaSovitus({"@LÄHETERIVI"}, true);
    EXPECT_TRUE(kaikkiTekstit(doc.pages[0]).contains("9,50"));
}

TEST_F(RowPrintFixture, FailingRowEndsTheJobAndIsReported)
{
    auto db = platform::dao::Database::create(company + "rivit.tmp");
    // The table lacks most of the fields a row is printed from, so reading the row fails inside
    // the row printer.
    db.Execute("CREATE TABLE Rivit (Tuotenumero TEXT(255), Nimike TEXT(255))");
    db.Execute("INSERT INTO Rivit (Tuotenumero, Nimike) VALUES ('1', 'x')");
    auto rs = db.OpenRecordset("SELECT * FROM Rivit");
    tulostin_.asetaRivit(&rs);
    AsetaSarakkeet(tila);
    // No layout is counted here, so the slots are given by hand; then the copy and the page are
    // started, in that order, before a row is asked for.
    tila.RivipaikatViimeisella = 5;
    tulostin_.aloitaKopio();
    tulostin_.aloitaSivu(1);
    const size_t tyot = tulostin->documents().size();
    // This opens a job for the failure to end. The document count goes up by one because the
    // broken job is closed, not left open for the next print.
    printer::current().print("kesken");
    odotaRaporttia();
    tulostin_.TulostaSeuraavaTuoterivi();
    EXPECT_FALSE(printer::current().jobOpen());
    EXPECT_EQ(tulostin->documents().size(), tyot + 1);
    EXPECT_TRUE(VareZevYht2::viimeisinRaportti().problemText.contains("5009"));
    EXPECT_TRUE(VareZevYht2::viimeisinRaportti().problemText.contains("TulostaSeuraavaTuoterivi"));

    // The copy is started afresh so that the delivery-note printer meets the same broken row. It
    // reports under its own number and name, which tells the two failures apart.
    tulostin_.aloitaKopio();
    odotaRaporttia();
    tulostin_.TulostaSeuraavaLaheterivi();
    EXPECT_TRUE(VareZevYht2::viimeisinRaportti().problemText.contains("4067"));
    EXPECT_TRUE(VareZevYht2::viimeisinRaportti().problemText.contains("TulostaSeuraavaLaheterivi"));
    // The row printer was given the address of the recordset, so it gets the fixture's rows back
    // before the recordset is closed and goes out of scope.
    tulostin_.asetaRivit(&ruutu.rivit);
    rs.Close();
    db.Close();
}
