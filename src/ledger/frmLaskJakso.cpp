#include "ledger/frmLaskJakso.h"
#include "ui_frmLaskJakso.h"

#include "company/frame.h"
#include "company/globals.h"
#include "foundation/error_reporter.h"
#include "foundation/form_values.h"
#include "invoice_entry/dialogs/frmJakso.h"
#include "ledger/ledger_dates.h"
#include "ledger/ledger_invoiced.h"
#include "ledger/open_invoices.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>

namespace {

QPointer<frmLaskJakso> &dialogi()
{
    static QPointer<frmLaskJakso> d;
    return d;
}

QString paivana(const QDate &d) { return d.toString(QStringLiteral("d.M.yyyy")); }

}  // namespace

frmLaskJakso::frmLaskJakso(QWidget *parent) : HiddenDialog(parent), ui(std::make_unique<Ui::frmLaskJakso>())
{
    ui->setupUi(this);
    txtAlku = ui->txtAlku;
    txtLoppu = ui->txtLoppu;
    lblEsimAlku = ui->lblEsimAlku;
    lblEsimLoppu = ui->lblEsimLoppu;
    chkPE = ui->chkPE;
    cmdOK = ui->cmdOK;
    cmdVainSaldo = ui->cmdVainSaldo;
    cmdPeruuta = ui->cmdPeruuta;
    m_asetukset = QmvAloitus::gTyoHakemisto + QStringLiteral("laskjaks.oma");
    VareZevYht2::se_LueLomakkeenArvot(m_asetukset, this);
    txtAlku->setText(paivana(RsPaivat::edellisenKuunEnsimmainen()));
    txtLoppu->setText(paivana(RsPaivat::edellisenKuunViimeinen()));
    lblEsimAlku->setText(QStringLiteral("esim. ") + txtAlku->text());
    lblEsimLoppu->setText(QStringLiteral("esim. ") + txtLoppu->text());
    connect(cmdOK, &QPushButton::clicked, this, [this] { hyvaksy(false); });
    connect(cmdVainSaldo, &QPushButton::clicked, this, [this] { hyvaksy(true); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cancel(); });
}

frmLaskJakso::~frmLaskJakso()
{
    // Unloaded: the settings go back to the company folder they came from, while it is there.
    if (QFileInfo(m_asetukset).dir().exists())
        VareZevYht2::se_TallennaLomakkeenArvot(m_asetukset, this);
}

frmLaskJakso &frmLaskJakso::lomake()
{
    if (!dialogi()) {
        dialogi() = new frmLaskJakso(Kehys::paaikkuna());
        dialogi()->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    return *dialogi();
}

frmLaskJakso *frmLaskJakso::ladattu() { return dialogi().data(); }

void frmLaskJakso::hyvaksy(bool saldot)
{
    if (!LsGlobaalit::jaksonPaivatAnnettu(txtAlku->text(), txtLoppu->text()))
        return;
    m_saldot = saldot;
    ok();
}

void frmLaskJakso::nayta()
{
    frmLaskJakso &d = lomake();
    platform::forms::showModal(d);
    if (d.cancelled())
        return;
    const QString rutiini = d.vainSaldot() ? QStringLiteral("cmdVainSaldo_Click") : QStringLiteral("cmdOK_Click");
    VareZevYht2::trap({22, QStringLiteral("frmLaskJakso"), rutiini}, {}, [&] {
        RsNayta::Tiimalasi osoitin;
        RsNayta::NaytaLaskutetut(d.txtAlku->text().trimmed(), d.txtLoppu->text().trimmed(), d.vainSaldot(),
                                 d.chkPE->isChecked());
    });
}
