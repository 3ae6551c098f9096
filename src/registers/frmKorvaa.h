#pragma once
// "Korvaa": one exact value of one column replaced by another in the whole register table, by one
// update statement (se_RsMuuta* by the column's type), with an optional copy of the product
// register first. The row view's "Muuta ALV 24% -> 25,5%" opens it filled for the VAT change.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class frmKorvaa : public QDialog {
    Q_OBJECT
public:
    explicit frmKorvaa(QWidget *parent = nullptr);

    // Modal; `alv255` fills in the VAT change 24 -> 25,5 of ALVkoodi first.
    static void nayta(bool alv255 = false);

    QComboBox *lstKentta;
    QLineEdit *txtVanha, *txtUusi;
    QCheckBox *chkTeevarmuuskopio;
    QPushButton *cmdTeeVarmuuskopioNyt, *cmdAsetaALV255, *cmdOK, *cmdPeruuta;

    void cmdAsetaALV255_Click();
    void cmdOK_Click();
};
