// The bank barcode, Code 128, Code 39 and EAN-13.
#include "foundation/session_globals.h"
#include "support/laskutus_support.h"
#include "company/barcode_settings.h"
#include "foundation/bank_barcode.h"
#include "foundation/code128.h"
#include "foundation/code39.h"
#include "foundation/ean13.h"
#include "platform/core/VbError.h"
#include "platform/printer/printers.h"
#include "platform/text/textfiles.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace VareZevYhteinen;
using namespace VareZevVemu;

namespace {

// The digits that a Code 128 set C symbol string carries (start, check and stop left out).
QString numerotSymboleista(const QString &merkit)
{
    // Each character stands for two digits as its code less 32, padded so that code 35 gives "03".
    // The loop skips the start symbol at 0 and stops before the last two, check and stop. A string
    // of three characters or fewer gives an empty result.
    QString numerot;
    for (qsizetype i = 1; i + 2 < merkit.size(); ++i)
        numerot += QStringLiteral("%1").arg(merkit.at(i).unicode() - 32, 2, 10, QLatin1Char('0'));
    return numerot;
}

struct ViivakoodiTapaus {
    const char *iban;
    const char *viite;
    // In euros; the barcode carries it as cents.
    double summa;
    // Day, month and year as the user writes them, or empty when there is no due date.
    const char *erapaiva;
    // The 54 digits expected. Version 4 is the digit 4, the 16 digits of the IBAN without FI,
    // eight digits of cents, three zeros, the reference padded to 20 and the date as yymmdd. In
    // the first row 4883.15 is 00488315 and 12.6.2010 is 100612.
    const char *numerot;
};

// Version 4 and 5 examples of the banks' barcode guide.
const ViivakoodiTapaus kVersio4[] = {
    {"FI79 4405 2020 0360 82", "86851 62596 19897", 4883.15, "12.6.2010",
     "479440520200360820048831500000000868516259619897100612"},
    {"FI58 1017 1000 0001 22", "55958 22432 94671", 482.99, "31.1.2012",
     "458101710000001220004829900000000559582243294671120131"},
    {"FI02 5000 4640 0013 02", "69 87567 20834 35364", 693.80, "24.7.2011",
     "402500046400013020006938000000069875672083435364110724"},
    {"FI15 6601 0001 5306 41", "7 75847 47906 47489", 7444.54, "19.12.2019",
     "415660100015306410074445400000007758474790647489191219"},
    {"FI16 8000 1400 0502 67", "78 77767 96566 28687", 935.85, "",
     "416800014000502670009358500000078777679656628687000000"},
    {"FI73 3131 3001 0000 58", "8 68624", 0, "9.8.2013",
     "473313130010000580000000000000000000000000868624130809"},
    {"FI83 3301 0001 1007 75", "92125 37425 25398 97737", 150000.20, "25.5.2016",
     "483330100011007751500002000092125374252539897737160525"},
    {"FI39 3636 3002 0924 92", "5907 38390", 1.03, "11.3.2023",
     "439363630020924920000010300000000000000590738390230311"},
    {"FI92 3939 0001 0033 91", "13 57914", 0.02, "24.12.2099",
     "492393900010033910000000200000000000000001357914991224"},
};

// Version 5 replaces the three zeros and 20 reference digits with 23 positions: the two check
// digits of the RF reference, then the rest padded with zeros to 21. RF09 8685 1625 9619 897
// becomes 09 and 000000868516259619897. The total stays at 54.
const ViivakoodiTapaus kVersio5[] = {
    {"FI79 4405 2020 0360 82", "RF09 8685 1625 9619 897", 4883.15, "12.6.2010",
     "579440520200360820048831509000000868516259619897100612"},
    {"FI58 1017 1000 0001 22", "RF06 5595 8224 3294 671", 482.99, "31.1.2010",
     "558101710000001220004829906000000559582243294671100131"},
    {"FI02 5000 4640 0013 02", "RF02 6987 5672 0834", 693.80, "24.7.2011",
     "502500046400013020006938002000000000698756720834110724"},
    {"FI15 6601 0001 5306 41", "RF84 7758 4747 9064 7489", 7444.54, "19.12.2019",
     "515660100015306410074445484000007758474790647489191219"},
    {"FI16 8000 1400 0502 67", "RF60 7877 7679 6566 2868 7", 935.85, "",
     "516800014000502670009358560000078777679656628687000000"},
    {"FI73 3131 3001 0000 58", "RF10 8686 24", 0, "9.8.2013",
     "573313130010000580000000010000000000000000868624130809"},
    {"FI83 3301 0001 1007 75", "RF71 9212 5374 2525 3989 7737", 150000.20, "25.5.2016",
     "583330100011007751500002071092125374252539897737160525"},
    {"FI39 3636 3002 0924 92", "RF66 5907 3839 0", 1.03, "11.3.2023",
     "539363630020924920000010366000000000000590738390230311"},
    {"FI92 3939 0001 0033 91", "RF95 1357 914", 0.02, "24.12.2099",
     "592393900010033910000000295000000000000001357914991224"},
};

TEST(PankkiviivakoodiTest, Version4OfTheGuide)
{
    for (const ViivakoodiTapaus &t : kVersio4) {
        SCOPED_TRACE(t.numerot);
        EXPECT_EQ(fe_ViivaKoodiVirtuaaliVersio4(t.iban, t.viite, t.summa, t.erapaiva), t.numerot);
        EXPECT_EQ(fe_ViivaKoodiVirtuaaliVersio4(QString(t.iban).remove(' '), t.viite, t.summa, t.erapaiva),
                  t.numerot);
        const QString merkit = fe_ViivaKoodiVersio4(t.iban, t.viite, t.summa, t.erapaiva);
        // 54 digits make 27 symbols, and start, check and stop bring them to 30. The size is
        // asserted first, since the decoding below relies on those three places.
        ASSERT_EQ(merkit.size(), 30);
        EXPECT_EQ(numerotSymboleista(merkit), t.numerot);
    }
}

TEST(PankkiviivakoodiTest, Version5OfTheGuide)
{
    for (const ViivakoodiTapaus &t : kVersio5) {
        SCOPED_TRACE(t.numerot);
        // The last argument picks the result: 2 gives the plain digits, 0 the symbol string to be
        // drawn.
        EXPECT_EQ(fe_ViivaKoodiVersio5(t.iban, t.viite, t.summa, t.erapaiva, 2), t.numerot);
        const QString merkit = fe_ViivaKoodiVersio5(t.iban, t.viite, t.summa, t.erapaiva, 0);
        ASSERT_EQ(merkit.size(), 30);
        EXPECT_EQ(numerotSymboleista(merkit), t.numerot);
    }
}

// The bank barcode as the invoice draws it (filled boxes one module wide, in printer pixels: 10.5 cm
// over 332 modules, 1.1 cm high) is read back by a barcode scanner from a 600 dpi raster of the PDF.
TEST(PankkiviivakoodiTest, PrintedBarcodeScansFromThePdf)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    // A missing tool fails the test instead of skipping it.
    ASSERT_FALSE(pdftoppm.isEmpty() || zbarimg.isEmpty()) << "poppler-utils and zbar-tools: scripts/install-deps.sh";
    for (const ViivakoodiTapaus &t : {kVersio5[0], kVersio4[0]}) {
        SCOPED_TRACE(t.numerot);
        // The leading digit of the expected text is the version, and it chooses the function that
        // builds the symbols.
        const QString merkit = QString::fromLatin1(t.numerot).startsWith(u'5')
                                   ? fe_ViivaKoodiVersio5(t.iban, t.viite, t.summa, t.erapaiva, 0)
                                   : fe_ViivaKoodiVersio4(t.iban, t.viite, t.summa, t.erapaiva);
        const QString bitit = fe_Code128Bitit(merkit);
        QTemporaryDir dir;
        printer::setPdfSettings({dir.path(), {}});
        printer::selectPrinter(printer::PdfPrinterName);
        // The title names the output: the steps below look for viivakoodi.pdf in the folder set
        // above.
        printer::setApplicationTitle(QStringLiteral("viivakoodi"));
        printer::Printer &p = printer::current();
        // Whole pixels are needed, or the bars would differ in width. At 2.4 twips a pixel (600
        // dpi) 5953.5 twips are 2480 pixels, and 2480 / 332 cuts down to 7.
        const int moduuli = int(5953.5 / p.twipsPerPixelX()) / 332;
        const int korkeus = int(623.7 / p.twipsPerPixelY());
        ASSERT_EQ(moduuli, 7);
        p.setScaleMode(printer::ScaleMode::Pixels);
        p.setDrawWidth(moduuli);
        // Neighbouring modules share an edge, so a run of ones prints as one wide bar without
        // gaps.
        for (int i = 0; i < bitit.size(); ++i)
            if (bitit.at(i) == u'1')
                p.line(200 + i * moduuli, 200, 200 + (i + 1) * moduuli, 200 + korkeus, printer::LineShape::FilledBox);
        // The document has to be ended before another program can read the PDF.
        p.endDoc();

        QProcess ajo;
        // At the printer's own resolution a module stays 7 pixels wide. The bars take 332 x 7 =
        // 2324 pixels from 200, so the 3000 x 800 cut holds them with blank space on both sides,
        // which a scanner needs to find the start and stop.
        ajo.start(pdftoppm, {"-r", "600", "-gray", "-png", "-W", "3000", "-H", "800", "-singlefile",
                             dir.filePath("viivakoodi.pdf"),
                             dir.filePath("viivakoodi")});
        ASSERT_TRUE(ajo.waitForFinished(60000));
        ASSERT_EQ(ajo.exitCode(), 0);
        // The same process object can be started again only because the first run has finished.
        ajo.start(zbarimg, {"--quiet", "--raw", "-Scode128.enable", dir.filePath("viivakoodi.png")});
        ASSERT_TRUE(ajo.waitForFinished(60000));
        EXPECT_EQ(QString::fromLatin1(ajo.readAllStandardOutput()).trimmed(), QString::fromLatin1(t.numerot));
    }
}

