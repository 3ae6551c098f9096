#pragma once
// "Tulostetaan tarrat": where labels go, a sheet printer (labels across and down) or a dot-matrix
// printer on a port (lines from label to label). The controls are kept in "tarraase.oma" of the
// company folder. "&Tulosta" saves and hides; "T&allenna asetukset" saves; "&Peruuta", Esc and
// the close box set gPeruttu and hide.
#include "platform/forms/modal.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmTarratMinne : public platform::forms::HiddenDialog {
    Q_OBJECT
public:
    explicit frmTarratMinne(QWidget *parent = nullptr);

    // gPeruttu := false, the dialog shown modally; true when "&Tulosta" was chosen.
    bool kysy();

    QGroupBox *fraAsetukset;
    QRadioButton *optArkki;
    QComboBox *cboPrinter;
    QLineEdit *txtRinnan;
    QLineEdit *txtAlakkain;
    QRadioButton *optMatriisi;
    QComboBox *cboLpt;
    QLineEdit *txtRiveja;
    QPushButton *cmdTulosta;
    QPushButton *cmdTallenna;
    QPushButton *cmdPeruuta;

    static QString asetustiedosto();  // company folder + "tarraase.oma"

private:
    void Form_Load();
    void tallenna();
    // The counts of the chosen printer kind read whole ("3x" is no 3); else the message, the focus
    // in the box, false. The printing routines decide what a number out of range gives.
    bool maaratKelpaavat();
};
