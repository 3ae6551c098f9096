#pragma once
// The date dialog of "Avoimet laskut &per pvm...": the day whose open invoices are shown (the last
// day of the previous month proposed), optional invoice-date limits and customer, the method and
// whether zero rows are left out. Kept loaded and hidden between uses, so that its boxes keep their
// values while the program runs; the view reads chkPoisNollat from it.
#include "platform/forms/modal.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmKysyAvointenPvm;
}

class frmKysyAvointenPvm : public platform::forms::HiddenDialog {
public:
    explicit frmKysyAvointenPvm(QWidget *parent = nullptr);
    ~frmKysyAvointenPvm() override;

    // The one dialog of the program, made on first use over the main window.
    static frmKysyAvointenPvm &lomake();
    // The command: the dialog shown, and after OK the view built with its choices.
    static void kysyJaNayta();

    QLineEdit *txtPvm, *txtAlku, *txtLoppu, *txtAsno;
    QRadioButton *optVanha, *optUusi;
    QCheckBox *chkPoisNollat;
    QPushButton *cmdOK, *cmdPeruuta;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void cmdOK_Click();
    std::unique_ptr<Ui::frmKysyAvointenPvm> ui;
};
