#pragma once
// "Finvoice laskuttajatiedot - laskuttajailmoitus ja vastaanottoehdotus": the biller's e-invoice
// identity, kept in the company's "finvlask.oma" (its form values file). "&OK" writes the file and
// closes, "&Peruuta" closes without writing. A billing subject of 36 characters or more turns its
// box, and the "(max 35 merkkiä)" label, red; nothing stops saving it.
#include "platform/forms/modal.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class frmFinvoiceLaskuttajatiedot : public platform::forms::HiddenDialog {
    Q_OBJECT
public:
    explicit frmFinvoiceLaskuttajatiedot(QWidget *parent = nullptr);

    static QString asetustiedosto();

    QLineEdit *txtSenderInfoIdentifier, *txtInvoiceSenderAddress, *txtInvoiceSenderIntermediatorAddress,
        *txtPaymentInstructionIdentifier, *txtSellerInvoiceTypeText, *txtSellerInvoiceTypeTextSV,
        *txtSellerInvoiceTypeTextEN, *txtSellerInstructionFreeText, *txtSellerInstructionFreeTextSV,
        *txtSellerInstructionFreeTextEN, *txtCountryCode, *txtCountryName;
    QLabel *lblMax35;
    QPushButton *cmdOK, *cmdPeruuta;

    void cmdOK_Click();

private:
    void pituusMuuttui();
};
