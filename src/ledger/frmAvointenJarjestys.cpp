/*
 * Lets the user pick the sort field and direction for the open-invoice list, then has the list
 * shown anew after OK. The constructor fills the dialog and hands its buttons to valmis; nayta
 * runs it modally and queues the refresh.
 */
#include "ledger/frmAvointenJarjestys.h"
#include "ui_frmAvointenJarjestys.h"

#include "foundation/run_later.h"
#include "ledger/open_invoices.h"
#include "platform/forms/modal.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

frmAvointenJarjestys::frmAvointenJarjestys(QWidget *parent)
    : RsAsetusdialogi(QStringLiteral("avjarj.oma"), parent), ui(std::make_unique<Ui::frmAvointenJarjestys>())
{
    ui->setupUi(this);
    lstKentta = ui->lstKentta;
    optLaskeva = ui->optLaskeva;
    optNouseva = ui->optNouseva;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    // The keys of the main window's orders, in this order.
    lstKentta->addItems({QStringLiteral("Laskuntunniste"), QStringLiteral("Reskontratunniste"),
                         QStringLiteral("Asiakkaan nimi"), QStringLiteral("Asiakasnumero"), QStringLiteral("Laskunnumero"),
                         QStringLiteral("Laskun pvm"), QStringLiteral("Eräpäivä"), QStringLiteral("Laskutettu"),
                         QStringLiteral("Avoinna"), QStringLiteral("Ylipäiviä")});
    // Rows count from 0, so 6 is the seventh key, "Eräpäivä"; a key inserted before it would shift
    // this default.
    lstKentta->setCurrentRow(6);  // the due date, the order without a file
    valmis(cmdOK, cmdPeruuta);
}

frmAvointenJarjestys::~frmAvointenJarjestys() = default;

void frmAvointenJarjestys::nayta(QWidget *parent)
{
    frmAvointenJarjestys d(parent);
    // The callback captures nothing, so it can run after d is gone.
    if (platform::forms::showModal(d) == QDialog::Accepted)
        myohemmin([] { RsNayta::NaytaAvoimetLaskut(); });
}
