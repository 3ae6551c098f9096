#pragma once
// "Laskutuspäiväkirja": the billing journal's settings. The period, the first voucher number, the
// voucher type, the receivables and cash-sales accounts, the VAT-account table (a working copy of
// "lspvkalv.oma", put in place by OK and dropped by "&Peruuta"), the booking mode and the file's
// path. Every showing prepares it again from "laskupvk.oma"; OK and "&Peruuta" save the controls
// there and hide it; the opener reads cancelled() (also in gPeruttu) and the controls.
#include "foundation/data_control.h"
#include "journals/billing_journal_rows.h"
#include "platform/forms/modal.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform::forms {
class DataGrid;
}

namespace VareZevYht2 {
class Kenttavahti;
}

namespace Ui {
class frmLaskutusPvk;
}

class frmLaskutusPvk : public platform::forms::HiddenDialog {
public:
    explicit frmLaskutusPvk(QWidget *parent = nullptr);
    ~frmLaskutusPvk() override;

    // "laskupvk.oma" of the company folder.
    static QString asetustiedosto();

    QLineEdit *txtAlkaen, *txtPaattyen, *txtEkaTosno, *txtTositelaji, *txtMyyntisaamistili, *txtKateismyyntitili,
        *txtPolku;
    QRadioButton *optTapaALVlaskukohtaisesti, *optTapaALVkontta, *optTapaTuoteriveittain,
        *optTapaTileittainLaskukohtaisesti;
    QCheckBox *chkKustp;
    platform::forms::DataGrid *grdAlvTilit;
    Datakontrolli datAlvTilit;
    QPushButton *cmdOK, *cmdPeruuta;

    void Form_Activate();
    void cmdOK_Click();
    void cmdPeruuta_Click();
    // False when the text is no date (told, the focus put back).
    bool txtAlkaen_LostFocus();
    bool txtPaattyen_LostFocus();

    // The run's settings as the controls hold them (the zero-invoice setting apart).
    LsTulosta::Laskutuspaivakirjanasetukset asetukset() const;
    // The controls into "laskupvk.oma"; false when they could not be saved (told).
    bool tallenna();

    void reject() override;  // Escape and the close box: as "&Peruuta"

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *kohde, QEvent *tapahtuma) override;

private:
    bool tarkistaPvm(QLineEdit *kentta, const QString &kentanNimi, const QString &otsikko);
    std::unique_ptr<Ui::frmLaskutusPvk> ui;
    VareZevYht2::Kenttavahti *m_tosite = nullptr;  // the first voucher number: a whole number
};
