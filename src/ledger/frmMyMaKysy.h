#pragma once
// "Asiakkaan myöhässä maksetut": a customer number and a period for the customer's late-paid view.
// Made once and hidden by OK and Peruuta, so that the boxes keep their values while the program
// runs (they start empty); QmvAloitus::gPeruutettu tells how the dialog ended.
#include "platform/forms/modal.h"

#include <memory>

class QLineEdit;
class QPushButton;

namespace Ui {
class frmMyMaKysy;
}

class frmMyMaKysy : public platform::forms::HiddenDialog {
public:
    explicit frmMyMaKysy(QWidget *parent = nullptr);
    ~frmMyMaKysy() override;

    // The one dialog of the program, made on first use over the main window.
    static frmMyMaKysy &lomake();
    // "&Asiakkaan myöhäiset...": the dialog shown modally; OK shows the customer's late-paid view.
    static void nayta();

    QLineEdit *txtAsno, *txtAlku, *txtLoppu;
    QPushButton *cmdOK, *cmdPeruuta;

private:
    void cmdOK_Click();
    std::unique_ptr<Ui::frmMyMaKysy> ui;
};
