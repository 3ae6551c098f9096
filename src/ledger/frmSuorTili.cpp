/*
 * Asks for a period and a bank account and opens the payments view limited to them. The shared
 * base class is given the boxes and buttons, and naytaNakyma() adds the account.
 */
#include "ledger/frmSuorTili.h"
#include "ui_frmSuorTili.h"

#include "ledger/frmRsNakyma.h"
#include "ledger/kept_dialog.h"
#include "ledger/ledger_view_windows.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>


frmSuorTili::frmSuorTili(QWidget *parent) : RsSuoritusjaksonDialogi(parent), ui(std::make_unique<Ui::frmSuorTili>())
{
    ui->setupUi(this);
    txtAlku = ui->txtAlku;
    txtLoppu = ui->txtLoppu;
    txtKpTili = ui->txtKpTili;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    // This form has no example labels, so lataa() is called without them.
    lataa(txtAlku, txtLoppu, cmdOK, cmdPeruuta);
}

frmSuorTili::~frmSuorTili() = default;

frmSuorTili &frmSuorTili::lomake()
{
    return pidettyLomake<frmSuorTili>();
}

void frmSuorTili::nayta()
{
    platform::forms::showModal(lomake());
}

// The third argument is the customer number, which this dialog does not ask for.
void frmSuorTili::naytaNakyma(const QString &alku, const QString &loppu)
{
    // The payments window by account hides its VAT journals itself.
    RsNayta::NaytaSuoritukset(alku, loppu, QString(), txtKpTili->text());
}
