/*
 * Plays the user for the forms layer out of one process-wide state. Tests fill a queue per kind of
 * box; when a box would open, the matching function in detail records it, removes the oldest
 * answer of that kind and runs it. Order therefore matters within a kind, but not between kinds.
 * An empty queue or an unfit answer ends in detail::fail, which reports and then throws. The state
 * has no lock, so queue and take answers on one thread.
 */
#include "platform/forms/testhook.h"

#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"

#include <QLabel>
#include <optional>
#include <utility>

namespace platform::forms::testhook {

namespace {

// A queued answer that stands for Escape pressed on the box.
constexpr int kEscape = -1;

struct ModalAnswer {
    std::function<void(QDialog &)> answer;
    QString expectedObjectName;
};

// One instance serves the whole process. Scopes are counted, not stacked: nested scopes share
// these queues and records.
struct State {
    int scopes = 0;
    bool onForTests = false;
    std::function<void(const QString &)> failureHandler;
    QList<std::function<int(const Shown &)>> msgBoxAnswers;
    QList<std::function<QString(const Shown &)>> inputBoxAnswers;
    QList<std::function<bool(CommonDialog &)>> commonDialogAnswers;
    QList<ModalAnswer> modalAnswers;
    QList<qint64> progressStops;
    QList<Shown> shown;

