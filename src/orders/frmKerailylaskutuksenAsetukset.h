#pragma once
// "Keräilylaskutuksen asetukset": how collective invoicing groups the notes into invoices and what
// references the invoices keep, in the form values file "keraily.oma" of the company folder.
#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace Ui {
class frmKerailylaskutuksenAsetukset;
}

class frmKerailylaskutuksenAsetukset : public QDialog {
    Q_OBJECT
public:
    // Loads the dialog: the field list from the customer register, then "keraily.oma".
    explicit frmKerailylaskutuksenAsetukset(QWidget *parent = nullptr);
    ~frmKerailylaskutuksenAsetukset() override;
    // "&Asetukset..." of the collective-invoicing menu.
    static void nayta();

    QCheckBox *chkOmaLaskuKaikki, *chkOmalasku, *chkViitteet, *chkhJataVnneVmmeTyhjiksiUseanLahetteenLaskuissa;
    QComboBox *cboAkKentta;
    QLineEdit *txtOmaLasku;
    QPushButton *cmdOK, *cmdPeruuta;

    // The field list and the text box are enabled exactly when a per-note box is ticked.
    void kaytaSallintaa();

private:
    void tallenna();
    std::unique_ptr<Ui::frmKerailylaskutuksenAsetukset> ui;
};
