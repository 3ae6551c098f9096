/*
 * Stores window positions as text lines and applies them again, and stretches controls into their
 * container. Saving goes from a window through its frame to lines and then to a file; restoring
 * looks up each key by the window's object name and works on the same frame, so the names must
 * stay the same between the two. A failure while saving or restoring ends in a message on screen
 * instead of reaching the caller.
 */
#include "foundation/window_layout.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/screen_messages.h"
#include "foundation/settings_files.h"
#include "platform/forms/geometry.h"
#include "platform/forms/screen_fit.h"
#include "platform/text/textfiles.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

#include <cmath>

namespace VareZevYht2 {

namespace {

using namespace platform::forms;

constexpr int kInvalidPropertyValue = 380;

// What is moved and sized: an MDI child's sub-window frame, else the window itself.
QWidget *frameOf(QWidget *form)
{
    // An MDI child sits inside its sub-window, so moving the child itself would not move the
    // window the user sees.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget()))
        return sub;
    return form;
}

int stateOf(const QWidget *frame)
{
    const Qt::WindowStates s = frame->windowState();
    // Tested first, so a window that is both minimised and maximised counts as 1.
    if (s & Qt::WindowMinimized)
        return 1;
    if (s & Qt::WindowMaximized)
        return 2;
    return 0;
}

void setState(QWidget *frame, int state)
{
    // Full screen is cleared too, since it would hide the state asked for; other bits, such as the
    // active one, are kept. A number other than 0, 1 or 2 throws before the frame is touched.
    Qt::WindowStates s = frame->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    if (state == 1)
        s |= Qt::WindowMinimized;
    else if (state == 2)
        s |= Qt::WindowMaximized;
    else if (state != 0)
        throw platform::VbError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
    frame->setWindowState(s);
}

QStringList positionLines(QWidget *form)
{
    const QString name = form->objectName();
    QWidget *frame = frameOf(form);
    return {name + QStringLiteral(".WindowState = ") + QString::number(stateOf(frame)),
            name + QStringLiteral(".Height = ") + QString::number(heightTwips(frame)),
            name + QStringLiteral(".Left = ") + QString::number(leftTwips(frame)),
            name + QStringLiteral(".Top = ") + QString::number(topTwips(frame)),
            name + QStringLiteral(".Width = ") + QString::number(widthTwips(frame))};
}

// A stored number as the old single-precision conversion read it: a decimal comma or point; any
// other text is a type mismatch.
int twipsOf(const QString &text)
{
    QString t = text.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::abs(value) > 2.0e9)
        throw platform::VbError(platform::err::TypeMismatch, QStringLiteral("Type mismatch"));
    // "1200,5" has become 1200.5 by now and gives 1201: halves round away from zero.
    return int(std::lround(value));
}

// Restores one window from the file when its ".Height" key is there. False when it had none.
bool restore(QWidget *form, const QString &path)
{
    const QString name = form->objectName();
    const QString height = fe_LueIni(path, QString(), name + QStringLiteral(".Height"));
    if (height.isEmpty())
        return false;
    QWidget *frame = frameOf(form);
    // Each value from here on is converted just before it is applied, so a text that is no number
    // throws with the earlier values already in place.
    setState(frame, 0);
    setHeightTwips(frame, twipsOf(height));
    setLeftTwips(frame, twipsOf(fe_LueIni(path, QString(), name + QStringLiteral(".Left"))));
    setTopTwips(frame, twipsOf(fe_LueIni(path, QString(), name + QStringLiteral(".Top"))));
    setWidthTwips(frame, twipsOf(fe_LueIni(path, QString(), name + QStringLiteral(".Width"))));
    setState(frame, twipsOf(fe_LueIni(path, QString(), name + QStringLiteral(".WindowState"))));
    // A place stored on a larger screen comes back inside this one (a window not shown yet is fitted
    // as it shows).
    if (frame->isVisible())
        fitIntoArea(form);
    return true;
}

QWidget *mainWindowOr(QWidget *given)
{
    if (given)
        return given;
    // Without a window of that name the result is null, which childWindows turns into an empty
    // list.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("frmMDI"))
            return w;
    }
    return nullptr;
}

