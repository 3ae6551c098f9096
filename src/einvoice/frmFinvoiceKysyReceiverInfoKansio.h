#pragma once
// The folder of the ReceiverInfo notices to read. "&OK" takes a folder that exists and keeps the
// choice in "firecinf.oma" of the data root; "&Peruuta", Escape and the close box cancel.
#include "platform/forms/modal.h"

class QLineEdit;
class QPushButton;

namespace platform::forms {
class CommonDialog;
}

class frmFinvoiceKysyReceiverInfoKansio : public platform::forms::HiddenDialog {
    Q_OBJECT
public:
    explicit frmFinvoiceKysyReceiverInfoKansio(QWidget *parent = nullptr);

    QLineEdit *txtKansio;
    QPushButton *cmdSelaa;
    QPushButton *cmdOK;
    QPushButton *cmdPeruuta;
    platform::forms::CommonDialog *CommonDialog1;

private:
    void cmdSelaa_Click();
    void cmdOK_Click();
};