// Either version accepts either form of the reference. Version 4 drops RF and its two check
// digits, and the 20 digits start at 1 + 16 + 8 + 3 = 28. Version 5 computes the check digits for
// a national reference: 1232 followed by 271500 leaves 87 when divided by 97, and 98 - 87 is 11,
// hence RF11 1232.
TEST(PankkiviivakoodiTest, ReferenceIsTurnedIntoTheFormOfTheVersion)
{
    const QString iban = "FI21 1234 5600 0007 85";
    const QString v4 = fe_ViivaKoodiVirtuaaliVersio4(iban, "1232", 0, "");
    EXPECT_EQ(v4.mid(28, 20), "00000000000000001232");
    EXPECT_EQ(fe_ViivaKoodiVirtuaaliVersio4(iban, "RF11 1232", 0, ""), v4);
    EXPECT_EQ(fe_ViivaKoodiVersio5(iban, "1232", 0, "", 2), fe_ViivaKoodiVersio5(iban, "RF11 1232", 0, "", 2));

    const QString v5 = fe_ViivaKoodiVersio5(iban, "RF18 5390 0754 7034", 0, "", 2);
    // The RF check digits stand at 25, straight after the amount, and the 21 reference digits at
    // 27.
    EXPECT_EQ(v5.mid(25, 2), "18");
    EXPECT_EQ(v5.mid(27, 21), "000000000539007547034");
    // An RF reference with letters leaves the reference positions zero.
    EXPECT_EQ(fe_ViivaKoodiVersio5(iban, "RF71 ABC1 23", 0, "", 2).mid(25, 23), QString(23, '0'));
}

