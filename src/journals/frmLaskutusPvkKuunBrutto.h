#pragma once
// "Laskutuspäiväkirja jakson bruttosummin": the gross billing journal's settings. The period, the
// voucher number and type, the receivables account, the gross-account table (a working copy of
// "lspkbalv.oma", put in place by OK and dropped by "&Peruuta") and the file's path. Every showing
// prepares it again from "laskpvkb.oma"; OK saves the controls there, "&Peruuta" saves nothing;
// both hide it and the opener reads cancelled() (also in gPeruttu) and the controls.
#include "foundation/data_control.h"
#include "journals/gross_journal.h"
#include "platform/forms/modal.h"

#include <memory>

class QLineEdit;
class QPushButton;

namespace LsTulosta {
class Pvmkenttienvahti;
}

namespace platform::forms {
class DataGrid;
}

namespace Ui {
class frmLaskutusPvkKuunBrutto;
}

class frmLaskutusPvkKuunBrutto : public platform::forms::HiddenDialog {
public:
    explicit frmLaskutusPvkKuunBrutto(QWidget *parent = nullptr);
    ~frmLaskutusPvkKuunBrutto() override;

    // "laskpvkb.oma" of the company folder.
    static QString asetustiedosto();

    QLineEdit *txtAlkaen, *txtPaattyen, *txtEkaTosno, *txtTositelaji, *txtMyyntisaamistili, *txtPolku;
    platform::forms::DataGrid *grdAlvTilit;
    Datakontrolli datAlvTilit;
    QPushButton *cmdOK, *cmdPeruuta;

    void Form_Activate();
    void cmdOK_Click();
    void cmdPeruuta_Click();

    // The run's settings as the controls hold them.
    LsTulosta::Bruttoasetukset asetukset() const;

    void reject() override;  // Escape and the close box: as "&Peruuta"

protected:
    void showEvent(QShowEvent *event) override;

private:
    LsTulosta::Pvmkenttienvahti *m_paivat = nullptr;
    void suljeTaulu();
    std::unique_ptr<Ui::frmLaskutusPvkKuunBrutto> ui;
};
