#pragma once
// "Velmor Monipankin sijainti": the path and file name of the multibank program, kept in the
// per-user tools folder (mpsijain.oma). "Selaa.." picks an existing file; "&OK" saves and closes,
// "&Peruuta", Escape and the close box close without saving.
#include "platform/forms/modal.h"

#include <memory>

class QLineEdit;
class QPushButton;

namespace Ui {
class frmVelmorMonipankinSijainti;
}

class frmVelmorMonipankinSijainti : public platform::forms::HiddenDialog {
public:
    explicit frmVelmorMonipankinSijainti(QWidget *parent = nullptr);
    ~frmVelmorMonipankinSijainti() override;

    QLineEdit *txtPolkuNimi;
    QPushButton *cmdSelaa, *cmdOK, *cmdPeruuta;

    void cmdSelaa_Click();
    void cmdOK_Click();
    void cmdPeruuta_Click();

private:
    std::unique_ptr<Ui::frmVelmorMonipankinSijainti> ui;
};
