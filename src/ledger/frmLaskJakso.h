#pragma once
// "Laskutus jaksolta": the period of the invoiced-in-a-period lists, "Vain postiennakot", and the
// choice between the invoices ("&OK") and the sums per customer ("Vain &saldot"). Kept loaded and
// hidden between uses; it proposes the previous month when it loads, keeps "Vain postiennakot" in
// "laskjaks.oma" of the company folder (read at load, written when it is unloaded).
#include "ledger/payment_period_dialog.h"

#include <QString>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class frmLaskJakso;
}

class frmLaskJakso : public RsJaksonDialogi {
public:
    explicit frmLaskJakso(QWidget *parent = nullptr);
    ~frmLaskJakso() override;

    // The one dialog of the program, made on first use over the main window.
    static frmLaskJakso &lomake();
    // The loaded dialog, or nullptr.
    static frmLaskJakso *ladattu();
    // "Lask&utus jaksolta...": asks, then shows the chosen list in a new window.
    static void nayta();

    QLineEdit *txtAlku, *txtLoppu;
    QLabel *lblEsimAlku, *lblEsimLoppu;
    QCheckBox *chkPE;
    QPushButton *cmdOK, *cmdVainSaldo, *cmdPeruuta;
    // The button that ended the last showing was "Vain &saldot".
    bool vainSaldot() const { return m_saldot; }

private:
    void hyvaksy(bool saldot);
    std::unique_ptr<Ui::frmLaskJakso> ui;
    bool m_saldot = false;
};
