#pragma once
// "Laskutuslisä keräilylaskuihin": the surcharge rows that collective invoicing adds to every
// invoice, typed straight into table Tuoterivit of "lasklisa.tmp" in the company folder (kept from
// one run to the next), and whether they are used ("lasklisa.oma"). Delete on a row deletes it
// after "Poistetaanko rivi?". OK sets gPeruttu off; Peruuta, Escape and the frame set it on.
#include "foundation/data_control.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QPushButton;

namespace platform::forms {
class DataGrid;
}

namespace Ui {
class frmLaskutuslisa;
}

class frmLaskutuslisa : public QDialog {
    Q_OBJECT
public:
    explicit frmLaskutuslisa(QWidget *parent = nullptr);
    ~frmLaskutuslisa() override;

    QCheckBox *chkKaytetaan;
    platform::forms::DataGrid *grdTuoterivit;
    QPushButton *cmdOK, *cmdPeruuta;
    Datakontrolli dat;

    void cmdOK_Click();
    // The current row deleted after the question.
    void poistaRivi();

protected:
    void reject() override;

private:
    bool tyhjiaBruttoja();
    std::unique_ptr<Ui::frmLaskutuslisa> ui;
};