// The amount takes eight positions from 17, in cents: 1234.5 is 00123450 and 0.005 rounds up to
// one cent. From a million euros on, the cents need nine digits, so the field is all zeros instead
// of a cut-off amount. A negative sum gives zeros as well.
TEST(PankkiviivakoodiTest, AmountField)
{
    struct {
        double summa;
        const char *kentta;
    } tapaukset[] = {
        {1234.5, "00123450"}, {0.005, "00000001"}, {999999.99, "99999999"}, {0.01, "00000001"},
        {1000000, "00000000"}, {0, "00000000"},     {-15, "00000000"},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.summa);
        EXPECT_EQ(fe_ViivaKoodiVirtuaaliVersio4("FI2112345600000785", "1232", t.summa, "").mid(17, 8), t.kentta);
        EXPECT_EQ(fe_ViivaKoodiVersio5("FI2112345600000785", "1232", t.summa, "", 2).mid(17, 8), t.kentta);
    }
}

// The last six digits are yymmdd. An empty text, an impossible day such as 31.2.2024 and a word
// all give zeros, and the barcode is still made.
TEST(PankkiviivakoodiTest, DueDateField)
{
    struct {
        const char *erapaiva;
        const char *kentta;
    } tapaukset[] = {
        {"5.3.2024", "240305"}, {"31.12.1999", "991231"}, {"", "000000"}, {"31.2.2024", "000000"}, {"huomenna", "000000"},
    };
    for (const auto &t : tapaukset)
        EXPECT_EQ(fe_ViivaKoodiVirtuaaliVersio4("FI2112345600000785", "1232", 1, t.erapaiva).right(6), t.kentta)
            << t.erapaiva;
}

TEST(PankkiviivakoodiTest, NoBarcodeForABadAccountOrReference)
{
    // The national account 123456-785 is valid in itself but refused here, because these functions
    // take an IBAN only.
    const char *huonot[] = {"FI21 1234 5600 0007 86", "", "123456-785",
                            // valid IBANs of other countries do not fit the 16 positions
                            "SE45 5000 0000 0583 9825 7466", "GB82 WEST 1234 5698 7654 32"};
    for (const char *iban : huonot) {
        EXPECT_EQ(fe_ViivaKoodiVersio4(iban, "1232", 10, "5.3.2024"), "") << iban;
        EXPECT_EQ(fe_ViivaKoodiVirtuaaliVersio4(iban, "1232", 10, "5.3.2024"), "") << iban;
        EXPECT_EQ(fe_ViivaKoodiVersio5(iban, "1232", 10, "5.3.2024", 2), "") << iban;
    }
    // A reference that cannot be written in digits gives no barcode rather than a wrong one.
    EXPECT_EQ(fe_ViivaKoodiVirtuaaliVersio4("FI2112345600000785", "RF11 1233", 10, ""), "");
    // A letter in a national reference refuses the whole barcode, while a valid RF reference with
    // letters still gives one with zeros in version 5.
    EXPECT_EQ(fe_ViivaKoodiVirtuaaliVersio4("FI2112345600000785", "12A2", 10, ""), "");
    // This function takes the national account, so here it is the wrong check digit that refuses
    // it.
    EXPECT_EQ(fe_ViivaKoodi("123456-786", "1232", 10, ""), "");
    EXPECT_EQ(fe_ViivaKoodi("123456-785", "x", 10, ""), "");
}

// The currency is a global that these tests change; resetting it after each keeps it from reaching
// the tests that follow.
class VanhaViivakoodiTest : public ::testing::Test {
protected:
    void TearDown() override { QmvAloitus::resetGlobals(); }
};

// The first digit is 2 for EURO and 1 for mk. Then come the 14-digit account, eight digits of
// cents, the reference in 20, the date in six, four zeros and a check digit. That digit fits the
// weights 7, 3, 1 from the right over the 53 digits before it: the first row sums to 284, which
// gives 6, and the second to 178, which gives 2.
TEST_F(VanhaViivakoodiTest, VersionByCurrencyAndCheckDigit)
{
    QmvAloitus::gRahayksikko = "EURO";
    EXPECT_EQ(numerotSymboleista(fe_ViivaKoodi("123456-785", "1232", 1234.5, "5.3.2024")),
              "212345600000785001234500000000000000000123224030500006");
    QmvAloitus::gRahayksikko = "mk";
    EXPECT_EQ(numerotSymboleista(fe_ViivaKoodi("423456-71238", "", 0, "")),
              "142345670001238000000000000000000000000000000000000002");
}

