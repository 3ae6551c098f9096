// Invoices to text files: justified columns, layout lines as text lines, the file of an invoice
// and its whole write in cp1252 with CR LF.
#include "invoice_print/text_invoice.h"

#include "platform/core/VbError.h"
#include "platform/text/textfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>

using namespace LsTulosta;

namespace {

// vas fills with blanks after the text and oik before it, but both cut from the end. A width of 0
// gives an empty text.
TEST(TextInvoiceColumns, LeftAndRightJustifiedCutToTheWidth)
{
    const struct {
        const char *teksti;
        int leveys;
        const char *vasen, *oikea;
    } tapaukset[] = {
        {"abc", 5, "abc  ", "  abc"},
        {"1234,50", 6, "1234,5", "1234,5"},  // a long number loses its last digits
        {"abcdef", 6, "abcdef", "abcdef"},
        {"", 3, "   ", "   "},
        {"abc", 0, "", ""},
    };
    for (const auto &t : tapaukset) {
        EXPECT_EQ(vas(QString::fromUtf8(t.teksti), t.leveys), QString::fromUtf8(t.vasen)) << t.teksti;
        EXPECT_EQ(oik(QString::fromUtf8(t.teksti), t.leveys), QString::fromUtf8(t.oikea)) << t.teksti;
    }
}

TEST(TextInvoiceLines, EachTokenStartsAfterItsLayoutPlace)
{
    // The lambda gets each name with its leading @ or #, and answers a name it doesn't know with
    // an empty text.
    const auto muuttuja = [](const QString &m) {
        if (m == QLatin1String("@NRO"))
            return QStringLiteral("1001");
        if (m == QLatin1String("#PITKA"))
            return QStringLiteral("123456789");
        return QString();
    };
    // Places are counted in the layout line, not in the printed text. In "#PITKA  Loppu" the next
    // token starts at 8, so the nine digits are cut to eight. In "<Toinen tulostin>  X" the
    // brackets count too: 17 characters and two blanks put X at 19. An empty value keeps its room,
    // so X after "@TUNTEMATON  " stays at 13.
    const struct {
        const char *sovitus, *teksti;
    } tapaukset[] = {
        {"LASKU     @NRO", "LASKU     1001"},
        {"  @NRO", "  1001"},
        {"#PITKA  Loppu", "12345678Loppu"},  // cut to the next token's place
        {"@TUNTEMATON  X", "             X"},
        {"---", ""},
        {"A\tB", "A B"},
        {"<Toinen tulostin>  X", "Toinen tulostin    X"},
        {"", ""},
        {"   ", ""},
        // A label stands only before a value.
        {"@?Nro   @NRO", "Nro     1001"},  // the value at its own place
        {"@?Tyhja @TUNTEMATON X", "                    X"},
        {"@?Yksin", ""},
    };
    for (const auto &t : tapaukset) {
        // A line of "---" becomes a rule of 124 underscores. The table leaves its text empty and
        // the expected line is built here.
        const QString odotettu = QLatin1String(t.sovitus) == QLatin1String("---") ? QString(124, u'_')
                                                                                 : QString::fromUtf8(t.teksti);
        EXPECT_EQ(tekstirivi(QString::fromUtf8(t.sovitus), muuttuja), odotettu) << t.sovitus;
    }
}

// The variable's callback appends straight to the finished lines and returns an empty text. The
// two rows therefore come first, and the layout line that asked for them follows as an empty line.
// Tabs are reported by layout line counted from 1, here 3, and not by the place in the output,
// where that line is the fifth.
TEST(TextInvoiceLines, RowsAddedByAVariableStandBeforeItsLineAndTabsAreTold)
{
    QList<int> tabit;
    const QStringList rivit = tekstilaskunRivit(
        {"OTSIKKO", "@TUOTERIVI", "LOPPU\tX"},
        [](const QString &m, QStringList &tiedosto) {
            if (m == QLatin1String("@TUOTERIVI"))
                tiedosto << "rivi 1" << "rivi 2";
            return QString();
        },
        [&](int n) { tabit << n; });
    EXPECT_EQ(rivit, QStringList({"OTSIKKO", "rivi 1", "rivi 2", "", "LOPPU X"}));
    EXPECT_EQ(tabit, QList<int>({3}));
}

TEST(TextInvoiceFile, NamedByTheLastEightCharactersInsideTheFolder)
{
    QTemporaryDir kansio;
    // The expected path is cleaned so that its form matches the path returned.
    const QString juuri = QDir::cleanPath(kansio.path());
    // Slashes, backslashes and colons turn into underscores, so the number can't lead out of the
    // folder. "12/../.." has exactly eight characters and becomes "12_.._..", while ".." alone
    // gives the name tuloste. Numbers that share their last eight characters share a file.
    const struct {
        const char *numero, *nimi;
    } tapaukset[] = {
        {"1234567890", "34567890.txt"},
        {"34567", "34567.txt"},
        {"12/../..", "12_.._...txt"},
        {"x/..", "x_...txt"},
        {"..", "tuloste.txt"},
        {"a\\b:c", "a_b_c.txt"},
    };
    for (const auto &t : tapaukset)
        EXPECT_EQ(tekstilaskunTiedosto(kansio.path(), QString::fromUtf8(t.numero)),
                  juuri + u'/' + QString::fromUtf8(t.nimi))
            << t.numero;
}

TEST(TextInvoiceFile, WrittenInCp1252WithCrLfAndTheFolderMade)
{
    QTemporaryDir kansio;
    // The folder "uusi" does not exist yet; the write has to make it.
    const QString polku = kansio.filePath(QStringLiteral("uusi/1001.txt"));
    kirjoitaTekstilasku(polku, {QStringLiteral("Äö €"), QStringLiteral("Ω"), QString()});
    // Ä, ö and € are one byte each in cp1252. Ω has no place there and becomes a question mark. An
    // empty line is a bare CR LF, and the last line ends with one as well.
    EXPECT_EQ(platform::text::readBytes(polku), QByteArray("\xC4\xF6 \x80\r\n?\r\n\r\n"));
}

// A write that fails on the way (the file size limit hit) leaves the older file as it was.
TEST(TextInvoiceFile, AFailedWriteKeepsTheOlderFile)
{
    QTemporaryDir kansio;
    const QString polku = kansio.filePath(QStringLiteral("1001.txt"));
    kirjoitaTekstilasku(polku, {QStringLiteral("vanha")});
    const QByteArray vanha = platform::text::readBytes(polku);

    rlimit ennen{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &ennen), 0);
    // Going over the file size limit raises SIGXFSZ, which by default ends the process. Ignored,
    // it lets the write call fail with an error instead, and that is the failure wanted here.
    const auto vanhaKasittelija = std::signal(SIGXFSZ, SIG_IGN);
    rlimit raja = ennen;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
    // without extra rights. The new text takes 202 bytes with its CR LF, well over 64.
    raja.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &raja), 0);
    bool virhe = false;
    try {
        kirjoitaTekstilasku(polku, {QString(200, u'x')});
    } catch (const platform::VbError &) {
        virhe = true;
    }
    // The limit and the signal handler belong to the whole process, so they are put back before
    // the checks, which may write output of their own.
    setrlimit(RLIMIT_FSIZE, &ennen);
    std::signal(SIGXFSZ, vanhaKasittelija);
    EXPECT_TRUE(virhe);
    EXPECT_EQ(platform::text::readBytes(polku), vanha);
    // Hidden files are listed too, so a temporary file left behind by the failed write would show.
    EXPECT_EQ(QDir(kansio.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"1001.txt"}));
}

}  // namespace

