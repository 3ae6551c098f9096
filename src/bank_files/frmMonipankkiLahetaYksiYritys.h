#pragma once
// The send dialog of the multibank program: the bank, the file to send (a click on its label opens
// it in the text editor), the master-certificate business id and the longest wait, kept in the
// per-user tools folder as the open company's fetch dialog keeps them. "OK - Lähetä ..." saves,
// clears gPeruutettu and hides the dialog for the hand-off to read; "Peruuta - Älä lähetä",
// Escape and the close box set gPeruutettu.
#include "platform/forms/modal.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class frmMonipankkiLahetaYksiYritys;
}

class frmMonipankkiLahetaYksiYritys : public platform::forms::HiddenDialog {
public:
    explicit frmMonipankkiLahetaYksiYritys(QWidget *parent = nullptr);
    ~frmMonipankkiLahetaYksiYritys() override;

    QComboBox *lstPankki;
    QLabel *lblLahetettava;
    QCheckBox *chkYtunnus;
    QLineEdit *txtYtunnus, *txtMaksimiOdotusaika;
    QPushButton *cmdOK, *cmdPeruuta;

    void cmdOK_Click();
    void cmdPeruuta_Click();
    void lblLahetettava_Click();
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::frmMonipankkiLahetaYksiYritys> ui;
};
