#pragma once
// "Reskontratietojen näyttäminen": whether the invoice-entry window shows the customer's count and
// sum of open and overdue ledger invoices, kept in "resnaytt.oma", which invoice entry reads.
// Without the file: not shown.
#include "ledger/view_settings_dialog.h"

#include <memory>

class QCheckBox;

namespace Ui {
class frmMaaritaReskontratietojenNayttaminen;
}

class frmMaaritaReskontratietojenNayttaminen : public RsAsetusdialogi {
public:
    explicit frmMaaritaReskontratietojenNayttaminen(QWidget *parent = nullptr);
    ~frmMaaritaReskontratietojenNayttaminen() override;

    // The entry window's "Reskontratietojen näyttäminen...": the dialog shown modally.
    static void nayta(QWidget *parent);

    QCheckBox *chkNaytetaan;
    QPushButton *cmdOK, *cmdPeruuta;

private:
    std::unique_ptr<Ui::frmMaaritaReskontratietojenNayttaminen> ui;
};
