// The bank-transfer forms, national and 2008 generation, on the recording printer.
#include "form_drawing_fixture.h"

#include "invoice_print/form_drawing.h"
#include "invoice_print/frmEraAjo.h"

#include <QRadioButton>

namespace {

// Captions of the national form. odotaVasemmatKuvatekstit counts from 1, while direct use counts
// from 0, so kansallisetKuvatekstit[17] is caption 18, the first line of the Finnish terms. The
// empty strings at 7, 8, 11 and 12 hold the numbering and the line spacing of the left column;
// removing one would shift every later caption.
const char *const kansallisetKuvatekstit[] = {
    "Saajan", "tilinumero", "Mottagarens", "kontonr", "Saaja", "Mottagare", "", "", "Maksaja", "Betalare", "", "",
    "Allekirjoitus", "Underskrift", "Tililtä nro", "Från konto nr", "TILISIIRTO GIRERING",
    "Maksu välitetään saajalle vain Suomessa Kotimaan maksujenvälityksen yleisten",
    "ehtojen mukaisesti ja vain maksajan ilmoittaman tilinumeron perusteella.",
    "Betalningen förmedlas endast till mottagaren i Finland enligt Allmänna villkor för",
    "inrikes betalningsförmedling och endast till det kontonummer betalaren angivit.", "Viitenro", "Ref.nr",
    "Eräpäivä", "Förf.dag", "EUR", "PANKKI", "BANKEN"};

// Captions of the 2008 form, again numbered from 1 in the tests: 16 and 17 are the payer's
// account, 26 to 29 the terms. Caption 18 stands in the table, but Form2008FramesAndCaptions
// expects it not to be drawn.
const char *const kuvatekstit2008[] = {
    "Saajan", "tilinumero", "Mottagarens", "kontonummer", "Saaja", "Mottagare", "Maksajan", "nimi ja", "osoite",
    "Betalarens", "namn och", "adress", "Alle-", "kirjoitus", "Underskrift", "Tililtä nro", "Från konto nr",
    "TILISIIRTO GIRERING", "Viitenro", "Ref.nr", "Eräpäivä", "Förf.dag", "Euro", "", "",
    "Maksu välitetään saajalle maksujenvälityksen ehtojen mukaisesti ja vain",
    "maksajan ilmoittaman tilinumeron perusteella",
    "Betalningen förmedlas till mottagaren enligt villkoren för betalnings-",
    "förmedling och endast till det kontonummer betalaren angivit", "PANKKI BANKEN"};

}  // namespace

// Draws a transfer form and compares the recorded operations with positions worked out in
// millimetres from T, the form's top. In the two codes given to piirra, a first code of 1 draws
// the empty form and 2 the form with data. The second code together with the TILISIIRTO setting
// decides the generation, as GenerationOfTheForm shows.
class TransferFormTest : public FormDrawingFixture {
protected:
    // The base fixture comes first, and then the national form becomes the default, so a test that
    // sets no company data of its own still knows which generation codes 1 and 2 draw.
    void SetUp() override
    {
        FormDrawingFixture::SetUp();
        asetaPerustiedot({{"TILISIIRTO", "kansallinen"}});
    }
    // Undoes SetUp in reverse: the batch dialog is unloaded while the fixture still stands, and
    // the base is torn down last.
    void TearDown() override
    {
        frmEraAjo::unload();
        FormDrawingFixture::TearDown();
    }

    // Captions n … m right-aligned at x 15, 7 pt, on the lines from y.
    void odotaVasemmatKuvatekstit(const Ops &ops, const char *const *tekstit, int n, int m, double y)
    {
        // n and m count from 1 and both ends are included. The step of y sits in the loop header,
        // so an empty caption prints nothing yet still takes up its line. Captions 9 to 12 from T
        // + 35, for example, put two texts on the first two lines and leave the next two blank.
        for (int i = n; i <= m; ++i, y += korkeus(7)) {
            const QString s = QString::fromUtf8(tekstit[i - 1]);
            if (!s.isEmpty())
                odotaTeksti(ops, s, 15 - leveys(s, 7), y, 7, false);
        }
    }

    // Takes the values by copy, so the caller's hash stays as it was, and the tilisiirto argument
    // overrides a TILISIIRTO already among them. Fields left out count as unset:
    // GenerationOfTheForm relies on an earlier IBAN1 being gone after the next call.
    void perus(QHash<QString, QString> arvot, const QString &tilisiirto = QStringLiteral("kansallinen"))
    {
        arvot.insert(QStringLiteral("TILISIIRTO"), tilisiirto);
        asetaPerustiedot(arvot);
    }
};

