#pragma once
// "Näytetäänkö nollasummaiset avoimissa?": whether the ledger main window lists open invoices with
// nothing left open, kept in "nollavoi.oma" (read by the main window's builder). Without the file:
// not listed.
#include "ledger/view_settings_dialog.h"

#include <memory>

class QCheckBox;

namespace Ui {
class frmMaaritaNollasummaisetAvoimiin;
}

class frmMaaritaNollasummaisetAvoimiin : public RsAsetusdialogi {
public:
    explicit frmMaaritaNollasummaisetAvoimiin(QWidget *parent = nullptr);
    ~frmMaaritaNollasummaisetAvoimiin() override;

    // "Nollasummaiset avoimiin...": the dialog shown modally; after OK the main window is rebuilt
    // once the command has returned.
    static void nayta(QWidget *parent);

    QCheckBox *chkNollasummaisetAvoimiinRuudulle;
    QPushButton *cmdOK, *cmdPeruuta;

private:
    std::unique_ptr<Ui::frmMaaritaNollasummaisetAvoimiin> ui;
};
