#pragma once
// The fetch dialogs of the multibank program: the banks, the kind of material, an optional period,
// the target file, the master-certificate business id and the longest wait. The open company's
// dialog keeps the master-certificate settings (mpytunnu.oma, mpytchk.oma) in the per-user tools
// folder; the several companies' dialog lists the companies of the data root instead and starts
// without them. Both keep the longest wait (mpodotus.oma).
//
// "OK - Nouda ..." checks the dates and the choices, saves, clears gPeruutettu and
// gMonipankkiKeskeytys and hides the dialog for the hand-off to read. "Ohita" sets gPeruutettu,
// "Keskeytä" both; Escape and the close box act as "Keskeytä".
#include "platform/forms/modal.h"

#include <QStringList>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace Ui {
class frmMonipankkiNouto;
}

class frmMonipankkiNouto : public platform::forms::HiddenDialog {
public:
    ~frmMonipankkiNouto() override;

    QListWidget *lstPankki, *lstTaloyhtio;
    QComboBox *lstStatus;
    QLineEdit *txtAlkaen, *txtPaattyen, *txtTiedostonimi, *txtYtunnus, *txtMaksimiOdotusaika;
    QCheckBox *chkYtunnus;
    QLabel *lblTaloyhtio;
    QPushButton *cmdOK, *cmdOhita, *cmdKeskeyta;

    void cmdOK_Click();
    void cmdOhita_Click();
    void cmdKeskeyta_Click();
    void reject() override;

    QStringList valitutPankit() const;
    QStringList valitutYritykset() const;

protected:
    frmMonipankkiNouto(bool monta, QWidget *parent);

private:
    bool m_monta;
    std::unique_ptr<Ui::frmMonipankkiNouto> ui;

    void lataaYritykset();
    bool tarkistaValinnat();
};

class frmMonipankkiNoutoYksiYritys : public frmMonipankkiNouto {
public:
    explicit frmMonipankkiNoutoYksiYritys(QWidget *parent = nullptr);
};

class frmMonipankkiNoutoMontaYritysta : public frmMonipankkiNouto {
public:
    explicit frmMonipankkiNoutoMontaYritysta(QWidget *parent = nullptr);
};
