/*
 * Edits one check box setting tied to "nollavoi.oma" and, when accepted, has the open invoices
 * list built again.
 */
#include "ledger/frmMaaritaNollasummaisetAvoimiin.h"
#include "ui_frmMaaritaNollasummaisetAvoimiin.h"

#include "foundation/run_later.h"
#include "ledger/open_invoices.h"
#include "platform/forms/modal.h"

#include <QCheckBox>
#include <QPushButton>

frmMaaritaNollasummaisetAvoimiin::frmMaaritaNollasummaisetAvoimiin(QWidget *parent)
    : RsAsetusdialogi(QStringLiteral("nollavoi.oma"), parent), ui(std::make_unique<Ui::frmMaaritaNollasummaisetAvoimiin>())
{
    ui->setupUi(this);
    chkNollasummaisetAvoimiinRuudulle = ui->chkNollasummaisetAvoimiinRuudulle;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    // Called last because it needs the buttons that setupUi has created.
    valmis(cmdOK, cmdPeruuta);
}

frmMaaritaNollasummaisetAvoimiin::~frmMaaritaNollasummaisetAvoimiin() = default;

void frmMaaritaNollasummaisetAvoimiin::nayta(QWidget *parent)
{
    frmMaaritaNollasummaisetAvoimiin d(parent);
    // The deferred call captures nothing, so it can run after the local dialog is gone. Cancelling
    // skips the rebuild.
    if (platform::forms::showModal(d) == QDialog::Accepted)
        myohemmin([] { RsNayta::NaytaAvoimetLaskut(); });
}