TEST_F(TransferFormTest, NationalFormFramesCaptionsAndSymbol)
{
    const double T = 184.4;
    const Ops ops = piirra("1", "1");
    // Each rule is its two end points and the pen width, where 3 is the thin pen and 11 the thick
    // one. These 13 rules are joined below by the tick marks.
    std::vector<Viiva> viivat = {{0, T - 1, W, T - 1, 3},          {16, T + 1, 16, T + 32, 11},
                                 {0, T + 17, 101.4, T + 17, 11},    {0, T + 32, 101.4, T + 32, 11},
                                 {16, T + 61.75, 101.4, T + 61.75, 3}, {0, T + 66, W, T + 66, 11},
                                 {16, T + 66, 16, T + 74.5, 11},    {0, T + 74.5, W, T + 74.5, 11},
                                 {48, T + 72, 49, T + 72, 9},       {101.4, T + 1, 101.4, T + 74.5, 11},
                                 {113.4, T + 57.5, 113.4, T + 74.5, 11}, {147.4, T + 66, 147.4, T + 74.5, 11},
                                 {101.4, T + 57.5, W, T + 57.5, 11}};
    // Fifteen ticks, 5 mm apart from x 21 to x 91, rise 2 mm from the bottom rule at T + 74.5.
    for (int i = 0; i <= 14; ++i)
        viivat.push_back({21.0 + 5 * i, T + 74.5, 21.0 + 5 * i, T + 72.5, 3});
    for (const Viiva &v : viivat)
        odotaViiva(ops, v);
    // The loop above only proves that the expected rules exist; the exact count, 13 + 15 = 28,
    // also catches a rule drawn twice or one too many.
    EXPECT_EQ(viivojaKpl(ops), int(viivat.size()));

    odotaVasemmatKuvatekstit(ops, kansallisetKuvatekstit, 1, 4, T + 2);
    odotaVasemmatKuvatekstit(ops, kansallisetKuvatekstit, 5, 8, T + 19);
    odotaVasemmatKuvatekstit(ops, kansallisetKuvatekstit, 9, 12, T + 35);
    odotaVasemmatKuvatekstit(ops, kansallisetKuvatekstit, 13, 14, T + 55);
    odotaVasemmatKuvatekstit(ops, kansallisetKuvatekstit, 15, 16, T + 67.5);

    // The terms start 1 mm below the bold heading. The Swedish pair begins a further 1 mm lower,
    // which separates the two languages, hence the + 1 on captions 20 and 21 only.
    const double y18 = T + 1 + korkeus(10, true) + 1, h6 = korkeus(6);
    odotaTeksti(ops, "TILISIIRTO GIRERING", 102.4, T + 1, 10, true);
    odotaTeksti(ops, kansallisetKuvatekstit[17], 102.4, y18, 6, false);
    odotaTeksti(ops, kansallisetKuvatekstit[18], 102.4, y18 + h6, 6, false);
    odotaTeksti(ops, kansallisetKuvatekstit[19], 102.4, y18 + 2 * h6 + 1, 6, false);
    odotaTeksti(ops, kansallisetKuvatekstit[20], 102.4, y18 + 3 * h6 + 1, 6, false);
    // The factor jumps from 1 to 3 because one line stays empty between the reference captions and
    // the due date captions.
    const double h7 = korkeus(7);
    odotaTeksti(ops, "Viitenro", 102.4, T + 59.5, 7, false);
    odotaTeksti(ops, "Ref.nr", 102.4, T + 59.5 + h7, 7, false);
    odotaTeksti(ops, "Eräpäivä", 102.4, T + 59.5 + 3 * h7, 7, false);
    odotaTeksti(ops, "Förf.dag", 102.4, T + 59.5 + 4 * h7, 7, false);
    // The currency is placed by its lower edge: its own height is subtracted from T + 73.5, so it
    // ends 1 mm above the bottom rule whatever the font measures.
    odotaTeksti(ops, "EUR", 149.4, T + 73.5 - korkeus(16, true, "EUR"), 16, true);
    const double hqp = korkeus(8, true, "qP");
    // The two words are stacked upwards from the bottom of the printable area and end 0.5 mm from
    // its right edge. The line height is measured from the sample text qP, not from the words
    // themselves.
    odotaTeksti(ops, "PANKKI", W - 0.5 - leveys("PANKKI", 8, true), H - 2 * hqp - 0.1, 8, true);
    odotaTeksti(ops, "BANKEN", W - 0.5 - leveys("BANKEN", 8, true), H - hqp - 0.1, 8, true);

    // The symbol is the first picture among the operations. It must be found before its corners
    // are read, so the check after it is an ASSERT: going on would dereference the end iterator.
    const auto kuva = std::find_if(ops.begin(), ops.end(), [](const DrawOp &op) { return op.kind == DrawOp::Kind::Picture; });
    ASSERT_NE(kuva, ops.end());
    EXPECT_NEAR(kuva->scaledAt.x(), W - 14, 0.01);
    EXPECT_NEAR(kuva->scaledAt.y(), T + 1, 0.01);
    EXPECT_NEAR(kuva->scaledTo.x(), W - 6.5, 0.01);
    EXPECT_NEAR(kuva->scaledTo.y(), T + 10.5, 0.01);
    EXPECT_EQ(kuva->picture.size(), QSize(88, 111));
}

