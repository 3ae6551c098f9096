#pragma once
// Other programs, always started with an argument list: no shell ever reads a command line
// built from data, so an argument with blanks, quotes or ";" stays one argument.
// The waits let window events run (repaint, input) and never spin.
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

}  // namespace platform::shell
