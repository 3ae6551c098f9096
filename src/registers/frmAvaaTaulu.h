#pragma once
// "Avaa kortisto": the choice of the table to open from a register database (or any database, for
// the quick register). OK, or a double click on the list, takes the chosen table into use; cancel
// leaves no register open. The dialog stays loaded between showings.
#include "registers/table_choice_dialog.h"

class frmAvaaTaulu : public Taulunvalintadialogi {
    Q_OBJECT
public:
    explicit frmAvaaTaulu(QWidget *parent = nullptr);

    static frmAvaaTaulu &instance();
    static void unload();

private:
    void cmdOK_Click();
    void cmdPeruuta_Click();
};
