/*
 * Collects the settings of the period report and runs the report from within the OK handler. The
 * constructor fills the controls from the settings file; OK writes them back, checks both dates,
 * turns the radio buttons into a target and an order, and calls the report for all customers or
 * for one. accept() comes after the report has returned, so a caller waiting in exec() goes on
 * only then.
 */
#include "ledger/frmResKausi.h"
#include "ui_frmResKausi.h"

#include "company/form_init.h"
#include "foundation/session_globals.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/form_values.h"
#include "ledger/ledger_dates.h"
#include "ledger/ledger_period_report.h"
#include "platform/forms/MsgBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

QString arvotTiedosto()
{
    return QmvAloitus::gTyoHakemisto + QStringLiteral("reskausi.oma");
}

// A box that holds no date: the message with today's date as the example, the box focused.
bool onPaiva(QLineEdit *ruutu, const QString &mika)
{
    if (VareZevYht2::pvmTekstista(ruutu->text()).isValid())
        return true;
    platform::forms::MsgBox(QStringLiteral("Syötä ") + mika + QStringLiteral(" muodossa ") +
                            RsPaivat::tanaan().toString(QStringLiteral("d.M.yyyy")));
    ruutu->setFocus();
    return false;
}

}  // namespace

frmResKausi::frmResKausi(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmResKausi>())
{
    ui->setupUi(this);
    txtAlku = ui->txtAlku;
    txtLoppu = ui->txtLoppu;
    txtAsno = ui->txtAsno;
    optKaikkiAsiakkaat = ui->optKaikkiAsiakkaat;
    optYksiAsiakas = ui->optYksiAsiakas;
    optJarjAakkos = ui->optJarjAakkos;
    optJarjAsno = ui->optJarjAsno;
    optRuudulle = ui->optRuudulle;
    optLeikepoydalle = ui->optLeikepoydalle;
    optPaperille = ui->optPaperille;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    QmvGlobaalit::se_AlustaLomake(this);
    // Must follow setupUi(), which creates the controls that the saved values go into.
    VareZevYht2::se_LueLomakkeenArvot(arvotTiedosto(), this);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        VareZevYht2::trap({7115, QStringLiteral("frmResKausi"), QStringLiteral("cmdOK_Click")}, {},
                          [this] { cmdOK_Click(); });
    });
    connect(cmdPeruuta, &QPushButton::clicked, this, &QDialog::reject);
}

frmResKausi::~frmResKausi() = default;

void frmResKausi::cmdOK_Click()
{
    // Saved before the dates are checked, so the entries are remembered even when a date is
    // refused and the dialog is then cancelled.
    VareZevYht2::se_TallennaLomakkeenArvot(arvotTiedosto(), this);
    // The test stops at the first box without a date, so the user gets one message at a time and
    // the focus stays in the box it concerns.
    if (!onPaiva(txtAlku, QStringLiteral("alkupäivä")) || !onPaiva(txtLoppu, QStringLiteral("loppupäivä")))
        return;
    using namespace Reskontrankausituloste;
    // The screen is the fallback when neither paper nor clipboard is chosen; likewise all
    // customers and name order below apply unless the other button is checked.
    const Kohde kohde = optPaperille->isChecked() ? Kohde::Paperi
                        : optLeikepoydalle->isChecked() ? Kohde::Leike
                                                        : Kohde::Ruutu;
    const QString alku = txtAlku->text(), loppu = txtLoppu->text(), asno = txtAsno->text();
    const bool kaikki = !optYksiAsiakas->isChecked();
    const Jarjestys jarjestys = optJarjAsno->isChecked() ? Jarjestys::Asiakasnumero : Jarjestys::Nimi;
    // The dialog goes out of the way of the progress and the screen report; it closes when they are done.
    hide();
    if (kaikki)
        reka_KaikistaAsiakkaista(alku, loppu, kohde, jarjestys);
    else
        reka_YhdestaAsiakkaasta(asno, alku, loppu, kohde);
    accept();
}
