#pragma once
// "Valitse tulostin": the printer dialog of the print start. Lists the printers (all installed,
// those of the restriction list "tulostimet.oma", or the printer layer's list when the settings
// ask for the "API" list), probes the chosen one for a copy count, and on "&Tulosta!" makes it
// the current printer with the copies asked. The system's default printer is never changed.
// "&Tulosta!" clears gPeruttu; "&Peruuta", Escape and the close box set it.
#include "platform/forms/modal.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace platform::forms {
class CommonDialog;
}

namespace Ui {
class frmTulostin;
}

class frmTulostin : public platform::forms::HiddenDialog {
    Q_OBJECT
public:
    explicit frmTulostin(QWidget *parent = nullptr);
    ~frmTulostin() override;

    QLabel *Label1;
    QComboBox *lst;
    QLabel *lblKpl;
    QComboBox *txtKpl;
    QLabel *lblVainYksiKopio;
    QLabel *lblRajattu;
    QCheckBox *chkPiilotaRedirectPrinters;
    QPushButton *cmdOminaisuudet;
    QPushButton *cmdTulostimienNimetLeikeP;
    QPushButton *cmdOK;
    QPushButton *cmdPeruuta;
    platform::forms::CommonDialog *CommonDialog1;

    // The handlers, as the buttons and the list call them.
    void lst_Click();
    void cmdOK_Click();
    void cmdPeruuta_Click();
    void chkPiilotaRedirectPrinters_Click();
    void cmdOminaisuudet_Click();
    void cmdTulostimienNimetLeikeP_Click();
    void lblRajattu_Click();

    // The entry of the list that names the printer (the last of several); -1 when none does.
    int tulostimenRivi(const QString &laitenimi) const;

public slots:
    void reject() override;  // Escape and the close box: as "&Peruuta"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void taytaKaikillaTulostimilla();
    void valitseNykyinenTulostin();
    void valitse(int rivi);

    bool m_taytetaan = false;
    std::unique_ptr<Ui::frmTulostin> ui;
};
