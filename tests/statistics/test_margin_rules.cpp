// The rules every statistic shares: the half-up roundings (also inside the queries), the net
// purchase price, the average-margin line, and the purchase-price basis dialog.
#include "statistics_fixture.h"

#include "foundation/settings_files.h"
#include "statistics/frmMaaritaKatelaskelmat.h"
#include "statistics/margin_rules.h"
#include "statistics/statistics_rounding.h"
#include "support/vb_error.h"

#include <QPushButton>
#include <QRadioButton>

using namespace Tilasto;

// Halves go towards positive infinity, not away from zero: 0.125 gives 0.13 but -0.125 gives
// -0.12. Values such as 23.335 have no exact binary form, so the result has to follow the decimal
// digits. EXPECT_EQ compares the doubles exactly, so even a last-bit difference from the literal
// fails.
TEST(StatisticsRounding, HalvesGoUpInDecimal)
{
    struct Tapaus {
        double x;
        int desimaalit;
        double odotettu;
    };
    const Tapaus tapaukset[] = {
        {-0.125, 2, -0.12}, {0.125, 2, 0.13},  {-2.345, 2, -2.34}, {23.335, 2, 23.34}, {0.005, 2, 0.01},
        {-0.005, 2, 0},     {2.125, 2, 2.13},  {-2.125, 2, -2.12}, {37.45, 1, 37.5},   {-37.45, 1, -37.4},
        {1e-20, 2, 0},      {123456789.125, 2, 123456789.13},
    };
    for (const Tapaus &t : tapaukset) {
        SCOPED_TRACE(t.x);
        EXPECT_EQ(pyorista(t.x, t.desimaalit), t.odotettu);
    }
    // The same rule in whole cents: 1234.5 becomes 1235 and -12.5 becomes -12.
    EXPECT_EQ(sentteina(12.345), 1235);
    EXPECT_EQ(sentteina(-0.125), -12);
}

TEST(MarginRules, NetPurchasePriceRowMarginAndPercentages)
{
    // On the gross basis the VAT comes off, 124.00 / 1.24 = 100; on the net basis the price passes
    // through.
    EXPECT_EQ(nettoOstohinta(124.00, 24, Ostohintaperuste::Brutto), 100);
    EXPECT_EQ(nettoOstohinta(124.00, 24, Ostohintaperuste::Netto), 124);
    // The difference is rounded, not its parts: 10.0 - 10.125 = -0.125 gives -0.12, and the
    // reverse gives 0.13.
    EXPECT_EQ(rivinKate(10.0, 10.125, 1), -0.12);
    EXPECT_EQ(rivinKate(10.125, 10.0, 1), 0.13);
    // A null margin and zero sales both yield 0, so callers need no check before dividing.
    EXPECT_EQ(ryhmanKateprosentti(QVariant(), 100.0), 0);
    EXPECT_EQ(ryhmanKateprosentti(5.0, 0.0), 0);
    // The group percentage keeps two decimals, the product percentage one.
    EXPECT_EQ(ryhmanKateprosentti(1.0, 3.0), 33.33);
    EXPECT_EQ(tuotteenKateprosentti(1.0, 3.0), 33.3);
    EXPECT_EQ(tuotteenKateprosentti(1.0, 0.0), 0);

    Keskikate tyhja;
    EXPECT_EQ(tyhja.rivi(), QStringLiteral("Keskikate: 0 %"));
    Keskikate k;
    // Sales come first, margin second. The line divides the sums, (25 + 12.5) / (60 + 40) = 37.5
    // %, and does not average the rows' percentages; the null pair adds nothing.
    k.lisaa(60.0, 25.0);
    k.lisaa(40.0, 12.5);
    k.lisaa(QVariant(), QVariant());
    EXPECT_EQ(k.rivi(), QStringLiteral("Keskikate: 37,5 %"));
    Keskikate nolla;
    // A margin without sales gives 0 rather than a division by zero.
    nolla.lisaa(0.0, 5.0);
    EXPECT_EQ(nolla.arvo(), 0);
}

class StatisticsQueries : public StatisticsFixture {};

TEST_F(StatisticsQueries, RoundingFunctionsServeTheQueries)
{
    Tyotietokanta tyo;
    tyo.db().Execute(QStringLiteral("CREATE TABLE zzLuvut (x DOUBLE)"));
    // The null row shows that the functions can be called on empty fields.
    tyo.db().ExecuteEach(QStringLiteral("INSERT INTO zzLuvut (x) VALUES (?)"), {{-0.125}, {-2.345}, {23.335}, {QVariant()}});
    const auto rivit = tyo.db().ReadRows(QStringLiteral("SELECT Pyorista(x, 2), Sentit(x), KaksDes(x) FROM zzLuvut"));
    ASSERT_EQ(rivit.size(), 4);
    EXPECT_EQ(rivit[0][0].toDouble(), -0.12);
    EXPECT_EQ(rivit[1][0].toDouble(), -2.34);
    EXPECT_EQ(rivit[2][1].toDouble(), 2334);
    EXPECT_TRUE(rivit[3][0].isNull());
    // Each run has a file of its own, gone with it; the sources are read-only to it.
    Tyotietokanta toinen;
    EXPECT_NE(tyo.polku(), toinen.polku());
    toinen.liitaLuettavaksi(laskutus);
    EXPECT_NE(errorNumber([&] {
                  toinen.db().Execute(QStringLiteral("DELETE FROM Laskuotsikot") + platform::dao::inClause(laskutus));
              }),
              0);
    QString polku;
    {
        // The inner scope ends the object's life, so the path is copied out first and can be
        // checked afterwards.
        Tyotietokanta kolmas;
        polku = kolmas.polku();
        EXPECT_TRUE(QFile::exists(polku));
    }
    EXPECT_FALSE(QFile::exists(polku));
}

TEST_F(StatisticsQueries, PurchasePriceBasisDialog)
{
    // No file: the basic settings' HINNOITTELUTAPA decides.
    kirjoitaPerus(QStringLiteral("HINNOITTELUTAPA = brutto\r\n"));
    EXPECT_EQ(frmMaaritaKatelaskelmat::peruste(), Ostohintaperuste::Brutto);

    // Peruuta forgets the change.
    platform::forms::testhook::queueModal<frmMaaritaKatelaskelmat>([](frmMaaritaKatelaskelmat &d) {
        // The handler runs while nayta() has the dialog open, which is why it is queued before
        // that call.
        EXPECT_TRUE(d.optBrutto->isChecked());
        d.optNetto->setChecked(true);
        d.cmdPeruuta->click();
    });
    frmMaaritaKatelaskelmat::nayta();
    EXPECT_EQ(frmMaaritaKatelaskelmat::peruste(), Ostohintaperuste::Brutto);
    EXPECT_FALSE(QFile::exists(company + QStringLiteral("maarkate.oma")));

    // OK writes maarkate.oma, which then holds over the basic setting.
    platform::forms::testhook::queueModal<frmMaaritaKatelaskelmat>([](frmMaaritaKatelaskelmat &d) {
        d.optNetto->setChecked(true);
        d.cmdOK->click();
    });
    frmMaaritaKatelaskelmat::nayta();
    EXPECT_TRUE(QFile::exists(company + QStringLiteral("maarkate.oma")));
    EXPECT_EQ(frmMaaritaKatelaskelmat::peruste(), Ostohintaperuste::Netto);
}
