#pragma once
// "Valitse maakoodi": the country-code picker. The caller fills lstMaakoodi, shows the window
// modally and reads cancelled() and the list's current row after it; "&Vie!" and "&Peruuta" hide
// the window and set gPeruutettu.
#include "platform/forms/modal.h"

#include <memory>

class QListWidget;
class QPushButton;

namespace Ui {
class frmMaakoodi;
}

class frmMaakoodi : public platform::forms::HiddenDialog {
public:
    explicit frmMaakoodi(QWidget *parent = nullptr);
    ~frmMaakoodi() override;

    QListWidget *lstMaakoodi;
    QPushButton *cmdVie;
    QPushButton *cmdPeruuta;

    void cmdVie_Click();
    void cmdPeruuta_Click();

private:
    std::unique_ptr<Ui::frmMaakoodi> ui;
};
