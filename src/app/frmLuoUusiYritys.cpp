/*
 * Collects the details of a new company and hands them to luoyritys::luoYritys, which creates it.
 * The constructor lays the fields out in a four-column grid, the bank rows can turn a national
 * account number into IBAN and BIC, and OK gathers the details under setting keys. The dialog
 * closes as accepted only when the creation returns true; otherwise it stays open with the input
 * intact.
 */
#include "app/frmLuoUusiYritys.h"

#include "app/create_company.h"
#include "foundation/bank_accounts.h"
#include "foundation/error_reporter.h"
#include "platform/forms/screen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kModuuli = QStringLiteral("frmLuoUusiYritys");

// Gives the new control a parent, so Qt deletes it together with the dialog and the raw pointers
// need no clean-up. The object name lets findChild and style sheets reach the control.
template <class T>
T *ohjain(QWidget *isanta, const QString &nimi)
{
    auto *o = new T(isanta);
    o->setObjectName(nimi);
    return o;
}

}  // namespace

frmLuoUusiYritys::frmLuoUusiYritys(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLuoUusiYritys"));
    setWindowTitle(QStringLiteral("Luo uusi yritys"));
    auto *asettelu = new QGridLayout(this);
    int rivi = 0;
    // Captures rivi by reference and raises it only after the box is placed, so label and box
    // share a row and the next call starts a new one. The order of the calls is therefore the
    // order on screen. The box spans columns 1 to 3, the width a bank row divides between its
    // button, IBAN and BIC.
    const auto kentta = [&](const QString &nimi, const QString &otsikko) {
        auto *t = ohjain<QLineEdit>(this, nimi);
        asettelu->addWidget(new QLabel(otsikko, this), rivi, 0);
        asettelu->addWidget(t, rivi++, 1, 1, 3);
        return t;
    };
    txtNimi = kentta(QStringLiteral("txtNimi"), QStringLiteral("Nimi"));
    txtOsoite = kentta(QStringLiteral("txtOsoite"), QStringLiteral("Osoite"));
    txtPaikka = kentta(QStringLiteral("txtPaikka"), QStringLiteral("Postinumero ja -toimipaikka"));
    txtPuh1 = kentta(QStringLiteral("txtPuh1"), QStringLiteral("Puhelin"));
    txtPuh2 = kentta(QStringLiteral("txtPuh2"), QStringLiteral("Puhelin 2"));
    // Counts from 1 so that the index equals the number in the object names and in the PANKKI,
    // IBAN and BIC keys. The arrays must therefore have a valid index 4, and element 0 is left
    // untouched.
    for (int n = 1; n <= 4; ++n) {
        txtPankki[n] = ohjain<QLineEdit>(this, QStringLiteral("txtPankki%1").arg(n));
        cmdIBANiksi[n] = ohjain<QPushButton>(this, QStringLiteral("cmdIBANiksi%1").arg(n));
        cmdIBANiksi[n]->setText(QStringLiteral(">>"));
        txtIBAN[n] = ohjain<QLineEdit>(this, QStringLiteral("txtIBAN%1").arg(n));
        txtBIC[n] = ohjain<QLineEdit>(this, QStringLiteral("txtBIC%1").arg(n));
        asettelu->addWidget(txtPankki[n], rivi, 0);
        asettelu->addWidget(cmdIBANiksi[n], rivi, 1);
        asettelu->addWidget(txtIBAN[n], rivi, 2);
        asettelu->addWidget(txtBIC[n], rivi++, 3);
        // n is captured by value because the click comes long after the loop variable is gone.
        connect(cmdIBANiksi[n], &QPushButton::clicked, this, [this, n] { cmdIBANiksi_Click(n); });
    }
    txtALVrek = kentta(QStringLiteral("txtALVrek"), QStringLiteral("ALV REK."));
    txtLYtunnus = kentta(QStringLiteral("txtLYtunnus"), QStringLiteral("Y-tunnus"));
    txtKaupparekNo = kentta(QStringLiteral("txtKaupparekNo"), QStringLiteral("Kaupparekisterinumero"));
    txtYlaosanTeksti1 = kentta(QStringLiteral("txtYlaosanTeksti1"), QString());
    txtYlaosanTeksti2 = kentta(QStringLiteral("txtYlaosanTeksti2"), QString());
    auto *vinkki = new QLabel(
        QStringLiteral("Vinkki: Nämä tulostuvat yleensä laskun vasempaan yläkulmaan. Syötä näihin esim. yrityksen "
                       "nimi siististi yhdelle tai kahdelle riville sommiteltuna!"),
        this);
    vinkki->setWordWrap(true);
    asettelu->addWidget(vinkki, rivi++, 0, 1, 4);
    cboRy = ohjain<QComboBox>(this, QStringLiteral("cboRy"));
    cboRy->addItems({QString(), QStringLiteral("mk"), QStringLiteral("EURO")});
    // Counted from zero: 0 is blank, 1 is "mk" and 2 is "EURO", so the euro is the default.
    cboRy->setCurrentIndex(2);
    asettelu->addWidget(new QLabel(QStringLiteral("Rahayksikkö"), this), rivi, 0);
    asettelu->addWidget(cboRy, rivi++, 1);
    lblJuurenPolku = ohjain<QLabel>(this, QStringLiteral("lblJuurenPolku"));
    lblJuurenPolku->setText(luoyritys::juurenPolku());
    txtHakemisto = ohjain<QLineEdit>(this, QStringLiteral("txtHakemisto"));
    txtHakemisto->setText(QStringLiteral("velmor"));
    asettelu->addWidget(lblJuurenPolku, rivi, 0);
    asettelu->addWidget(txtHakemisto, rivi++, 1, 1, 3);
    cmdOK = ohjain<QPushButton>(this, QStringLiteral("cmdOK"));
    cmdOK->setText(QStringLiteral("&OK"));
    cmdPeruuta = ohjain<QPushButton>(this, QStringLiteral("cmdPeruuta"));
    cmdPeruuta->setText(QStringLiteral("&Peruuta"));
    asettelu->addWidget(cmdOK, rivi, 2);
    asettelu->addWidget(cmdPeruuta, rivi, 3);
    txtALVrek->setText(QStringLiteral("ALV REK."));

    // Each change of the name replaces the directory, also one typed by hand, so a directory of
    // the user's own has to be entered after the name is final.
    connect(txtNimi, &QLineEdit::textChanged, this, [this](const QString &nimi) {
        VareZevYht2::trap({83, kModuuli, QStringLiteral("txtNimi_Change")}, {},
                          [&] { txtHakemisto->setText(luoyritys::ehdotaHakemistonimi(nimi)); });
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cmdPeruuta_Click(); });
}

// Converts only when both target fields are empty, so typed or earlier converted values are never
// overwritten. To convert a corrected account number, clear both IBAN and BIC first.
void frmLuoUusiYritys::cmdIBANiksi_Click(int n)
{
    if (!txtIBAN[n]->text().isEmpty() || !txtBIC[n]->text().isEmpty())
        return;
    txtIBAN[n]->setText(SEPA::fe_IBAN(txtPankki[n]->text(), 1));
    txtBIC[n]->setText(SEPA::fe_BIC(txtPankki[n]->text(), 0));
}

void frmLuoUusiYritys::cmdOK_Click()
{
    // The keys are spelled exactly as in frmPerustiedot, so a key renamed in one place must be
    // renamed in the other. The directory is no setting and travels as a separate argument.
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
    // Restored before the result is examined, so the pointer returns to normal whether or not the
    // company was created.
    platform::forms::setMousePointer(platform::forms::vbDefault);
    if (luotu)
        accept();
}

void frmLuoUusiYritys::cmdPeruuta_Click()
{
    reject();
}
