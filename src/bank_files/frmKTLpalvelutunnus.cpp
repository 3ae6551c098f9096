#include "bank_files/frmKTLpalvelutunnus.h"
#include "ui_frmKTLpalvelutunnus.h"

#include "company/globals.h"
#include "foundation/error_reporter.h"
#include "foundation/form_values.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kModuuli = QStringLiteral("frmKTLpalvelutunnus");

}  // namespace

frmKTLpalvelutunnus::frmKTLpalvelutunnus(QWidget *parent)
    : HiddenDialog(parent), ui(std::make_unique<Ui::frmKTLpalvelutunnus>())
{
    ui->setupUi(this);
    txtKTLpalvelutunnus = platform::forms::ControlArray<QLineEdit>::find(this, QStringLiteral("txtKTLpalvelutunnus"));
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cancel(); });
    VareZevYht2::trap({1, kModuuli, QStringLiteral("Form_Load")}, {}, [&] {
        VareZevYht2::se_OtsikkoonVersio(this);
        VareZevYht2::se_LueLomakkeenArvot(asetustiedosto(), this);
    });
}

frmKTLpalvelutunnus::~frmKTLpalvelutunnus() = default;

QString frmKTLpalvelutunnus::asetustiedosto()
{
    return QmvAloitus::gTyoHakemisto + QStringLiteral("ktlpaltu.oma");
}

void frmKTLpalvelutunnus::cmdOK_Click()
{
    VareZevYht2::trap({2, kModuuli, QStringLiteral("cmdOK_Click")}, {}, [&] {
        if (VareZevYht2::se_TallennaLomakkeenArvot(asetustiedosto(), this))
            ok();
    });
}
