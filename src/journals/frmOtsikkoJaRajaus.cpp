/*
 * Asks for a title and a date limit in a single dialog that stays loaded between uses. The opener
 * gets it from lomake(), shows it and reads its boxes; done() publishes the outcome in the shared
 * cancel flag.
 */
#include "journals/frmOtsikkoJaRajaus.h"
#include "ui_frmOtsikkoJaRajaus.h"

#include "company/frame.h"
#include "foundation/session_globals.h"

#include <QMainWindow>
#include <QPointer>
#include <QPushButton>

frmOtsikkoJaRajaus::frmOtsikkoJaRajaus(QWidget *parent)
    : HiddenDialog(parent), ui(std::make_unique<Ui::frmOtsikkoJaRajaus>())
{
    ui->setupUi(this);
    txtOtsikko = ui->txtOtsikko;
    txtLsPvmViimeistaan = ui->txtLsPvmViimeistaan;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    connect(cmdOK, &QPushButton::clicked, this, &HiddenDialog::ok);
    connect(cmdPeruuta, &QPushButton::clicked, this, &HiddenDialog::cancel);
}

frmOtsikkoJaRajaus::~frmOtsikkoJaRajaus() = default;

frmOtsikkoJaRajaus &frmOtsikkoJaRajaus::lomake()
{
    // Becomes null if the owning main window deletes the dialog, and the next call then builds a
    // new one with empty limits.
    static QPointer<frmOtsikkoJaRajaus> ladattu;
    if (!ladattu) {
        ladattu = new frmOtsikkoJaRajaus(Kehys::paaikkuna());
        ladattu->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    return *ladattu;
}

void frmOtsikkoJaRajaus::done(int tulos)
{
    HiddenDialog::done(tulos);
    // Set after the base class has handled the result, since cancelled() is read here.
    QmvAloitus::gPeruutettu = cancelled();
}
