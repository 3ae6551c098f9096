#pragma once
// "Tarrat": how many labels a sheet holds (across and down); "&OK" prints the register labels of
// the window named by KoRsTulosta::gTarrojenLahde. "&Peruuta", Esc and the close box print nothing.
#include "platform/forms/modal.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmTarrat : public platform::forms::HiddenDialog {
    Q_OBJECT
public:
    explicit frmTarrat(QWidget *parent = nullptr);

    // The label source set and the dialog shown modally ("&Tarrat..." of the register windows).
    static void nayta(const QString &lahde);

    QLabel *lblKysymys;
    QLineEdit *txtSaroja;
    QLineEdit *txtRiveja;
    QPushButton *cmdOK;
    QPushButton *cmdPeruuta;

private:
    void cmdOK_Click();
};
