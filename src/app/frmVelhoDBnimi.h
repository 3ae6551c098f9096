#pragma once
// The wizard's last step: the name of the new invoicing database in the company folder. OK sets
// gLaskutustietokanta to the company folder + the name; the caller creates the database.
#include "app/wizard_step.h"

class QLabel;
class QLineEdit;

class frmVelhoDBnimi : public VelhoVaihe {
public:
    explicit frmVelhoDBnimi(QWidget *parent = nullptr);

    QLineEdit *txtDBnimi;
    QLabel *lblFirmanPolku;

    void cmdOK_Click() override;
};
