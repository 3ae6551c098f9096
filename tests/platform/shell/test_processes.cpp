/*
 * Starts small shell scripts and waits for files to check how other programs are run, waited for
 * and ended. runAndWait reports starting, finishing and crashing as separate results, and
 * waitForFile looks for a name, ignoring case, up to a bound in seconds. Several tests set a short
 * timer first, to show that a wait keeps the event loop running. They spend real time, except the
 * last, where TestSeconds counts the seconds.
 */
#include "platform/shell/processes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include "support/qt_print.h"

using namespace platform::shell;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(Processes, ExitCodesAndAProgramThatCannotStart)
{
    const RunResult ok = runAndWait("/bin/true", {}, 30);
    EXPECT_TRUE(ok.started);
    EXPECT_TRUE(ok.finished);
    EXPECT_EQ(ok.exitCode, 0);

    const RunResult three = runAndWait("/bin/sh", {"-c", "exit 3"}, 30);
    EXPECT_TRUE(three.finished);
    EXPECT_EQ(three.exitCode, 3);

    // Death by a signal still counts as finished, so a caller has to look at crashed as well
    // before it relies on exitCode.
    const RunResult killed = runAndWait("/bin/sh", {"-c", "kill -9 $$"}, 30);
    EXPECT_TRUE(killed.finished);
    EXPECT_TRUE(killed.crashed);

    EXPECT_FALSE(runAndWait("/eiole/ohjelma", {}, 30).started);
    EXPECT_FALSE(runAndWait("", {}, 30).started);
    EXPECT_FALSE(startProgram("/eiole/ohjelma"));
}

TEST(Processes, EveryArgumentStaysOneArgumentWhateverItHolds)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("args.txt");
    const QStringList values = {"a b", "\"lainattu\" teksti", "it's", "; rm -rf \"$HOME\"", "$(id)", "*", ""};
    // After -c and the script, sh takes the next argument as $0, here the output path, and "$@"
    // holds only the values. printf repeats its format for each, so even an empty one leaves a
    // bar: {"a b", ""} gives "a b||".
    const RunResult r = runAndWait("/bin/sh", QStringList{"-c", "printf '%s|' \"$@\" > \"$0\"", out} + values, 30);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(QString::fromUtf8(fileBytes(out)), values.join('|') + '|');
}

TEST(Processes, RunInAWorkingFolder)
{
    QTemporaryDir dir;
    // The script writes to a relative name, so the file lands in dir only if the working folder
    // was set.
    const RunResult r = runAndWait("/bin/sh", {"-c", "echo x > tiedosto"}, 30, dir.path());
    ASSERT_TRUE(r.finished);
    EXPECT_TRUE(QFile::exists(dir.filePath("tiedosto")));
}

TEST(Processes, EndMarkerWrittenByAnotherProgramEndsTheWaitIgnoringCase)
{
    QTemporaryDir dir;
    // The helper writes the marker in upper case after a moment; the wait asks for lower case.
    ASSERT_TRUE(startProgram("/bin/sh", {"-c", "sleep 1; echo KOMPRESSOITU > \"$0\"", dir.filePath("~COMPVAL.TMP")}));
    bool eventsRan = false;
    QTimer::singleShot(10, [&] { eventsRan = true; });
    EXPECT_TRUE(waitForFile(dir.filePath("~compval.tmp"), 60));
    EXPECT_TRUE(eventsRan);
}

TEST(Processes, WaitsEndAtTheirBoundAndLetEventsRun)
{
    QTemporaryDir dir;
    bool eventsRan = false;
    QTimer::singleShot(10, [&] { eventsRan = true; });
    EXPECT_FALSE(waitForFile(dir.filePath("eitule.tmp"), 1));
    EXPECT_TRUE(eventsRan);

    // A program still running at the bound is ended, so that nothing is left behind.
    const QString pidFile = dir.filePath("pid");
    // exec lets sleep take over the shell's process id, so the id in the file is that of the very
    // process to be ended.
    const RunResult r = runAndWait("/bin/sh", {"-c", "echo $$ > \"$0\"; exec sleep 60", pidFile}, 1);
    EXPECT_TRUE(r.started);
    EXPECT_FALSE(r.finished);
    const QByteArray pid = fileBytes(pidFile).trimmed();
    ASSERT_FALSE(pid.isEmpty());
    // A zombie keeps its /proc entry, so this also shows that the ended process was reaped.
    EXPECT_FALSE(QFile::exists("/proc/" + QString::fromLatin1(pid)));
}

}  // namespace

TEST(Processes, CountedSecondsShowWhichSecondEachLookFellOn)
{
    QTemporaryDir dir;
    TestSeconds seconds(0);
    waitSeconds(5);
    EXPECT_FALSE(waitForFile(dir.filePath("eitule.tmp"), 3));
    // waitSeconds moves the count from 0 to 5 without a look. The file wait then looks at once and
    // again after each of its 3 seconds: a bound of n gives n + 1 looks.
    EXPECT_EQ(seconds.looks(), QList<int>({5, 6, 7, 8}));
    EXPECT_EQ(seconds.elapsedSeconds(), 8);
    QFile(dir.filePath("tuli.tmp")).open(QIODevice::WriteOnly);
    // A bound of 0 still finds a file that is already there, and no second passes.
    EXPECT_TRUE(waitForFile(dir.filePath("TULI.tmp"), 0));
    EXPECT_EQ(seconds.looks().last(), 8);
}
