#pragma once
// "Aikaleiman työntekijännimen syöttäminen": the worker's name of this workstation ("ttnimi.oma").
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmTyontekijanNimi : public QDialog {
    Q_OBJECT
public:
    explicit frmTyontekijanNimi(QWidget *parent = nullptr);

    QLabel *lblSelitys;
    QLabel *lblNimi;
    QLineEdit *txtTyontekijanNimi;
    QPushButton *cmdOK;
    QPushButton *cmdPeruuta;

private slots:
    void cmdOK_Click();
};
