// Two workstations saving into one company at once: each of two processes saves 200 invoices
// through the save of the entry window, all starting from number 1 with the free-number search on.
#include "saving_fixture.h"

#include <QSet>

using namespace LsGlobaalit;

namespace {

class TwoWorkstations : public SavingFixture {};

TEST_F(TwoWorkstations, NoNumberOrIdIsTakenTwiceAndTheCountersAddUp)
{
    constexpr int perProcess = 200;
    asetus("vapaanum.oma", "chkEtsiLaskunnumero = 1");
    asiakas(QStringLiteral("7"));
    ASSERT_EQ(tallennaKahdeltaTyoasemalta(perProcess), "");
    const QStringList numerot = tekstit(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot"));
    const QStringList tunnisteet = tekstit(QStringLiteral("SELECT Laskuntunniste FROM Laskuotsikot"));
    const QStringList reskontra = tekstit(QStringLiteral("SELECT Reskontratunniste FROM Reskontra"));
    EXPECT_EQ(numerot.size(), 2 * perProcess);
    EXPECT_EQ(QSet<QString>(numerot.begin(), numerot.end()).size(), 2 * perProcess);
    EXPECT_EQ(QSet<QString>(tunnisteet.begin(), tunnisteet.end()).size(), 2 * perProcess);
    EXPECT_EQ(QSet<QString>(reskontra.begin(), reskontra.end()).size(), 2 * perProcess);
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Count(*) FROM Tuoterivit")), QStringList{QString::number(2 * perProcess)});
    // Every row belongs to its own header.
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Count(*) FROM Tuoterivit AS r INNER JOIN Laskuotsikot AS o ON "
                                     "r.Laskuntunniste = o.Laskuntunniste AND r.Laskunnumero = o.Laskunnumero")),
              QStringList{QString::number(2 * perProcess)});
    EXPECT_EQ(laskurit(QStringLiteral("7")), QVariantList{QStringLiteral("%1/%2").arg(2 * 2 * perProcess).arg(
                                                 QString::number(12.4 * 2 * perProcess, 'f', 0))});
    EXPECT_TRUE(merkit().isEmpty());
}

}  // namespace
