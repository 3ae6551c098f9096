// Two workstations saving into one company at once: each of two processes saves 200 invoices
// through the save of the entry window, all starting from number 1 with the free-number search on.
#include "saving_fixture.h"

#include <QSet>
#include <sys/wait.h>
#include <unistd.h>

using namespace LsGlobaalit;

namespace {

class TwoWorkstations : public SavingFixture {};

TEST_F(TwoWorkstations, NoNumberOrIdIsTakenTwiceAndTheCountersAddUp)
{
    constexpr int perProcess = 200;
    asetus("vapaanum.oma", "chkEtsiLaskunnumero = 1");
    asiakas(QStringLiteral("7"));
    ruutu.reset();
    QList<pid_t> children;
    for (int p = 0; p < 2; ++p) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int status = 0;
            try {
                // A gap left by the other workstation's save in progress is accepted.
                hook::setFailureHandler([](const QString &) {});
                for (int i = 0; i < perProcess && status == 0; ++i) {
                    dokumentti(QStringLiteral("1"), QStringLiteral("7"), {{"A1", 2, 12.4}});
                    hook::Scope vastaukset;
                    // Under contention the free-number step can come round again and ask again;
                    // answers left over are only noted.
                    for (int a = 0; a < 12; ++a)
                        hook::queueMsgBoxAnswer(platform::forms::vbYes);
                    if (!LsLaskunSyotto::TallennaLasku())
                        status = 1;
                }
            } catch (...) {
                status = 2;  // never unwinds into the fixture's tear-down, which removes the company
            }
            ruutu.reset();
            _exit(status);
        }
        children << child;
    }
    for (pid_t child : children) {
        int status = -1;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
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
