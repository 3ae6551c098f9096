#pragma once
// "Suoritukset jaksolta": the payments of a period, of every customer or of one ("Näytä vain asno").
#include "ledger/payment_period_dialog.h"

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;

namespace Ui {
class frmSuorJakso;
}

class frmSuorJakso : public RsSuoritusjaksonDialogi {
public:
    explicit frmSuorJakso(QWidget *parent = nullptr);
    ~frmSuorJakso() override;

    // The one dialog of the program, made on first use over the main window.
    static frmSuorJakso &lomake();
    // "&Suoritukset jaksolta...": the dialog shown modally; OK shows the payments window.
    static void nayta();

    QLineEdit *txtAlku, *txtLoppu, *txtAsno;
    QCheckBox *chkAsno;
    QLabel *lblEsimAlku, *lblEsimLoppu;
    QPushButton *cmdOK, *cmdPeruuta;

protected:
    void naytaNakyma(const QString &alku, const QString &loppu) override;

private:
    std::unique_ptr<Ui::frmSuorJakso> ui;
};
