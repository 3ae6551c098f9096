#pragma once
// "Saapuvien viitemaksujen paperitulosteet ja samaviitteisten kohdistus": the options of the
// incoming-payment run in ktlpap.oma (ktl_options.h). Loading fills the boxes from the file; a box
// without a line keeps its designed state (the two lists printed, the rest clear). "&OK" writes all
// five and closes; "&Peruuta", Escape and the close box write nothing.
#include "platform/forms/modal.h"

#include <memory>

class QCheckBox;
class QPushButton;

namespace Ui {
class frmKTLpap;
}

class frmKTLpap : public platform::forms::HiddenDialog {
public:
    explicit frmKTLpap(QWidget *parent = nullptr);
    ~frmKTLpap() override;

    QCheckBox *chkAsnoOnViiteno, *chkYlimenevaYlikoroksi, *chkLoytymattomat, *chkKirjatut, *chkEnsutPap;
    QPushButton *cmdOK, *cmdPeruuta;

    void cmdOK_Click();

private:
    std::unique_ptr<Ui::frmKTLpap> ui;
};