#include "invoice_print/text_invoice_rows.h"
#include "row_print_fixture.h"

namespace {

class TextInvoiceRows : public RowPrintFixture {
protected:
    // The rows and totals of the row table, as the text run writes them.
    QStringList kirjoitetut()
    {
        QStringList t;
        LsTulosta::TulostaTuoterivitTxt(LsTulosta::tekstisarakkeet(), ruutu.rivit, asiakirja, t);
        return t;
    }
};

// Widths in characters, ten a centimetre; a column of 0 cm is left out with its blank.
TEST_F(TextInvoiceRows, ColumnsInCharactersAndTheHeadingLine)
{
    // Column 2 is 2,5 cm and gets 25 characters, column 9 is 0,6 cm and gets 6, and column 1 is
    // left out.
    LsPerustiedot::kirjoitaSaratiedot(kaikkiSarakkeet({{2, "2,5"}, {1, "0"}, {9, "0,6"}}));
    const LsTulosta::Tekstisarakkeet s = LsTulosta::tekstisarakkeet();
    EXPECT_EQ(s.leveys[2], 25);
    EXPECT_EQ(s.leveys[1], 0);
    EXPECT_EQ(s.leveys[9], 6);
    EXPECT_EQ(s.leveys[0], 11);
    const QString otsikot = LsTulosta::TulostaRiviotsikotTxt(s);
    int pituus = 0;
    // Each shown column takes its width and one blank, the last one included, so the heading ends
    // in a blank.
    for (int k = 0; k < LsTulosta::kSarakkeita; ++k)
        pituus += s.leveys[k] > 0 ? s.leveys[k] + 1 : 0;
    EXPECT_EQ(otsikot.size(), pituus);
    // Text captions start their column, the others end it.
    EXPECT_TRUE(otsikot.startsWith(LsTulosta::vas(s.otsikko[0], 11) + u' ' + LsTulosta::vas(s.otsikko[2], 25) + u' '))
        << otsikot.toStdString();
    EXPECT_TRUE(otsikot.endsWith(LsTulosta::oik(s.otsikko[12], 11) + u' ')) << otsikot.toStdString();
}

TEST_F(TextInvoiceRows, CellsAreCutToTheirColumnAndFollowedByTheTotals)
{
    LsPerustiedot::kirjoitaSaratiedot(kaikkiSarakkeet({{9, "0,6"}}));
    rivi({{0, "T1"}, {2, "Kahvi"}, {3, 2.0}, {4, "kpl"}, {5, 617.25}, {6, 1234.5}, {9, 1234.5}, {10, 0.0},
          {12, 1234.5}});
    asiakirja.summatArvot[0] = "1234,50";
    asiakirja.summatArvot[5] = "1234,50";
    const QStringList t = kirjoitetut();
    // One row, two empty lines and the total. The check stops the test before a missing line is
    // read.
    ASSERT_EQ(t.size(), 4);
    const QString &r = t[0];
    // Columns: 0 (11), 1 (11), 2 (20), 3 (10), 4 (10), 5 (11), 6 (11), 7 (11), 8 (11), 9 (6) …
    EXPECT_EQ(r.mid(0, 12), "T1          ");
    EXPECT_EQ(r.mid(24, 21), "Kahvi                ");
    EXPECT_EQ(r.mid(45, 11), "         2 ");
    EXPECT_EQ(r.mid(67, 12), "     617,25 ");
    EXPECT_EQ(r.mid(79, 12), "    1234,50 ");
    EXPECT_EQ(r.mid(91, 12), "            ");  // a 0 % discount is empty
    // Column 9 is six wide, so "1234,50" loses its last digit and still keeps the blank after it.
    EXPECT_EQ(r.mid(115, 7), "1234,5 ");
    EXPECT_EQ(t[1], QString());
    EXPECT_EQ(t[2], QString());
    EXPECT_EQ(t[3], "Loppusumma 1 234,50");
}

// A text row with a name only starts at the first character when vapaa.oma says "True".
TEST_F(TextInvoiceRows, AFreeTextRowStartsAtTheFirstCharacterWhenAsked)
{
    rivi({{2, "Vapaa teksti"}});
    asiakirja.summatArvot[5] = "0,00";
    // By default the text stays in column 2, behind the empty columns 0 and 1 of 11 characters and
    // a blank each.
    EXPECT_TRUE(kirjoitetut().at(0).startsWith(QString(12, u' ') + QString(12, u' ') + "Vapaa teksti"));
    tiedosto("vapaa.oma", {"True"});
    EXPECT_TRUE(kirjoitetut().at(0).startsWith("Vapaa teksti "));
}

// An empty table gives no total line and not even the two empty lines that go before it.
TEST_F(TextInvoiceRows, NoRowsWriteNothing)
{
    EXPECT_TRUE(kirjoitetut().isEmpty());
}

// The totals block in the VAT form when it is chosen and every row with a gross amount has its
// percent: the rows-total and discount lines, an empty line, then net, VAT and the amount payable.
TEST_F(TextInvoiceRows, TotalsInTheVatFormWhenEveryRowHasTheRate)
{
    tuote("Kahvi", 1, 100, 24);
    tuote("Sokeri", 1, 24, 24);
    rivi({{2, "Teksti"}, {10, 14.0}});  // gross 0: not counted
    // The totals are set by hand and must agree: 124,00 less 10 % (12,40) is 111,60. At 24 % that
    // is 90,00 net and 21,60 VAT.
    asiakirja.summatArvot[0] = "124,00";
    asiakirja.summatArvot[1] = "10,0";
    asiakirja.summatArvot[2] = "12,40";
    asiakirja.summatArvot[3] = "111,60";
    asiakirja.summatArvot[5] = "111,60";
    LsGlobaalit::gLaskunAleProsentti = 10;
    // Labels and amounts are filled to one width, 22 characters here, so that the amounts end in
    // the same column.
    const QStringList tavallinen = {"", "", "Tuoterivit yht. 124,00", "Alennus 10%      12,40",
                                    "Loppusumma      111,60"};
    // The first three lines are the rows themselves; the totals block starts after them.
    EXPECT_EQ(kirjoitetut().mid(3), tavallinen);
    tiedosto("loppualv.oma", {"chkALV = 1", "txtProsentti = 24"});
    EXPECT_EQ(kirjoitetut().mid(3), QStringList({"", "", "Tuoterivit yht. 124,00", "Alennus 10%      12,40", "",
                                                 "Veroton yht. €   90,00", "Alv 24 %         21,60",
                                                 "MAKSETTAVA €    111,60"}));
    tuote("Leipä", 1, 0.01, 14);  // a row at another rate: the ordinary block
    // The block now starts one line later. Its amounts stay the same, because the new row does not
    // touch the totals set above.
    EXPECT_EQ(kirjoitetut().mid(4), tavallinen);
}

}  // namespace