// The start value 105 plus each pair times its place, modulo 103. For "1234" that is 105 + 12 + 2
// x 34 = 185, which leaves 82. With no digits only 105 remains, which leaves 2.
TEST(Code128Test, CheckValue)
{
    struct {
        const char *numerot;
        int tarkiste;
    } tapaukset[] = {
        {"1234", 82},
        {"123", 20},  // the odd last digit is a pair of its own: 105 + 12 + 2 x 3
        {"", 2},
        {"479440520200360820048831500000000868516259619897100612", 40},
        {"458101710000001220004829900000000559582243294671120131", 55},
        {"402500046400013020006938000000069875672083435364110724", 14},
    };
    for (const auto &t : tapaukset)
        EXPECT_EQ(fe_Code128Tarkiste(t.numerot), t.tarkiste) << t.numerot;
    // The largest sum a bank barcode can reach: 105 + 99 x (1 + ... + 27) = 37527, which leaves
    // 35. It is more than a signed 16-bit integer holds.
    EXPECT_EQ(fe_Code128Tarkiste(QString(54, '9')), 35);
}

TEST(Code128Test, SymbolStringAndModules)
{
    // Characters are the symbol values plus 32: start 105 is 137, pair 12 is 44, check 82 is 114
    // and stop 106 is 138.
    const QString merkit = fe_Code128Merkkijono("1234");
    ASSERT_EQ(merkit.size(), 5);
    EXPECT_EQ(merkit.at(0).unicode(), 137);
    EXPECT_EQ(merkit.at(1).unicode(), 12 + 32);
    EXPECT_EQ(merkit.at(3).unicode(), 114);
    EXPECT_EQ(merkit.at(4).unicode(), 138);
    EXPECT_EQ(fe_Code128Merkkijono("99").at(1).unicode(), 131);

    const QString bitit = fe_Code128Bitit(fe_ViivaKoodiVersio4(kVersio4[0].iban, kVersio4[0].viite, kVersio4[0].summa,
                                                               kVersio4[0].erapaiva));
    // The 29 symbols before the stop take 11 modules each and the stop 13: 29 x 11 + 13 = 332, the
    // number the printed width is divided by.
    EXPECT_EQ(bitit.size(), 332);
    EXPECT_TRUE(bitit.startsWith("11010011100"));
    EXPECT_TRUE(bitit.endsWith("1100011101011"));
    EXPECT_EQ(QString(bitit).remove('0').remove('1'), "");
    EXPECT_EQ(fe_Code128Bitit(""), "");
    // A lone character gives its own pattern only. Start, check and stop come from the symbol
    // string and are not added here.
    EXPECT_EQ(fe_Code128Bitit(QString(QChar(32))), "11011001100");
}

// Only values 0 to 105 are covered, since the stop symbol has 13 modules. Beginning with a bar and
// ending with a space keeps two adjoining symbols from melting into one bar. Two equal patterns
// could not be told apart by a scanner.
TEST(Code128Test, EveryPatternIsElevenModulesAndDistinct)
{
    QStringList kuviot;
    for (int arvo = 0; arvo <= 105; ++arvo) {
        const QString kuvio = fe_Code128Bitit(QString(QChar(arvo + 32)));
        EXPECT_EQ(kuvio.size(), 11) << arvo;
        EXPECT_TRUE(kuvio.startsWith('1') && kuvio.endsWith('0')) << arvo;
        EXPECT_FALSE(kuviot.contains(kuvio)) << arvo;
        kuviot << kuvio;
    }
}

// Codes 32 to 138 are the table, so 31 and 139 are the nearest ones outside it. The third lies
// beyond a single byte.
TEST(Code128Test, CharacterOutsideTheTableIsAnError)
{
    for (int koodi : {31, 139, 0x20AC})
        EXPECT_THROW(fe_Code128Bitit(QString(QChar(koodi))), platform::VbError) << koodi;
}

// A character takes 14 modules: three wide elements of two, six narrow ones of one and a gap of
// two. The start and stop "*" are added by the function, so "A1" gives 4 x 14 = 56. A character
// that isn't in the table, small letters included, keeps its place as 14 blank modules.
TEST(Code39Test, Modules)
{
    const QString tahti = "10010110110100";
    EXPECT_EQ(fe_Code39Bitit(""), tahti + tahti);
    EXPECT_EQ(fe_Code39Bitit("0"), tahti + "10100110110100" + tahti);
    EXPECT_EQ(fe_Code39Bitit("A1").size(), 56);
    EXPECT_EQ(fe_Code39Bitit("a").mid(14, 14), QString(14, '0'));
    EXPECT_EQ(fe_Code39Bitit("Ä").mid(14, 14), QString(14, '0'));
    EXPECT_EQ(fe_Code39Bitit("1234567890").size(), 168);
}