TEST_F(TransferFormTest, NationalFormData)
{
    // The offset is given in centimetres, so 1 moves the form down 10 mm, from 184.4 to 194.4.
    platform::text::writeLines(root + "/lomalku.oma", {"txtTsAlku = 1"});
    perus({{"PANKKI1", "Pankki 123456-785"}, {"NIMI", "Myyjä Oy"}, {"PAIKKA", "Helsinki"}});
    taytaTiedot();
    const double T = 194.4;
    Ops ops = piirra("2", "2");
    // Bank lines follow each other at the plain font height, name and address lines at 1.1 times
    // that height. Mixing the two up would shift the later lines of a box.
    const double h12 = korkeus(12, true), dl = 1.1 * h12;
    odotaTeksti(ops, "Pankki 123456-785", 20, T + 1 + h12, 12, true);  // alone on the second line
    odotaTeksti(ops, "Myyjä Oy", 20, T + 19, 12, true);
    odotaTeksti(ops, "Helsinki", 20, T + 19 + dl, 12, true);
    odotaTeksti(ops, "Asiakas Oy", 20, T + 34, 12, true);
    odotaTeksti(ops, "Katu 1", 20, T + 34 + dl, 12, true);
    odotaTeksti(ops, "00100 HELSINKI", 20, T + 34 + 2 * dl, 12, true);
    // The payer's additional name is left out here, and the street takes the line right after the
    // name. The recipient block of the upper frames does print it.
    EXPECT_FALSE(teksti(ops, "Lisänimi"));
    odotaTeksti(ops, "12345", 114.4, T + 59.5, 12, true);
    odotaTeksti(ops, "28.12.2026", 116.4, T + 68, 12, true);
    odotaTeksti(ops, "  1 234,50", 163.4, T + 68, 12, true);
    // The frame has to move by the same offset as the data, otherwise the values would leave their
    // boxes.
    odotaViiva(ops, {0, T - 1, W, T - 1, 3});

    // With a third bank given, the first one moves up to the first line. The blank PANKKI2 keeps
    // its place, so P3 is two line heights below P1 and not one.
    perus({{"PANKKI1", "P1"}, {"PANKKI2", ""}, {"PANKKI3", "P3"}});
    ops = piirra("2", "2");
    odotaTeksti(ops, "P1", 20, T + 1, 12, true);
    odotaTeksti(ops, "P3", 20, T + 1 + 2 * h12, 12, true);

    // No amount, the due date and the reference still
    platform::text::writeLines(company + "loppusum.oma", {"chkEiLoppusummaa = 1"});
    ops = piirra("2", "2");
    EXPECT_FALSE(teksti(ops, "  1 234,50"));
    EXPECT_TRUE(teksti(ops, "28.12.2026"));
    EXPECT_TRUE(teksti(ops, "12345"));
}

// Company and document data are both filled in, so their absence from the drawing comes from the
// first code being 1 and not from missing input. The heading check shows that a form was drawn at
// all.
TEST_F(TransferFormTest, NationalFormWithoutDataReadsNoCompanyData)
{
    perus({{"PANKKI1", "P1"}, {"NIMI", "Myyjä Oy"}});
    taytaTiedot();
    const Ops ops = piirra("1", "1");
    EXPECT_FALSE(teksti(ops, "P1"));
    EXPECT_FALSE(teksti(ops, "Myyjä Oy"));
    EXPECT_FALSE(teksti(ops, "Asiakas Oy"));
    EXPECT_FALSE(teksti(ops, "12345"));
    EXPECT_TRUE(teksti(ops, "TILISIIRTO GIRERING"));
}