#include "foundation/numbers_money.h"
#include "invoice_print/text_invoice_variables.h"
#include "platform/forms/screen.h"
#include "platform/forms/testhook.h"
#include "platform/forms/vbconstants.h"

namespace hook = platform::forms::testhook;

namespace {

class TextInvoiceVariables : public TextInvoiceRows {
protected:
    // Every call starts a new run, so nothing is remembered from one variable to the next. The run
    // points to the document and the rows, and so sees what a test has changed since. The
    // variables asked through here must return their text without adding lines to the file.
    QString txt(const char *merkki)
    {
        LsTulosta::Tekstilaskunajo ajo{LsTulosta::tekstisarakkeet(), &ruutu.rivit, &asiakirja};
        QStringList tiedosto;
        const QString t = LsTulosta::TulostaMuuttujaTxt(QString::fromUtf8(merkki), ajo, tiedosto);
        EXPECT_TRUE(tiedosto.isEmpty()) << merkki;
        return t;
    }
};

TEST_F(TextInvoiceVariables, TheTableAsCases)
{
    kirjoitaPerustiedot({"NIMI = Myyjä Oy", "PUH1 = ", "PUH2 = 09 123", "LY-TUNNUS = 1234567-8", "KANTA2 = 14",
                         "LASKUTEKSTI = LASKU", "HYVITYSLASKUTEKSTI = HYVITYS"});
    // The prices include VAT: 124 at 24 % is 100 net and 24 VAT, 57 at 14 % is 50 and 7. Gross
    // they make the 181 expected of @ALVYHTBRUTTO.
    tuote("Kahvi", 1, 124, 24);
    tuote("Leipä", 1, 57, 14);
    alvKannat({24, 14});
    asiakirja.summatArvot[5] = "181,00";
    // The VAT amounts are worked out from the rows and rates, so both have to be in place first.
    laskeAlv();
    asiakirja.ots1Arvot[0] = "1001";
    asiakirja.ots1Arvot[2] = "14 pv netto#";
    asiakirja.ots1Arvot[4] = "69875672083435";
    asiakirja.laskOsArvot[0] = "Asiakas Oy";
    // An empty PUH1 also drops its "puh." prefix. The payment term loses its # sign. The reference
    // number is grouped in fives from the right, so its 14 digits split 4, 5 and 5. NIMIKE counts
    // rows from 1, and a number past the last row gives an empty text.
    const struct {
        const char *merkki, *teksti;
    } tapaukset[] = {
        {"@LASKUNNUMERO", "1001"},
        {"#LASKUTTAJANNIMI", "Myyjä Oy"},
        {"@LASKUTUSNIMI", "Asiakas Oy"},
        {"@VIITENUMERO", "6987 56720 83435"},
        {"@MAKSUEHTO", "14 pv netto"},
        {"@PUH1", ""},
        {"@PUH2", "puh. 09 123"},
        {"@LASKUTTAJANY", "Y-tunnus 1234567-8"},
        {"@LASKUTEKSTI", "LASKU"},
        {"@KASSA-ALE", ""},
        {"@ALV1TEKSTI", "24"},
        {"@ALV2TEKSTI", "ALV 14%"},
        {"@ALV0TEKSTI", "ALV 0%"},
        {"@ALVTONTEKSTI", "AL-veroton"},
        {"@ALVYHTTEKSTI", "yhteensä"},
        {"@ALV1BRUTTO", "124"},
        {"@ALV2BRUTTO", "57"},
        {"@ALVYHTBRUTTO", "181"},
        {"@ALV1BRUTTO_VR", "737,27"},  // in marks
        {"@ALV5BRUTTO_VR", ""},
        {"@ALV0PERUSTE", ""},
        {"@SIVUNUMERO", ""},
        {"@KELLO", ""},
        {"@PVM", ""},
        {"@AS_Nimi", ""},
        {"@ALV-ERITTELY", ""},
        {"@ALV-ERITTELY_VR", ""},
        {"@LÄHETEOTSIKOT", ""},
        {"@LÄHETERIVI", ""},
        {"@NIMIKE(2)", "Leipä"},
        {"@Nimike(3)", ""},
    };
    for (const auto &t : tapaukset)
        EXPECT_EQ(txt(t.merkki), QString::fromUtf8(t.teksti)) << t.merkki;
    // The per-rate amounts of the two rates add up to the totals.
    for (const char *osa : {"PERUSTE", "VERO", "BRUTTO"}) {
        // The byte array made for the name lives until the whole expression ends, so the pointer
        // stays valid through the call.
        const double yksi = VareZevYht2::fe_yleisval(txt(QStringLiteral("@ALV1%1").arg(osa).toUtf8().constData()));
        const double kaksi = VareZevYht2::fe_yleisval(txt(QStringLiteral("@ALV2%1").arg(osa).toUtf8().constData()));
        const double yht = VareZevYht2::fe_yleisval(txt(QStringLiteral("@ALVYHT%1").arg(osa).toUtf8().constData()));
        // The amounts are read back from their printed texts, and the allowance is there for
        // binary fractions.
        EXPECT_NEAR(yksi + kaksi, yht, 0.001) << osa;
        // Three zeros would add up as well, so the first amount must also be above zero.
        EXPECT_GT(yksi, 0) << osa;
    }
    // No message was shown for any of them.
    EXPECT_TRUE(hook::shown().isEmpty());
}

TEST_F(TextInvoiceVariables, CashDiscountCreditNoteAndARateTheDocumentLacks)
{
    kirjoitaPerustiedot({"LASKUTEKSTI = LASKU", "HYVITYSLASKUTEKSTI = HYVITYS"});
    tuote("Leipä", 1, 57, 14);
    alvKannat({24, 14});
    // The negative total is what turns @LASKUTEKSTI from LASKU to HYVITYS.
    asiakirja.summatArvot[5] = "-57,00";
    laskeAlv();
    asiakirja.ots1Arvot[7] = "8.2.2024";
    asiakirja.ots1Arvot[8] = "55,86";
    EXPECT_EQ(txt("@KASSA-ALE"), "Kassa 55,86 " + VareZevYht2::fe_Rahayksikko() + " per 8.2.2024");
    EXPECT_EQ(txt("@KASSASUMMA"), "55,86");
    EXPECT_EQ(txt("@LASKUTEKSTI"), "HYVITYS");
    // Rate 1 is 24 %, but the only row is at 14 %. The variables of a rate without rows are empty,
    // the caption as well as the amount.
    EXPECT_EQ(txt("@ALV1TEKSTI"), "");
    EXPECT_EQ(txt("@ALV1PERUSTE"), "");
}

// A failure gives the empty text and is reported from its place; a Null (error 94) is not reported
// and puts the default mouse pointer back.
TEST_F(TextInvoiceVariables, AFailureIsReportedANullIsNot)
{
    // @LASKUTEKSTI has to read the totals to choose its text, so a document whose totals throw
    // makes it fail with the chosen error number.
    struct Virheellinen : MuistiAsiakirja {
        int numero = 0;
        QVariant summat(int) const override { throw platform::VbError(numero, QStringLiteral("virhe")); }
    } virheellinen;
    for (const int numero : {94, 13}) {
        // The last report outlives a round, so it is cleared first; otherwise the check for an
        // empty report could see an older one.
        VareZevYht2::resetErrorReporter();
        virheellinen.numero = numero;
        // The hourglass makes the change back to the default pointer visible.
        platform::forms::setMousePointer(platform::forms::vbHourglass);
        if (numero != 94)
            odotaRaporttia();
        LsTulosta::Tekstilaskunajo ajo{LsTulosta::tekstisarakkeet(), &ruutu.rivit, &virheellinen};
        QStringList tiedosto;
        EXPECT_EQ(LsTulosta::TulostaMuuttujaTxt("@LASKUTEKSTI", ajo, tiedosto), "") << numero;
        const QString raportti = VareZevYht2::viimeisinRaportti().problemText;
        if (numero == 94) {
            EXPECT_TRUE(raportti.isEmpty());
            EXPECT_EQ(platform::forms::mousePointer(), platform::forms::vbDefault);
        } else {
            EXPECT_TRUE(raportti.contains("5060") && raportti.contains("TulostaMuuttujaTxt")) << raportti.toStdString();
        }
    }
    // The pointer is shared state, so it is put back for the tests that follow.
    platform::forms::setMousePointer(platform::forms::vbDefault);
}

TEST_F(TextInvoiceVariables, TheRowsVariableAddsTheRowsAndTheTotals)
{
    tuote("Kahvi", 1, 124, 24);
    asiakirja.summatArvot[5] = "124,00";
    // Here one run is kept over all the calls, unlike in txt(), because it is the run that
    // remembers the rows were already written.
    LsTulosta::Tekstilaskunajo ajo{LsTulosta::tekstisarakkeet(), &ruutu.rivit, &asiakirja};
    QStringList tiedosto;
    EXPECT_EQ(LsTulosta::TulostaMuuttujaTxt("@TUOTERIVI", ajo, tiedosto), "");
    // One row, two empty lines and the total line.
    ASSERT_EQ(tiedosto.size(), 4);
    EXPECT_TRUE(tiedosto[0].contains("Kahvi"));
    // Further row slots of the layout do not repeat them.
    EXPECT_EQ(LsTulosta::TulostaMuuttujaTxt("@TUOTERIVI", ajo, tiedosto), "");
    EXPECT_EQ(tiedosto.size(), 4);
    EXPECT_EQ(LsTulosta::TulostaMuuttujaTxt("@RIVIOTSIKOT", ajo, tiedosto), LsTulosta::TulostaRiviotsikotTxt(ajo.sarakkeet));
}

}  // namespace