// Every character against the published structure of Code 39: five bars with two wide (four
// patterns shared by 0-9, A-J, K-T, U-* and told apart by the wide space), or no wide bar and
// three wide spaces ($ / + %).
TEST(Code39Test, TableMatchesTheSymbology)
{
    const char *palkit[10] = {"10001", "01001", "11000", "00101", "10100", "01100", "00011", "10010", "01010", "00110"};
    const char *ryhmat[4] = {"1234567890", "ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZ-. *"};
    const char *valit[4] = {"0100", "0010", "0001", "1000"};
    // Builds the pattern from the wide flags: even elements are bars, odd ones spaces, and the gap
    // follows. For "0" bars 00110 and spaces 0100 give 1 0 1 00 11 0 11 0 1, then 00, the same as
    // the literal in the test above.
    auto moduulit = [](const char *leveatPalkit, const char *leveatValit) {
        QString m;
        for (int i = 0; i < 9; ++i) {
            const bool leveä = i % 2 == 0 ? leveatPalkit[i / 2] == '1' : leveatValit[i / 2] == '1';
            m += QString(leveä ? 2 : 1, i % 2 == 0 ? '1' : '0');
        }
        return m + "00";
    };
    // The column picks the bars and the row picks the wide space. The slice from 14 leaves out the
    // start character.
    for (int r = 0; r < 4; ++r)
        for (int i = 0; i < 10; ++i) {
            const QChar merkki = QLatin1Char(ryhmat[r][i]);
            EXPECT_EQ(fe_Code39Bitit(merkki).mid(14, 14), moduulit(palkit[i], valit[r])) << ryhmat[r][i];
        }
    const struct {
        char merkki;
        const char *valit;
    } erikoiset[] = {{'$', "1110"}, {'/', "1101"}, {'+', "1011"}, {'%', "0111"}};
    for (const auto &e : erikoiset)
        EXPECT_EQ(fe_Code39Bitit(QString(QLatin1Char(e.merkki))).mid(14, 14), moduulit("00000", e.valit)) << e.merkki;
}

// Digits are weighted 1 and 3 in turn from the left for the long code: 641612345678 sums to 113,
// and 7 brings it to 120. With 13 or 8 digits the last one is ignored, so a wrong check digit
// still yields the right one. The 7 and 8 digit codes are handled too; other lengths give an empty
// text.
TEST(Ean13Test, CheckDigit)
{
    struct {
        const char *koodi;
        const char *tarkiste;
    } tapaukset[] = {
        {"641612345678", "7"}, {"6416123456787", "7"}, {"6416123456780", "7"}, {"9638507", "4"},
        {"96385074", "4"},     {"400638133393", "1"},  {"5901234123457", "7"}, {"12345", ""},
        {"", ""},              {"12345678901234", ""},
    };
    for (const auto &t : tapaukset)
        EXPECT_EQ(fe_EanTarkiste(t.koodi), t.tarkiste) << t.koodi;
}

// An empty message means a valid code. Only 13 characters pass here, although the check digit
// function also takes shorter codes. The texts are compared exactly, with the leading blank and
// the padded position.
TEST(Ean13Test, ValidationMessages)
{
    struct {
        const char *koodi;
        const char *viesti;
    } tapaukset[] = {
        {"6416123456787", ""},
        {"6416123456780", "EAN koodin tarkiste väärin, pitää olla 7"},
        {"641", "Ean koodin pituuden tulee olla 13. Pituus on nyt 3"},
        {"64161234567870", "Ean koodin pituuden tulee olla 13. Pituus on nyt 14"},
        // 'A' counts 0 in the check digit, which the last digit matches.
        {"6416A23456788", " kielletty merkki 'A' ( 5). EAN koodissa voi olla vain numeroita."},
    };
    for (const auto &t : tapaukset)
        EXPECT_EQ(fe_EanVirheilmoitus(QString::fromUtf8(t.koodi)), QString::fromUtf8(t.viesti)) << t.koodi;
}

// The right-hand pattern is the left-hand one with bars and spaces swapped, and the G pattern is
// the right-hand one read backwards: 0001101, 1110010, 0100111 for zero. In the parity text A
// stands for L and B for G. A character that is no digit gives an empty text.
TEST(Ean13Test, Modules)
{
    EXPECT_EQ(fe_EanLkoodi("0"), "0001101");
    EXPECT_EQ(fe_EanGkoodi("0"), "0100111");
    EXPECT_EQ(fe_EanRkoodi("0"), "1110010");
    EXPECT_EQ(fe_EanGkoodi("9"), "0010111");
    EXPECT_EQ(fe_EanRkoodi("9"), "1110100");
    EXPECT_EQ(fe_EanLkoodi("x"), "");
    EXPECT_EQ(fe_EanPariteetti("6"), "ABBBAA");
    EXPECT_EQ(fe_EanPariteetti("-"), "");

    const QString bitit = fe_Ean13Bitit("6416123456787");
    // Guards of 3, 5 and 3 modules and twelve digits of 7 make 95. The thirteenth digit has no
    // bars of its own and shows only in the parity of the left half.
    ASSERT_EQ(bitit.size(), 95);
    EXPECT_EQ(bitit.left(3), "101");
    EXPECT_EQ(bitit.mid(45, 5), "01010");
    EXPECT_EQ(bitit.right(3), "101");
    // First digit 6: the left digits 4 1 6 1 2 3 in L G G G L L.
    EXPECT_EQ(bitit.mid(3, 42), fe_EanLkoodi("4") + fe_EanGkoodi("1") + fe_EanGkoodi("6") + fe_EanGkoodi("1")
                                    + fe_EanLkoodi("2") + fe_EanLkoodi("3"));
    EXPECT_EQ(bitit.mid(50, 7), fe_EanRkoodi("4"));
}

// Collects the operations of one kind from all pages in drawing order, as copies. When no document
// is open the result is empty, so callers check the size before they index it.
std::vector<printer::DrawOp> piirrot(printer::DrawOp::Kind laji)
{
    std::vector<printer::DrawOp> tulos;
    if (const printer::Document *d = printer::current().openDocument())
        for (const printer::Page &sivu : d->pages)
            for (const printer::DrawOp &op : sivu.ops)
                if (op.kind == laji)
                    tulos.push_back(op);
    return tulos;
}

