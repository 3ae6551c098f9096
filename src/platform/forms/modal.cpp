/*
 * Runs dialogs modally and routes accept() and reject() through ok() and cancel(), so that the
 * cancelled flag and the dialog's result agree.
 */
#include "platform/forms/modal.h"

#include <QHBoxLayout>
#include <QPushButton>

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
    // Set before QDialog::accept(), whose finished and accepted signals may run handlers that read
    // cancelled(). The qualified call also keeps the override from calling ok() again.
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

QHBoxLayout *okCancelButtons(QWidget *dialog, QPushButton *&ok, QPushButton *&cancel)
{
    ok = new QPushButton(QStringLiteral("&OK"), dialog);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    cancel = new QPushButton(QStringLiteral("&Peruuta"), dialog);
    cancel->setObjectName(QStringLiteral("cmdPeruuta"));
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

}  // namespace platform::forms
