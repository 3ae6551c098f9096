#pragma once
// Drag and drop started by the program's own windows.
//
// startDrag runs the desktop's drag until the user lets go. While the forms test hook is active
// nothing waits: the data is kept for the test, which takes it (takeDraggedData) and drops it where
// the user would (dropOn), as the window system delivers a drop.
#include <QMimeData>
#include <QPoint>
#include <memory>

class QObject;
class QWidget;

namespace platform::forms {

Qt::DropAction startDrag(QObject *source, QMimeData *data, Qt::DropActions actions = Qt::CopyAction);

namespace testhook {
// The data of the last drag started since the last take; null when none was.
std::unique_ptr<QMimeData> takeDraggedData();
// Delivers a drag entering `target` at `pos` and the drop there; true when the target took the drop.
bool dropOn(QWidget *target, const QMimeData &data, QPoint pos = {1, 1});
}  // namespace testhook

}  // namespace platform::forms
