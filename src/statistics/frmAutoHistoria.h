#pragma once
// "Tunnuksen tuoterivit -tilasto": the question of the unit history. The identifier of one unit
// (a car, say), the invoice header field that holds it (Viitteenne, Viitteemme or the delivery
// customer number), the period, the order of the invoices, paper or screen, and the output's title.
// Loaded once and hidden between runs, with its form values file "autohist.oma" of the company
// folder: read on loading, written on "&OK" and when the dialog is closed (which cancels).
#include "platform/forms/modal.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmAutoHistoria;
}

class frmAutoHistoria : public platform::forms::HiddenDialog {
    Q_OBJECT
public:
    explicit frmAutoHistoria(QWidget *parent = nullptr);
    ~frmAutoHistoria() override;

    // The dialog loaded for the current company, loaded at first use.
    static frmAutoHistoria &lomake();
    // Shows it modally; true when "&OK" accepted it with both dates.
    bool kysy();

    // The header field of the identifier, by the option chosen.
    QString kentta() const;

    QLineEdit *txtTunnus, *txtAlku, *txtLoppu, *txtOtsikko;
    QRadioButton *optViitteenne, *optViitteemme, *optToimAsno, *optAsc, *optDesc, *optPaperille, *optRuudulle;
    QPushButton *cmdOK, *cmdPeruuta;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QString asetustiedosto() const;
    void cmdOK_Click();
    void cmdPeruuta_Click();

    std::unique_ptr<Ui::frmAutoHistoria> ui;
    QString m_yritys;
};
