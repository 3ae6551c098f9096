/*
 * Connects the new-company form to luoyritys::luoYritys. The constructor copies the generated
 * form's widgets into the public pointers, sets the starting values and connects the signals;
 * cmdOK_Click then gathers the fields into a table of keys and values and passes it on with the
 * folder name. The dialog writes no files itself and closes as accepted only when luoYritys
 * answers true.
 */
#include "app/creation/frmLuoUusiYritys.h"
#include "ui_frmLuoUusiYritys.h"

#include "app/creation/create_company.h"
#include "foundation/bank_accounts.h"
#include "foundation/error_reporter.h"
#include "platform/forms/screen.h"

#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kModuuli = QStringLiteral("frmLuoUusiYritys");

}  // namespace

frmLuoUusiYritys::frmLuoUusiYritys(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmLuoUusiYritys>())
{
    ui->setupUi(this);
    txtNimi = ui->txtNimi;
    txtOsoite = ui->txtOsoite;
    txtPaikka = ui->txtPaikka;
    txtPuh1 = ui->txtPuh1;
    txtPuh2 = ui->txtPuh2;
    // Place 0 is null so that the index equals the row number on the form; loops over these arrays
    // must start at 1.
    txtPankki = {nullptr, ui->txtPankki1, ui->txtPankki2, ui->txtPankki3, ui->txtPankki4};
    txtIBAN = {nullptr, ui->txtIBAN1, ui->txtIBAN2, ui->txtIBAN3, ui->txtIBAN4};
    txtBIC = {nullptr, ui->txtBIC1, ui->txtBIC2, ui->txtBIC3, ui->txtBIC4};
    cmdIBANiksi = {nullptr, ui->cmdIBANiksi1, ui->cmdIBANiksi2, ui->cmdIBANiksi3, ui->cmdIBANiksi4};
    txtALVrek = ui->txtALVrek;
    txtLYtunnus = ui->txtLYtunnus;
    txtKaupparekNo = ui->txtKaupparekNo;
    txtYlaosanTeksti1 = ui->txtYlaosanTeksti1;
    txtYlaosanTeksti2 = ui->txtYlaosanTeksti2;
    cboRy = ui->cboRy;
    lblJuurenPolku = ui->lblJuurenPolku;
    txtHakemisto = ui->txtHakemisto;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    setObjectName(kModuuli);

    cboRy->addItems({QString(), QStringLiteral("mk"), QStringLiteral("EURO")});
    // Index 2 is "EURO"; the empty choice is at index 0.
    cboRy->setCurrentIndex(2);
    lblJuurenPolku->setText(luoyritys::juurenPolku());

    // n is captured by value, so each button keeps its own row number after the loop has ended.
    for (int n = 1; n <= 4; ++n)
        connect(cmdIBANiksi[n], &QPushButton::clicked, this, [this, n] { cmdIBANiksi_Click(n); });
    // Each change of the name replaces the folder name, also one the user has typed by hand.
    connect(txtNimi, &QLineEdit::textChanged, this, [this](const QString &nimi) {
        VareZevYht2::trap({83, kModuuli, QStringLiteral("txtNimi_Change")}, {},
                          [&] { txtHakemisto->setText(luoyritys::ehdotaHakemistonimi(nimi)); });
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cmdPeruuta_Click(); });
}

// Defined here because the header only forward-declares Ui::frmLuoUusiYritys, and unique_ptr needs
// the complete type to delete it.
frmLuoUusiYritys::~frmLuoUusiYritys() = default;

// Fills IBAN and BIC from the account number of the row, but only when both are empty, so a value
// typed in either is not overwritten.
void frmLuoUusiYritys::cmdIBANiksi_Click(int n)
{
    if (!txtIBAN[n]->text().isEmpty() || !txtBIC[n]->text().isEmpty())
        return;
    txtIBAN[n]->setText(SEPA::fe_IBAN(txtPankki[n]->text(), 1));
    txtBIC[n]->setText(SEPA::fe_BIC(txtPankki[n]->text(), 0));
}

void frmLuoUusiYritys::cmdOK_Click()
{
    // luoYritys looks values up by these exact keys, and a key it does not find reads as an empty
    // text without an error.
    QHash<QString, QString> arvot = {
        {QStringLiteral("NIMI"), txtNimi->text()},
        {QStringLiteral("OSOITE"), txtOsoite->text()},
        {QStringLiteral("PAIKKA"), txtPaikka->text()},
        {QStringLiteral("PUH1"), txtPuh1->text()},
        {QStringLiteral("PUH2"), txtPuh2->text()},
        {QStringLiteral("ALVREK"), txtALVrek->text()},
        {QStringLiteral("LY-TUNNUS"), txtLYtunnus->text()},
        {QStringLiteral("KAUPPAREK"), txtKaupparekNo->text()},
        {QStringLiteral("YLÄOSANTEKSTI1"), txtYlaosanTeksti1->text()},
        {QStringLiteral("YLÄOSANTEKSTI2"), txtYlaosanTeksti2->text()},
        {QStringLiteral("RAHAYKSIKKÖ"), cboRy->currentText()},
    };
    for (int n = 1; n <= 4; ++n) {
        arvot.insert(QStringLiteral("PANKKI%1").arg(n), txtPankki[n]->text());
        arvot.insert(QStringLiteral("IBAN%1").arg(n), txtIBAN[n]->text());
        arvot.insert(QStringLiteral("BIC%1").arg(n), txtBIC[n]->text());
    }
    platform::forms::setMousePointer(platform::forms::vbHourglass);
    const bool luotu = luoyritys::luoYritys(arvot, txtHakemisto->text());
    platform::forms::setMousePointer(platform::forms::vbDefault);
    // After a refusal or a failure the dialog stays open with everything typed still in place.
    if (luotu)
        accept();
}

void frmLuoUusiYritys::cmdPeruuta_Click()
{
    reject();
}
