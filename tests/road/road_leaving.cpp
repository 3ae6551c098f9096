// Leaving the program from invoice entry: "Tiedosto → Lopeta", "Ei" at the backup question. The road
// runs in a child process of this test program (the case LeavingChild.FromInvoiceEntry run again
// with the switch in its environment), so that its whole way out is seen: it must end by itself,
// without a sanitizer report, and nothing may be left that keeps it running or brings a window back.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/application_setup.h"
#include "platform/forms/MsgBox.h"

#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThreadPool>

namespace {

const char *const kLapsi = "VELMOR_LOPETUS_LAPSI";

using LeavingChild = DemoRoad;

TEST_F(LeavingChild, FromInvoiceEntry)
{
    if (!qEnvironmentVariableIsSet(kLapsi))
        GTEST_SKIP() << "a run of the leaving road";
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    Road road;
    const int tulos = road.run([&] {
        QWidget *paa = avaaLaskunsyotto(road);
        ASSERT_TRUE(paa);
        // The automatic backup is made; the second one is declined.
        Road::answerNextMessageBox(platform::forms::vbNo);
        ASSERT_TRUE(road.chooseMenu(paa, QStringLiteral("mnuTiedostoLopeta")));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    EXPECT_TRUE(Road::takeMessagesShown().join(u'\n').contains(QStringLiteral("Tallennetaanko lisäksi toinen varmuuskopio?")));
    // Nothing left that could keep the process or show a window again.
    for (const QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_FALSE(QmvAloitus::ikkunavahtiAsennettu()) << "the watcher would bring the company list back";
    EXPECT_EQ(QThreadPool::globalInstance()->activeThreadCount(), 0);
}

TEST(Leaving, TheProcessEndsByItselfAndCleanlyOnceTheLeaveRoutineHasRun)
{
    if (qEnvironmentVariableIsSet(kLapsi))
        GTEST_SKIP();
    QProcess lapsi;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kLapsi), QStringLiteral("1"));
    lapsi.setProcessEnvironment(env);
    lapsi.setProcessChannelMode(QProcess::MergedChannels);
    lapsi.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=LeavingChild.FromInvoiceEntry")});
    // A bound only to tell "it ends" from "it hangs"; the road itself takes seconds.
    const bool loppui = lapsi.waitForFinished(100000);
    if (!loppui) {
        lapsi.kill();
        lapsi.waitForFinished();
    }
    const QString tuloste = QString::fromUtf8(lapsi.readAll());
    ASSERT_TRUE(loppui) << "the program still ran:\n" << tuloste.toStdString();
    EXPECT_EQ(lapsi.exitStatus(), QProcess::NormalExit) << tuloste.toStdString();
    EXPECT_EQ(lapsi.exitCode(), 0) << tuloste.toStdString();
    EXPECT_TRUE(tuloste.contains(QStringLiteral("[       OK ] LeavingChild.FromInvoiceEntry"))) << tuloste.toStdString();
    EXPECT_FALSE(tuloste.contains(QStringLiteral("Sanitizer"))) << tuloste.toStdString();
    EXPECT_FALSE(tuloste.contains(QStringLiteral("runtime error"))) << tuloste.toStdString();
}

}  // namespace
