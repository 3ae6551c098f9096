/*
 * Catches the first show of each plain top-level window or dialog and reports a frame or button
 * out of bounds as a test failure. The application-wide filter reacts to Show and attaches a
 * second filter to the window itself; that one waits for ShowToParent, which Qt sends once the
 * show is done, and then calls the check. Two sets keyed by object address keep a window from
 * being attached or checked twice.
 */
#include "road/first_shows.h"

#include "platform/forms/screen_fit.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

constexpr int kPanel = 40;

// Popups, tool tips and splash screens are windows to Qt too, but have types of their own and are
// passed over.
bool checkedKind(const QWidget *w)
{
    return w->isWindow() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog);
}

bool scrolled(const QWidget *w, const QWidget *window)
{
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(p))
            return true;
    return false;
}

QString text(const QRect &r)
{
    return QStringLiteral("%1,%2 %3×%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

FirstShows::FirstShows() : m_onWindow(new OnWindow(this))
{
    platform::forms::setReservedEdgesForTests(QMargins(0, 0, 0, kPanel));
    qApp->installEventFilter(this);
}

FirstShows::~FirstShows()
{
    platform::forms::setReservedEdgesForTests({});
}

QString FirstShows::faults(const QWidget *w)
{
    const QRect screen = w->screen()->geometry();
    // Where the platform put the window, its frame included (a maximised window's geometry reaches
    // the widget only later).
    const QRect frame = w->windowHandle() ? w->windowHandle()->frameGeometry()
                                          : w->geometry().marginsAdded(platform::forms::frameMargins(w));
    const bool maximised = w->windowState() & Qt::WindowMaximized;
    // On a 1366×768 screen at 0,0 a normal window gets rows 0 to 727; a maximised one is measured
    // against all 768.
    const QRect room = maximised ? screen : screen.adjusted(0, 0, 0, -kPanel);
    QStringList found;
    if (!room.contains(frame))
        found << QStringLiteral("frame %1 outside %2").arg(text(frame), text(room));
    for (const QPushButton *b : w->findChildren<QPushButton *>()) {
        if (!b->isVisibleTo(w) || scrolled(b, w))
            continue;
        // Both rectangles are in the window's own coordinates, without the frame: in a window 720
        // high, a button 30 high at y 700 ends at 730 and is a fault.
        const QRect r(b->mapTo(w, QPoint(0, 0)), b->size());
        if (!w->rect().contains(r))
            found << QStringLiteral("button %1 \"%2\" at %3 outside the window's %4×%5")
                         .arg(b->objectName(), b->text(), text(r))
                         .arg(w->width())
                         .arg(w->height());
    }
    return found.join(QStringLiteral("; "));
}

bool FirstShows::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(watched);
    if (checkedKind(w) && !m_watched.contains(w)) {
        m_watched.insert(w);
        w->installEventFilter(m_onWindow);
        // Addresses are reused: without the removal, a new window allocated where a destroyed one
        // lay would count as already seen and go unchecked.
        connect(w, &QObject::destroyed, this, [this](QObject *o) {
            m_watched.remove(o);
            m_seen.remove(o);
        });
    }
    return false;
}

bool FirstShows::OnWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShowToParent)
        m_owner->check(static_cast<QWidget *>(watched));
    return false;
}

void FirstShows::check(QWidget *w)
{
    if (m_seen.contains(w))
        return;
    m_seen.insert(w);
    m_checked << w->objectName();
    const QString f = faults(w);
    if (!f.isEmpty())
        ADD_FAILURE() << "The window " << w->objectName().toStdString() << " \"" << w->windowTitle().toStdString()
                      << "\" shows past the 1366×728 a laptop leaves it: " << f.toStdString();
}
