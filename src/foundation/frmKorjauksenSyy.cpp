/*
 * Hands the designer form's four option buttons and two command buttons out as public pointers,
 * and connects the command buttons straight to the base dialog's ok and cancel.
 */
#include "foundation/frmKorjauksenSyy.h"

#include "ui_frmKorjauksenSyy.h"

#include <QPushButton>
#include <QRadioButton>

frmKorjauksenSyy::frmKorjauksenSyy(QWidget *parent) : HiddenDialog(parent), ui(std::make_unique<Ui::frmKorjauksenSyy>())
{
    ui->setupUi(this);
    optLaskuvirhe = ui->optLaskuvirhe;
    optVerotarkastus = ui->optVerotarkastus;
    optOikeuskaytannonMuutos = ui->optOikeuskaytannonMuutos;
    optLaintulkintavirhe = ui->optLaintulkintavirhe;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    connect(cmdOK, &QPushButton::clicked, this, &HiddenDialog::ok);
    connect(cmdPeruuta, &QPushButton::clicked, this, &HiddenDialog::cancel);
}

// Defined here because unique_ptr needs the complete Ui type to delete it.
frmKorjauksenSyy::~frmKorjauksenSyy() = default;