// The loaded child windows of the main window, in load order.
QList<QWidget *> childWindows(QWidget *main)
{
    QList<QWidget *> result;
    if (!main)
        return result;
    for (QMdiArea *area : main->findChildren<QMdiArea *>()) {
        // Creation order does not change when the user activates another window, unlike the
        // stacking order. Unnamed windows are left out, as their keys would have nothing before
        // the point.
        for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::CreationOrder)) {
            if (sub->widget() && !sub->widget()->objectName().isEmpty())
                result.append(sub->widget());
        }
    }
    // Only direct children that are windows of their own count here; the contains test keeps a
    // window from being listed twice.
    for (QObject *child : main->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w && w->isWindow() && !w->objectName().isEmpty() && !result.contains(w))
            result.append(w);
    }
    return result;
}

void stretch(QWidget *control, QWidget *container, int bottomMargin)
{
    const int width = scaleWidthTwips(container) - leftTwips(control);
    // With an inner height of 6000, a top of 1000 and a margin of 420, 5000 is left and the
    // control becomes 4580 high.
    const int height = scaleHeightTwips(container) - topTwips(control);
    if (width - bottomMargin > 0 && height - bottomMargin > 0)
        moveTwips(control, leftTwips(control), topTwips(control), width, height - bottomMargin);
}

}  // namespace

void se_TallennaIkkunanPaikka(QWidget *form, const QString &path)
{
    if (!catchToErr([&] { platform::text::writeLines(foundPath(path), positionLines(form)); }))
        se_NaytaVirhe(QStringLiteral("Pulma ikkunan paikan tallennuksessa"));
}

void se_LueIkkunanPaikka(QWidget *form, const QString &path)
{
    // A missing file is no error: the window silently keeps its place, as it does when the file
    // has no height for it.
    if (!fe_OnkoTiedosto(path))
        return;
    if (!catchToErr([&] { restore(form, path); }))
        se_NaytaVirhe(QStringLiteral("Pulma ikkunan paikkaa luettaessa"));
}

void se_TallennaIkkunoidenPaikat(const QString &fileName, QWidget *mainWindow)
{
    if (!catchToErr([&] {
            // The lines of all windows are gathered before the file is written, so a failure while
            // reading one window leaves the old file as it was.
            QStringList lines;
            for (QWidget *child : childWindows(mainWindowOr(mainWindow)))
                lines += positionLines(child);
            platform::text::writeLines(foundPath(QmvAloitus::gTyoHakemisto + fileName), lines);
        }))
        se_NaytaVirhe(QStringLiteral("Pulma ikkunoiden paikkojen tallennuksessa"));
}

void se_PalautaIkkunoidenPaikat(const QString &fileName, QWidget *mainWindow)
{
    QWidget *main = mainWindowOr(mainWindow);
    // Remembered before the restoring, because changing window states can move the activation. The
    // guarded pointers turn null if a window is destroyed meanwhile.
    const QPointer<QWidget> active = QApplication::activeWindow();
    QPointer<QMdiSubWindow> activeChild;
    QMdiArea *area = main ? main->findChild<QMdiArea *>() : nullptr;
    if (area)
        activeChild = area->activeSubWindow();
    const QString path = QmvAloitus::gTyoHakemisto + fileName;
    if (!fe_OnkoTiedosto(path))
        return;
    // Lives outside the lambda so that the message can name the window that failed; the windows
    // after it are not restored.
    QString current;
    if (!catchToErr([&] {
            for (QWidget *child : childWindows(main)) {
                current = child->objectName();
                restore(child, path);
            }
        }))
        se_NaytaVirhe(QStringLiteral("Pulma ikkunoiden paikkoja luettaessa:") + current);
    // The child window goes first; the formerly active top-level window is raised only when there
    // was no active child.
    if (area && activeChild)
        area->setActiveSubWindow(activeChild);
    else if (active)
        active->activateWindow();
}

void se_VenytaKontrolli(QWidget *control, QWidget *container)
{
    stretch(control, container, 0);
}

void se_VenytaKontrolliAlavaralla(QWidget *control, QWidget *container)
{
    // 420 twips are 28 pixels at 15 twips to a pixel.
    stretch(control, container, 420);
}

}  // namespace VareZevYht2
