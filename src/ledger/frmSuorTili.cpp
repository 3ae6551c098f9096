#include "ledger/frmSuorTili.h"
#include "ui_frmSuorTili.h"

#include "company/frame.h"
#include "foundation/error_reporter.h"
#include "invoice_entry/dialogs/frmJakso.h"
#include "ledger/frmRsNakyma.h"
#include "ledger/ledger_view_windows.h"

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

namespace {

// The VAT breakdowns of the payments window read the invoice id, which the table by account lacks:
// their two menus are hidden until the window is made again.
void piilotaAlvErittelyt()
{
    frmRsNakyma *w = frmRsNakyma::ladattu(QStringLiteral("frmSuoritukset"));
    if (!w)
        return;
    for (const QString nimi : {QStringLiteral("mnuTulostaALVerittely"), QStringLiteral("mnuALVpvkYht")}) {
        if (auto *m = w->findChild<QMenu *>(nimi))
            m->menuAction()->setVisible(false);
        for (QAction *a : w->findChildren<QAction *>(nimi))
            a->setVisible(false);
    }
}

}  // namespace

frmSuorTili::frmSuorTili(QWidget *parent) : RsSuoritusjaksonDialogi(parent), ui(std::make_unique<Ui::frmSuorTili>())
{
    ui->setupUi(this);
    txtAlku = ui->txtAlku;
    txtLoppu = ui->txtLoppu;
    txtKpTili = ui->txtKpTili;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    lataa(txtAlku, txtLoppu);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        VareZevYht2::trap({22, QStringLiteral("frmSuorTili"), QStringLiteral("cmdOK_Click")}, {},
                          [this] { cmdOK_Click(); });
    });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] {
        VareZevYht2::trap({23, QStringLiteral("frmSuorTili"), QStringLiteral("cmdPeruuta_Click")}, {},
                          [this] { cancel(); });
    });
}

frmSuorTili::~frmSuorTili() = default;

frmSuorTili &frmSuorTili::lomake()
{
    static QPointer<frmSuorTili> ladattu;
    if (!ladattu)
        ladattu = new frmSuorTili(Kehys::paaikkuna());
    return *ladattu;
}

void frmSuorTili::nayta()
{
    platform::forms::showModal(lomake());
}

void frmSuorTili::cmdOK_Click()
{
    if (!LsGlobaalit::jaksonPaivatAnnettu(txtAlku->text(), txtLoppu->text()))
        return;
    ok();
    RsNayta::NaytaSuoritukset(txtAlku->text(), txtLoppu->text(), QString(), txtKpTili->text());
    piilotaAlvErittelyt();
}
