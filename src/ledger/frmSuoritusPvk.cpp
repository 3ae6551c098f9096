#include "ledger/frmSuoritusPvk.h"
#include "ui_frmSuoritusPvk.h"

#include "foundation/session_globals.h"
#include "foundation/dates.h"
#include "foundation/form_values.h"
#include "ledger/kept_dialog.h"
#include "platform/forms/MsgBox.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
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
    connect(txtPolku, &QLineEdit::textChanged, lblPolku, &QLabel::setText);
    if (!QmvAloitus::gTyoHakemisto.isEmpty())
        VareZevYht2::se_LueLomakkeenArvot(asetustiedosto(), this);
    // The file typed last time is not offered again.
    txtPolku->setText(QmvAloitus::gTyoHakemisto + QStringLiteral("_siirto2.qbp"));
    txtAlkaen->installEventFilter(this);
    txtPaattyen->installEventFilter(this);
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

namespace {
void paivaksiTaiTyhjaksi(QLineEdit *laatikko)
{
    if (!laatikko->text().isEmpty())
        laatikko->setText(VareZevYht2::fe_tunnistapvm(laatikko->text()));
}
}  // namespace

bool frmSuoritusPvk::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && (watched == txtAlkaen || watched == txtPaattyen))
        paivaksiTaiTyhjaksi(static_cast<QLineEdit *>(watched));
    return HiddenDialog::eventFilter(watched, event);
}

void frmSuoritusPvk::cmdOK_Click()
{
    // OK taken with Enter leaves no box: the dates are read as if they had been left.
    paivaksiTaiTyhjaksi(txtAlkaen);
    paivaksiTaiTyhjaksi(txtPaattyen);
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
    if (!VareZevYht2::se_TallennaLomakkeenArvot(asetustiedosto(), this))
        return;
    QmvAloitus::gPeruutettu = false;
    ok();
}
