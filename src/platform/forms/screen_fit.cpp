#include "platform/forms/screen_fit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMdiArea>
#include <QLayout>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QWidget>
#include <QWindow>

namespace platform::forms {

namespace {

QMargins g_reservedEdges;

bool isFittedWindow(const QWidget *w)
{
    const Qt::WindowType type = w->windowType();
    return w->isWindow() && (type == Qt::Window || type == Qt::Dialog);
}

bool leftToTheDesktop(const QWidget *w)
{
    return w->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen);
}

// The frame rectangle moved inside the area as far as it goes (its top-left corner first).
QPoint placedInside(const QRect &frame, const QRect &area)
{
    int x = frame.x(), y = frame.y();
    if (frame.right() > area.right())
        x = area.right() - frame.width() + 1;
    if (frame.bottom() > area.bottom())
        y = area.bottom() - frame.height() + 1;
    return {qMax(x, area.left()), qMax(y, area.top())};
}

QSize fittedSize(const QWidget *w, const QSize &room)
{
    return {qMax(w->minimumWidth(), qMin(w->width(), room.width())),
            qMax(w->minimumHeight(), qMin(w->height(), room.height()))};
}

void fitMdiChild(QMdiSubWindow *sub)
{
    if (sub->isMaximized() || sub->isMinimized() || !sub->mdiArea())
        return;
    const QRect area = sub->mdiArea()->viewport()->rect();
    const QSize size = fittedSize(sub, area.size());
    if (size != sub->size())
        sub->resize(size);
    const QPoint place = placedInside(sub->geometry(), area);
    if (place != sub->pos())
        sub->move(place);
}

void fitSize(QWidget *w)
{
    const QMargins m = frameMargins(w);
    const QSize room = availableArea(w).size().shrunkBy(m);
    const QSize size = fittedSize(w, room);
    if (size != w->size())
        w->resize(size);
}

void fitPlace(QWidget *w)
{
    const QMargins m = frameMargins(w);
    const QRect frame = w->geometry().marginsAdded(m);
    const QPoint place = placedInside(frame, availableArea(w));
    if (place != frame.topLeft())
        w->move(place);
}

// A window's size is fitted as it shows, before the window places itself (a dialog centres itself
// over its owner), and its place once it has shown. A window that chose no place (but a dialog, which
// Qt places) is placed by the desktop, which keeps it on the screen.
class WindowFitter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::ShowToParent) && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            if (isFittedWindow(w) && !leftToTheDesktop(w)) {
                if (type == QEvent::Show)
                    fitSize(w);
                else if (w->testAttribute(Qt::WA_Moved) || qobject_cast<QDialog *>(w))
                    fitPlace(w);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

QRect availableArea(const QWidget *window)
{
    if (auto *sub = qobject_cast<const QMdiSubWindow *>(window); sub && sub->mdiArea())
        return sub->mdiArea()->viewport()->rect();
    QScreen *screen = window ? window->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return screen->availableGeometry().marginsRemoved(g_reservedEdges);
}

QMargins frameMargins(const QWidget *window)
{
    if (!window->isWindow() || (window->windowFlags() & Qt::FramelessWindowHint))
        return {};
    const QWindow *handle = window->windowHandle();
    if (handle && handle->handle()) {
        const QMargins known = handle->frameMargins();
        if (!known.isNull())
            return known;
    }
    // Not known before the window manager has framed the window: an ordinary title bar and border.
    const int border = 1;
    const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window) + 8;
    return {border, title, border, border};
}

void fitIntoArea(QWidget *window)
{
    if (!window)
        return;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget())) {
        fitMdiChild(sub);
        return;
    }
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window)) {
        fitMdiChild(sub);
        return;
    }
    if (!isFittedWindow(window) || leftToTheDesktop(window))
        return;
    fitSize(window);
    fitPlace(window);
}

namespace {

// Asks for the room of its whole part (a plain scroll area asks for a few lines only), so that the
// window is as large as before wherever the screen has the room, and scrolls only where it has not.
class WholePartScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        const int frame = 2 * frameWidth();
        return widget() ? widget()->sizeHint() + QSize(frame, frame) : QScrollArea::sizeHint();
    }
};

QScrollArea *scrollAreaFor(QWidget *parent)
{
    auto *area = new WholePartScrollArea(parent);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    return area;
}

}  // namespace

QScrollArea *scrollWhenLarger(QWidget *part)
{
    QWidget *parent = part->parentWidget();
    if (!parent || !parent->layout())
        return nullptr;
    QScrollArea *area = scrollAreaFor(parent);
    delete parent->layout()->replaceWidget(part, area);
    area->setWidget(part);
    return area;
}

void scrollTabPages(QTabWidget *tabs)
{
    const int current = tabs->currentIndex();
    const bool signalsWere = tabs->blockSignals(true);
    for (int i = 0; i < tabs->count(); ++i) {
        QWidget *page = tabs->widget(i);
        const QString text = tabs->tabText(i);
        const QString tip = tabs->tabToolTip(i);
        const bool enabled = tabs->isTabEnabled(i);
        const bool visible = tabs->isTabVisible(i);
        tabs->removeTab(i);
        QScrollArea *area = scrollAreaFor(tabs);
        area->setWidget(page);
        tabs->insertTab(i, area, text);
        tabs->setTabToolTip(i, tip);
        tabs->setTabEnabled(i, enabled);
        tabs->setTabVisible(i, visible);
    }
    tabs->setCurrentIndex(current);
    tabs->blockSignals(signalsWere);
}

QObject *installWindowFitting(QApplication &app)
{
    auto *fitter = new WindowFitter(&app);
    app.installEventFilter(fitter);
    return fitter;
}

void takeAvailableArea(QWidget *window)
{
    const QRect area = availableArea(window);
    if (area.isEmpty())
        return;
    // Made now, the window knows its frame where the platform tells it before the window shows.
    if (!window->testAttribute(Qt::WA_WState_Created))
        window->winId();
    window->setGeometry(area.marginsRemoved(frameMargins(window)));
}

void maximizeInArea(QWidget *window)
{
    if (!(window->windowState() & Qt::WindowMaximized))
        takeAvailableArea(window);
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void setReservedEdgesForTests(const QMargins &edges)
{
    g_reservedEdges = edges;
}

}  // namespace platform::forms