TEST_F(TransferFormTest, NationalFormCreditNoteAndMarks)
{
    taytaTiedot();
    tiedot.loppusumma = -10;
    // On a credit note the company's own text replaces the first caption, Saajan, at the same
    // right-aligned place.
    perus({{"HYVITYSLASKUTEKSTI", "HYVITYS"}});
    Ops ops = piirra("1", "1");
    odotaTeksti(ops, "HYVITYS", 15 - leveys("HYVITYS", 7), 184.4 + 2, 7, false);
    EXPECT_FALSE(teksti(ops, "Saajan"));
    // Without such a text the first line stays blank. The next caption is still one line down, so
    // nothing moves up to fill the gap.
    perus({});
    ops = piirra("1", "1");
    EXPECT_FALSE(teksti(ops, "Saajan"));
    odotaTeksti(ops, "tilinumero", 15 - leveys("tilinumero", 7), 184.4 + 2 + korkeus(7), 7, false);

    // With marks the unit is placed by its top edge at T + 69.5 in 10 pt, instead of by its lower
    // edge in 16 pt, and another, taller picture is used: 88 by 184 pixels in place of 88 by 111.
    QmvAloitus::gRahayksikko = "mk";
    ops = piirra("1", "1");
    odotaTeksti(ops, "mk", 149.4, 184.4 + 69.5, 10, true);
    EXPECT_FALSE(teksti(ops, "EUR"));
    const auto kuva = std::find_if(ops.begin(), ops.end(), [](const DrawOp &op) { return op.kind == DrawOp::Kind::Picture; });
    ASSERT_NE(kuva, ops.end());
    EXPECT_EQ(kuva->picture.size(), QSize(88, 184));
    EXPECT_NEAR(kuva->scaledAt.x(), W - 10, 0.01);
    EXPECT_NEAR(kuva->scaledTo.x(), W - 3, 0.01);
    EXPECT_NEAR(kuva->scaledTo.y(), 184.4 + 16, 0.01);
}

TEST_F(TransferFormTest, ShortPrintableAreaIgnoresTheOffset)
{
    // Each generation reads its offset from its own file, lomalku.oma in the root and lomalk08.oma
    // in the company folder. Both are set to 3, so that neither form can pass merely because its
    // offset was unset.
    platform::text::writeLines(root + "/lomalku.oma", {"txtTsAlku = 3"});
    platform::text::writeLines(company + "lomalk08.oma", {"txtTsAlku = 3"});
    printer::current().setPaperSize(printer::paper::A5);  // printable height 201,53 mm
    // The form is placed from the bottom of the page, with the height cut to whole millimetres:
    // 201.53 becomes 201, and the top rule falls at 201 - 97.6 - 1 = 102.4. An applied offset
    // would add 30 mm. The 2008 form takes 101.6 mm, which gives 98.4.
    odotaViiva(piirra("1", "1"), {0, 201 - 97.6 - 1, 139, 201 - 97.6 - 1, 3});
    odotaViiva(piirra("1", "7"), {0, 201 - 101.6 - 1, 139, 201 - 101.6 - 1, 3});
}

TEST_F(TransferFormTest, GenerationOfTheForm)
{
    // Only the 2008 form draws PANKKI BANKEN as one text; the national form draws the words
    // separately, and teksti compares whole texts. Each call draws anew, so it sees the settings
    // of that moment.
    const auto onko2008 = [&] { return teksti(piirra("1", "1"), "PANKKI BANKEN") != nullptr; };
    EXPECT_FALSE(onko2008());
    perus({}, "IBAN");
    EXPECT_TRUE(onko2008());
    // The value valiten lets the company data choose: with an IBAN the 2008 form is drawn, without
    // one the national form.
    perus({{"IBAN1", "FI21 1234 5600 0007 85"}}, "valiten");
    EXPECT_TRUE(onko2008());
    perus({}, "valiten");
    EXPECT_FALSE(onko2008());
    // Still valiten with no IBAN, which gave the national form a moment ago: the second code 5
    // asks for the 2008 form whatever the settings say.
    EXPECT_TRUE(teksti(piirra("1", "5"), "PANKKI BANKEN"));
}

