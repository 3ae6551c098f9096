#pragma once
// "VelmorApixYhteys-ohjelman sijainti": the operator connection program's path, the attachment
// folder, the environment, the longest wait and the silenced time-out, kept in the per-user tools
// folder (apixsija.oma). The preset buttons put the Linux places into the boxes, remembering the
// path they replaced in the caption of cmdAsetaAlkup while the window is open. "&OK" saves and
// closes, "&Peruuta", Escape and the close box close without saving.
#include "platform/forms/modal.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace Ui {
class frmVelmorApixYhteysSijainti;
}

class frmVelmorApixYhteysSijainti : public platform::forms::HiddenDialog {
public:
    explicit frmVelmorApixYhteysSijainti(QWidget *parent = nullptr);
    ~frmVelmorApixYhteysSijainti() override;

    QLineEdit *txtPolkuNimi, *txtLiiteKansio, *txtMaksimiOdotusaika;
    QCheckBox *chkTesti, *chkHiljennaTaustakaynnistys;
    QPushButton *cmdSelaa, *cmdAsetapfX86, *cmdAsetaPilvenPolut, *cmdAsetaAlkup, *cmdOletusliitekansio,
        *cmdKaynnista, *cmdOK, *cmdPeruuta;

    void cmdSelaa_Click();
    void cmdAsetapfX86_Click();
    void cmdAsetaPilvenPolut_Click();
    void cmdAsetaAlkup_Click();
    void cmdOletusliitekansio_Click();
    void cmdKaynnista_Click();
    void cmdOK_Click();
    void cmdPeruuta_Click();

private:
    void muistaPolku();

    std::unique_ptr<Ui::frmVelmorApixYhteysSijainti> ui;
};
