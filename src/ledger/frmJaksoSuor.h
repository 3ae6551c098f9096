#pragma once
// The payment-period dialog of the VAT breakdown of payments: the payment dates (both required),
// optional invoice-date limits and the list's title. Kept loaded and hidden between uses, so that
// its boxes keep their values while the program runs; the opener reads them after OK.
//
// While the list kind gListaLaji is "Suoritusten ALV", the title follows the payment dates:
// "Suoritusten ALV-erittely " + start + " - " + end, when the dialog is shown and as they change.
#include "platform/forms/modal.h"

#include <QString>
#include <memory>

class QLineEdit;
class QPushButton;

namespace Ui {
class frmJaksoSuor;
}

namespace RsNayta {
inline QString gListaLaji;  // the kind of list a period dialog is opened for
}

class frmJaksoSuor : public platform::forms::HiddenDialog {
public:
    explicit frmJaksoSuor(QWidget *parent = nullptr);
    ~frmJaksoSuor() override;

    // The one dialog of the program, made on first use over the main window.
    static frmJaksoSuor &lomake();

    QLineEdit *txtAlku, *txtLoppu, *txtAlkuLs, *txtLoppuLs, *txtOtsikko;
    QPushButton *cmdOK, *cmdPeruuta;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void paivitaOtsikko();
    void cmdOK_Click();
    std::unique_ptr<Ui::frmJaksoSuor> ui;
};