    // Leaves the shown records alone, so a test can still read them after its Scope has ended,
    // until the next Scope or clearShown.
    void clearQueues()
    {
        msgBoxAnswers.clear();
        inputBoxAnswers.clear();
        commonDialogAnswers.clear();
        modalAnswers.clear();
        progressStops.clear();
    }
};

State &state()
{
    // Built on the first call, so it is ready even for code that runs during static
    // initialisation.
    static State s;
    return s;
}

QString describe(const Shown &box)
{
    // Both texts go into one arg call, so a "%2" inside a box's text is not taken for a
    // placeholder.
    return QStringLiteral("\"%1\" (title \"%2\")").arg(box.text, box.title);
}

// Returns when a handler is set, so callers must not count on it to stop them; without a handler
// the process aborts here.
void report(const QString &message)
{
    if (state().failureHandler)
        state().failureHandler(message);
    else
        qFatal("forms test hook: %s", qUtf8Printable(message));
}

}  // namespace

bool active()
{
    return state().scopes > 0 || state().onForTests;
}

void setOnForTests(bool on)
{
    state().onForTests = on;
}

bool onForTests()
{
    return state().onForTests;
}

// Clears only the process-wide switch. Inside a live Scope active() stays true, because the scope
// count alone is enough.
RealDialogs::RealDialogs() : m_was(state().onForTests)
{
    state().onForTests = false;
}

RealDialogs::~RealDialogs()
{
    state().onForTests = m_was;
}

Scope::Scope()
{
    State &s = state();
    ++s.scopes;
    s.clearQueues();
    s.shown.clear();
}

Scope::~Scope()
{
    State &s = state();
    // Counted before the queues are emptied, and reported last, when the state is already clean
    // for the handler. It uses report and not fail, because an exception leaving a destructor
    // would end the program.
    const int left = pendingAnswers();
    s.clearQueues();
    --s.scopes;
    if (left > 0)
        report(QStringLiteral("%1 queued answer(s) were never asked for").arg(left));
}

void setFailureHandler(std::function<void(const QString &)> handler)
{
    state().failureHandler = std::move(handler);
}

void queueMsgBoxAnswer(int vbAnswer)
{
    state().msgBoxAnswers.append([vbAnswer](const Shown &) { return vbAnswer; });
}

void queueMsgBoxAnswer(std::function<int(const Shown &)> answer)
{
    state().msgBoxAnswers.append(std::move(answer));
}

void queueMsgBoxEscape()
{
    state().msgBoxAnswers.append([](const Shown &) { return kEscape; });
}

void queueInputBoxAnswer(const QString &text)
{
    state().inputBoxAnswers.append([text](const Shown &) { return text; });
}

void queueInputBoxCancel()
{
    state().inputBoxAnswers.append([](const Shown &) { return QString(); });
}

void queueInputBoxDefault()
{
    state().inputBoxAnswers.append([](const Shown &box) { return box.defaultText; });
}

void queueCommonDialog(std::function<bool(CommonDialog &)> answer)
{
    state().commonDialogAnswers.append(std::move(answer));
}

void queueFileName(const QString &path)
{
    queueCommonDialog([path](CommonDialog &dialog) {
        dialog.FileName = path;
        return true;
    });
}

void queueCommonDialogCancel()
{
    queueCommonDialog([](CommonDialog &) { return false; });
}

void queueModal(std::function<void(QDialog &)> answer, const QString &expectedObjectName)
{
    state().modalAnswers.append({std::move(answer), expectedObjectName});
}

void queueProgressStop(qint64 atDone)
{
    state().progressStops.append(atDone);
}

int pendingAnswers()
{
    const State &s = state();
    return int(s.msgBoxAnswers.size() + s.inputBoxAnswers.size() + s.commonDialogAnswers.size() +
               s.modalAnswers.size() + s.progressStops.size());
}

const QList<Shown> &shown()
{
    return state().shown;
}

Shown lastShown()
{
    if (state().shown.isEmpty())
        detail::fail(QStringLiteral("No box has been shown"));
    // Reached only with a record present, since fail never returns.
    return state().shown.last();
}

void clearShown()
{
    state().shown.clear();
}

namespace detail {

qint64 takeProgressStop()
{
    State &s = state();
    // While the hook is inactive a queued stop stays in the queue. Otherwise it is used up when
    // the window asks for it, not when the count is reached.
    if (!active() || s.progressStops.isEmpty())
        return -1;
    return s.progressStops.takeFirst();
}

QString labelTexts(const QDialog &dialog)
{
    QStringList tekstit;
    for (const QLabel *l : dialog.findChildren<QLabel *>())
        if (!l->text().isEmpty())
            tekstit << l->text();
    return tekstit.join(QStringLiteral(" | "));
}

// The handler hears of the failure before the stack unwinds; the throw keeps the caller from going
// on without an answer.
[[noreturn]] void fail(const QString &message)
{
    report(message);
    throw UnexpectedDialog{message};
}

void record(const Shown &box)
{
    state().shown.append(box);
}

int takeMsgBoxAnswer(const Shown &box, const QList<int> &allowed)
{
    // Recorded before the queue is checked, so a box that fails is also found among the shown
    // ones.
    record(box);
    State &s = state();
    if (s.msgBoxAnswers.isEmpty())
        fail(QStringLiteral("MsgBox %1 shown without a queued answer").arg(describe(box)));
    // The answer leaves the queue before it runs, so its callback may itself queue answers or open
    // another box.
    int answer = s.msgBoxAnswers.takeFirst()(box);
    // Escape becomes the answer that fits the box's style and then passes the same check as
    // others. With vbYes (6) and vbNo (7) allowed, a queued vbOK (1) fails.
    if (answer == kEscape)
        answer = escapeAnswer(box.style);
    if (!allowed.contains(answer))
        fail(QStringLiteral("Answer %1 is not a button of MsgBox %2 (%3)")
                 .arg(answer)
                 .arg(describe(box), box.buttons.join(QLatin1String(", "))));
    return answer;
}

QString takeInputBoxAnswer(const Shown &box)
{
    record(box);
    State &s = state();
    if (s.inputBoxAnswers.isEmpty())
        fail(QStringLiteral("InputBox %1 shown without a queued answer").arg(describe(box)));
    return s.inputBoxAnswers.takeFirst()(box);
}

bool takeCommonDialogAnswer(const Shown &box, CommonDialog &dialog)
{
    record(box);
    State &s = state();
    if (s.commonDialogAnswers.isEmpty())
        fail(QStringLiteral("Common dialog %1 shown without a queued answer").arg(describe(box)));
    const auto answer = s.commonDialogAnswers.takeFirst();
    return answer(dialog);
}

int runModal(QDialog &dialog)
{
    Shown box;
    box.kind = Kind::Modal;
    box.text = dialog.objectName();
    box.title = dialog.windowTitle();
    record(box);
    State &s = state();
    if (s.modalAnswers.isEmpty())
        fail(QStringLiteral("Modal dialog %1 shown without a queued answer").arg(describe(box)));
    const ModalAnswer answer = s.modalAnswers.takeFirst();
    // Checked before the dialog is shown, but the answer is already used up by then.
    if (!answer.expectedObjectName.isEmpty() && answer.expectedObjectName != dialog.objectName())
        fail(QStringLiteral("Modal dialog %1 shown where '%2' was expected")
                 .arg(describe(box), answer.expectedObjectName));
    // Uses show and not exec: no event loop is entered, and the answer runs to its end before the
    // next line.
    dialog.show();
    answer.answer(dialog);
    // accept, reject and done hide a dialog and set its result. One still visible was not closed
    // by the answer, so it is hidden before the failure is thrown.
    if (dialog.isVisible()) {
        dialog.hide();
        fail(QStringLiteral("Modal dialog %1 was still shown after the test's answer: it would never have returned")
                 .arg(describe(box)));
    }
    return dialog.result();
}

}  // namespace detail

}  // namespace platform::forms::testhook
