#pragma once
// Drives the real program as a user does: under the application's running event loop
// (QApplication::exec), by clicks, key presses and menu commands delivered from that loop, with the
// message boxes and modal dialogs answered through the forms test hook. Every wait has a time limit
// and a watchdog ends the whole run, so a road that goes wrong fails instead of hanging.
//
//   Road road;
//   const int rc = road.run([&] {
//       QWidget *list = road.waitForWindow("frmYritykset");
//       ASSERT_TRUE(list);
//       Road::answerNextDialog<frmLuoUusiYritys>([](frmLuoUusiYritys &d) { d.txtNimi->setText("A Oy"); d.cmdOK->click(); });
//       ASSERT_TRUE(road.click(list, "cmdLuoUusiYritys"));
//       ASSERT_TRUE(road.waitForWindow("frmVuodet"));
//       ...
//       ASSERT_TRUE(road.waitForProgramEnd());
//   });
//   EXPECT_EQ(rc, 0);
//
// The answers must be queued before the command that shows the box: the hook answers a box the
// moment it shows. A box or dialog without a queued answer fails the test at once (its message goes
// to the error output, since the failure cannot travel back through the event loop).
#include "platform/forms/testhook.h"
#include "road/first_shows.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class Road {
public:
    explicit Road(int wholeRoadMs = 90000, int stepMs = 20000);

    // Runs `body` from inside QApplication::exec() and returns what exec returned: 0 when the
    // program ended through its leave routine, 1 when the body ended while the program still ran,
    // 2 when the watchdog ended the run.
    int run(const std::function<void()> &body);

    // Lets events run until `done` holds. False, with a test failure naming `what`, when the step's
    // time passes or the program ended meanwhile.
    bool waitUntil(const std::function<bool()> &done, const QString &what);
    // The visible top-level window of that object name (and title, when given), waited for; null
    // (with a test failure) when it does not show.
    QWidget *waitForWindow(const QString &objectName, const QString &title = QString());
    template <class W>
    W *waitForWindow(const QString &objectName, const QString &title = QString())
    {
        return qobject_cast<W *>(waitForWindow(objectName, title));
    }
    bool waitForWindowGone(const QString &objectName);
    // Waits until the program has ended its event loop (its leave routine ran).
    bool waitForProgramEnd();
    bool programEnded() const { return m_ended; }

    // The visible top-level window of that object name now, or null.
    static QWidget *window(const QString &objectName);

    // Clicks the button (found by object name inside `window`) with the mouse, from the event loop.
    // False, with a test failure, when the button is missing, hidden or disabled.
    bool click(QWidget *window, const QString &buttonName);
    // Clicks row `row` of the grid or list (found by object name inside `window`), as the mouse does.
    bool clickRow(QWidget *window, const QString &viewName, int row);
    // Presses a key in the window's focused control (the window itself when none has the focus).
    bool pressKey(QWidget *window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Chooses the menu command (the action of that object name) of the window.
    bool chooseMenu(QWidget *window, const QString &actionName);
    // Closes the window as its close box does.
    bool closeWindow(QWidget *window);

    // The next message box is answered with `answer` (vbYes, vbNo, vbOK, ...).
    static void answerNextMessageBox(int answer);
    // The user presses Escape on the next message box: it answers as its escape button does.
    static void pressEscapeOnNextMessageBox();
    // The next modal dialog, which must be of class D, runs `answer`, which must close it.
    template <class D>
    static void answerNextDialog(std::function<void(D &)> answer)
    {
        platform::forms::testhook::queueModal<D>(std::move(answer));
    }
    // The texts of the message boxes shown since the last call.
    static QStringList takeMessagesShown();
    // The object names of the top-level windows whose first show was checked (FirstShows), in order.
    QStringList windowsChecked() const { return m_firstShows.checked(); }

private:
    FirstShows m_firstShows;
    int m_wholeRoadMs;
    int m_stepMs;
    bool m_ended = false;
    bool m_watchdogFired = false;
};
