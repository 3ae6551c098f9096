#pragma once
// "Syötä asiakasnumero": a modal picker of one customer number, from the customer register or
// from the sales ledger, with a name search. The caller reads txtAsno after OK.
#include "foundation/data_control.h"
#include "platform/forms/modal.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;

namespace platform::forms {
class DataGrid;
}

class frmKysyAsno : public platform::forms::HiddenDialog {
    Q_OBJECT
public:
    explicit frmKysyAsno(QWidget *parent = nullptr);

    Datakontrolli dat;
    platform::forms::DataGrid *grid;
    QLineEdit *txtNimi, *txtAsno;
    QGroupBox *fraHaku;
    QRadioButton *optAk, *optRs;
    QPushButton *cmdEtsiAsiakas, *cmdOK, *cmdPeruuta;

    // The source by the options, then etsi.
    void asetakanta();
    void asetunimeen();
    // The distinct customers of the source whose name or additional name contains txtNimi.
    void etsi();
    // txtAsno from the current row ("" without one).
    void gridasno();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
