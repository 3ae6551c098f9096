/*
 * Builds the wait window from its form, publishes its status label and takes the close button off
 * the title bar.
 */
#include "einvoice/frmApixinOdotusviesti.h"
#include "ui_frmApixinOdotusviesti.h"

#include <QLabel>

frmApixinOdotusviesti::frmApixinOdotusviesti(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmApixinOdotusviesti>())
{
    ui->setupUi(this);
    lblStatus = ui->lblStatus;
    setWindowFlag(Qt::WindowCloseButtonHint, false);
}

// Defined here, where the Ui type is complete, because unique_ptr needs that to delete it.
frmApixinOdotusviesti::~frmApixinOdotusviesti() = default;