TEST_F(TransferFormTest, Form2008FramesAndCaptions)
{
    perus({}, "IBAN");
    taytaTiedot();
    tiedot.loppusumma = -3;  // a credit note changes nothing here
    const double T = 184.4;
    const Ops ops = piirra("1", "7");
    // Compared with the national form the middle rule stands 6 mm further right, at 107.4, and the
    // rule at T + 17 runs the full width. There are no ticks, so the count below is just these 12.
    const std::vector<Viiva> viivat = {
        {0, T - 1, W, T - 1, 3},           {16, T + 1, 16, T + 32, 11},        {0, T + 17, W, T + 17, 11},
        {0, T + 32, 107.4, T + 32, 11},    {16, T + 61.75, 107.4, T + 61.75, 3}, {0, T + 66, W, T + 66, 11},
        {16, T + 66, 16, T + 74.5, 11},    {0, T + 74.5, W, T + 74.5, 11},     {107.4, T + 1, 107.4, T + 74.5, 11},
        {119.4, T + 57.5, 119.4, T + 74.5, 11}, {153.4, T + 66, 153.4, T + 74.5, 11},
        {107.4, T + 57.5, W, T + 57.5, 11}};
    for (const Viiva &v : viivat)
        odotaViiva(ops, v);
    EXPECT_EQ(viivojaKpl(ops), int(viivat.size()));
    EXPECT_TRUE(std::none_of(ops.begin(), ops.end(), [](const DrawOp &op) { return op.kind == DrawOp::Kind::Picture; }));

    odotaVasemmatKuvatekstit(ops, kuvatekstit2008, 1, 4, T + 2);
    odotaVasemmatKuvatekstit(ops, kuvatekstit2008, 5, 6, T + 19);
    odotaVasemmatKuvatekstit(ops, kuvatekstit2008, 7, 12, T + 35);
    odotaVasemmatKuvatekstit(ops, kuvatekstit2008, 13, 15, T + 55);
    odotaVasemmatKuvatekstit(ops, kuvatekstit2008, 16, 17, T + 67.5);
    EXPECT_FALSE(teksti(ops, "TILISIIRTO GIRERING"));

    const double h7 = korkeus(7);
    odotaTeksti(ops, "Viitenro", 108.4, T + 59.5, 7, false);
    odotaTeksti(ops, "Ref.nr", 108.4, T + 59.5 + h7, 7, false);
    odotaTeksti(ops, "Eräpäivä", 108.4, T + 59.5 + 3 * h7, 7, false);
    odotaTeksti(ops, "Förf.dag", 108.4, T + 59.5 + 4 * h7, 7, false);
    // The unit again hangs by its lower edge, here at T + 69.5, while the national form uses T +
    // 73.5.
    odotaTeksti(ops, "Euro", 155.4, T + 69.5 - korkeus(7, true), 7, true);

    // The terms count upwards from the bottom in steps of one 6 pt line. Caption 26 lands 7 lines
    // above the bottom and caption 29 lands 4 lines above it, each less 0.1 mm.
    const double hqp = korkeus(6, false, "qP");
    for (int n = 26; n <= 29; ++n)
        odotaTeksti(ops, kuvatekstit2008[n - 1], 127, H - 9 * hqp - 0.1 + (n - 24) * hqp, 6, false);
    odotaTeksti(ops, "PANKKI BANKEN", W - 0.5 - leveys("PANKKI BANKEN", 6), H - hqp - 0.1, 6, false);
    // The IBAN heading belongs to the data, not to the empty form, and so does the payer.
    EXPECT_FALSE(teksti(ops, "IBAN"));
    EXPECT_FALSE(teksti(ops, "Asiakas Oy"));
}

TEST_F(TransferFormTest, Form2008DataWithBankNames)
{
    perus({{"PANKKI1", "Pankki 123456-785"},
           {"PANKKI2", "Toinen 654321-1"},
           {"NIMI", "Myyjä Oy"},
           {"PAIKKA", "Helsinki"},
           {"IBAN1", "FI21 1234 5600 0007 85"},
           {"IBAN2", ""},
           {"IBAN3", "FI79 4006 1020 0001 20"},
           {"BIC1", "NDEAFIHH"},
           {"BIC3", "OKOYFIHH"}},
          "IBAN");
    taytaTiedot();
    const double T = 184.4;
    const Ops ops = piirra("2", "8");
    // Three line steps are in use: h12 for the bank lines, dl for names and addresses, and h10 for
    // the account rows, which have a smaller font.
    const double h12 = korkeus(12, true), dl = 1.1 * h12, h10 = korkeus(10, true);
    odotaTeksti(ops, "Pankki 123456-785", 20, T + 1, 12, true);
    odotaTeksti(ops, "Toinen 654321-1", 20, T + 1 + h12, 12, true);
    odotaTeksti(ops, "Myyjä Oy", 20, T + 19, 12, true);
    odotaTeksti(ops, "Helsinki", 20, T + 19 + dl, 12, true);
    odotaTeksti(ops, "00100 HELSINKI", 20, T + 34 + 2 * dl, 12, true);
    // Two accounts would be 12 pt; with bank names at most 10 pt; a blank IBAN2 keeps its line
    odotaTeksti(ops, "IBAN", 109.4, T + 1, 10, true);
    odotaTeksti(ops, "FI21 1234 5600 0007 85", 121, T + 1, 10, true);
    odotaTeksti(ops, "FI79 4006 1020 0001 20", 121, T + 1 + 2 * h10, 10, true);
    odotaTeksti(ops, "BIC", 165.4, T + 1, 10, true);
    odotaTeksti(ops, "NDEAFIHH", 177, T + 1, 10, true);
    odotaTeksti(ops, "OKOYFIHH", 177, T + 1 + 2 * h10, 10, true);
    // The thin rule between the IBAN and BIC columns is expected together with the account data;
    // the frame test for the empty form does not list it.
    odotaViiva(ops, {162.4, T + 1, 162.4, T + 17, 3});
    // Captions bold with data, the values
    odotaTeksti(ops, "Viitenro", 108.4, T + 59.5, 7, true);
    odotaTeksti(ops, "Förf.dag", 108.4, T + 59.5 + 4 * korkeus(7, true), 7, true);
    odotaTeksti(ops, "12345", 120.4, T + 59.5, 12, true);
    odotaTeksti(ops, "28.12.2026", 122.4, T + 68, 12, true);
    odotaTeksti(ops, "  1 234,50", 169.4, T + 68, 12, true);
}

