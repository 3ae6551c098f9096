/*
 * Asks for a period and, if wanted, one customer, and opens the payments view for them. The base
 * class gets the form's widgets through lataa(), so they must be set before that call.
 */
#include "ledger/frmSuorJakso.h"
#include "ui_frmSuorJakso.h"

#include "ledger/kept_dialog.h"
#include "ledger/ledger_view_windows.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmSuorJakso::frmSuorJakso(QWidget *parent) : RsSuoritusjaksonDialogi(parent), ui(std::make_unique<Ui::frmSuorJakso>())
{
    ui->setupUi(this);
    txtAlku = ui->txtAlku;
    txtLoppu = ui->txtLoppu;
    txtAsno = ui->txtAsno;
    chkAsno = ui->chkAsno;
    lblEsimAlku = ui->lblEsimAlku;
    lblEsimLoppu = ui->lblEsimLoppu;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    lataa(txtAlku, txtLoppu, cmdOK, cmdPeruuta, lblEsimAlku, lblEsimLoppu);
}

frmSuorJakso::~frmSuorJakso() = default;

frmSuorJakso &frmSuorJakso::lomake()
{
    return pidettyLomake<frmSuorJakso>();
}

void frmSuorJakso::nayta()
{
    platform::forms::showModal(lomake());
}

void frmSuorJakso::naytaNakyma(const QString &alku, const QString &loppu)
{
    // A number left in txtAsno counts only while chkAsno is ticked; otherwise the view covers
    // every customer.
    RsNayta::NaytaSuoritukset(alku, loppu, chkAsno->isChecked() ? txtAsno->text() : QString());
}
