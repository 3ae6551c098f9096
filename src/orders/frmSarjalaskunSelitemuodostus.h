#pragma once
// "Sarjalaskun tulostusohje": the customer fields that give the customer-specific serial invoice its
// first row's unit price and quantity and up to three row texts, kept in "sarjseli.oma" of the
// company folder.
#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace Ui {
class frmSarjalaskunSelitemuodostus;
}

class frmSarjalaskunSelitemuodostus : public QDialog {
    Q_OBJECT
public:
    // The five lists get the fields of the company customer register, then "sarjseli.oma" is read.
    explicit frmSarjalaskunSelitemuodostus(QWidget *parent = nullptr);
    ~frmSarjalaskunSelitemuodostus() override;

    QComboBox *cboAhinta, *cboMaara, *cbo1, *cbo2, *cbo3;
    QCheckBox *chk1, *chk2, *chk3;
    QPushButton *cmdOK, *cmdTallenna, *cmdPeruuta;

private:
    // Saves the controls; `laskutetaan` false keeps gPeruttu set (no run).
    void tallenna(bool laskutetaan);
    std::unique_ptr<Ui::frmSarjalaskunSelitemuodostus> ui;
};