TEST_F(TransferFormTest, Form2008AccountFontByCount)
{
    struct Tapaus {
        int tileja;
        double koko;
    };
    taytaTiedot();  // a document that asks for payment
    // One or two accounts print in 12 pt, three in 10 and four in 9. No bank names are given here,
    // as they would bring their own limit of 10 pt.
    for (const Tapaus t : {Tapaus{1, 12}, Tapaus{2, 12}, Tapaus{3, 10}, Tapaus{4, 9}}) {
        QHash<QString, QString> arvot;
        for (int i = 1; i <= t.tileja; ++i)
            arvot.insert(QStringLiteral("IBAN%1").arg(i), QStringLiteral("FI00 000%1").arg(i));
        perus(arvot, "vainIBANjaBIC");
        const Ops ops = piirra("2", "8");
        // The first account is on the form for every count, so its font can stand for the whole
        // block.
        const DrawOp *op = teksti(ops, "FI00 0001");
        ASSERT_TRUE(op);
        EXPECT_DOUBLE_EQ(op->font.size, t.koko) << t.tileja;
    }
}

TEST_F(TransferFormTest, Form2008IbanOnlyBlock)
{
    perus({{"PANKKI1", "Pankki 123456-785"},
           {"IBAN1", "FI01"},
           {"IBAN2", "FI02"},
           {"IBAN3", "FI03"},
           {"IBAN4", "FI04"},
           {"BIC1", "B1"},
           {"BIC4", "B4"}},
          "vainIBANjaBIC");
    taytaTiedot();
    // In this layout the accounts take the place of the bank names, under small headings that
    // start 0.65 mm below the form's top.
    const double T = 184.4, y0 = T + 0.65;
    const Ops ops = piirra("2", "8");
    EXPECT_FALSE(teksti(ops, "Pankki 123456-785"));
    // Headings and rows are set at 0.9 of the font height, and four accounts mean 9 pt. B4 is
    // expected on the fourth row although BIC2 and BIC3 are missing, so a BIC stays beside its own
    // IBAN.
    const double y1 = y0 + 0.9 * korkeus(7), f9 = 0.9 * korkeus(9, true);
    odotaTeksti(ops, "IBAN", 20, y0, 7, true);
    odotaTeksti(ops, "BIC", 109.4, y0, 7, true);
    const char *ibanit[] = {"FI01", "FI02", "FI03", "FI04"};
    for (int i = 0; i < 4; ++i)
        odotaTeksti(ops, ibanit[i], 20, y1 + i * f9, 9, true);
    odotaTeksti(ops, "B1", 109.4, y1, 9, true);
    odotaTeksti(ops, "B4", 109.4, y1 + 3 * f9, 9, true);
}

TEST_F(TransferFormTest, Form2008ShortNamesShrinkTheAccountFont)
{
    const QString iban = "FI21 1234 5600 0007 85";
    perus({{"NIMILYHENNEKÄYTÖSSÄ", "kyllä"},
           {"IBAN1", iban},
           {"Nimilyh1", "Pankki"},
           {"IBAN2", iban},
           {"Nimilyh2", "Osuuspankki Etelä-Suomi Oy pitkä nimi"}},
          "vainIBANjaBIC");
    taytaTiedot();
    const QString valit = "     ";
    const QString leveinRivi = "Osuuspankki Etelä-Suomi Oy pitkä nimi" + valit + iban;
    // Repeats the form's search with the printer's own font measure. It starts at 12 pt, the size
    // for two accounts, and goes down a point at a time until the widest name, the gap and the
    // IBAN fit in 86 mm.
    double odotettu = 12;
    while (leveys(leveinRivi, odotettu, true) > 86)
        odotettu -= 1;
    // If the row already fitted in 12 pt, the test would prove nothing about shrinking.
    ASSERT_LT(odotettu, 12);
    const Ops ops = piirra("2", "8");
    const DrawOp *nimi = teksti(ops, "Osuuspankki Etelä-Suomi Oy pitkä nimi");
    ASSERT_TRUE(nimi);
    EXPECT_DOUBLE_EQ(nimi->font.size, odotettu);
    // The IBANs form a column that starts after the widest name and its gap, so the IBAN beside
    // the short name Pankki begins just as far right. With short names the heading's full height
    // is used for y1, without the factor 0.9.
    const double A = leveys("Osuuspankki Etelä-Suomi Oy pitkä nimi" + valit, odotettu, true);
    const double y1 = 184.4 + 0.65 + korkeus(7);
    odotaTeksti(ops, "Pankki", 20, y1, odotettu, true);
    odotaTeksti(ops, iban, 20 + A, y1, odotettu, true);

    // The loop itself: exactly 86 mm stays, one point at a time, not below 4 pt.
    EXPECT_DOUBLE_EQ(PsPiirto::sovitaTilifontti(12, [](double) { return 86.0; }), 12);
    // At 12 pt the width is 12 * 7.5 = 90 mm, too wide; at 11 pt it is 82.5 mm and the loop stops.
    // The case before it shows that 86 itself still fits, the one after it that the loop ends at 4
    // pt even when nothing fits.
    EXPECT_DOUBLE_EQ(PsPiirto::sovitaTilifontti(12, [](double k) { return k * 7.5; }), 11);
    EXPECT_DOUBLE_EQ(PsPiirto::sovitaTilifontti(12, [](double) { return 500.0; }), 4);
}

