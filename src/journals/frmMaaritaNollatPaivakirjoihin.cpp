/*
 * Keeps one yes-or-no setting in a file and offers it both as a dialog and as a plain query. The
 * constructor loads the file, so an instance holds the saved value without being shown. Only OK
 * writes the file.
 */
#include "journals/frmMaaritaNollatPaivakirjoihin.h"
#include "ui_frmMaaritaNollatPaivakirjoihin.h"

#include "foundation/error_reporter.h"
#include "foundation/form_values.h"
#include "foundation/session_globals.h"
#include "platform/forms/modal.h"

#include <QCheckBox>
#include <QPushButton>

frmMaaritaNollatPaivakirjoihin::frmMaaritaNollatPaivakirjoihin(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmMaaritaNollatPaivakirjoihin>())
{
    ui->setupUi(this);
    chkNollatPaivakirjoihin = ui->chkNollatPaivakirjoihin;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cmdPeruuta_Click(); });
    // Loading belongs to construction: nollalaskutPaivakirjoihin() reads the check box straight
    // after it.
    Form_Load();
}

frmMaaritaNollatPaivakirjoihin::~frmMaaritaNollatPaivakirjoihin() = default;

QString frmMaaritaNollatPaivakirjoihin::asetustiedosto()
{
    return QmvAloitus::gTyoHakemisto + QStringLiteral("nollapvk.oma");
}

void frmMaaritaNollatPaivakirjoihin::nayta(QWidget *parent)
{
    frmMaaritaNollatPaivakirjoihin lomake(parent);
    platform::forms::showModal(lomake);
}

bool frmMaaritaNollatPaivakirjoihin::nollalaskutPaivakirjoihin()
{
    // The form is built and dropped without being shown, so each call reads the file again. As it
    // is a widget, this needs a running QApplication and the GUI thread.
    frmMaaritaNollatPaivakirjoihin lomake;
    return lomake.chkNollatPaivakirjoihin->isChecked();
}

void frmMaaritaNollatPaivakirjoihin::Form_Load()
{
    VareZevYht2::se_OtsikkoonVersio(this);
    VareZevYht2::se_LueLomakkeenArvot(asetustiedosto(), this);
}

void frmMaaritaNollatPaivakirjoihin::cmdOK_Click()
{
    // A failed save leaves the dialog open.
    if (VareZevYht2::se_TallennaLomakkeenArvot(asetustiedosto(), this))
        accept();
}

void frmMaaritaNollatPaivakirjoihin::cmdPeruuta_Click()
{
    reject();
}
