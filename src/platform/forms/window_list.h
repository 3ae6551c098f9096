#pragma once
// The open child windows listed at the end of a window menu, so that the user can go back to one
// without closing the others. The list is made anew each time the menu opens: one item a window of
// the MDI area, in the order they were opened, titled "&1 <window title>", the active one checked;
// choosing an item brings its window to the front (restored first when minimised).
#include <QString>
#include <functional>

class QMdiArea;
class QMenu;

namespace platform::forms {

// Items are named "mnuIkkunaluettelo(1)", "mnuIkkunaluettelo(2)", …; `area` is asked when the menu
// opens (no items without an area).
void addWindowList(QMenu *menu, std::function<QMdiArea *()> area);

}  // namespace platform::forms
