#include "ledger/frmSuorTili.h"
#include "ui_frmSuorTili.h"

#include "ledger/frmRsNakyma.h"
#include "ledger/kept_dialog.h"
#include "ledger/ledger_view_windows.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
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

void frmSuorTili::naytaNakyma(const QString &alku, const QString &loppu)
{
    RsNayta::NaytaSuoritukset(alku, loppu, QString(), txtKpTili->text());
    piilotaAlvErittelyt();
}