TEST(Code39Test, DrawsBarsAndCharactersAtThePrintersPosition)
{
    printer::installRecordingPrinter();
    printer::Printer &p = printer::current();
    p.setScaleMode(printer::ScaleMode::Centimeters);
    p.setFontName("Times New Roman");
    p.setFontSize(12);
    p.setFontBold(true);
    p.setCurrentX(2);
    p.setCurrentY(3);
    // The printer is set to centimetres, but the recorded operations are in twips, so the expected
    // position is converted: 2 cm is about 1133.9 twips.
    const double x = 2 / 2.54 * 1440, y = 3 / 2.54 * 1440;  // twips
    se_TulostaCode39("A1");

    const auto palkit = piirrot(printer::DrawOp::Kind::FilledBox);
    // Each dark module is a box of its own, so the count equals the ones in the pattern and a wide
    // bar is two boxes.
    EXPECT_EQ(int(palkit.size()), fe_Code39Bitit("A1").count('1'));
    EXPECT_NEAR(palkit.front().at.x(), x, 0.01);
    EXPECT_NEAR(palkit.front().at.y(), y, 0.01);
    EXPECT_NEAR(palkit.front().to.y(), y + 0.4 * 1440, 0.01);
    EXPECT_NEAR(palkit.front().to.x(), x + 0.0092 * 1440, 0.01);  // a bar is exactly one module wide
    // the second bar of "*" begins at module 4
    EXPECT_NEAR(palkit[1].at.x(), x + 3 * 0.0092 * 1440, 0.01);

    const auto tekstit = piirrot(printer::DrawOp::Kind::Text);
    ASSERT_EQ(tekstit.size(), 4u);
    const char *merkit[] = {"*", "A", "1", "*"};
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(tekstit[j].text, merkit[j]);
        // A character takes 14 modules and its letter is placed four modules in, so the letters
        // start at modules 4, 18, 32 and 46, just below the bars.
        EXPECT_NEAR(tekstit[j].at.x(), x + (14 * j + 4) * 0.0092 * 1440, 0.01);
        EXPECT_NEAR(tekstit[j].at.y(), y + 0.4 * 1440, 0.01);
        EXPECT_EQ(tekstit[j].font.name, "Arial");
        EXPECT_EQ(tekstit[j].font.size, 7);
        EXPECT_FALSE(tekstit[j].font.bold);
        EXPECT_FALSE(tekstit[j].fontTransparent);
    }
    // The label font, its size and its background are used only while drawing. The caller's scale
    // and font must be back afterwards, or the rest of the page would print in the small label
    // font.
    EXPECT_EQ(p.scaleMode(), printer::ScaleMode::Centimeters);
    EXPECT_EQ(p.fontName(), "Times New Roman");
    EXPECT_EQ(p.fontSize(), 12);
    EXPECT_FALSE(p.fontBold());
    EXPECT_TRUE(p.fontTransparent());
}

// The bars drawn are those of the two "*" only, yet the text under the gap is still printed, so a
// reader can see which character was not coded.
TEST(Code39Test, UnknownCharacterLeavesAGapButIsPrinted)
{
    printer::installRecordingPrinter();
    se_TulostaCode39("a");
    EXPECT_EQ(int(piirrot(printer::DrawOp::Kind::FilledBox).size()), 2 * QString("10010110110100").count('1'));
    ASSERT_EQ(piirrot(printer::DrawOp::Kind::Text).size(), 3u);
    EXPECT_EQ(piirrot(printer::DrawOp::Kind::Text)[1].text, "a");
}

TEST(Ean13Test, DrawsBarsGuardsAndDigits)
{
    printer::installRecordingPrinter();
    printer::Printer &p = printer::current();
    p.setScaleMode(printer::ScaleMode::Twips);
    p.setDrawWidth(1);
    p.setCurrentX(1000);
    p.setCurrentY(2000);
    se_TulostaEan13("6416123456787", 0, 0.8);

    const double pikseli = p.twipsPerPixelX();
    // The width is cut to whole pixels and one is added. At 2.4 twips a pixel, for example, 1777.5
    // twips are 740.6 pixels, and over 94 that gives 7, so a module is 8 pixels.
    const int moduuli = int(3.135 * 567 / pikseli / 94) + 1;
    // The bars begin 0.363 cm to the right of the given position, cut to whole pixels. The first
    // digit is printed in that space.
    const double x0 = 1000 + int(0.363 * 567 / pikseli) * pikseli;
    const auto palkit = piirrot(printer::DrawOp::Kind::Line);
    const QString bitit = fe_Ean13Bitit("6416123456787");
    // Asserted, because the loop below takes one line for each dark module and would otherwise run
    // past the end.
    ASSERT_EQ(int(palkit.size()), bitit.count('1'));
    int n = 0;
    for (int i = 0; i < 95; ++i) {
        if (bitit[i] != '1')
            continue;
        const printer::DrawOp &op = palkit[n++];
        // The guard modules at both ends and in the middle reach 0.165 cm lower than the digits'
        // bars.
        const bool vartija = i < 3 || (i >= 45 && i < 50) || i >= 92;
        // A line is as thick as a module and drawn along its middle, hence the half module.
        EXPECT_NEAR(op.at.x(), x0 + (i + 0.5) * moduuli * pikseli, 0.01) << i;
        EXPECT_NEAR(op.at.y(), 2000, 0.01);
        EXPECT_NEAR(op.to.y() - op.at.y(), (vartija ? 0.965 : 0.8) * 567, pikseli) << i;
        EXPECT_EQ(op.drawWidth, moduuli);
    }
    const auto tekstit = piirrot(printer::DrawOp::Kind::Text);
    ASSERT_EQ(tekstit.size(), 3u);
    EXPECT_EQ(tekstit[0].text, "6");
    EXPECT_NEAR(tekstit[0].at.x(), 1000, 0.01);
    EXPECT_EQ(tekstit[1].text, "416123");
    // The left digits start one and a half modules after the three guard modules, and the right
    // ones equally far after module 50, where the middle guard ends.
    EXPECT_NEAR(tekstit[1].at.x(), x0 + (3 * moduuli + int(1.5 * moduuli)) * pikseli, 0.01);
    EXPECT_EQ(tekstit[2].text, "456787");
    EXPECT_NEAR(tekstit[2].at.x(), x0 + (50 * moduuli + int(1.5 * moduuli)) * pikseli, 0.01);
    EXPECT_NEAR(tekstit[0].at.y(), 2000 + int(0.8 * 567 / pikseli) * pikseli, 0.01);
    // The size must come out below 14 points for this narrow module.
    EXPECT_LT(tekstit[1].font.size, 14);
    EXPECT_EQ(p.scaleMode(), printer::ScaleMode::Twips);
    EXPECT_EQ(p.drawWidth(), 1);
}

