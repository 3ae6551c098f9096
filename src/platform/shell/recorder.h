#pragma once
// Test hook of the shell layer. While a ShellRecorder lives, openDocument, openFolder and
// startProgram record what they would open or start and answer `result` instead of acting,
// so that no window or program appears in a test. Recorders nest; the newest one records.
#include <QList>
#include <QString>
#include <QStringList>

namespace platform::shell {

class ShellRecorder {
public:
    struct Start {
        QString program;
        QStringList arguments;
        QString workingFolder;
    };

    ShellRecorder();
    ~ShellRecorder();
    ShellRecorder(const ShellRecorder &) = delete;
    ShellRecorder &operator=(const ShellRecorder &) = delete;

    // What was opened: the absolute path of a document or folder, the text of an address.
    QStringList opened;
    QList<Start> started;
    // What the recorded calls answer.
    bool result = true;

    static ShellRecorder *active();

private:
    ShellRecorder *m_previous;
};

}  // namespace platform::shell
