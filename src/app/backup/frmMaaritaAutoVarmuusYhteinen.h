#pragma once
// "Määritä automaattinen varmuuskopiointi": whether the company folder is backed up automatically
// on leaving, and the base folder (form values file "varmauto.oma" in the data root). Loading it
// (also without showing it) gives the settings in force; OK saves and closes.
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmMaaritaAutoVarmuusYhteinen : public QDialog {
    Q_OBJECT
public:
    explicit frmMaaritaAutoVarmuusYhteinen(QWidget *parent = nullptr);

    QCheckBox *chkTeeAutomaattinenVarmuuskopio;
    QLabel *lblHakemistoon;
    QLineEdit *txtHakemistoon;
    QPushButton *cmdOK;
    QPushButton *cmdPeruuta;

private:
    void Form_Load();
    void cmdOK_Click();
};
