#pragma once
// "Tulostetaan laskut eKirje-muotoon": the stored invoices of a number range as letters of the eKirje
// print stream. The dialog's fields are kept whole in "ekirje.oma" of the company folder (the service
// id and password protected); "&OK" saves them and runs XmleKirje::TulostaLaskut, "&Peruuta" closes
// without saving.
#include "letters/ekirje_invoice_run.h"
#include "letters/reminder_window_base.h"

#include <memory>

class QCheckBox;

namespace Ui {
class frmXmleKirje;
}

class frmXmleKirje : public Karhuikkuna {
    Q_OBJECT
public:
    explicit frmXmleKirje(QWidget *parent = nullptr);
    ~frmXmleKirje() override;

    // The form values file: "ekirje.oma" in the company folder.
    static QString asetustiedosto();

    QLineEdit *txtEkaLsno, *txtVikaLsno;
    platform::forms::ControlArray<QLineEdit> txtPst;  // 0 … 6
    QCheckBox *chkEiViivakoodia, *chkEiVerkkolaskulaisia;
    QPushButton *cmdOK, *cmdPeruuta;

    // The run's settings from the dialog's fields.
    XmleKirje::Ajo ajo() const;
    void cmdOK_Click();

protected:
    // `lblSaratYht`: the row width W of the fourteen columns.
    void txtTuoteSaranLeveys_Change() override;

private:
    std::unique_ptr<Ui::frmXmleKirje> ui;
};