TEST_F(TransferFormTest, Form2008Notices)
{
    perus({{"IBAN1", "FI01"}}, "IBAN");
    taytaTiedot();
    tiedot.loppusumma = 50;
    // The notice sits on the eighth 8 pt line below T + 1, under the rows for BICs.
    const double y = 184.4 + 1 + 7 * korkeus(8, true);
    struct Tapaus {
        bool ennakko, suoramaksu, peruutus;
        const char *lause, *laatikko;
    };
    // Each case leaves the flags of the lower-ranking notices on, so the table also proves the
    // order: advance notice before direct payment, direct payment before cancellation.
    const Tapaus tapaukset[] = {
        {true, true, true, "Suoraveloituksen ennakkoilmoitus: 50,00 euroa", "Suoraveloitus"},
        {false, true, true, "Maksu 50,00 euroa veloitetaan tililtänne eräpäivänä.", "Suoramaksu"},
        {false, false, true, "Suoramaksu 50,00 euroa on peruutettu.", "Peruutettu"},
    };
    for (const Tapaus &t : tapaukset) {
        LsTulosta::gSuoraveloitusEnnakkoilmoitus = t.ennakko;
        LsTulosta::gSuoramaksuLomake = t.suoramaksu;
        LsTulosta::gSuoramaksuPeruutus = t.peruutus;
        Ops ops = piirra("2", "8");
        odotaTeksti(ops, t.lause, 177, y, 8, true);
        // The word in the amount box takes the place of the sum; the sum itself stands in the
        // sentence.
        odotaTeksti(ops, t.laatikko, 169.4, 184.4 + 68, 12, true);
        platform::text::writeLines(company + "loppusum.oma", {"chkEiLoppusummaa = 1"});
        ops = piirra("2", "8");
        EXPECT_TRUE(teksti(ops, t.lause));
        EXPECT_FALSE(teksti(ops, t.laatikko));
        // The hidden-total setting lives in a file, so it must go before the next case, whose
        // first drawing expects the word in the box again.
        QFile::remove(company + "loppusum.oma");
    }
    // With the batch dialog's e-invoice style the advance-notice flag alone gives no notice
    LsTulosta::gSuoraveloitusEnnakkoilmoitus = true;
    LsTulosta::gSuoramaksuLomake = false;
    LsTulosta::gSuoramaksuPeruutus = false;
    platform::text::writeLines(company + "eraajo.oma", {"optTyyliSv = False", "optTyyliElasku = True"});
    const Ops ops = piirra("2", "8");
    EXPECT_FALSE(teksti(ops, "Suoraveloitus"));
    odotaTeksti(ops, "   50,00", 169.4, 184.4 + 68, 12, true);
}

TEST_F(TransferFormTest, NothingOwedLeavesTheAmountBoxAndTheNoticesEmpty)
{
    taytaTiedot();
    LsTulosta::gSuoramaksuLomake = true;
    // The texts of the amount box (at its x, 68 mm below the form's top) and under the BICs.
    const auto laatikossa = [](const Ops &ops, double x) {
        QStringList t;
        for (const DrawOp &op : ops)
            if (op.kind == DrawOp::Kind::Text && std::abs(op.scaledAt.x() - x) < 0.01
                && std::abs(op.scaledAt.y() - (184.4 + 68)) < 0.01)
                t << op.text.trimmed();
        return t;
    };
    const auto ilmoitus = [](const Ops &ops) { return std::count_if(ops.begin(), ops.end(), [](const DrawOp &op) {
        return op.text.contains(QStringLiteral("veloitetaan tililtänne"));
    }); };
    struct Tapaus {
        double loppusumma;
        const char *kansallinen, *sepa;  // the amount box of each generation; "" empty
    };
    // The direct payment flag is on throughout. At 1234.5 the national form still prints the sum,
    // while the 2008 form prints Suoramaksu instead. At zero and below, both boxes stay empty.
    const Tapaus tapaukset[] = {{1234.5, "1 234,50", "Suoramaksu"}, {0, "", ""}, {-195.93, "", ""}};
    for (const Tapaus &t : tapaukset) {
        SCOPED_TRACE(t.loppusumma);
        tiedot.loppusumma = t.loppusumma;
        perus({});
        const QStringList kansallinen = laatikossa(piirra("2", "2"), 163.4);
        // The first character decides: an empty expected string becomes an empty list, meaning no
        // text at all in the box, and not a list holding one blank text.
        EXPECT_EQ(kansallinen, *t.kansallinen ? QStringList{QString::fromUtf8(t.kansallinen)} : QStringList());
        perus({{"IBAN1", "FI01"}}, "IBAN");
        const Ops ops = piirra("2", "8");
        EXPECT_EQ(laatikossa(ops, 169.4), *t.sepa ? QStringList{QString::fromUtf8(t.sepa)} : QStringList());
        EXPECT_EQ(ilmoitus(ops), t.loppusumma > 0 ? 1 : 0);
    }
}

