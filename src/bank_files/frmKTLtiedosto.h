#pragma once
// "Saapuneet suoritukset": the work table KTL of the payment run in a grid, as read or ready for
// booking (the run sets the caption). "&Jatka" clears gPeruutettu, "&Keskeytä" (and Escape and the
// close box) sets it; both let go of the table and close. "&Leikepöydälle" copies every row.
// The grid reads its rows as it shows them, so a large file opens at once.
#include "foundation/data_control.h"
#include "platform/forms/modal.h"

#include <memory>

class QFrame;
class QPushButton;

namespace platform::forms {
class DataGrid;
}

namespace Ui {
class frmKTLtiedosto;
}

class frmKTLtiedosto : public platform::forms::HiddenDialog {
public:
    explicit frmKTLtiedosto(QWidget *parent = nullptr);
    ~frmKTLtiedosto() override;

    Datakontrolli datKTLtiedosto;
    QFrame *SSPanel1;
    platform::forms::DataGrid *grdKTLtiedosto;
    QPushButton *cmdJatka, *cmdKeskeyta, *cmdLeikepoydalle;

    void cmdJatka_Click();
    void cmdKeskeyta_Click();
    void cmdLeikepoydalle_Click();
    void Form_Resize();

    void reject() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void irrota();

    std::unique_ptr<Ui::frmKTLtiedosto> ui;
};
