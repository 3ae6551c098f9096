/*
 * Ties the dialog's radio buttons and its OK and cancel buttons to one form values file, which the
 * constructor hands to kytkeLomakearvot.
 */
#include "bank_files/frmMaaritaKTLyrlu.h"
#include "ui_frmMaaritaKTLyrlu.h"

#include "bank_files/settings_dialog_values.h"
#include "foundation/globals.h"

#include <QPushButton>
#include <QRadioButton>

frmMaaritaKTLyrlu::frmMaaritaKTLyrlu(QWidget *parent)
    : HiddenDialog(parent), ui(std::make_unique<Ui::frmMaaritaKTLyrlu>())
{
    ui->setupUi(this);
    optSailytaAlkupJarjestys = ui->optSailytaAlkupJarjestys;
    optNiputaPalvelutunnuksenMukaan = ui->optNiputaPalvelutunnuksenMukaan;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    RsKTL::kytkeLomakearvot(*this, cmdOK, cmdPeruuta, asetustiedosto(), QStringLiteral("frmMaaritaKTLyrlu"));
}

frmMaaritaKTLyrlu::~frmMaaritaKTLyrlu() = default;

QString frmMaaritaKTLyrlu::asetustiedosto()
{
    const QString &juuri = VareZevYht2::gJuurenPolku;
    // The root may come with or without its closing slash: "/data" and "/data/" both give
    // "/data/ktlyrlu.oma".
    return (juuri.endsWith(u'/') ? juuri : juuri + u'/') + QStringLiteral("ktlyrlu.oma");
}
