#include "platform/forms/modal.h"

#include "platform/forms/testhook.h"

namespace platform::forms {

int showModal(QDialog &dialog)
{
    if (testhook::active())
        return testhook::detail::runModal(dialog);
    return dialog.exec();
}

HiddenDialog::HiddenDialog(QWidget *parent) : QDialog(parent) {}

void HiddenDialog::ok()
{
    m_cancelled = false;
    QDialog::accept();
}

void HiddenDialog::cancel()
{
    m_cancelled = true;
    QDialog::reject();
}

void HiddenDialog::accept()
{
    ok();
}

void HiddenDialog::reject()
{
    cancel();
}

}  // namespace platform::forms
