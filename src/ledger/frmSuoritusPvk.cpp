/*
 * Collects the choices for the payments journal and keeps them in a settings file of the company
 * folder. The caller learns the outcome from gPeruutettu, which both buttons set before the dialog
 * hides. OK goes through the date checks, the empty boxes and the saving in that order, and the
 * first failure leaves the dialog open.
 */
#include "ledger/frmSuoritusPvk.h"
#include "ui_frmSuoritusPvk.h"

#include "foundation/session_globals.h"
#include "foundation/field_guards.h"
#include "foundation/form_values.h"
#include "ledger/kept_dialog.h"
#include "platform/forms/MsgBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Joined without a separator, so the folder must end in one: "C:/x/" gives "C:/x/suorpvk.oma".
QString asetustiedosto() { return QmvAloitus::gTyoHakemisto + QStringLiteral("suorpvk.oma"); }
}  // namespace

frmSuoritusPvk::frmSuoritusPvk(QWidget *parent) : HiddenDialog(parent), ui(std::make_unique<Ui::frmSuoritusPvk>())
{
    ui->setupUi(this);
    txtAlkaen = ui->txtAlkaen;
    txtPaattyen = ui->txtPaattyen;
    txtMyyntisaamiset = ui->txtMyyntisaamiset;
    txtSaadutEnnakot = ui->txtSaadutEnnakot;
    txtTositelaji = ui->txtTositelaji;
    txtPolku = ui->txtPolku;
    lblPolku = ui->lblPolku;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    // Connected before the boxes are filled, so the label also follows the path set below.
    connect(txtPolku, &QLineEdit::textChanged, lblPolku, &QLabel::setText);
    if (!QmvAloitus::gTyoHakemisto.isEmpty())
        VareZevYht2::se_LueLomakkeenArvot(asetustiedosto(), this);
    // The file typed last time is not offered again.
    txtPolku->setText(QmvAloitus::gTyoHakemisto + QStringLiteral("_siirto2.qbp"));
    m_alkaen = VareZevYht2::Kenttavahti::paivays(txtAlkaen, QStringLiteral("alkaen"));
    m_paattyen = VareZevYht2::Kenttavahti::paivays(txtPaattyen, QStringLiteral("päättyen"));
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] {
        QmvAloitus::gPeruutettu = true;
        cancel();
    });
}

frmSuoritusPvk::~frmSuoritusPvk() = default;

frmSuoritusPvk &frmSuoritusPvk::lomake()
{
    return pidettyLomake<frmSuoritusPvk>();
}

void frmSuoritusPvk::cmdOK_Click()
{
    // OK taken with Enter leaves no box: the dates are checked as if they had been left.
    if (!m_alkaen->tarkista() || !m_paattyen->tarkista())
        return;
    if (txtAlkaen->text().isEmpty()) {
        platform::forms::MsgBox(QStringLiteral("Anna alkaen-päivä"));
        txtAlkaen->setFocus();
        return;
    }
    if (txtPaattyen->text().isEmpty()) {
        platform::forms::MsgBox(QStringLiteral("Anna päättyen-päivä"));
        txtPaattyen->setFocus();
        return;
    }
    // When saving fails the dialog stays open and gPeruutettu keeps its earlier value.
    if (!VareZevYht2::se_TallennaLomakkeenArvot(asetustiedosto(), this))
        return;
    // Cleared here because the flag is global and may still be set from an earlier cancel.
    QmvAloitus::gPeruutettu = false;
    ok();
}