// The surrounding blanks are dropped and a zero is put in front to make 13 digits. That zero would
// stand alone on the left, but is left out, so two texts remain instead of three.
TEST(Ean13Test, TwelveDigitsGetALeadingZeroThatIsNotPrinted)
{
    printer::installRecordingPrinter();
    se_TulostaEan13(" 036000291452 ", 0, "1/2");
    const auto tekstit = piirrot(printer::DrawOp::Kind::Text);
    ASSERT_EQ(tekstit.size(), 2u);
    EXPECT_EQ(tekstit[0].text, "036000");
    EXPECT_EQ(tekstit[1].text, "291452");
    const auto palkit = piirrot(printer::DrawOp::Kind::Line);
    ASSERT_FALSE(palkit.empty());
    // The first bar is a guard bar. With "1/2" it is 1.45 cm, which is one centimetre less than
    // the full height and not half of it.
    EXPECT_NEAR(palkit.front().to.y() - palkit.front().at.y(), 1.45 * 567, printer::current().twipsPerPixelY());
}

// Height 0 means the full height, 2.45 cm for the guard bars. An invalid code draws nothing and
// doesn't even open a document.
TEST(Ean13Test, FullHeightAndNothingForAnInvalidCode)
{
    printer::installRecordingPrinter();
    se_TulostaEan13("6416123456787", 0, 0);
    ASSERT_FALSE(piirrot(printer::DrawOp::Kind::Line).empty());
    EXPECT_NEAR(piirrot(printer::DrawOp::Kind::Line).front().to.y() - piirrot(printer::DrawOp::Kind::Line).front().at.y(),
                2.45 * 567, printer::current().twipsPerPixelY());

    // A new recording printer is installed to drop the drawing above, since the last check needs a
    // printer with no open document.
    printer::installRecordingPrinter();
    se_TulostaEan13("6416123456780", 0, 0);
    se_TulostaEan13("641", 0, 0);
    EXPECT_EQ(printer::current().openDocument(), nullptr);
}

// The barcode settings of a company folder and the reference printed on the transfer form.
class ViivakoodiAsetusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kansio.isValid());
        // The folder ends in "/" because file names are simply appended to it.
        QmvAloitus::gTyoHakemisto = kansio.path() + "/";
        perustiedot({});
    }
    void TearDown() override { QmvAloitus::resetGlobals(); }

    // Replaces the company file as a whole, so a key from an earlier case doesn't linger. The name
    // row is always there.
    void perustiedot(const QStringList &rivit) { kirjoita("perus.oma", QStringList{"NIMI = Oy Testi Ab"} + rivit); }
    void kirjoita(const QString &nimi, const QStringList &rivit)
    {
        platform::text::writeLines(QmvAloitus::gTyoHakemisto + nimi, rivit);
    }
    static QString tiedosto(const QString &koodi)
    {
        return QFileInfo(SEPA_QA::fe_ViivakoodinAsetustiedosto(koodi)).fileName();
    }
    QTemporaryDir kansio;
};

TEST_F(ViivakoodiAsetusTest, SettingsFileOfTheTransferForm)
{
    struct {
        QStringList perus;
        const char *koodi;
        const char *tiedosto;
    } tapaukset[] = {
        {{}, "1", "viivakdi.oma"},
        {{"IBAN2 = FI21 1234 5600 0007 85"}, "1", "viivak08.oma"},
        {{"TILISIIRTO = valiten", "BIC3 = NDEAFIHH"}, "1", "viivak08.oma"},
        {{"IBAN1 =    "}, "1", "viivakdi.oma"},
        {{"TILISIIRTO = IBAN"}, "1", "viivak08.oma"},
        {{"TILISIIRTO = vainIBANjaBIC"}, "", "viivak08.oma"},
        {{"TILISIIRTO = kansallinen", "IBAN1 = FI21 1234 5600 0007 85"}, "4", "viivakdi.oma"},
        {{"TILISIIRTO = kansallinen"}, "7", "viivak08.oma"},
        {{}, "5", "viivak08.oma"},
        {{}, "9", "viivakdi.oma"},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.perus.join(", ").toStdString() + " / " + t.koodi);
        perustiedot(t.perus);
        EXPECT_EQ(tiedosto(t.koodi), t.tiedosto);
    }
    EXPECT_EQ(SEPA_QA::fe_ViivakoodinAsetustiedosto("1"), QmvAloitus::gTyoHakemisto + "viivakdi.oma");
}

