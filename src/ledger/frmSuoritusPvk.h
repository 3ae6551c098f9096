#pragma once
// "Suorituspäiväkirja": the period, the accounts, the voucher kind and the file of the payments
// journal, which the journal writer reads from the boxes after showing the dialog modally (and
// stops when QmvAloitus::gPeruutettu is set). Made once and hidden by OK and Peruuta. Made, it
// restores "suorpvk.oma" of the company folder and then proposes the company folder +
// "_siirto2.qbp" as the file; OK writes the boxes into "suorpvk.oma".
#include "platform/forms/modal.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace VareZevYht2 {
class Kenttavahti;
}

namespace Ui {
class frmSuoritusPvk;
}

class frmSuoritusPvk : public platform::forms::HiddenDialog {
public:
    explicit frmSuoritusPvk(QWidget *parent = nullptr);
    ~frmSuoritusPvk() override;

    // The one dialog of the program, made on first use over the main window.
    static frmSuoritusPvk &lomake();

    QLineEdit *txtAlkaen, *txtPaattyen, *txtMyyntisaamiset, *txtSaadutEnnakot, *txtTositelaji, *txtPolku;
    QLabel *lblPolku;
    QPushButton *cmdOK, *cmdPeruuta;

private:
    void cmdOK_Click();
    std::unique_ptr<Ui::frmSuoritusPvk> ui;
    // The date boxes: a text that is no date is refused and the box keeps its old value.
    VareZevYht2::Kenttavahti *m_alkaen, *m_paattyen;
};
