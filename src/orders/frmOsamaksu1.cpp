/*
 * Collects the terms of an instalment plan and keeps them in a choices file instead of handing
 * them to the caller. The constructor fills the controls from that file, and continuing writes
 * them back to it, where the second dialog finds the parameters for its plan. The two buttons also
 * set gPeruutettu: false to go on, true to cancel.
 */
#include "orders/frmOsamaksu1.h"

#include "ui_frmOsamaksu1.h"

#include "company/company_settings.h"
#include "foundation/session_globals.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/form_values.h"
#include "documents/screen/product_rows.h"
#include "orders/instalment_plan.h"

namespace {

const QString kOsamaksu1 = QStringLiteral("frmOsamaksu1");

}  // namespace

frmOsamaksu1::frmOsamaksu1(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmOsamaksu1>())
{
    ui->setupUi(this);
    txtEriaKpl = ui->txtEriaKpl;
    txtEranSumma = ui->txtEranSumma;
    txtEkaErapaiva = ui->txtEkaErapaiva;
    txtValiPaivaa = ui->txtValiPaivaa;
    txtLsPvm = ui->txtLsPvm;
    txtLsPvmPaiviaEnnenEp = ui->txtLsPvmPaiviaEnnenEp;
    txtEkaTuoterivi = ui->txtEkaTuoterivi;
    txtTokaTuoterivi = ui->txtTokaTuoterivi;
    txtAlvProsentti = ui->txtAlvProsentti;
    txtKK = ui->txtKK;
    lstVali = ui->lstVali;
    optVali = ui->optVali;
    optValiPaivaa = ui->optValiPaivaa;
    optLsPvmTanaan = ui->optLsPvmTanaan;
    optLsPvmPaiviaEnnenEp = ui->optLsPvmPaiviaEnnenEp;
    optTuoterivit2 = ui->optTuoterivit2;
    optTuoterivitLsIkkunasta = ui->optTuoterivitLsIkkunasta;
    optEi = ui->optEi;
    optKK = ui->optKK;
    optKuukausi = ui->optKuukausi;
    optEra = ui->optEra;
    optEria = ui->optEria;
    optEraEria = ui->optEraEria;
    cmdJatka = ui->cmdJatka;
    cmdKeskeyta = ui->cmdKeskeyta;
    VareZevYht2::se_OtsikkoonVersio(this);
    VareZevYht2::trap({0, kOsamaksu1, QStringLiteral("Form_Load")}, {}, [&] {
        lstVali->clear();
        lstVali->addItems(Osamaksu::valit());
        // Row 2 is the third interval, as rows count from zero. It is selected before the saved
        // values are read, so that a saved choice can replace it.
        lstVali->setCurrentRow(2);
        VareZevYht2::se_LueLomakkeenArvot(Osamaksu::valintatiedosto(), this);
        // Tested after the file is read, so that a saved VAT % wins over the company default.
        if (txtAlvProsentti->text().trimmed().isEmpty())
            txtAlvProsentti->setText(LsLaskunSyotto::oletusAlvkoodi());
        // Set after the file is read, so that today replaces a saved invoice date.
        txtLsPvm->setText(VareZevYht2::nykyhetki().date().toString(QStringLiteral("d.M.yyyy")));
    });
    connect(cmdJatka, &QPushButton::clicked, this, [this] { cmdJatka_Click(); });
    connect(cmdKeskeyta, &QPushButton::clicked, this, [this] {
        QmvAloitus::gPeruutettu = true;
        reject();
    });
}

frmOsamaksu1::~frmOsamaksu1() = default;

void frmOsamaksu1::cmdJatka_Click()
{
    VareZevYht2::trap({0, kOsamaksu1, QStringLiteral("cmdJatka_Click")}, {}, [&] {
        const QString polku = Osamaksu::valintatiedosto();
        // A failed save leaves the dialog open and gPeruutettu as it was.
        if (!VareZevYht2::se_TallennaLomakkeenArvot(polku, this))
            return;
        // The file has just been rewritten, so the settings code must forget it before the
        // parameters are read again.
        LsPerustiedot::unohdaAsetustiedosto(polku);
        QmvAloitus::gPeruutettu = false;
        accept();
    });
}
