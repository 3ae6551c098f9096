#pragma once
// "EAN Viivakoodin tulostuminen lähetteeseen tai laskuun tuoteriville", "eanlaskuun.oma": whether
// product rows carry their EAN-13 code on each document kind, where the code is looked for, where
// it prints, and the plant-passport marking. "&Tallenna" writes the file and closes.
#include "company/dialog_settings.h"
#include "platform/forms/ControlArray.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

class frmMaaritaViivakoodiLaskunTuoteriville : public QDialog {
    Q_OBJECT
public:
    explicit frmMaaritaViivakoodiLaskunTuoteriville(QWidget *parent = nullptr);
    static Lomakeasetukset &asetukset();
    static void run(QWidget *parent = nullptr);
    // The field names of the company's product register (table Tuotteet); empty when it cannot be
    // read.
    static QStringList tuoterekisterinKentat();

    QCheckBox *chkLaskuun, *chkKuittiin, *chkTilaukseen, *chkLahetteeseen, *chkOmalomakkeeseen;
    platform::forms::ControlArray<QRadioButton> optHaeViivakoodia{"optHaeViivakoodia"};
    QComboBox *cboLaskurivilla;
    QComboBox *cboTuotekortissa;
    QRadioButton *optRivinAlapuolella;
    QRadioButton *OptRivinLoppuun;
    QCheckBox *chkKasvipassi;
    QComboBox *cboKasvipassiBCDkentassa;
    QPushButton *cmdTallenna;
    QPushButton *cmdPeruuta;

private:
    void cmdTallenna_Click();
};
