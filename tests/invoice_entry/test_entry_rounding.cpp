// Number reading and rounding of invoice entry.
#include "foundation/reporter_fixture.h"
#include "foundation/number_text.h"
#include "documents/document/entry_rounding.h"

#include <cmath>

using namespace LsLaskunSyotto;

namespace {

// Checks the number routines from both ends: text read into a number, a number rounded, and a
// rounded number written as text. The cases sit in tables of input and expected result, and one
// test ties rounding and reading together, so neither can change alone.
class EntryRounding : public ReporterFixture {};

TEST_F(EntryRounding, YleisValReadsTheLeadingNumberWithCommaOrPoint)
{
    // The inner space of "1 234,5" is passed over, but the second separator of "1.234,56" ends the
    // reading at 1.234: a point counts as the decimal mark, not as a thousands mark. Text with no
    // leading number gives 0.
    const struct {
        const char *teksti;
        double arvo;
    } tapaukset[] = {
        {"", 0},          {"abc", 0},          {"-3,5", -3.5},  {"1 234,5", 1234.5}, {"1.234,56", 1.234},
        {"12,5 kpl", 12.5}, {"1e3", 1000},     {"12.50", 12.5}, {"12,50 €", 12.5},   {"7,5%", 7.5},
    };
    for (const auto &t : tapaukset)
        EXPECT_DOUBLE_EQ(LsGlobaalit::yleisVal(QString::fromUtf8(t.teksti)), t.arvo) << t.teksti;
}

TEST_F(EntryRounding, RoundingTakesHalvesAwayFromZeroOnTheDecimalForm)
{
    // The double nearest to 1.005 lies just below it, so rounding the binary value would give
    // 1.00; the expected 1.01 needs the decimal digits. ViisiSenttia rounds to steps of 0.05:
    // 1.025 is halfway between 1.00 and 1.05 and goes up, 1.024 goes down.
    const struct {
        double (*pyorista)(double);
        double x;
        double tulos;
    } tapaukset[] = {
        {KaksDes, 0.125, 0.13},  {KaksDes, -0.125, -0.13}, {KaksDes, 2.675, 2.68},  {KaksDes, 1.005, 1.01},
        {KaksDes, 10, 10},       {YksDes, 0.05, 0.1},      {YksDes, 12.34, 12.3},   {YksDes, -0.05, -0.1},
        {NeljaDes, 0.00005, 0.0001},                       {NeljaDes, 62, 62},
        {ViisiSenttia, 12.37, 12.35}, {ViisiSenttia, 12.38, 12.40}, {ViisiSenttia, 0.02, 0},
        {ViisiSenttia, 0.025, 0.05},  {ViisiSenttia, -0.025, -0.05}, {ViisiSenttia, 10.125, 10.15},
        {ViisiSenttia, 1.025, 1.05},  {ViisiSenttia, 1.024, 1.00},   {ViisiSenttia, -1.025, -1.05},
    };
    for (const auto &t : tapaukset)
        EXPECT_DOUBLE_EQ(t.pyorista(t.x), t.tulos) << t.x;
}

TEST_F(EntryRounding, RoundedFiguresAreTheNumbersTheirTextsReadAs)
{
    const double luvut[] = {0.125,     -0.125,   2.675,      1.005,         9.995,     -0.004,  0.005,
                            1e-20,     0.1 + 0.2, 123456789.125, 1e15 + 0.5, -4503599627370497.0,
                            1.23456789012345e20, 1e300,  62,        -1234567.895};
    for (const double x : luvut) {
        for (const int desimaalit : {1, 2, 4}) {
            const double tekstina = LsGlobaalit::yleisVal(VareZevYht2::pyoristettyTeksti(x, desimaalit));
            const double tulos = desimaalit == 1 ? YksDes(x) : desimaalit == 2 ? KaksDes(x) : NeljaDes(x);
            // Compared with EXPECT_EQ and not EXPECT_DOUBLE_EQ, so the rounded number and the
            // number read from its text must be equal to the last bit, even for 1e300.
            EXPECT_EQ(tulos, tekstina) << x << " " << desimaalit;
        }
    }
}

TEST_F(EntryRounding, DesWritesExactlyTheDecimalsWithAComma)
{
    EXPECT_EQ(Des(3.14159, 3), QStringLiteral("3,142"));
    EXPECT_EQ(Des(2.5, 1), QStringLiteral("2,5"));
    EXPECT_EQ(Des(-1.25, 1), QStringLiteral("-1,3"));
    EXPECT_EQ(Des(2, 4), QStringLiteral("2,0000"));
    EXPECT_EQ(rahaTekstina(1234567.5), QStringLiteral("1234567,50"));
    EXPECT_EQ(prosenttiTekstina(12.345), QStringLiteral("12,3"));
}

TEST_F(EntryRounding, AFailureIsReportedWithTheRoutinesLineAndGivesZero)
{
    // Announced before each call that is meant to fail, three times in this test.
    expectReport();
    // 1E400 is beyond the range of a double, whose largest value is about 1.8e308.
    EXPECT_EQ(LsGlobaalit::yleisVal(QStringLiteral("1E400")), 0);
    EXPECT_TRUE(logText().contains(QStringLiteral("5001"))) << logText().toStdString();
    EXPECT_TRUE(logText().contains(QStringLiteral("LsGlobaalit")));

    expectReport();
    EXPECT_EQ(KaksDes(std::nan("")), 0);
    EXPECT_TRUE(logText().contains(QStringLiteral("5012")));
    expectReport();
    // The text routine answers a failure with an empty text, not with "0,00".
    EXPECT_EQ(Des(INFINITY, 2), QString());
}

}  // namespace
