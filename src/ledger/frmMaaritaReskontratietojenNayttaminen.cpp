/*
 * Edits one check box setting tied to "resnaytt.oma", using a dialog that lives only for the
 * duration of nayta.
 */
#include "ledger/frmMaaritaReskontratietojenNayttaminen.h"
#include "ui_frmMaaritaReskontratietojenNayttaminen.h"

#include "platform/forms/modal.h"

#include <QCheckBox>
#include <QPushButton>

frmMaaritaReskontratietojenNayttaminen::frmMaaritaReskontratietojenNayttaminen(QWidget *parent)
    : RsAsetusdialogi(QStringLiteral("resnaytt.oma"), parent),
      ui(std::make_unique<Ui::frmMaaritaReskontratietojenNayttaminen>())
{
    ui->setupUi(this);
    chkNaytetaan = ui->chkNaytetaan;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    valmis(cmdOK, cmdPeruuta);
}

frmMaaritaReskontratietojenNayttaminen::~frmMaaritaReskontratietojenNayttaminen() = default;

void frmMaaritaReskontratietojenNayttaminen::nayta(QWidget *parent)
{
    frmMaaritaReskontratietojenNayttaminen d(parent);
    // The result is ignored because nothing here has to be redrawn after OK, unlike a setting that
    // changes an open list.
    platform::forms::showModal(d);
}