TEST_F(ViivakoodiAsetusTest, ReferenceWithoutBarcode)
{
    struct {
        QStringList perus;
        const char *viite;
        const char *painettu;
    } tapaukset[] = {
        {{"VIITENUMEROKÄYTÖSSÄ = kyllä", "VIITEMUOTO = RF"}, "1232", "RF11 1232"},
        {{"VIITENUMEROKÄYTÖSSÄ = kyllä", "VIITEMUOTO = RF"}, "RF111232", "RF11 1232"},
        {{"VIITENUMEROKÄYTÖSSÄ = kyllä", "VIITEMUOTO = FI"}, "RF11 1232", "   1232"},
        {{"VIITENUMEROKÄYTÖSSÄ = kyllä"}, "12345678901234567894", "12345 67890 12345 67894"},
        {{"VIITENUMEROKÄYTÖSSÄ = ei", "VIITEMUOTO = RF"}, "1232", "1232"},
        {{}, "RF11 1232", "RF11 1232"},
    };
    // None of the cases has an IBAN, so code 1 reads viivakdi.oma and the barcode is off. The
    // company settings alone then decide the form: RF or FI converts the reference when reference
    // numbers are in use, and otherwise the text is printed as given.
    kirjoita("viivakdi.oma", {"chkViivakoodi = 0"});
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.perus.join(", ").toStdString() + " / " + t.viite);
        perustiedot(t.perus);
        EXPECT_EQ(SEPA_QA::fe_ViivakoodinViitemuoto("1", t.viite), QString::fromUtf8(t.painettu));
    }
}

TEST_F(ViivakoodiAsetusTest, ReferenceInTheFormOfTheBarcodeVersion)
{
    // The IBAN makes viivak08.oma the settings file, so the barcode is switched on there.
    // Reference numbers are marked as not in use, yet the version of the barcode still decides the
    // form.
    perustiedot({"VIITENUMEROKÄYTÖSSÄ = ei", "IBAN1 = FI21 1234 5600 0007 85"});
    kirjoita("viivak08.oma", {"chkViivakoodi = 1"});
    EXPECT_EQ(SEPA_QA::fe_ViivakoodinViitemuoto("1", "RF11 1232"), "   1232") << "no version file: version 4";
    kirjoita("viivaver.oma", {"optVersio2 = False", "optVersio4 = False", "optVersio5 = False"});
    // With every version off there is no value at all, which a caller must tell apart from an
    // empty text.
    EXPECT_EQ(SEPA_QA::fe_ViivakoodinViitemuoto("1", "1232"), std::nullopt);
    kirjoita("viivaver.oma", {"optVersio2 = False", "optVersio4 = True", "optVersio5 = False"});
    EXPECT_EQ(SEPA_QA::fe_ViivakoodinViitemuoto("1", "RF11 1232"), "   1232");
    // "Tosi" has to count as true like "True". Version 2 prints the national form, as version 4
    // does, and only version 5 gives the RF form.
    kirjoita("viivaver.oma", {"optVersio2 = Tosi"});
    EXPECT_EQ(SEPA_QA::fe_ViivakoodinViitemuoto("1", "1232"), "   1232");
    kirjoita("viivaver.oma", {"optVersio2 = False", "optVersio4 = False", "optVersio5 = True"});
    EXPECT_EQ(SEPA_QA::fe_ViivakoodinViitemuoto("1", "1232"), "RF11 1232");
}

TEST_F(ViivakoodiAsetusTest, PrintsAtThePositionAndEndsTheLineUnlessAsked)
{
    perustiedot({"VIITENUMEROKÄYTÖSSÄ = kyllä", "VIITEMUOTO = RF"});
    printer::installRecordingPrinter();
    printer::Printer &p = printer::current();
    p.setCurrentX(500);
    p.setCurrentY(700);
    // With the third argument the position stays at the end of the text on the same line, so the
    // caller can go on printing there.
    SEPA_QA::rf_QA_TulostaKaytettavaViivakoodimuoto("1", "1232", "eiRivinvaihtoa");
    auto tekstit = piirrot(printer::DrawOp::Kind::Text);
    ASSERT_EQ(tekstit.size(), 1u);
    EXPECT_EQ(tekstit[0].text, "RF11 1232");
    EXPECT_NEAR(tekstit[0].at.x(), 500, 0.01);
    EXPECT_NEAR(p.currentX(), 500 + p.textWidth("RF11 1232"), 0.01);
    EXPECT_NEAR(p.currentY(), 700, 0.01);

    // Only the horizontal position is put back. Without the third argument the call ends the line:
    // X returns to 0 and Y moves down.
    p.setCurrentX(500);
    SEPA_QA::rf_QA_TulostaKaytettavaViivakoodimuoto("1", "1232");
    // Two, because the first text is still in the same open document.
    EXPECT_EQ(piirrot(printer::DrawOp::Kind::Text).size(), 2u);
    EXPECT_NEAR(p.currentX(), 0, 0.01);
    EXPECT_GT(p.currentY(), 700);
}

}  // namespace
