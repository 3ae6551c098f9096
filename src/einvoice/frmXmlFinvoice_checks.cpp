// The checks of "&OK" and "&Testaa", in the order the user meets them; each stop tells why and
// leaves every control as it was, except chkSoapFrame ticked on the user's word and the tab and
// focus moves named.
#include "einvoice/frmXmlFinvoice.h"

#include "bank_files/multibank_calls.h"
#include "foundation/session_globals.h"
#include "einvoice/apix_connection.h"
#include "company/apix_settings.h"
#include "documents/ledger_rows/ledger_amounts.h"
#include "einvoice/finvoice_window_rules.h"
#include "foundation/dates.h"
#include "foundation/files.h"
#include "foundation/settings_files.h"
#include "platform/forms/MsgBox.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace platform::forms;

namespace {

bool pysahdy(const QString &viesti, QWidget *kohde = nullptr)
{
    MsgBox(viesti);
    if (kohde)
        kohde->setFocus();
    return false;
}

// A difference to the biller settings asks whether to go on (No the default); a blank biller
// setting never asks.
bool jatketaankoErosta(const QString &arvo, const QString &laskuttajan, const QString &kysymys)
{
    if (laskuttajan.isEmpty() || arvo == laskuttajan)
        return true;
    return MsgBox(kysymys + QStringLiteral("\nJatketaanko silti?"), vbYesNo + vbQuestion + vbDefaultButton2) == vbYes;
}

}  // namespace

bool frmXmlFinvoice::tarkistukset()
{
    if (optApix->isChecked() && !apix::yhteysohjelmaLoytyy())
        return pysahdy(QStringLiteral("Käy ensin Yritysluettelo-ikkunan Määritä|VelmorApixYhteys-ohjelman sijainti -kohdassa"));
    if (optMonipankki->isChecked() && !monipankkiyhteys::monipankkiMaaritetty())
        return pysahdy(QStringLiteral("Käy ensin Yritysluettelo-ikkunan Määritä|Velmor Monipankin sijainti -kohdassa"));
    // The file is framed exactly as the box says; what the bank gets through the multibank needs the frame.
    soapKehyksenSaanto();
    if (optMonipankki->isChecked() && chkSoapFrame->isEnabled() && !chkSoapFrame->isChecked()) {
        if (MsgBox(QStringLiteral("Pankille lähetettävä aineisto tarvitsee SOAP-kehyksen. Lisätäänkö kehys?"),
                   vbYesNo + vbQuestion) != vbYes)
            return false;
        chkSoapFrame->setChecked(true);
    }

    const QString tiedosto = txtTiedosto->text();
    if (tiedosto.trimmed().isEmpty())
        return pysahdy(QStringLiteral("Syötä tiedoston polku ja nimi."), txtTiedosto);
    if (FinvoiceYhteiset::tahdetSekaisin(tiedosto))
        return pysahdy(QStringLiteral("Käytä tiedostonimessä joko ** tai *, ei molempia."), txtTiedosto);
    if (!VareZevYht2::fe_LuoTiedostonHakemisto(tiedosto)) {
        const QString kansio = VareZevYhteinen::fe_PaljasHakemisto(tiedosto);
        MsgBox(QStringLiteral("Hakemistoa ") + kansio +
                   QStringLiteral(" ei ole eikä voida luoda. Syötä tiedostonimeen sellainen polku, joka on olemassa."),
               vbExclamation, QStringLiteral("Hakemistopolkua ei voi luoda. Valitse toinen hakemisto"));
        txtTiedosto->setFocus();
        return false;
    }

    // A mistyped IBAN would go into every payment instruction: the check digits are tested too.
    if (!chkItselaskutus->isChecked()) {
        for (int i = 1; i <= 6; ++i) {
            QLineEdit *iban = txtSellerAccountIBAN[i];
            if (iban->text().trimmed().isEmpty() || !FinvoiceYhteiset::kelvotonLaskuttajanTili(iban->text()))
                continue;
            MsgBox(QStringLiteral("Laskuttajan tilin pitää olla IBAN-muodossa. \n") + iban->text().trimmed() +
                   QStringLiteral("\nei kelpaa."));
            SSTab1->setCurrentIndex(2);
            iban->setFocus();
            return false;
        }
    }

    const QString laskuttaja = VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + QStringLiteral("finvlask.oma"));
    const QStringList biller = VareZevYht2::fe_LueAsetukset(
        laskuttaja, {QStringLiteral("txtInvoiceSenderIntermediatorAddress"), QStringLiteral("txtInvoiceSenderAddress"),
                     QStringLiteral("txtPaymentInstructionIdentifier")});
    if (!jatketaankoErosta(txtfipid->text(), biller.value(0),
                           QStringLiteral("soap-env -välilehdellä tieto 'From Intermediator partyID' on eri kuin "
                                          "laskuttajailmoitustietojen 'InvoiceSenderIntermediatorAddress'.")) ||
        !jatketaankoErosta(txtfspid->text(), biller.value(1),
                           QStringLiteral("soap-env -välilehdellä tieto 'From Sender partyID' on eri kuin "
                                          "laskuttajailmoitustietojen 'InvoiceSenderAddress'.")) ||
        !jatketaankoErosta(txtEpiPaymentInstructionId->text(), biller.value(2),
                           QStringLiteral("Tallennus-välilehdellä tieto 'EpiPaymentInstructionId' on eri kuin "
                                          "laskuttajailmoitustietojen 'PaymentInstructionIdentifier'.")))
        return false;

    // The invoice-number range is read whole: "abc" would run from invoice 0.
    for (QLineEdit *raja : {txtEkaLsno, txtVikaLsno}) {
        QString viesti;
        if (!RsYleiset::tiukkaLuku(raja->text(), &viesti))
            return pysahdy(viesti, raja);
    }

    if (chkErapaivarajaus->isChecked()) {
        const struct {
            QLineEdit *kentta;
            const char *tyhja;
        } rajat[] = {{txtEkaErapaiva, "Syötä eräpäivä 'alkaen'"}, {txtVikaErapaiva, "Syötä eräpäivä 'päättyen'"}};
        for (const auto &r : rajat) {
            const QString teksti = r.kentta->text().trimmed();
            if (teksti.isEmpty())
                return pysahdy(QString::fromUtf8(r.tyhja));
            if (!VareZevYht2::pvmTekstista(teksti).isValid())
                return pysahdy(QStringLiteral("Eräpäivä ") + teksti + QStringLiteral(" ei ole päivämäärämuotoinen."));
        }
    }
    return true;
}

// "&OK" (0) writes and sends, "&Testaa" (1) writes and leaves the window open.
void frmXmlFinvoice::cmdOK_Click(int index)
{
    if (!tarkistukset())
        return;
    TallennaFinvoicet(index);
}
