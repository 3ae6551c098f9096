/*
 * Lets the user pick a period and opens the list of what was invoiced in it, as invoices or as
 * balances. Both accepting buttons go through hyvaksy, which checks the dates, records which
 * button was pressed and ends the dialog. nayta then reads the boxes and that choice from the kept
 * dialog and builds the list.
 */
#include "ledger/frmLaskJakso.h"
#include "ui_frmLaskJakso.h"

#include "foundation/error_reporter.h"
#include "company/frmJakso.h"
#include "ledger/kept_dialog.h"
#include "ledger/ledger_invoiced.h"
#include "ledger/open_invoices.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmLaskJakso::frmLaskJakso(QWidget *parent)
    : RsJaksonDialogi(parent, QStringLiteral("laskjaks.oma")), ui(std::make_unique<Ui::frmLaskJakso>())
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
    ehdota(txtAlku, txtLoppu, lblEsimAlku, lblEsimLoppu);
    connect(cmdOK, &QPushButton::clicked, this, [this] { hyvaksy(false); });
    connect(cmdVainSaldo, &QPushButton::clicked, this, [this] { hyvaksy(true); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cancel(); });
}

frmLaskJakso::~frmLaskJakso() = default;

frmLaskJakso &frmLaskJakso::lomake()
{
    return pidettyLomake<frmLaskJakso>();
}

frmLaskJakso *frmLaskJakso::ladattu() { return ladattuLomake<frmLaskJakso>(); }

// When the dates are refused it returns without touching m_saldot, and the dialog stays open. The
// flag is set before ok() because nayta reads it once the modal loop has ended.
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
    // The trap is given the name of the button that was pressed, so an error in building the list
    // is reported under that button's routine.
    const QString rutiini = d.vainSaldot() ? QStringLiteral("cmdVainSaldo_Click") : QStringLiteral("cmdOK_Click");
    VareZevYht2::trap({22, QStringLiteral("frmLaskJakso"), rutiini}, {}, [&] {
        RsNayta::Tiimalasi osoitin;
        RsNayta::NaytaLaskutetut(d.txtAlku->text().trimmed(), d.txtLoppu->text().trimmed(), d.vainSaldot(),
                                 d.chkPE->isChecked());
    });
}
