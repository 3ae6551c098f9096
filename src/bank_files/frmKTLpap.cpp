/*
 * Lets the user set the options of the incoming-payment run: the constructor fills the check boxes
 * from the file of ktlpapTiedosto, and OK writes them back to the same file.
 */
#include "bank_files/frmKTLpap.h"
#include "ui_frmKTLpap.h"

#include "bank_files/ktl_options.h"
#include "foundation/error_reporter.h"
#include "foundation/form_values.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

const QString kModuuli = QStringLiteral("frmKTLpap");

}  // namespace

frmKTLpap::frmKTLpap(QWidget *parent) : HiddenDialog(parent), ui(std::make_unique<Ui::frmKTLpap>())
{
    ui->setupUi(this);
    chkAsnoOnViiteno = ui->chkAsnoOnViiteno;
    chkYlimenevaYlikoroksi = ui->chkYlimenevaYlikoroksi;
    chkLoytymattomat = ui->chkLoytymattomat;
    chkKirjatut = ui->chkKirjatut;
    chkEnsutPap = ui->chkEnsutPap;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cancel(); });
    // Runs after setupUi, because the stored values are put into boxes that must already exist.
    VareZevYht2::trap({368, kModuuli, QStringLiteral("Form_Load")}, {}, [&] {
        VareZevYht2::se_OtsikkoonVersio(this);
        VareZevYht2::se_LueLomakkeenArvot(RsKTL::ktlpapTiedosto(), this);
    });
}

frmKTLpap::~frmKTLpap() = default;

// ok() depends on the result of the save, so the window does not close as accepted with choices
// that were not stored.
void frmKTLpap::cmdOK_Click()
{
    VareZevYht2::trap({369, kModuuli, QStringLiteral("cmdOK_Click")}, {}, [&] {
        // A file that could not be written was reported; the dialog stays open with the choices.
        if (VareZevYht2::se_TallennaLomakkeenArvot(RsKTL::ktlpapTiedosto(), this))
            ok();
    });
}
