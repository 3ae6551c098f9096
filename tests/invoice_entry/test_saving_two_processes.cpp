// Two workstations saving into one company at once: each of two processes saves 200 invoices
// through the save of the entry window, all starting from number 1 with the free-number search on.
#include "saving_fixture.h"

#include "support/child_processes.h"

#include <QSet>

using namespace LsGlobaalit;

namespace {

class TwoWorkstations : public SavingFixture {};

// Far inside the test runner's timeout: a hung save fails the test with the step it hung at.
constexpr std::chrono::seconds kChildLimit{60};

TEST_F(TwoWorkstations, NoNumberOrIdIsTakenTwiceAndTheCountersAddUp)
{
    constexpr int perProcess = 200;
    asetus("vapaanum.oma", "chkEtsiLaskunnumero = 1");
    asiakas(QStringLiteral("7"));
    ruutu.reset();
    const std::string failures = testsupport::runChildren(2, kChildLimit, [&](int, testsupport::ChildProgress &progress) {
        // A gap left by the other workstation's save in progress is accepted.
        hook::setFailureHandler([](const QString &) {});
        for (int i = 0; i < perProcess; ++i) {
            progress.note(i, "saving an invoice");
            dokumentti(QStringLiteral("1"), QStringLiteral("7"), {{"A1", 2, 12.4}});
            hook::Scope vastaukset;
            // Under contention the free-number step can come round again and ask again;
            // answers left over are only noted.
            for (int a = 0; a < 12; ++a)
                hook::queueMsgBoxAnswer(platform::forms::vbYes);
            if (!LsLaskunSyotto::TallennaLasku())
                return 1;
        }
        progress.note(perProcess, "done");
        ruutu.reset();
        return 0;
    });
    ASSERT_EQ(failures, "");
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
