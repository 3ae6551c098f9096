#pragma once
// "Maksuerälaskutus", the first dialog: the count, amount and first due date of the instalments,
// their interval, the invoice date, the row texts with the running text and the VAT %, kept in
// "maksuera.oma" of the company folder.
#include <QDialog>
#include <memory>

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmOsamaksu1;
}

class frmOsamaksu1 : public QDialog {
    Q_OBJECT
public:
    // The intervals listed, "maksuera.oma" read, an empty VAT % from the company's default code,
    // the invoice date today.
    explicit frmOsamaksu1(QWidget *parent = nullptr);
    ~frmOsamaksu1() override;

    QLineEdit *txtEriaKpl, *txtEranSumma, *txtEkaErapaiva, *txtValiPaivaa, *txtLsPvm, *txtLsPvmPaiviaEnnenEp,
        *txtEkaTuoterivi, *txtTokaTuoterivi, *txtAlvProsentti, *txtKK;
    QListWidget *lstVali;
    QRadioButton *optVali, *optValiPaivaa, *optLsPvmTanaan, *optLsPvmPaiviaEnnenEp, *optTuoterivit2,
        *optTuoterivitLsIkkunasta, *optEi, *optKK, *optKuukausi, *optEra, *optEria, *optEraEria;
    QPushButton *cmdJatka, *cmdKeskeyta;

private:
    void cmdJatka_Click();
    std::unique_ptr<Ui::frmOsamaksu1> ui;
};
