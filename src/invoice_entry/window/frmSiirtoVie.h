#pragma once
// "Vie siirtotiedostoon": writes the invoices, orders or delivery notes of a number range of the
// open invoicing database into a transfer file (siirtoTietokanta). The dialog's values are kept in
// the company's "siirtoti.oma".
#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmSiirtoVie;
}

class frmSiirtoVie : public QDialog {
    Q_OBJECT
public:
    explicit frmSiirtoVie(QWidget *parent = nullptr);
    ~frmSiirtoVie() override;

    QLineEdit *txtNumerosta, *txtNumeroon, *txtSiirtoTiedosto;
    QRadioButton *optLaskut, *optTilaukset, *optLahetteet;
    QPushButton *cmdSelaa, *cmdVie, *cmdPeruuta;

    void cmdSelaa_Click();
    void cmdVie_Click();

private:
    std::unique_ptr<Ui::frmSiirtoVie> ui;
};
