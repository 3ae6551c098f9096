/*
 * Runs a test body inside the application's event loop and lets it drive the windows from there.
 * Commands check their target at once but queue the input with a zero timer, so it is delivered
 * when the body next waits in waitUntil, whose nested loop also lets the program react. A
 * command's true result therefore means queued, and a wait should follow it. waitUntil is also
 * where the end of the program is noticed: it sets m_ended, which run and waitForProgramEnd rely
 * on.
 */
#include "road/road.h"
#include "foundation/session_globals.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>
#include <cstdio>
#include <gtest/gtest.h>

namespace hook = platform::forms::testhook;

namespace {

QString describe(QWidget *w)
{
    return w ? QStringLiteral("%1 (%2)").arg(w->objectName(), w->windowTitle()) : QStringLiteral("(no window)");
}

// Runs the action from the event loop, as a user's input arrives.
void later(QObject *target, std::function<void()> action)
{
    // The target doubles as the timer's context, so Qt drops the action if the target is destroyed
    // before the loop gets to it.
    QTimer::singleShot(0, target, std::move(action));
}

}  // namespace

Road::Road(int wholeRoadMs, int stepMs) : m_wholeRoadMs(wholeRoadMs), m_stepMs(stepMs)
{
    // The handler captures nothing, so it does not depend on this object; folder and phase are
    // read when the failure happens.
    hook::setFailureHandler([](const QString &message) {
        std::fprintf(stderr, "Road: %s (company folder %s, phase %s)\n", qPrintable(message),
                     qPrintable(QmvAloitus::gTyoHakemisto), qPrintable(QmvAloitus::gTyoVaihe));
        std::fflush(stderr);
        ADD_FAILURE() << message.toStdString();
    });
}

int Road::run(const std::function<void()> &body)
{
    m_ended = false;
    m_watchdogFired = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [this] {
        m_watchdogFired = true;
        ADD_FAILURE() << "The road took longer than " << m_wholeRoadMs << " ms: the watchdog ended it";
        QCoreApplication::exit(2);
    });
    watchdog.start(m_wholeRoadMs);
    QTimer::singleShot(0, qApp, [this, &body] {
        body();
        // The body runs inside exec, so exec returns only after it, and a later exit replaces an
        // earlier code. A body expecting 0 must therefore have let a wait notice the end; one that
        // returns early, as after a failed ASSERT, gives 1.
        if (!m_ended && !m_watchdogFired)
            QCoreApplication::exit(1);
    });
    const int result = QApplication::exec();
    return result;
}

bool Road::waitUntil(const std::function<bool()> &done, const QString &what)
{
    // Tested before the flags, so a state that already holds counts even after the program ended;
    // otherwise later waits fail without starting a loop.
    if (done())
        return true;
    if (m_watchdogFired)
        return false;
    if (!m_ended) {
        QEventLoop loop;
        bool reached = false;
        bool timedOut = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done()) {
                reached = true;
                loop.quit();
            }
        });
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
            timedOut = true;
            loop.quit();
        });
        poll.start(5);
        limit.start(m_stepMs);
        loop.exec();
        if (reached)
            return true;
        // Neither flag set means the loop was ended from outside: QCoreApplication::exit ends
        // nested loops as well as the outer one.
        if (!timedOut)
            m_ended = true;  // the program ended every event loop
        // A last look after the loop: the state may have come about since the latest 5 ms poll,
        // and waitForProgramEnd becomes true only through the m_ended set just above.
        if (done())
            return true;
        if (timedOut) {
            ADD_FAILURE() << "Waited " << m_stepMs << " ms for " << what.toStdString();
            return false;
        }
    }
    // The watchdog has already reported its own failure, so its exit adds no second one.
    if (!m_watchdogFired)
        ADD_FAILURE() << "The program ended while waiting for " << what.toStdString();
    return false;
}

QWidget *Road::window(const QString &objectName)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->objectName() == objectName)
            return w;
    }
    return nullptr;
}

QWidget *Road::waitForWindow(const QString &objectName, const QString &title)
{
    QWidget *found = nullptr;
    const auto shown = [&] {
        found = window(objectName);
        return found && (title.isEmpty() || found->windowTitle() == title);
    };
    const QString what = QStringLiteral("the window ") + objectName
                         + (title.isEmpty() ? QString() : QStringLiteral(" \"") + title + QStringLiteral("\""));
    if (!waitUntil(shown, what)) {
        // A window of that name was there at the last poll but under another title, so the actual
        // title is reported too.
        if (found)
            ADD_FAILURE() << "The window " << objectName.toStdString() << " shows the title \""
                          << found->windowTitle().toStdString() << '"';
        return nullptr;
    }
    return found;
}

