#pragma once
// "Tuo siirtotiedostosta": reads the invoices, orders or delivery notes of a transfer file into the
// open invoicing database (siirtoTietokanta). The dialog's values are kept in the company's
// "siirtuo.oma".
#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmSiirtoTuo;
}

class frmSiirtoTuo : public QDialog {
    Q_OBJECT
public:
    explicit frmSiirtoTuo(QWidget *parent = nullptr);
    ~frmSiirtoTuo() override;

    QLineEdit *txtSiirtoTiedosto;
    QRadioButton *optLaskut, *optTilaukset, *optLahetteet;
    QPushButton *cmdSelaa, *cmdTuo, *cmdPeruuta;

    void cmdSelaa_Click();
    void cmdTuo_Click();

private:
    std::unique_ptr<Ui::frmSiirtoTuo> ui;
};
