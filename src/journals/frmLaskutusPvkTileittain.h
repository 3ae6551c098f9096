#pragma once
// "Laskutuspäiväkirja tileittäin": the settings of the billing journal by accounts. The period,
// the voucher number and type, the receivables and cash-sales accounts and the file's path. Every
// showing prepares it again: "1500" and "1700", then "lspvktil.oma"; OK saves the controls there,
// "&Peruuta" saves nothing; both hide it and the opener reads cancelled() (also in gPeruttu).
#include "journals/account_journal.h"
#include "platform/forms/modal.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace LsTulosta {
class Pvmkenttienvahti;
}

namespace Ui {
class frmLaskutusPvkTileittain;
}

class frmLaskutusPvkTileittain : public platform::forms::HiddenDialog {
public:
    explicit frmLaskutusPvkTileittain(QWidget *parent = nullptr);
    ~frmLaskutusPvkTileittain() override;

    // "lspvktil.oma" of the company folder.
    static QString asetustiedosto();

    QLineEdit *txtAlkaen, *txtPaattyen, *txtEkaTosno, *txtTositelaji, *txtMyyntisaamistili, *txtKateismyyntitili,
        *txtPolku;
    QLabel *lblTilinimet;
    QPushButton *cmdOK, *cmdPeruuta;

    void Form_Activate();
    void cmdOK_Click();
    void cmdPeruuta_Click();

    // The run's settings as the controls hold them.
    LsTulosta::Tileittainasetukset asetukset() const;

    void reject() override;  // Escape and the close box: as "&Peruuta"

protected:
    void showEvent(QShowEvent *event) override;

private:
    LsTulosta::Pvmkenttienvahti *m_paivat = nullptr;
    std::unique_ptr<Ui::frmLaskutusPvkTileittain> ui;
};
