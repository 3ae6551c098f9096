#pragma once
// "Kirjaa suoritus": the next-to-book dialog of a payment-entry run. It takes the next invoice by
// its number, or by a search (a leading "$" the open amount, "'" the customer number, "+" the end
// of the reference, a double quote a part of the customer name), and lists the payments saved in
// the run. An empty "&OK" or "&Peruuta" ends the run.
#include "platform/forms/modal.h"

#include <QPointer>

class QLineEdit;
class QPushButton;

namespace platform::forms {
class DataGrid;
}

class frmSeuraavaKirjattava : public platform::forms::HiddenDialog {
    Q_OBJECT
public:
    explicit frmSeuraavaKirjattava(QWidget *parent = nullptr);
    ~frmSeuraavaKirjattava() override;

    static frmSeuraavaKirjattava *ladattu();
    // Loaded when needed, the number put into its box, shown modally.
    static void nayta(const QString &laskunnumero);

    QLineEdit *txtLsno;
    platform::forms::DataGrid *grdAiemminKirjatut;
    QPushButton *cmdOK, *cmdEtsi, *cmdPeruuta;

    // The run's list in the grid, its last row current, the number box selected.
    void Form_Activate();
    void cmdOK_Click();
    void cmdEtsi_Click();
    void cmdPeruuta_Click();
    // Escape and the close box end the run as "&Peruuta" does.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    static QPointer<frmSeuraavaKirjattava> s_instance;
};
