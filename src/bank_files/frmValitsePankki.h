#pragma once
// "Valitse pankki": the five banks of the ledger settings (PANKINNIMI0 … 4, empty names too), the
// first selected. "&OK" (or a double click) sets gPankinOletushakemisto to the bank's
// OLETUSHAKEMISTOn, or to the settings folder when that is blank, and clears gPeruutettu;
// "&Peruuta", Escape and the close box set it.
#include "platform/forms/modal.h"

#include <memory>

class QListWidget;
class QPushButton;

namespace Ui {
class frmValitsePankki;
}

class frmValitsePankki : public platform::forms::HiddenDialog {
public:
    explicit frmValitsePankki(QWidget *parent = nullptr);
    ~frmValitsePankki() override;

    QListWidget *lstPankit;
    QPushButton *cmdOK, *cmdPeruuta;

    void cmdOK_Click();
    void cmdPeruuta_Click();

    void reject() override;

private:
    std::unique_ptr<Ui::frmValitsePankki> ui;
};
