#pragma once
// "Suoramaksun (ja e-laskun) peruutus": a sent Finvoice file turned into its cancellation, whole or
// for the messages of one payer (finvoice_cancellation.h). It keeps no settings.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace platform::forms {
class CommonDialog;
}

class frmFinvoicePeruutus : public QDialog {
    Q_OBJECT
public:
    explicit frmFinvoicePeruutus(QWidget *parent = nullptr);

    QLineEdit *txtPeruutettavaFinvoice;
    QPushButton *cmdSelaaPeruutettava;
    QLineEdit *txtFinvoicePeruutustiedosto;
    QPushButton *cmdSelaaPeruutustiedosto;
    QCheckBox *chkPeruutaVainYksi;
    QComboBox *lstRajausKentta;
    QLineEdit *txtRajausTeksti;
    QPushButton *cmdOK;
    QPushButton *cmdPoistu;
    platform::forms::CommonDialog *CommonDialog1;

    void cmdOK_Click();
    // The filtered run: only the messages whose payer matches the filter.
    bool PeruutaVainYksi();

private:
    bool kirjoita(bool rajattu);
};
