#pragma once
// An option dialog of the entry window's menus, shown modally; a failure is reported as the entry
// window's, under the menu command's routine.
#include "foundation/error_reporter.h"
#include "platform/forms/modal.h"

class QWidget;

template <class D>
void naytaModaalisti(QWidget *parent, const char *rutiini)
{
    VareZevYht2::trap({0, QStringLiteral("frmLasku"), QString::fromLatin1(rutiini)}, {}, [&] {
        D dlg(parent);
        platform::forms::showModal(dlg);
    });
}
