/*
 * Shows the company's service ids in a row of text fields and leaves their loading and saving to
 * kytkeLomakearvot, which is given the form, its two buttons and the file.
 */
#include "bank_files/frmKTLpalvelutunnus.h"
#include "ui_frmKTLpalvelutunnus.h"

#include "foundation/session_globals.h"
#include "bank_files/settings_dialog_values.h"

#include <QLineEdit>
#include <QPushButton>

frmKTLpalvelutunnus::frmKTLpalvelutunnus(QWidget *parent)
    : HiddenDialog(parent), ui(std::make_unique<Ui::frmKTLpalvelutunnus>())
{
    ui->setupUi(this);
    txtKTLpalvelutunnus = platform::forms::ControlArray<QLineEdit>::find(this, QStringLiteral("txtKTLpalvelutunnus"));
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    RsKTL::kytkeLomakearvot(*this, cmdOK, cmdPeruuta, asetustiedosto(), QStringLiteral("frmKTLpalvelutunnus"));
}

frmKTLpalvelutunnus::~frmKTLpalvelutunnus() = default;

// The name is appended without a separator, so gTyoHakemisto has to end in one.
QString frmKTLpalvelutunnus::asetustiedosto()
{
    return QmvAloitus::gTyoHakemisto + QStringLiteral("ktlpaltu.oma");
}
