#include "bank_files/frmMaaritaKTLyrlu.h"
#include "ui_frmMaaritaKTLyrlu.h"

#include "foundation/error_reporter.h"
#include "foundation/form_values.h"
#include "foundation/globals.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kModuuli = QStringLiteral("frmMaaritaKTLyrlu");

}  // namespace

frmMaaritaKTLyrlu::frmMaaritaKTLyrlu(QWidget *parent)
    : HiddenDialog(parent), ui(std::make_unique<Ui::frmMaaritaKTLyrlu>())
{
    ui->setupUi(this);
    optSailytaAlkupJarjestys = ui->optSailytaAlkupJarjestys;
    optNiputaPalvelutunnuksenMukaan = ui->optNiputaPalvelutunnuksenMukaan;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cancel(); });
    VareZevYht2::trap({1, kModuuli, QStringLiteral("Form_Load")}, {}, [&] {
        VareZevYht2::se_OtsikkoonVersio(this);
        VareZevYht2::se_LueLomakkeenArvot(asetustiedosto(), this);
    });
}

frmMaaritaKTLyrlu::~frmMaaritaKTLyrlu() = default;

QString frmMaaritaKTLyrlu::asetustiedosto()
{
    const QString &juuri = VareZevYht2::gJuurenPolku;
    return (juuri.endsWith(u'/') ? juuri : juuri + u'/') + QStringLiteral("ktlyrlu.oma");
}

void frmMaaritaKTLyrlu::cmdOK_Click()
{
    VareZevYht2::trap({2, kModuuli, QStringLiteral("cmdOK_Click")}, {}, [&] {
        if (VareZevYht2::se_TallennaLomakkeenArvot(asetustiedosto(), this))
            ok();
    });
}
