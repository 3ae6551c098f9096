/*
 * Shows a list the caller has filled and reports the outcome twice: in the session-wide
 * gPeruutettu and through the base dialog's ok or cancel.
 */
#include "foundation/frmMaakoodi.h"
#include "ui_frmMaakoodi.h"

#include "foundation/session_globals.h"

#include <QListWidget>
#include <QPushButton>

frmMaakoodi::frmMaakoodi(QWidget *parent) : HiddenDialog(parent), ui(std::make_unique<Ui::frmMaakoodi>())
{
    ui->setupUi(this);
    lstMaakoodi = ui->lstMaakoodi;
    cmdVie = ui->cmdVie;
    cmdPeruuta = ui->cmdPeruuta;
    connect(cmdVie, &QPushButton::clicked, this, [this] { cmdVie_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cmdPeruuta_Click(); });
}

frmMaakoodi::~frmMaakoodi() = default;

void frmMaakoodi::cmdVie_Click()
{
    // Set before ok() hides the window, so the flag is already current when the caller continues.
    QmvAloitus::gPeruutettu = false;
    ok();
}

void frmMaakoodi::cmdPeruuta_Click()
{
    QmvAloitus::gPeruutettu = true;
    cancel();
}
