/*
 * Starts a drag through QDrag, or under the test hook parks its data in kept, where
 * takeDraggedData collects it for dropOn to deliver.
 */
#include "platform/forms/drag.h"

#include "platform/forms/testhook.h"

#include <QCoreApplication>
#include <QDrag>
#include <QDropEvent>
#include <QWidget>

namespace platform::forms {

namespace {

std::unique_ptr<QMimeData> &kept()
{
    static std::unique_ptr<QMimeData> data;
    return data;
}

}  // namespace

Qt::DropAction startDrag(QObject *source, QMimeData *data, Qt::DropActions actions)
{
    if (testhook::active()) {
        // kept now owns the data, as the QDrag would; data of an earlier drag that was not taken
        // is deleted here.
        kept().reset(data);
        return Qt::IgnoreAction;
    }
    auto *drag = new QDrag(source);
    drag->setMimeData(data);
    return drag->exec(actions);
}

namespace testhook {

// Moving out leaves kept null, so a second take gives null.
std::unique_ptr<QMimeData> takeDraggedData() { return std::move(kept()); }

bool dropOn(QWidget *target, const QMimeData &data, QPoint pos)
{
    QDragEnterEvent enter(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    // A target that refuses the enter event gets no drop.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(pos), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

}  // namespace testhook

}  // namespace platform::forms
