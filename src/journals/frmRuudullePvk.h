#pragma once
// "Päiväkirja ruudulle": the rows of a journal on screen before they are printed. "&Paperille,
// poistu" clears gPeruttu and closes (the journal then prints); "P&oistu", Escape and the close
// box set it and close. The rows are bound by VareZevYhteinen::se_RsRuudullePvk.
#include "foundation/data_control.h"

#include <QDialog>

class QPushButton;

namespace platform::forms {
class DataGrid;
}

class frmRuudullePvk : public QDialog {
    Q_OBJECT
public:
    explicit frmRuudullePvk(QWidget *parent = nullptr);
    ~frmRuudullePvk() override;

    Datakontrolli datRuudulle;
    platform::forms::DataGrid *grdRuudulle;
    QPushButton *cmdPaperille;
    QPushButton *cmdPoistu;
    QPushButton *cmdLeikepoydalle;

    void cmdPaperille_Click();
    void cmdPoistu_Click();
    void cmdLeikepoydalle_Click();

public slots:
    void reject() override;  // Escape and the close box: as "P&oistu"
};
