/*
 * Asks how many labels lie across and down a sheet and passes the two counts to the label
 * printing. Callers come in through nayta, which puts the label source in a global before the
 * modal dialog opens; cmdOK_Click then reads the boxes, closes the dialog and prints. The source
 * travels through that global and not through the dialog, so it has to be set first.
 */
#include "registers/frmTarrat.h"

#include "foundation/error_reporter.h"
#include "foundation/numbers_money.h"
#include "platform/forms/screen.h"
#include "reports/address_labels.h"
#include "registers/register_sheet_labels.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

frmTarrat::frmTarrat(QWidget *parent)
    : HiddenDialog(parent)
{
    setObjectName(QStringLiteral("frmTarrat"));
    setWindowTitle(QStringLiteral("Tarrat"));
    lblKysymys = new QLabel(QStringLiteral("Montako tarraa on arkilla?"), this);
    lblKysymys->setObjectName(QStringLiteral("lblKysymys"));
    txtSaroja = new QLineEdit(QStringLiteral("3"), this);
    txtSaroja->setObjectName(QStringLiteral("txtSaroja"));
    txtRiveja = new QLineEdit(QStringLiteral("7"), this);
    txtRiveja->setObjectName(QStringLiteral("txtRiveja"));
    auto *kentat = new QFormLayout;
    kentat->addRow(QStringLiteral("rinnakkain"), txtSaroja);
    kentat->addRow(QStringLiteral("allekkain"), txtRiveja);
    auto *napit = platform::forms::okCancelButtons(this, cmdOK, cmdPeruuta);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblKysymys);
    layout->addLayout(kentat);
    layout->addLayout(napit);
    connect(cmdOK, &QPushButton::clicked, this, &frmTarrat::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &HiddenDialog::cancel);
}

void frmTarrat::nayta(const QString &lahde)
{
    KoRsTulosta::gTarrojenLahde = lahde;
    frmTarrat dialogi;
    platform::forms::showModal(dialogi);
}

void frmTarrat::cmdOK_Click()
{
    VareZevYht2::trap({3167, QStringLiteral("frmTarrat"), QStringLiteral("cmdOK_Click")}, {}, [&] {
        try {
            // lround goes to the nearest whole number, halves away from zero: a value of 2.5 gives
            // 3, where the int cast alone would cut it to 2.
            const int rinnakkain = int(std::lround(VareZevYht2::fe_yleisvalEiRaha(txtSaroja->text())));
            const int allekkain = int(std::lround(VareZevYht2::fe_yleisvalEiRaha(txtRiveja->text())));
            // Both boxes are read before the dialog closes, so an exception while reading them
            // means ok() is not reached and nothing is printed.
            ok();
            KoRsTulosta::AkTarrat(rinnakkain, allekkain);
        } catch (...) {
            // An exception can leave the printing halfway, so the pointer is put back here before
            // the error goes on to the surrounding trap.
            platform::forms::setMousePointer(platform::forms::vbDefault);
            throw;
        }
    });
}
