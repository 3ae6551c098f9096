#include "ledger/frmSuorJakso.h"
#include "ui_frmSuorJakso.h"

#include "company/frame.h"
#include "company/globals.h"
#include "foundation/error_reporter.h"
#include "invoice_entry/dialogs/frmJakso.h"
#include "ledger/ledger_view_windows.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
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
    lataa(txtAlku, txtLoppu);
    lblEsimAlku->setText(QStringLiteral("esim. ") + txtAlku->text());
    lblEsimLoppu->setText(QStringLiteral("esim. ") + txtLoppu->text());
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        VareZevYht2::trap({22, QStringLiteral("frmSuorJakso"), QStringLiteral("cmdOK_Click")}, {},
                          [this] { cmdOK_Click(); });
    });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] {
        VareZevYht2::trap({23, QStringLiteral("frmSuorJakso"), QStringLiteral("cmdPeruuta_Click")}, {},
                          [this] { cancel(); });
    });
}

frmSuorJakso::~frmSuorJakso() = default;

frmSuorJakso &frmSuorJakso::lomake()
{
    static QPointer<frmSuorJakso> ladattu;
    if (!ladattu)
        ladattu = new frmSuorJakso(Kehys::paaikkuna());
    return *ladattu;
}

void frmSuorJakso::nayta()
{
    platform::forms::showModal(lomake());
}

void frmSuorJakso::cmdOK_Click()
{
    if (!LsGlobaalit::jaksonPaivatAnnettu(txtAlku->text(), txtLoppu->text()))
        return;
    ok();
    RsNayta::NaytaSuoritukset(txtAlku->text(), txtLoppu->text(), chkAsno->isChecked() ? txtAsno->text() : QString());
}
