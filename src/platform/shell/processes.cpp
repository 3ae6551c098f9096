/*
 * Starts other programs and waits for their end, for a file or for a time. In the application's
 * own thread these waits run a local event loop; elsewhere they block the thread. waitForFile
 * alternates looks at the disk with pauses through waitMilliseconds, which an active TestSeconds
 * diverts to its own count. runAndWait consults neither that hook nor ShellRecorder, so it really
 * runs the program and keeps to the clock.
 */
#include "platform/shell/processes.h"

#include "platform/shell/casepaths.h"
#include "platform/shell/recorder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <climits>

namespace platform::shell {
namespace {

bool canRunEventLoop()
{
    return QCoreApplication::instance() != nullptr &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

QDeadlineTimer deadlineFor(int timeoutSeconds)
{
    // Widened before multiplying: 3000000 seconds is 3000000000 ms, more than an int holds.
    return timeoutSeconds < 0 ? QDeadlineTimer(QDeadlineTimer::Forever)
                              : QDeadlineTimer(qint64(timeoutSeconds) * 1000);
}

}  // namespace

bool startProgram(const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    // Comes before the test for an empty name, so under a recorder such a call is recorded too and
    // gets the recorder's result.
    if (ShellRecorder *recorder = ShellRecorder::active()) {
        recorder->started.append({program, arguments, workingFolder});
        return recorder->result;
    }
    if (program.isEmpty())
        return false;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}

RunResult runAndWait(const QString &program, const QStringList &arguments, int timeoutSeconds,
                     const QString &workingFolder)
{
    RunResult result;
    if (program.isEmpty())
        return result;

    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedChannels);

    QEventLoop loop;
    const bool withLoop = canRunEventLoop();
    if (withLoop) {
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    }
    process.start();
    if (!process.waitForStarted(-1))
        return result;
    result.started = true;

    const QDeadlineTimer deadline = deadlineFor(timeoutSeconds);
    if (withLoop) {
        QTimer bound;
        bound.setSingleShot(true);
        bound.setTimerType(Qt::PreciseTimer);
        QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
        // The state is tested before each exec because a quit sent while the loop is not yet
        // running is lost; a program that has already ended would otherwise be waited for in vain.
        // It is tested again after each exec, since an error signal or the timer can also end the
        // loop.
        while (process.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            // The timer takes an int, so a long bound is waited out in rounds: of 3000000000 ms
            // the first covers 2147483647 and the next the rest. Without a bound no timer is
            // started.
            if (!deadline.isForever())
                bound.start(int(std::clamp<qint64>(deadline.remainingTime(), 1, INT_MAX)));
            loop.exec();
        }
    } else {
        process.waitForFinished(deadline.isForever() ? -1 : int(qMin<qint64>(deadline.remainingTime(), INT_MAX)));
    }

    // Reached when the bound has passed. The program gets three seconds to end by itself after
    // terminate, then it is killed and waited for, so that it has ended before the QProcess is
    // destroyed. The result keeps started true, finished false and exit code -1.
    if (process.state() != QProcess::NotRunning) {
        process.terminate();
        if (!process.waitForFinished(3000)) {
            process.kill();
            process.waitForFinished(-1);
        }
        return result;
    }
    result.finished = true;
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    result.exitCode = result.crashed ? -1 : process.exitCode();
    return result;
}

namespace {

// Gives out a reference so that the constructor and destructor of TestSeconds can assign the
// pointer; every thread has its own.
TestSeconds *&activeTestSeconds()
{
    thread_local TestSeconds *hook = nullptr;
    return hook;
}

// Does not look at the TestSeconds hook. TestSeconds::pass relies on that: through
// waitMilliseconds it would call itself again without end.
void waitRealMilliseconds(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    if (!canRunEventLoop()) {
        QThread::msleep(ulong(milliseconds));
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// waitForFile under the test hook: the looks fall on whole counted seconds.
bool waitForFileCounted(TestSeconds &hook, const QString &path, int timeoutSeconds, int pollSeconds)
{
    const int poll = qMax(1, pollSeconds);
    for (qint64 waited = 0;; waited += poll) {
        hook.look();
        if (!existingPathIgnoringCase(path).isEmpty())
            return true;
        if (timeoutSeconds >= 0 && waited >= timeoutSeconds)
            return false;
        // The last pause is cut to the time left. With a timeout of 5 and a poll of 2 the looks
        // fall on seconds 0, 2, 4 and 5, and the last one finds waited at 6 and gives up.
        waitMilliseconds(int(qMin<qint64>(poll, timeoutSeconds < 0 ? poll : timeoutSeconds - waited)) * 1000);
    }
}

}  // namespace

TestSeconds::TestSeconds(int realMilliseconds)
    : m_realMilliseconds(qMax(0, realMilliseconds)), m_previous(activeTestSeconds())
{
    activeTestSeconds() = this;
}

// Puts back the hook that was active before, so nested hooks must end in the reverse order of
// their creation.
TestSeconds::~TestSeconds()
{
    activeTestSeconds() = m_previous;
}

TestSeconds *TestSeconds::active()
{
    return activeTestSeconds();
}

void TestSeconds::pass(qint64 milliseconds)
{
    m_elapsed += milliseconds;
    // At the default of 5, a pause of 1000 ms takes 5 real ms. One of 100 ms rounds down to 0, and
    // then pending events are handled once without waiting.
    const qint64 real = milliseconds * m_realMilliseconds / 1000;
    if (real > 0)
        waitRealMilliseconds(int(real));
    else if (canRunEventLoop())
        QCoreApplication::processEvents();
}

bool waitForFile(const QString &path, int timeoutSeconds, int pollSeconds)
{
    if (TestSeconds *hook = TestSeconds::active())
        return waitForFileCounted(*hook, path, timeoutSeconds, pollSeconds);
    const QDeadlineTimer deadline = deadlineFor(timeoutSeconds);
    // At least one second, so a zero or negative poll does not turn the loop into a spin.
    const qint64 poll = qMax(1, pollSeconds) * qint64(1000);
    for (;;) {
        if (!existingPathIgnoringCase(path).isEmpty())
            return true;
        // Tested after the look, so a timeout of 0 still checks for the file once.
        if (deadline.hasExpired())
            return false;
        const qint64 left = deadline.isForever() ? poll : qMin(poll, deadline.remainingTime());
        waitMilliseconds(int(qMax<qint64>(left, 1)));
        // A file that appeared during the last pause still counts, hence one more look after the
        // deadline.
        if (deadline.hasExpired())
            return !existingPathIgnoringCase(path).isEmpty();
    }
}

void waitMilliseconds(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    if (TestSeconds *hook = TestSeconds::active()) {
        hook->pass(milliseconds);
        return;
    }
    waitRealMilliseconds(milliseconds);
}

}  // namespace platform::shell
