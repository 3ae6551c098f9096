/*
 * Asks for a list title through one dialog that is reused for the whole run. kysy() fills it,
 * shows it modally and reads the result; both buttons end in done(), which copies the outcome to
 * the shared cancel flag that kysy() then tests.
 */
#include "journals/frmOtsikko.h"
#include "ui_frmOtsikko.h"

#include "company/frame.h"
#include "foundation/session_globals.h"
#include "platform/forms/screen.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>

frmOtsikko::frmOtsikko(QWidget *parent) : HiddenDialog(parent), ui(std::make_unique<Ui::frmOtsikko>())
{
    ui->setupUi(this);
    txtOtsikko = ui->txtOtsikko;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    connect(cmdOK, &QPushButton::clicked, this, &HiddenDialog::ok);
    connect(cmdPeruuta, &QPushButton::clicked, this, &HiddenDialog::cancel);
}

frmOtsikko::~frmOtsikko() = default;

frmOtsikko &frmOtsikko::lomake()
{
    // The main window owns the dialog. If it deletes it, the QPointer turns null and the next call
    // makes a new one.
    static QPointer<frmOtsikko> ladattu;
    if (!ladattu) {
        ladattu = new frmOtsikko(Kehys::paaikkuna());
        ladattu->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    return *ladattu;
}

std::optional<QString> frmOtsikko::kysy(const QString &kuvateksti, const QString &ehdotus)
{
    frmOtsikko &d = lomake();
    d.setWindowTitle(kuvateksti);
    d.txtOtsikko->setText(ehdotus);
    platform::forms::showModal(d);
    // An empty title accepted with OK comes back as an empty string, distinct from nullopt.
    if (QmvAloitus::gPeruutettu)
        return std::nullopt;
    return d.txtOtsikko->text();
}

void frmOtsikko::done(int tulos)
{
    HiddenDialog::done(tulos);
    QmvAloitus::gPeruutettu = cancelled();
    // The window under the dialog is drawn again before the list starts printing.
    if (!cancelled())
        platform::forms::DoEvents();
}
