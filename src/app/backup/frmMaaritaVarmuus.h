#pragma once
// "Varmuuskopioinnin määritys": whether the backup is asked for on leaving ("varmuus.oma" and the
// form values file "varmkysy.oma" in the data root). Loading it (also without showing it) gives
// the setting in force; OK saves and closes, "&Peruuta" closes.
#include <QDialog>

class QCheckBox;
class QPushButton;

class frmMaaritaVarmuus : public QDialog {
    Q_OBJECT
public:
    explicit frmMaaritaVarmuus(QWidget *parent = nullptr);

    QCheckBox *chkKysyVarmuus;
    QPushButton *cmdOK;
    QPushButton *cmdPeruuta;

private:
    void Form_Load();
    void cmdOK_Click();
};