bool Road::waitForWindowGone(const QString &objectName)
{
    // Holds at once when the window has not appeared yet, so wait for it to show before waiting
    // for it to go.
    return waitUntil([&] { return window(objectName) == nullptr; },
                     QStringLiteral("the window ") + objectName + QStringLiteral(" to close"));
}

bool Road::waitForProgramEnd()
{
    return waitUntil([this] { return m_ended; }, QStringLiteral("the program to end"));
}

bool Road::click(QWidget *window, const QString &buttonName)
{
    auto *button = window ? window->findChild<QAbstractButton *>(buttonName) : nullptr;
    if (!button || !button->isVisible() || !button->isEnabled()) {
        ADD_FAILURE() << "No visible, enabled button " << buttonName.toStdString() << " in "
                      << describe(window).toStdString();
        return false;
    }
    QPointer<QAbstractButton> target(button);
    later(button, [target] {
        if (target)
            QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
    });
    return true;
}

bool Road::clickRow(QWidget *window, const QString &viewName, int row)
{
    auto *view = window ? window->findChild<QAbstractItemView *>(viewName) : nullptr;
    if (!view || !view->isVisible() || !view->model() || row < 0 || row >= view->model()->rowCount()) {
        ADD_FAILURE() << "No visible grid " << viewName.toStdString() << " with a row " << row << " in "
                      << describe(window).toStdString();
        return false;
    }
    QPointer<QAbstractItemView> target(view);
    later(view, [target, row] {
        if (!target || !target->model())
            return;
        // The first column shown: a grid may hide its first columns.
        QModelIndex index = target->model()->index(row, 0);
        // Hidden columns have an empty rectangle: with columns 0 and 1 hidden, the click goes to
        // column 2. If none has a width, column 0 stays.
        for (int c = 0; c < target->model()->columnCount(); ++c)
            if (target->visualRect(target->model()->index(row, c)).width() > 0) {
                index = target->model()->index(row, c);
                break;
            }
        // Scrolling comes before the rectangle is read, since visualRect is relative to the
        // viewport and a row out of sight would put the click outside it.
        target->scrollTo(index);
        QTest::mouseClick(target->viewport(), Qt::LeftButton, Qt::NoModifier, target->visualRect(index).center());
    });
    return true;
}

bool Road::pressKey(QWidget *window, int key, Qt::KeyboardModifiers modifiers)
{
    if (!window || !window->isVisible()) {
        ADD_FAILURE() << "No visible window for the key " << key;
        return false;
    }
    QPointer<QWidget> owner(window);
    later(window, [owner, key, modifiers] {
        if (!owner)
            return;
        // The control that has the focus when the key arrives (an earlier click may have moved it).
        QWidget *target = QApplication::focusWidget();
        // Focus in another window is ignored: the key then goes to the control this window
        // remembers as its own focus, or to the window itself.
        if (!target || target->window() != owner)
            target = owner->focusWidget() ? owner->focusWidget() : owner.data();
        QTest::keyClick(target, Qt::Key(key), modifiers);
    });
    return true;
}

bool Road::chooseMenu(QWidget *window, const QString &actionName)
{
    QAction *action = window ? window->findChild<QAction *>(actionName) : nullptr;
    if (!action || !action->isVisible() || !action->isEnabled()) {
        ADD_FAILURE() << "No visible, enabled menu command " << actionName.toStdString() << " in "
                      << describe(window).toStdString();
        return false;
    }
    QPointer<QAction> target(action);
    later(action, [target] {
        if (target)
            target->trigger();
    });
    return true;
}

bool Road::closeWindow(QWidget *window)
{
    if (!window || !window->isVisible()) {
        ADD_FAILURE() << "No visible window to close";
        return false;
    }
    QPointer<QWidget> target(window);
    later(window, [target] {
        if (target)
            target->close();
    });
    return true;
}

void Road::answerNextMessageBox(int answer)
{
    hook::queueMsgBoxAnswer(answer);
}

void Road::pressEscapeOnNextMessageBox()
{
    hook::queueMsgBoxEscape();
}

QStringList Road::takeMessagesShown()
{
    QStringList texts;
    for (const hook::Shown &box : hook::shown()) {
        // The texts are copied out before the record is cleared; entries of other kinds are left
        // out.
        if (box.kind == hook::Kind::MsgBox)
            texts.append(box.text);
    }
    hook::clearShown();
    return texts;
}
