#pragma once
// "Myyntireskontran perustiedot": every ledger setting of "rsperus.oma" (ledger_settings.h) on four
// tabs: the general settings, the layout files, the five banks of the bank files (the KTL tab,
// index 2) and the bank-file booking. Loading fills the controls from the file; OK checks the bank
// accounts and file names, writes the whole file and hides the dialog; "&Peruuta" writes nothing.
// Other parts may read a control (the letters read the reminder fee txtPerintakulut).
#include "platform/forms/ControlArray.h"
#include "platform/forms/modal.h"

#include <QStringList>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace platform::forms {
class CommonDialog;
}

namespace Ui {
class frmRsPerustiedot;
}

class frmRsPerustiedot : public platform::forms::HiddenDialog {
public:
    explicit frmRsPerustiedot(QWidget *parent = nullptr);
    ~frmRsPerustiedot() override;

    QTabWidget *SSTab1;
    platform::forms::CommonDialog *CommonDialog1;
    QLineEdit *txtKasittelypaiva, *txtKorkoprosentti, *txtSuoritustenpaiva, *txtPerintakulut, *txtPieninPerittava,
        *txtMaksutili, *txtKassaAleTili, *txtKorkotili, *txtPerintakulutili, *txtSuorTosno;
    QLabel *lblHelp;
    // The eleven layout files, in the order of the file buttons' indexes.
    QLineEdit *txtMuistutusSovitus, *txtTilioteSovitus, *txtTilioteteksti;
    QList<QLineEdit *> txtPerintateksti;  // texts 1 … 8 at 0 … 7
    platform::forms::ControlArray<QPushButton> cmdValitse, cmdMuokkaa;
    platform::forms::ControlArray<QLineEdit> txtPankinNimi, txtTilinumero, txtKpTili, txtOletushakemisto;
    QLineEdit *txtRajaEuro, *txtRajaPros, *txtErapaivatoleranssi, *txtKassapaivatoleranssi, *txtKoroksiJosMax;
    QRadioButton *optKirjauspaivaa, *optMaksupaivaa, *optKorkoEi, *optKorkoKylla;
    QCheckBox *chkKoroksiSilti;
    QPushButton *cmdOK, *cmdPeruuta;

    // The voucher-number rule explained under its box.
    void NaytaVinkki();
    // The 49 lines OK writes, from the controls.
    QStringList tiedostonRivit() const;

    // Escape and the close box: as "&Peruuta" while it is shown; nothing at the start of the ledger.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void cmdOK_Click();
    // False when the user keeps an account to correct (the KTL tab shown, its box focused) or a bank
    // file name lacks its folder.
    bool pankitKelpaavat();
    QLineEdit *sovitus(int i) const;

    std::unique_ptr<Ui::frmRsPerustiedot> ui;
};
