#pragma once
// "Suoritukset jaksolta" by account: the payments of a period booked to one bank account.
#include "ledger/payment_period_dialog.h"

#include <memory>

class QPushButton;

namespace Ui {
class frmSuorTili;
}

class frmSuorTili : public RsSuoritusjaksonDialogi {
public:
    explicit frmSuorTili(QWidget *parent = nullptr);
    ~frmSuorTili() override;

    // The one dialog of the program, made on first use over the main window.
    static frmSuorTili &lomake();
    // "Suoritukset &tileittäin...": the dialog shown modally; OK shows the payments window.
    static void nayta();

    QLineEdit *txtAlku, *txtLoppu, *txtKpTili;
    QPushButton *cmdOK, *cmdPeruuta;

protected:
    void naytaNakyma(const QString &alku, const QString &loppu) override;

private:
    std::unique_ptr<Ui::frmSuorTili> ui;
};