TEST_F(TransferFormTest, ACreditNoteLeavesThePayeeReferenceDueDateAndAmountEmpty)
{
    taytaTiedot();
    const QHash<QString, QString> yritys{{"PANKKI1", "Pankki 123456-785"}, {"NIMI", "Myyjä Oy"},
                                         {"OSOITE", "Pitkäkatu 123 B 45"}, {"PAIKKA", "00100 Helsinki"},
                                         {"IBAN1", "FI21 1234 5600 0007 85"}, {"BIC1", "NDEAFIHH"}};
    const QStringList saajan{"Pankki 123456-785", "FI21 1234 5600 0007 85", "NDEAFIHH", "Myyjä Oy",
                             "Pitkäkatu 123 B 45", "00100 Helsinki"};
    const QStringList maksun{"12345", "28.12.2026"};
    // Zero is treated like a credit note: only a sum above zero asks for payment.
    for (double loppusumma : {1234.5, 0.0, -195.93}) {
        for (const char *tilisiirto : {"kansallinen", "IBAN"}) {
            SCOPED_TRACE(std::to_string(loppusumma) + " " + tilisiirto);
            tiedot.loppusumma = loppusumma;
            perus(yritys, QString::fromLatin1(tilisiirto));
            const Ops ops = piirra("2", "2");
            const bool maksettava = loppusumma > 0;
            for (const QString &s : saajan + maksun) {
                if (s.startsWith("FI21") || s == QLatin1String("NDEAFIHH")) {
                    if (QLatin1String(tilisiirto) == QLatin1String("kansallinen"))
                        continue;  // the national form has no IBAN or BIC
                }
                // Compares trimmed texts, so padding around a printed value cannot hide it and let
                // the check for absence pass by mistake.
                bool loytyi = false;
                for (const DrawOp &op : ops)
                    loytyi = loytyi || (op.kind == DrawOp::Kind::Text && op.text.trimmed() == s);
                // One check covers both directions: the text must be there when something is owed
                // and must be missing otherwise.
                EXPECT_EQ(loytyi, maksettava) << s.toStdString();
            }
            // The payer and the form's captions print on every form.
            EXPECT_TRUE(teksti(ops, "Asiakas Oy"));
            EXPECT_TRUE(teksti(ops, "Förf.dag"));
        }
    }
}

TEST_F(TransferFormTest, ThePayeeBoxCarriesTheNameAndTheFullAddress)
{
    taytaTiedot();
    perus({{"NIMI", "Myyjä Oy"}, {"OSOITE", "Pitkäkatu 123 B 45"}, {"PAIKKA", "00100 Helsinki"}});
    const double T = 184.4;
    // The rows' order is checked without fixed distances, because three rows have to share the 13
    // mm from T + 19 to T + 32.
    const Ops ops = piirra("2", "2");
    const DrawOp *nimi = teksti(ops, "Myyjä Oy");
    const DrawOp *osoite = teksti(ops, "Pitkäkatu 123 B 45");
    const DrawOp *paikka = teksti(ops, "00100 Helsinki");
    ASSERT_TRUE(nimi && osoite && paikka);
    EXPECT_NEAR(nimi->scaledAt.x(), 20, 0.01);
    EXPECT_NEAR(nimi->scaledAt.y(), T + 19, 0.01);
    EXPECT_LT(nimi->scaledAt.y(), osoite->scaledAt.y());
    EXPECT_LT(osoite->scaledAt.y(), paikka->scaledAt.y());
    EXPECT_TRUE(paikka->font.bold);
    // All three between the box's lines at 17 and 32 mm.
    EXPECT_LE(paikka->scaledAt.y() + korkeus(paikka->font.size, true), T + 32);
    EXPECT_EQ(nimi->font.size, paikka->font.size);
}
