/*
 * Runs a modal prompt whose answer leaves by two routes: a session flag that tells whether it was
 * cancelled and, on OK, a direct call that opens the customer's view with the three box texts.
 * nayta() shows the one shared instance and settles the flag for endings that touch no button.
 */
#include "ledger/frmMyMaKysy.h"
#include "ui_frmMyMaKysy.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "company/frmJakso.h"
#include "ledger/kept_dialog.h"
#include "ledger/ledger_view_windows.h"

#include <QLineEdit>
#include <QPushButton>

frmMyMaKysy::frmMyMaKysy(QWidget *parent) : HiddenDialog(parent), ui(std::make_unique<Ui::frmMyMaKysy>())
{
    ui->setupUi(this);
    txtAsno = ui->txtAsno;
    txtAlku = ui->txtAlku;
    txtLoppu = ui->txtLoppu;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        VareZevYht2::trap({102, QStringLiteral("frmMyMaKysy"), QStringLiteral("cmdOK_Click")}, {},
                          [this] { cmdOK_Click(); });
    });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] {
        VareZevYht2::trap({103, QStringLiteral("frmMyMaKysy"), QStringLiteral("cmdPeruuta_Click")}, {}, [this] {
            QmvAloitus::gPeruutettu = true;
            cancel();
        });
    });
}

frmMyMaKysy::~frmMyMaKysy() = default;

frmMyMaKysy &frmMyMaKysy::lomake()
{
    return pidettyLomake<frmMyMaKysy>();
}

void frmMyMaKysy::nayta()
{
    frmMyMaKysy &d = lomake();
    platform::forms::showModal(d);
    // Escape and the close box cancel as Peruuta does.
    if (d.cancelled())
        QmvAloitus::gPeruutettu = true;
}

void frmMyMaKysy::cmdOK_Click()
{
    if (!LsGlobaalit::jaksonPaivatAnnettu(txtAlku->text(), txtLoppu->text()))
        return;
    // Cleared only once the period has passed its check; a refused period returns above without
    // closing the dialog or touching the flag. ok() comes before the view, so the prompt is gone
    // when it opens.
    QmvAloitus::gPeruutettu = false;
    ok();
    RsNayta::NaytaMyMaAsJakso(txtAsno->text(), txtAlku->text(), txtLoppu->text());
}
