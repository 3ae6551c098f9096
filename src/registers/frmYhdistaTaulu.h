#pragma once
// "Yhdistä kortisto": the choice of the table to merge from another register file. OK stores the
// chosen table in gYhdistettavaTaulu; cancel (also Esc and the close box) empties it, and the
// merge stops on the empty name.
#include "registers/table_choice_dialog.h"

#include <QStringList>

class frmYhdistaTaulu : public Taulunvalintadialogi {
    Q_OBJECT
public:
    explicit frmYhdistaTaulu(QWidget *parent = nullptr);

    static frmYhdistaTaulu &instance();
    static void unload();

    // Fills the list with the tables, preselects gKortistonOletustaulu (else the first) and shows
    // the dialog modally; the chosen table, "" when cancelled (also gYhdistettavaTaulu).
    static QString valitse(const QStringList &taulut);

private:
    void cmdOK_Click();
    void cmdPeruuta_Click();
};
