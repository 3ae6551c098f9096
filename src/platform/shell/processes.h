#pragma once
// Other programs, always started with an argument list: no shell ever reads a command line
// built from data, so an argument with blanks, quotes or ";" stays one argument.
// The waits let window events run (repaint, input) and never spin.
#include <QList>
#include <QString>
#include <QStringList>

namespace platform::shell {

// Starts a program and does not wait for it. The program is a path or a name looked up in PATH.
// False when it cannot be started. Test hook: ShellRecorder.
bool startProgram(const QString &program, const QStringList &arguments = {}, const QString &workingFolder = {});

struct RunResult {
    bool started = false;   // false: the program could not be started
    bool finished = false;  // false: still running at the bound, and then ended by force
    int exitCode = -1;
    bool crashed = false;   // ended by a signal
};

// Runs a program and waits for it to end, at most `timeoutSeconds` (no bound when negative).
// Its output goes where the program's own output goes; it reads nothing.
RunResult runAndWait(const QString &program, const QStringList &arguments, int timeoutSeconds,
                     const QString &workingFolder = {});

// Waits until the file exists, checking once every `pollSeconds` and at most `timeoutSeconds`
// (no bound when negative); the file name is matched ignoring case. True when it appeared.
bool waitForFile(const QString &path, int timeoutSeconds, int pollSeconds = 1);

// Lets window events run for the given time, then returns.
void waitMilliseconds(int milliseconds);
inline void waitSeconds(int seconds)
{
    waitMilliseconds(seconds * 1000);
}

// Test hook: while a TestSeconds lives (in this thread), waitMilliseconds and waitForFile count
// seconds of their own instead of the clock's. A second passes in `realMilliseconds` of real time,
// with window events running meanwhile, so a test sees exactly which second a wait looked at and a
// minute's wait costs little; an outside program a test starts still gets real time to answer.
class TestSeconds {
public:
    explicit TestSeconds(int realMilliseconds = 5);
    ~TestSeconds();
    TestSeconds(const TestSeconds &) = delete;
    TestSeconds &operator=(const TestSeconds &) = delete;

    qint64 elapsedMilliseconds() const { return m_elapsed; }
    int elapsedSeconds() const { return int(m_elapsed / 1000); }
    // The second (since the hook began) of each look of waitForFile.
    const QList<int> &looks() const { return m_looks; }

    static TestSeconds *active();
    void pass(qint64 milliseconds);
    void look() { m_looks.append(elapsedSeconds()); }

private:
    int m_realMilliseconds;
    qint64 m_elapsed = 0;
    QList<int> m_looks;
    TestSeconds *m_previous;
};

}  // namespace platform::shell
