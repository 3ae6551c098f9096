/*
 * Keeps one program-wide pointer value and mirrors it on QApplication's override cursor stack.
 * This code holds at most one entry there: the first non-default pointer pushes it, later ones
 * change it and vbDefault pops it.
 */
#include "platform/forms/screen.h"

#include "platform/forms/vbconstants.h"

#include <QApplication>
#include <QCursor>

namespace platform::forms {

namespace {

int g_pointer = vbDefault;
bool g_overridden = false;  // whether this layer has a cursor on QApplication's override stack

Qt::CursorShape shapeOf(int vbPointer)
{
    switch (vbPointer) {
    case vbCrosshair: return Qt::CrossCursor;
    case vbIbeam: return Qt::IBeamCursor;
    case vbHourglass: return Qt::WaitCursor;
    // vbArrow and values without a case of their own land here, yet mousePointer() still returns
    // the value given.
    default: return Qt::ArrowCursor;
    }
}

}  // namespace

void setMousePointer(int vbPointer)
{
    g_pointer = vbPointer;
    if (vbPointer == vbDefault) {
        if (g_overridden)
            QApplication::restoreOverrideCursor();
        g_overridden = false;
        return;
    }
    if (g_overridden) {
        QApplication::changeOverrideCursor(QCursor(shapeOf(vbPointer)));
    } else {
        QApplication::setOverrideCursor(QCursor(shapeOf(vbPointer)));
        g_overridden = true;
    }
}

int mousePointer()
{
    return g_pointer;
}

HourGlass::HourGlass() : m_previous(mousePointer())
{
    setMousePointer(vbHourglass);
}

HourGlass::~HourGlass()
{
    // Nested objects unwind in order: the inner one restores the hourglass, the outer one the
    // pointer from before both.
    setMousePointer(m_previous);
}

void DoEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace platform::forms
