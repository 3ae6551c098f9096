// Exact money in cents.
#include "foundation/money.h"

#include <gtest/gtest.h>

namespace {

using VareZevYht2::Raha;

TEST(Money, SumsThatMustComeOutEvenDo)
{
    EXPECT_EQ((Raha::luvusta(0.1) + Raha::luvusta(0.2)).teksti(), QStringLiteral("0,30"));
    EXPECT_EQ(Raha::luvusta(0.1) + Raha::luvusta(0.2), Raha::luvusta(0.3));
    const Raha nolla = Raha::luvusta(100.00) + Raha::luvusta(-100.00);
    EXPECT_TRUE(nolla.onNolla());
    EXPECT_EQ(nolla.luku(), 0.0);
    EXPECT_EQ(nolla.teksti(), QStringLiteral("0,00"));
    // Ten payments of 0,10 settle exactly 1,00 (as doubles they do not).
    Raha maksettu;
    for (int i = 0; i < 10; ++i)
        maksettu += Raha::luvusta(0.1);
    EXPECT_TRUE((Raha::luvusta(1.0) - maksettu).onNolla());
}

TEST(Money, StoredValuesRoundHalfAwayFromZero)
{
    const struct {
        double luku;
        qint64 sentit;
        const char *teksti;
    } tapaukset[] = {{2.675, 268, "2,68"},      {-2.675, -268, "-2,68"}, {-0.125, -13, "-0,13"},
                     {1234.5, 123450, "1234,50"}, {0.004, 0, "0,00"},    {-0.004, 0, "0,00"},
                     {-40.0, -4000, "-40,00"},   {1e10, 1000000000000, "10000000000,00"}};
    for (const auto &t : tapaukset) {
        const Raha r = Raha::luvusta(t.luku);
        EXPECT_EQ(r.sentit(), t.sentit) << t.luku;
        EXPECT_EQ(r.teksti(), QString::fromUtf8(t.teksti)) << t.luku;
    }
    EXPECT_TRUE(Raha::arvosta(QVariant()).onNolla());
    EXPECT_EQ(Raha::arvosta(QVariant(60.0)).sentit(), 6000);
    EXPECT_LT(Raha::luvusta(-0.01), Raha());
    EXPECT_EQ(Raha::luvusta(-0.0).teksti(), QStringLiteral("0,00"));
}

// Sums stored as doubles come back as the cents they were, whether their cents are whole in binary
// (124.0) or not (0.29 * 100 is 28.999...).
TEST(Money, EveryStoredCentSumReadsBackAsItself)
{
    for (qint64 sentit = -20000; sentit <= 20000; ++sentit)
        ASSERT_EQ(Raha::luvusta(double(sentit) / 100).sentit(), sentit) << sentit;
    ASSERT_EQ(Raha::luvusta(123456789012.34).sentit(), 12345678901234);
}

}  // namespace
