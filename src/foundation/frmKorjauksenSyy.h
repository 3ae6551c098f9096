#pragma once
// "Korjauksen syy": the reason of a corrected tax return, one of four options. "&OK" and
// "&Peruuta" (Escape, the close box) hide the dialog; the caller reads cancelled() and the options.
#include "platform/forms/modal.h"

#include <memory>

class QPushButton;
class QRadioButton;

namespace Ui {
class frmKorjauksenSyy;
}

class frmKorjauksenSyy : public platform::forms::HiddenDialog {
    Q_OBJECT
public:
    explicit frmKorjauksenSyy(QWidget *parent = nullptr);
    ~frmKorjauksenSyy() override;

    QRadioButton *optLaskuvirhe;
    QRadioButton *optVerotarkastus;
    QRadioButton *optOikeuskaytannonMuutos;
    QRadioButton *optLaintulkintavirhe;
    QPushButton *cmdOK;
    QPushButton *cmdPeruuta;

private:
    std::unique_ptr<Ui::frmKorjauksenSyy> ui;
};
