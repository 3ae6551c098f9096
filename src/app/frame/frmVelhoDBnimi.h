#pragma once
// The wizard's last step: the name of the new invoicing database in the company folder. OK takes a
// plain file name that is free in the company folder, sets gLaskutustietokanta to the company
// folder + the name and unloads the database list; the caller creates the database. An empty or
// taken name is told and the window stays open.
#include "app/frame/wizard_step.h"

class QLabel;
class QLineEdit;

class frmVelhoDBnimi : public VelhoVaihe {
public:
    explicit frmVelhoDBnimi(QWidget *parent = nullptr);

    QLineEdit *txtDBnimi;
    QLabel *lblFirmanPolku;

protected:
    bool hyvaksy() override;
};
