#pragma once
// "Luo uusi yritys": the identity and folder name of a new company. OK creates the company
// (luoyritys::luoYritys) and closes the dialog with Accepted; the caller then shows the company's
// invoicing-database list. A refused folder name keeps the dialog open.
#include <QDialog>
#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class frmLuoUusiYritys;
}

class frmLuoUusiYritys : public QDialog {
public:
    explicit frmLuoUusiYritys(QWidget *parent = nullptr);
    ~frmLuoUusiYritys() override;

    QLineEdit *txtNimi, *txtOsoite, *txtPaikka, *txtPuh1, *txtPuh2;
    std::array<QLineEdit *, 5> txtPankki{}, txtIBAN{}, txtBIC{};  // 1 … 4
    std::array<QPushButton *, 5> cmdIBANiksi{};                   // 1 … 4
    QLineEdit *txtALVrek, *txtLYtunnus, *txtKaupparekNo, *txtYlaosanTeksti1, *txtYlaosanTeksti2;
    QComboBox *cboRy;
    QLabel *lblJuurenPolku;
    QLineEdit *txtHakemisto;
    QPushButton *cmdOK, *cmdPeruuta;

    void cmdIBANiksi_Click(int rivi);
    void cmdOK_Click();
    void cmdPeruuta_Click();

private:
    std::unique_ptr<Ui::frmLuoUusiYritys> ui;
};
