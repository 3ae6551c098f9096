#pragma once
// "Valitse lasku, jonka haluat palauttaa avoimeksi": the partly paid and paid invoices of the open
// invoicing database, newest number first, a search over every column, and the return of the
// current invoice (after a question that names it, its payments and the vouchers that move).
#include "foundation/data_control.h"
#include "platform/forms/modal.h"

class QLineEdit;
class QPushButton;

namespace platform::forms {
class DataGrid;
}

class frmPalautaAvoimeksi : public platform::forms::HiddenDialog {
    Q_OBJECT
public:
    explicit frmPalautaAvoimeksi(QWidget *parent = nullptr);
    ~frmPalautaAvoimeksi() override;

    Datakontrolli dat;
    platform::forms::DataGrid *grd;
    QLineEdit *txtEtsi;
    QPushButton *cmdEtsi, *cmdPalauta, *cmdPoistu;

    // The next row after the current one holding the text in any column, else the first from the top.
    void cmdEtsi_Click();
    // True when an invoice was returned.
    bool palautettu() const { return m_palautettu; }
    void cmdPalauta_Click();

private:
    bool m_palautettu = false;
};
