#pragma once
// Test hook of every interactive call of the forms layer (MsgBox, InputBox, CommonDialog, showModal).
//
// While the hook is active nothing waits for a user: each call takes the next answer that the test queued
// for its kind, and every box is recorded with the texts it would have shown. A call without a queued
// answer fails loudly (the failure handler, then an UnexpectedDialog exception) instead of blocking.
//
// The hook is active inside a testhook::Scope and in a test program that switched it on for the whole
// process (the shared test main does, so that a test can never block on a window even when it forgot the
// scope). The program itself never switches it on: run headless, it shows its boxes as on a desktop.
//
//   testhook::Scope hook;
//   testhook::queueMsgBoxAnswer(vbYes);
//   routineThatAsks();
//   EXPECT_EQ(testhook::lastShown().text, "Poistetaanko?");
#include "platform/forms/vbconstants.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace platform::forms {
class CommonDialog;
}

namespace platform::forms::testhook {

enum class Kind { MsgBox, InputBox, ShowOpen, ShowSave, ShowFolder, ShowFont, ShowColor, ShowPrinter, Modal };

// One box as it would have been shown.
struct Shown {
    Kind kind = Kind::MsgBox;
    QString text;         // MsgBox/InputBox prompt; object name of a modal dialog
    QString title;        // the title shown (an empty title already replaced by the program's title)
    QStringList buttons;  // MsgBox/InputBox button texts in the old order, e.g. {"Kyllä", "Ei", "Peruuta"}
    int style = 0;        // MsgBox buttons|icon|default button; common dialog Flags
    QString defaultText;  // InputBox default; common dialog FileName on entry
    QString filter;       // common dialog Filter
    QString initDir;      // common dialog InitDir
    QString defaultExt;   // common dialog DefaultExt
};

// Thrown after the failure handler when a box has no queued answer (or a wrong one). It does not derive
// from std::exception, so that no routine's error handler can take it for an ordinary error.
struct UnexpectedDialog {
    QString message;
};

bool active();

// The switch of a test program: while on, the hook is active outside scopes too. A test of the real,
// interactive path turns it off for its own duration (RealDialogs).
void setOnForTests(bool on);
bool onForTests();

// Turns the process-wide switch off while it lives and back as it was after.
class RealDialogs {
public:
    RealDialogs();
    ~RealDialogs();
    RealDialogs(const RealDialogs &) = delete;
    RealDialogs &operator=(const RealDialogs &) = delete;

private:
    bool m_was;
};

// Activates the hook, starts with empty queues and records; on leaving reports answers left unused.
class Scope {
public:
    Scope();
    ~Scope();
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;
};

// Called with a description of every failure; the default prints it and aborts the process.
// A GoogleTest program may pass [](const QString &m) { ADD_FAILURE() << m.toStdString(); }.
void setFailureHandler(std::function<void(const QString &)> handler);

void queueMsgBoxAnswer(int vbAnswer);        // must be one of the box's buttons
// The callback plays the user while the box is shown (it may look at what the program holds then)
// and returns the answer.
void queueMsgBoxAnswer(std::function<int(const Shown &)> answer);
void queueMsgBoxEscape();                    // answered as Escape answers the box (escapeAnswer)
void queueInputBoxAnswer(const QString &text);
void queueInputBoxCancel();                  // InputBox returns the empty text
void queueInputBoxDefault();                 // InputBox accepted with the text it proposed
// Common dialog: the callback plays the user (sets FileName, FontName, Color, ...); false means Cancel.
void queueCommonDialog(std::function<bool(CommonDialog &)> answer);
void queueFileName(const QString &path);     // ShowOpen/ShowSave/ShowFolder accepted with this path
void queueCommonDialogCancel();
// Modal dialog: the callback runs while the dialog is shown; it sets the controls and presses OK or cancel,
// which must hide the dialog. expectedObjectName, when given, must be the dialog's object name.
void queueModal(std::function<void(QDialog &)> answer, const QString &expectedObjectName = {});
template <class D>
void queueModal(std::function<void(D &)> answer);

// The next progress window (Edistyminen) made while the hook is active stops at its first step whose count
// reaches `atDone`, as if "&Keskeytä" had been pressed there.
void queueProgressStop(qint64 atDone);

int pendingAnswers();
const QList<Shown> &shown();
Shown lastShown();  // fails when nothing was shown
void clearShown();

// Used by the layer itself.
namespace detail {
[[noreturn]] void fail(const QString &message);
// The texts of the dialog's labels, for a failure message.
QString labelTexts(const QDialog &dialog);
void record(const Shown &box);
int takeMsgBoxAnswer(const Shown &box, const QList<int> &allowed);
QString takeInputBoxAnswer(const Shown &box);
bool takeCommonDialogAnswer(const Shown &box, CommonDialog &dialog);
int runModal(QDialog &dialog);
// The queued stop of a progress window being made, or -1.
qint64 takeProgressStop();
}  // namespace detail

template <class D>
void queueModal(std::function<void(D &)> answer)
{
    queueModal([answer](QDialog &dialog) {
        auto *typed = dynamic_cast<D *>(&dialog);
        if (!typed)
            detail::fail(QStringLiteral("Modal dialog '%1' (%2) is not of the expected class: %3")
                             .arg(dialog.objectName(), QString::fromLatin1(dialog.metaObject()->className()),
                                  detail::labelTexts(dialog)));
        answer(*typed);
    });
}

}  // namespace platform::forms::testhook
