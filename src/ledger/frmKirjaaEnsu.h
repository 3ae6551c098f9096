#pragma once
// "Kirjaa ennakkosuoritus": an advance payment entered by hand on a new ledger row ("7", "ENSU").
// Typing the payment sets the open amount to minus it; "&OK" checks the date and books the row.
#include "platform/forms/modal.h"

class QLineEdit;
class QPushButton;

class frmKirjaaEnsu : public platform::forms::HiddenDialog {
    Q_OBJECT
public:
    explicit frmKirjaaEnsu(QWidget *parent = nullptr);

    QLineEdit *txtAsiakasnumero, *txtLaskunnumero, *txtViitenumero, *txtLaskutettuMk, *txtSuorituspaiva,
        *txtPankkitili, *txtAvoinnaMk, *txtSuorTosno, *txtNimi, *txtLisanimi, *txtOsoite, *txtPaikka, *txtPuhelin,
        *txtSuoritusMk;
    QPushButton *cmdOK, *cmdPeruuta;

    void txtSuoritusMk_Change();
    void cmdOK_Click();
};
