#pragma once
// "KTL-palvelutunnus": up to nine service ids of the company's reference-payment batches, one per
// field. Form values file "ktlpaltu.oma" in the company folder, read when the dialog loads; "&OK"
// writes it and closes; "&Peruuta", Escape and the close box write nothing.
#include "platform/forms/ControlArray.h"
#include "platform/forms/modal.h"

#include <memory>

class QLineEdit;
class QPushButton;

namespace Ui {
class frmKTLpalvelutunnus;
}

class frmKTLpalvelutunnus : public platform::forms::HiddenDialog {
public:
    explicit frmKTLpalvelutunnus(QWidget *parent = nullptr);
    ~frmKTLpalvelutunnus() override;

    platform::forms::ControlArray<QLineEdit> txtKTLpalvelutunnus;
    QPushButton *cmdOK, *cmdPeruuta;

    static QString asetustiedosto();

private:
    std::unique_ptr<Ui::frmKTLpalvelutunnus> ui;
};
