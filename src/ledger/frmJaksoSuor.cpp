/*
 * Asks for a payment period and reports the outcome both through the dialog result and through the
 * shared flag gPeruutettu. lomake() hands out one instance, and paivitaOtsikko builds the title
 * from the two payment dates.
 */
#include "ledger/frmJaksoSuor.h"
#include "ui_frmJaksoSuor.h"

#include "company/frame.h"
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "company/frmJakso.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>

frmJaksoSuor::frmJaksoSuor(QWidget *parent) : HiddenDialog(parent), ui(std::make_unique<Ui::frmJaksoSuor>())
{
    ui->setupUi(this);
    txtAlku = ui->txtAlku;
    txtLoppu = ui->txtLoppu;
    txtAlkuLs = ui->txtAlkuLs;
    txtLoppuLs = ui->txtLoppuLs;
    txtOtsikko = ui->txtOtsikko;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    connect(txtAlku, &QLineEdit::textChanged, this, [this] { paivitaOtsikko(); });
    connect(txtLoppu, &QLineEdit::textChanged, this, [this] { paivitaOtsikko(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        VareZevYht2::trap({5001, QStringLiteral("frmJaksoSuor"), QStringLiteral("cmdOK_Click")}, {},
                          [this] { cmdOK_Click(); });
    });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] {
        // The flag is set before the dialog closes, so the opener finds it ready.
        QmvAloitus::gPeruutettu = true;
        cancel();
    });
}

frmJaksoSuor::~frmJaksoSuor() = default;

frmJaksoSuor &frmJaksoSuor::lomake()
{
    // The QPointer turns null if the main window destroys the dialog, and the next call then
    // builds a new one.
    static QPointer<frmJaksoSuor> ladattu;
    if (!ladattu) {
        ladattu = new frmJaksoSuor(Kehys::paaikkuna());
        ladattu->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    return *ladattu;
}

void frmJaksoSuor::showEvent(QShowEvent *event)
{
    // A change of gListaLaji raises no signal, so the title is refreshed at each showing.
    paivitaOtsikko();
    HiddenDialog::showEvent(event);
}

void frmJaksoSuor::paivitaOtsikko()
{
    if (RsNayta::gListaLaji == QLatin1String("Suoritusten ALV"))
        txtOtsikko->setText(QStringLiteral("Suoritusten ALV-erittely ") + txtAlku->text() + QStringLiteral(" - ") +
                            txtLoppu->text());
}

void frmJaksoSuor::cmdOK_Click()
{
    // Returning here keeps the dialog open and gPeruutettu as it was.
    if (!LsGlobaalit::jaksonPaivatAnnettu(txtAlku->text(), txtLoppu->text()))
        return;
    QmvAloitus::gPeruutettu = false;
    ok();
}
