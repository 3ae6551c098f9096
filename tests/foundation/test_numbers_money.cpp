// Lenient numbers, money texts, rounding, currency labels, price rules, discounts, business IDs.
#include "foundation/session_globals.h"
#include "support/laskutus_support.h"
#include "foundation/data_root.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "platform/forms/testhook.h"

#include <QDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <limits>
#include <gtest/gtest.h>

using namespace VareZevYht2;

namespace {

// Checks how typed text becomes a number and how numbers become money texts, labels, rounded
// prices and discounts. Much of it depends on one global, the company's currency, which valuutta
// sets before the function under test reads it; a test that changes currency in a loop leaves the
// last one in force. The globals are reset on both sides of each test, so no currency leaks into
// the next. Most tests are tables of input and expected result, and the last one follows an
// overflow through its error dialog to the log file.
class Luvut : public ::testing::Test {
protected:
    void SetUp() override { QmvAloitus::resetGlobals(); }
    void TearDown() override { QmvAloitus::resetGlobals(); }
    // The value is stored exactly as given, and case matters: "EURO" switches conversion on,
    // whereas "Euro" does not.
    static void valuutta(const char *yksikko) { QmvAloitus::gRahayksikko = QString::fromUtf8(yksikko); }
};

// Finnish marks per euro at the fixed conversion rate. Marks typed in a euro company are divided
// by it, so 10 mk reads as about 1.68, and euros typed in a mark company are multiplied.
const double K = 5.94573;

TEST_F(Luvut, LenientNumberReadsSeparatorsBlanksAndCurrencySuffixes)
{
    struct Rivi {
        const char *valuutta;
        const char *teksti;
        double odotettu;
    };
    // The last separator is the decimal one and earlier ones are dropped, so 1,234,567 is
    // 1234.567. An e followed by digits is an exponent (1,5e3 is 1500), but a bare e at the end
    // means euros. A plus sign stands for the other currency, whichever that is: 10+ is divided by
    // K under EURO and multiplied under mk. A suffix naming the company's own currency changes
    // nothing, and without a known currency nothing is converted. Text with no digits reads as 0,
    // as does a value too small for a double.
    const Rivi rivit[] = {
        {"EURO", "", 0},
        {"EURO", "-", 0},
        {"EURO", ".", 0},
        {"EURO", ",,,", 0},
        {"EURO", "1 234,56", 1234.56},
        {"EURO", "1.234,56", 1234.56},
        {"EURO", "1.234.567,89", 1234567.89},
        {"EURO", "1,234,567", 1234.567},
        {"EURO", "12,5", 12.5},
        {"EURO", "12.5", 12.5},
        {"EURO", "12.", 12},
        {"EURO", " 7 ", 7},
        {"EURO", "-12,5", -12.5},
        {"EURO", "1,5e3", 1500},
        {"EURO", "12,5 kpl", 12.5},
        {"EURO", "&H1F", 31},
        {"EURO", "&O17", 15},
        {"EURO", "1e-400", 0},
        {"EURO", "10+", 10 / K},
        {"EURO", "10m", 10 / K},
        {"EURO", "10 MK", 10 / K},
        {"EURO", "10mk", 10 / K},
        {"EURO", "100 mk", 100 / K},
        {"EURO", "10e", 10},
        {"EURO", "10 EUR", 10},
        {"mk", "10e", 10 * K},
        {"mk", "10 eur", 10 * K},
        {"mk", "10 Euro", 10 * K},
        {"mk", "10+", 10 * K},
        {"mk", "10 mk", 10},
        {"mk", "1,5e3", 1500},
        {"", "10+", 10},
        {"", "10mk", 10},
        {"Euro", "10mk", 10},  // the currency is compared case-sensitively
    };
    for (const Rivi &r : rivit) {
        SCOPED_TRACE(std::string(r.valuutta) + " / '" + r.teksti + "'");
        valuutta(r.valuutta);
        EXPECT_NEAR(fe_yleisval(QString::fromUtf8(r.teksti)), r.odotettu, 1e-12);
    }
}

TEST_F(Luvut, PlainParsersAndMachineText)
{
    // Unlike the lenient reader, this one takes the first separator as the decimal point and stops
    // at the next, so 1.234,56 gives 1.234 and not 1234.56.
    EXPECT_DOUBLE_EQ(fe_yleisvalEiRaha(QStringLiteral("1.234,56")), 1.234);
    EXPECT_DOUBLE_EQ(fe_yleisvalEiRaha(QStringLiteral("1 234,5mk")), 1234.5);
    EXPECT_EQ(VareZevYhteinen::fe_yleisValString(QStringLiteral("1 234,5")), QStringLiteral("1234.5"));
    // Blank text becomes "0", so the result can be used where a number has to stand.
    EXPECT_EQ(VareZevYhteinen::fe_yleisValString(QStringLiteral("  ")), QStringLiteral("0"));
    EXPECT_EQ(VareZevYhteinen::fe_yleisValStringPilkku(QStringLiteral("1 234.5")), QStringLiteral("1234,5"));

    EXPECT_DOUBLE_EQ(VareZevYhteinen::fe_NumeroArvo(QVariant()), 0);
    EXPECT_DOUBLE_EQ(VareZevYhteinen::fe_NumeroArvo(QVariant(QStringLiteral("1 234,5"))), 1234.5);
    EXPECT_DOUBLE_EQ(VareZevYhteinen::fe_NumeroArvo(QVariant(0.1 + 0.2)), 0.3);  // 15 digits, as the text shows it
    // The half goes to -3, where cutting off the decimals would give -2.
    EXPECT_DOUBLE_EQ(fe_KokonaislukuArvo(QVariant(QStringLiteral("-2.5"))), -3);
    EXPECT_DOUBLE_EQ(fe_KokonaislukuArvo(QVariant()), 0);

    // This is narrower than asking whether the text can be read: plain 0 passes, but 0,0 and -5 do
    // not, although both read as numbers.
    EXPECT_TRUE(fe_OnkoNumero(QStringLiteral("0")));
    EXPECT_TRUE(fe_OnkoNumero(QStringLiteral("12 kpl")));
    EXPECT_FALSE(fe_OnkoNumero(QStringLiteral("0,0")));
    EXPECT_FALSE(fe_OnkoNumero(QStringLiteral("-5")));
    EXPECT_FALSE(fe_OnkoNumero(QStringLiteral("abc")));

    EXPECT_TRUE(fe_TyhjaTaiNolla(QStringLiteral("")));
    EXPECT_TRUE(fe_TyhjaTaiNolla(QStringLiteral(" 0,00 ")));
    EXPECT_FALSE(fe_TyhjaTaiNolla(QStringLiteral("0,01")));
}

// A number variant reads as its text reads back, in both currencies, also at the edges of a double.
TEST_F(Luvut, NumberVariantReadsAsItsText)
{
    // Chosen for the edges: negative zero, the smallest and largest doubles, infinity, NaN, a
    // float, and 9007199254740993, which is 2^53 + 1 and has no exact double.
    const QVariantList arvot{0.1 + 0.2, -0.0, 1.0 / 3, -2.675, 123456789012345678.0, 1e-300, 5e-324, 1.5e300,
                             1.7976931348623e308, -1.7976931348623e308, std::numeric_limits<double>::infinity(),
                             std::nan(""), QVariant(0.1f), QVariant(qint64(9007199254740993)), QVariant(-42),
                             QVariant(qint64(0))};
    for (const char *yksikko : {"EURO", "mk"}) {
        valuutta(yksikko);
        for (const QVariant &v : arvot) {
            const double tekstina = fe_yleisval(arvonTeksti(v));
            const double luku = VareZevYhteinen::fe_NumeroArvo(v);
            // The bytes are compared because == would call NaN different from itself and would not
            // tell -0.0 from 0.0.
            EXPECT_EQ(std::memcmp(&luku, &tekstina, sizeof luku), 0) << yksikko << " " << v.toString().toStdString();
        }
    }
    // The decimals of the shortest text, counted without it.
    for (const QVariant &v : arvot) {
        const QString s = lyhinLukuteksti(v.toDouble());
        const qsizetype piste = s.indexOf(u'.');
        // Counts the characters after the point: -2.675 has its point at index 2 of 6 characters,
        // so 6 - 2 - 1 = 3. An exponent behind a point would be counted too, and a text without a
        // point has no decimals.
        EXPECT_EQ(VareZevYhteinen::fe_DesimaalejaKpl(v.toDouble()), piste < 0 ? 0 : int(s.size() - piste - 1))
            << s.toStdString();
    }
}

TEST_F(Luvut, MoneyTextRoundsHalfAwayFromZeroOnTheDecimalDigits)
{
    struct Rivi {
        const char *valuutta;
        // True keeps the amount as typed, without conversion: under EURO 59,4573mk becomes 59,46
        // instead of 59,4573 / 5.94573 = 10,00.
        bool pysy;
        const char *teksti;
        const char *odotettu;
    };
    // 2.675 is stored as slightly less than that, so rounding the binary value would give 2,67;
    // working on the decimal digits gives 2,68. A negative amount that rounds to zero loses its
    // minus sign, as -0,004 shows.
    const Rivi rivit[] = {
        {"EURO", false, "12,5", "12,50"},
        {"EURO", false, "-3", "-3,00"},
        {"EURO", false, "", "0,00"},
        {"EURO", false, "-0,5", "-0,50"},
        {"EURO", false, "-0,004", "0,00"},
        {"EURO", false, "2,675", "2,68"},
        {"EURO", false, "1,005", "1,01"},
        {"EURO", false, "-2,345", "-2,35"},
        {"EURO", false, "1.234,56", "1234,56"},  // the same separator rule as the lenient parser
        {"EURO", false, "1 234 567,891", "1234567,89"},
        {"EURO", false, "59,4573mk", "10,00"},
        {"EURO", true, "59,4573mk", "59,46"},
        {"mk", false, "10 e", "59,46"},
        {"mk", true, "10 e", "10,00"},
        {"", false, "10+", "10,00"},
    };
    for (const Rivi &r : rivit) {
        SCOPED_TRACE(std::string(r.valuutta) + (r.pysy ? " pysy" : "") + " / '" + r.teksti + "'");
        valuutta(r.valuutta);
        EXPECT_EQ(fe_RahamaaraTapa(QString::fromUtf8(r.teksti), r.pysy), QString::fromUtf8(r.odotettu));
    }

    EXPECT_EQ(fe_RahaTekstiksi(0.005), QStringLiteral("0,01"));
    EXPECT_EQ(fe_RahaTekstiksi(-0.5), QStringLiteral("-0,50"));
    // A value whose shortest text has an exponent must still come out as plain digits.
    EXPECT_EQ(fe_RahaTekstiksi(1e-5), QStringLiteral("0,00"));
    EXPECT_EQ(fe_RahaTekstiksi(123456789012.345), QStringLiteral("123456789012,35"));
    EXPECT_EQ(fe_RahaTekstiksiTaiTyhja(0), QString());
    EXPECT_EQ(VareZevVemu::fe_KaksiDesimaaliaTekstina(7), QStringLiteral("7,00"));

    // The loop ended with an empty currency, under which no suffix is foreign, so the currency is
    // set again before asking whether the text was typed in the other one.
    valuutta("EURO");
    EXPECT_TRUE(fe_SyotettyVastaArvo(QStringLiteral("10mk")));
    EXPECT_FALSE(fe_SyotettyVastaArvo(QStringLiteral("10")));
}

TEST_F(Luvut, RoundingAndNoiseFreeArithmetic)
{
    const struct {
        double x;
        double odotettu;
    } kaksDes[] = {{2.675, 2.68}, {-1.005, -1.01}, {1.005, 1.01}, {-2.345, -2.35}, {0.125, 0.13}, {1.994999, 1.99}};
    for (const auto &r : kaksDes) {
        SCOPED_TRACE(r.x);
        EXPECT_DOUBLE_EQ(fe_KaksDes(r.x), r.odotettu);
    }

    // Compared exactly, without tolerance, because a plain 0.1 + 0.2 is 0.30000000000000004 and
    // would fail here.
    EXPECT_EQ(VareZevYhteinen::fe_LiukulukuYhteenlasku(0.1, 0.2), 0.3);
    EXPECT_EQ(VareZevYhteinen::fe_LiukulukuYhteenlasku(1.15, 2.1), 3.25);
    EXPECT_EQ(VareZevYhteinen::fe_LiukulukuYhteenlasku(2, 3), 5);
    EXPECT_EQ(VareZevYhteinen::fe_DesimaalejaKpl(0.05), 2);
    EXPECT_EQ(VareZevYhteinen::fe_DesimaalejaKpl(12), 0);
    EXPECT_EQ(VareZevYhteinen::fe_DesimaalejaKpl(1e-5), 0);  // " 1E-05" has no point

    // The second argument limits the characters, not the decimals: the sign and the point use up
    // room, so five characters hold 3.142 but just -3.14. The whole part is never cut in these
    // cases, as 123456.7 with room for four still gives 123457.
    EXPECT_DOUBLE_EQ(fe_liukuluvustaNumeroa(3.14159, 5), 3.142);
    EXPECT_DOUBLE_EQ(fe_liukuluvustaNumeroa(-3.14159, 5), -3.14);
    EXPECT_DOUBLE_EQ(fe_liukuluvustaNumeroa(123456.7, 4), 123457);
    EXPECT_DOUBLE_EQ(fe_liukuluvustaNumeroa(0, 4), 0);
    EXPECT_NEAR(Log10(1000), 3, 1e-12);

    // The sign is dropped and the text is filled with zeros to at least three digits, so -0.5
    // becomes 050 and 0 becomes 000.
    EXPECT_EQ(fe_RahaSentteina(12.34), QStringLiteral("1234"));
    EXPECT_EQ(fe_RahaSentteina(-0.5), QStringLiteral("050"));
    EXPECT_EQ(fe_RahaSentteina(0), QStringLiteral("000"));
    EXPECT_EQ(fe_RahaSentteina(7.05), QStringLiteral("705"));
}

TEST_F(Luvut, RoundedTextAndTheNumberItReadsAs)
{
    // Rounding may carry into the whole part (999.995 gives 1000,00), and a result of zero has no
    // minus sign. A negative count of decimals acts like none for 0.05. Digits beyond the
    // fifteenth are lost, so 123456789012345678 ends in 346000.
    const struct {
        double x;
        int desimaalit;
        const char *teksti;
    } rivit[] = {
        {2.675, 2, "2,68"},     {-2.675, 2, "-2,68"},  {1.005, 2, "1,01"},     {-0.004, 2, "0,00"},
        {0.5, 0, "1"},          {-0.5, 0, "-1"},       {12.3456, 1, "12,3"},   {0, 2, "0,00"},
        {-0.0, 0, "0"},         {999.995, 2, "1000,00"}, {0.05, -1, "0"},     {1e-16, 3, "0,000"},
        {123456789012345678.0, 2, "123456789012346000,00"}, {5e-324, 0, "0"}, {0.045, 2, "0,05"},
    };
    for (const auto &r : rivit) {
        SCOPED_TRACE(std::to_string(r.x) + " / " + std::to_string(r.desimaalit));
        const QString odotettu = QString::fromUtf8(r.teksti);
        EXPECT_EQ(pyoristettyTeksti(r.x, r.desimaalit), odotettu);
        EXPECT_EQ(pyoristettyTeksti(r.x, r.desimaalit, u'.'), QString(odotettu).replace(u',', u'.'));
        const Pyoristetty p = pyoristettyTekstiJaLuku(r.x, r.desimaalit);
        EXPECT_EQ(p.teksti, odotettu);
        // The number is what the lenient reader makes of the text.
        EXPECT_EQ(p.luku, fe_yleisval(odotettu));
        EXPECT_EQ(pyoristettyLuku(r.x, r.desimaalit), p.luku);
    }
    // At fifteen digits the largest double rounds up to 1.79769313486232e308, which no double can
    // hold, so the number becomes infinite.
    EXPECT_TRUE(std::isinf(pyoristettyTekstiJaLuku(1.7976931348623157e308, 0).luku));
}

TEST_F(Luvut, CurrencyLabelsFollowTheCompanysCurrency)
{
    struct Rivi {
        const char *valuutta;
        // The names starting with vasta concern the other currency, and a digit at the end is the
        // argument passed. The arguments matter: under mk, fe_LyhytVastaRahayksikko gives euro for
        // 0 but nothing for 9. The SEK and empty rows show that an unknown currency leaves some
        // labels empty while others fall back to marks or euros.
        const char *rahayksikko, *rahaSana, *valilla, *suluissa, *vasta, *vastaSuluissa0, *vastaSuluissa1,
            *vastaRahana, *lyhytVasta0, *lyhytVasta9, *nimeen;
    };
    const Rivi rivit[] = {
        {"EURO", "euro", "euroa", " EURO", " (EURO)", "mk", " (mk)", " (mk)", "markkoina", "mk", "mk", "Hinta euro"},
        {"mk", "mk", "markkaa", " mk", " (mk)", "EURO", " (EURO)", " (EURO)", "euroina", "euro", "", "Hinta mk"},
        {"SEK", "", "markkaa", " SEK", " (SEK)", "", "", " (EURO)", "euroina", "", "", "Hinta "},
        {"", "", "", " ", "", "", "", " (EURO)", "markkoina", "", "", "Hinta "},
    };
    for (const Rivi &r : rivit) {
        SCOPED_TRACE(r.valuutta);
        valuutta(r.valuutta);
        EXPECT_EQ(fe_Rahayksikko(), QString::fromUtf8(r.rahayksikko));
        EXPECT_EQ(fe_RahaSana(), QString::fromUtf8(r.rahaSana));
        EXPECT_EQ(fe_RahayksikkoValilla(), QString::fromUtf8(r.valilla));
        EXPECT_EQ(fe_RahayksikkoSuluissa(), QString::fromUtf8(r.suluissa));
        EXPECT_EQ(fe_VastaRahayksikko(), QString::fromUtf8(r.vasta));
        EXPECT_EQ(fe_VastaRahayksikkoSuluissa(0), QString::fromUtf8(r.vastaSuluissa0));
        EXPECT_EQ(fe_VastaRahayksikkoSuluissa(1), QString::fromUtf8(r.vastaSuluissa1));
        EXPECT_EQ(fe_VastaRahanaSana(), QString::fromUtf8(r.vastaRahana));
        EXPECT_EQ(fe_LyhytVastaRahayksikko(0), QString::fromUtf8(r.lyhytVasta0));
        EXPECT_EQ(fe_LyhytVastaRahayksikko(9), QString::fromUtf8(r.lyhytVasta9));
        // Arguments 1 and 2 ask for a fixed unit, so the answer is the same under every currency
        // of the table.
        EXPECT_EQ(fe_LyhytVastaRahayksikko(1), QStringLiteral("mk"));
        EXPECT_EQ(fe_LyhytVastaRahayksikko(2), QStringLiteral("euro"));
        EXPECT_EQ(fe_MkSana(), QStringLiteral("mk"));
        EXPECT_EQ(fe_EuroSana(), QStringLiteral("euro"));
        // The currency word is found in either case and replaced by the company's unit; with an
        // unknown currency it is removed and the blank before it stays.
        EXPECT_EQ(fe_RahayksikkoNimeen(QStringLiteral("Hinta MK")), QString::fromUtf8(r.nimeen));
        EXPECT_EQ(fe_RahayksikkoNimeen(QStringLiteral("Hinta Euro")), QString::fromUtf8(r.nimeen));
        EXPECT_EQ(fe_RahayksikkoNimeen(QStringLiteral("Määrä")), QStringLiteral("Määrä"));
    }
}

TEST_F(Luvut, PriceRoundingRules)
{
    struct Rivi {
        double arvo;
        const char *saanto;
        const char *odotettu;
    };
    // The rules m and M round to whole units, l cuts the decimals off towards zero, k rounds to
    // ten cents and 5 to the nearest five, so 12.32 goes down to 12,30 and 12.33 up to 12,35. With
    // m, 12.495 gives 13,00 and not 12,00, since it first becomes 12,50 in cents. An unknown rule
    // leaves 12.31 as it is.
    const Rivi rivit[] = {
        {12.49, "\\m", "12,00"},  {12.495, "\\m", "13,00"}, {12.5, "\\M", "13,00"},   {-2.5, "\\m", "-3,00"},
        {-2.49, "\\m", "-2,00"},  {12.99, "\\l", "12,00"},  {-12.99, "\\l", "-12,00"}, {12.34, "\\k", "12,30"},
        {12.35, "\\k", "12,40"},  {0.35, "\\k", "0,40"},    {2.05, "\\k", "2,10"},    {-12.35, "\\k", "-12,40"},
        {12.31, "\\5", "12,30"},  {12.32, "\\5", "12,30"},  {12.33, "\\5", "12,35"},  {12.34, "\\5", "12,35"},
        {12.36, "\\5", "12,35"},  {12.37, "\\5", "12,35"},  {12.38, "\\5", "12,40"},  {12.39, "\\5", "12,40"},
        {12.35, "\\5", "12,35"},  {12.30, "\\5", "12,30"},  {-12.38, "\\5", "-12,40"}, {-12.39, "\\5", "-12,40"},
        {12.98, "\\5", "13,00"},  {12.31, "\\x", "12,31"},  {12.5, "", "12,5"},
    };
    for (const Rivi &r : rivit) {
        SCOPED_TRACE(std::to_string(r.arvo) + " " + r.saanto);
        EXPECT_EQ(fe_PyoristaHinta(r.arvo, QString::fromUtf8(r.saanto)), QString::fromUtf8(r.odotettu));
    }
    // Given as text, a price with an unknown rule comes back untouched, currency suffix included.
    EXPECT_EQ(fe_PyoristaHinta(QStringLiteral("12,31 e"), QStringLiteral("\\x")), QStringLiteral("12,31 e"));
}

TEST_F(Luvut, CompoundDiscount)
{
    // Each percentage is taken from what the earlier ones left: 10 5 leaves 100 * 0.9 * 0.95 =
    // 85.5, a discount of 14.5, and a further 2,5 gives 16.6375, rounded to 16.64. A minus sign is
    // ignored. An empty part ends the reading, so a leading blank gives 0 and a double blank drops
    // the 5. Of the eleven ones just ten count, since 1 - 0.99^10 is 9.56 percent.
    const struct {
        const char *teksti;
        double odotettu;
    } rivit[] = {
        {"", 0},       {"0", 0},      {"10", 10},        {"10 5", 14.5},      {"50 50", 75},
        {"-10", 10},   {" 10 5", 0},  {"10  5", 10},     {"10 5 2,5", 16.64}, {"1 1 1 1 1 1 1 1 1 1 1", 9.56},
    };
    for (const auto &r : rivit) {
        SCOPED_TRACE(r.teksti);
        EXPECT_DOUBLE_EQ(VareZevVemu::fe_YhdistettyAleprosentti(QString::fromUtf8(r.teksti)), r.odotettu);
    }
}

TEST_F(Luvut, BusinessIdentityCodeCheck)
{
    // The message names the digit calculated, not the one typed. For 0000006 the sum is 12, which
    // leaves 1 modulo 11, and 11 - 1 = 10 can match no single digit. The length is checked before
    // the hyphen, so eight digits are reported as too short and nine as lacking the hyphen.
    const struct {
        const char *tunnus;
        const char *viesti;
    } rivit[] = {
        {"1234567-1", ""},
        {"0112038-9", ""},
        {"1234567-2", "Y-tunnuksen tarkistusnumero 1 ei täsmää"},
        {"0000006-0", "Y-tunnuksen tarkistusnumero 10 ei täsmää"},
        {"12345a7-1", "Y-tunnuksessa on kiellettu merkki a"},
        {"12345678", "Y-tunnus ei ole 9 merkin mittainen. Ilmoita Y-tunnus väliviivan kanssa."},
        {"1234567-12", "Y-tunnus ei ole 9 merkin mittainen. Ilmoita Y-tunnus väliviivan kanssa."},
        {"123456781", "Y-tunnuksesta puuttuu väliviiva erottimena. Ilmoita Y-tunnus väliviivan kanssa."},
    };
    for (const auto &r : rivit) {
        SCOPED_TRACE(r.tunnus);
        EXPECT_EQ(fe_YtunnuksenTarkistus(QString::fromUtf8(r.tunnus)), QString::fromUtf8(r.viesti));
    }
}

TEST_F(Luvut, ANumberTooLargeIsReportedAndReadsAsZero)
{
    QTemporaryDir juuri;
    // Sends the error log to a temporary folder, where it can be read below.
    setProgramFolder(juuri.path());
    platform::forms::testhook::Scope koukku;
    // The answer must be queued before the call, because the overflow opens a modal dialog inside
    // fe_yleisval.
    platform::forms::testhook::queueModal(
        [](QDialog &d) { d.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click(); }, QStringLiteral("frmPulma"));

    EXPECT_EQ(fe_yleisval(QStringLiteral("1e999")), 0);

    QFile loki(juuri.filePath(QStringLiteral("virhelog.txt")));
    ASSERT_TRUE(loki.open(QIODevice::ReadOnly));
    const QString merkinta = QString::fromLatin1(loki.readAll());
    EXPECT_TRUE(merkinta.contains(QStringLiteral("(virhe 6)")));
    EXPECT_TRUE(merkinta.contains(QStringLiteral("fe_yleisval")));
    // The temporary folder vanishes with juuri, so later tests must not go on using it as their
    // root.
    resetDataRoot();
}

}  // namespace
