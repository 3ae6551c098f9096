#pragma once
// Windows that fit the screen they open on. The windows were drawn for larger screens than a laptop's
// 1366×768: every top-level window's frame is kept inside the desktop's available area (the screen less
// its panels) whenever it shows, a smaller size and a nearer place taken as needed; a window stored at
// a place of another screen comes back inside this one. The main window takes the available area
// itself before it asks to be maximised, so that its layout is right also where nothing maximises it
// (a desktop without a window manager).
//
//   installWindowFitting(app);          // once, before the program's other window watchers
//   maximizeInArea(mainWindow);         // the main window, before it shows
//   fitIntoArea(window);                // a window moved or sized by code while shown
//
// Tests: a desktop's panel that the platform does not report (setReservedEdgesForTests).
#include <QMargins>
#include <QRect>

class QApplication;
class QObject;
class QScrollArea;
class QTabWidget;
class QWidget;

namespace platform::forms {

// The area a top-level window may take on the screen it opens on; for an MDI child, its area's viewport.
QRect availableArea(const QWidget *window);
// The margins of the window's frame around its inner area: the platform's when it knows them, else
// those of an ordinary title bar and border.
QMargins frameMargins(const QWidget *window);
// Shrinks the window (not below its minimum size) and moves its frame inside the available area.
// A maximised, minimised or full-screen window is the desktop's business and is left alone.
void fitIntoArea(QWidget *window);
// Fits every top-level window as it shows. Install it before the watchers that place windows, so that
// it sees their places. Returns the watcher (the application owns it).
QObject *installWindowFitting(QApplication &app);

// A part of a window that scrolls when the window is smaller than the part, so that a window taller or
// wider than the screen keeps its button row in sight: the part is put into a scroll area where it
// stood in its layout. The part keeps its children and their names (the form values see no change).
QScrollArea *scrollWhenLarger(QWidget *part);
// The same for every page of the tab control.
void scrollTabPages(QTabWidget *tabs);

// The window takes the available area's geometry (its frame fills it); the main window then asks to be
// maximised (maximizeInArea), which a desktop without a window manager never does.
void takeAvailableArea(QWidget *window);
void maximizeInArea(QWidget *window);

// For tests: edges of the screen that a desktop's panels keep (the offscreen platform reports none).
void setReservedEdgesForTests(const QMargins &edges);

}  // namespace platform::forms
