#pragma once
// "Rajattu osakortisto": the subset's rows (zzRajattu of this copy's work database), copies that
// may be edited, emptied, sorted for a while and printed without touching the register table. A
// drop on the grid appends the row view's current row. The window closes with its register; its
// column layout goes to "levarkor.oma" ("levtrkor.oma" for products). The menus are
// register_window_menus'.
#include "foundation/data_control.h"

#include <QMainWindow>

namespace platform::forms {
class DataGrid;
}

class frmRajattu : public QMainWindow {
    Q_OBJECT
public:
    explicit frmRajattu(QWidget *parent = nullptr);
    ~frmRajattu() override;

    static frmRajattu *ladattu();

    platform::forms::DataGrid *grdRajattu;
    Datakontrolli datRajattu;

    // The rows read again in the table's order (after a fill, a paste or an emptying).
    void virkista();
    // The rows read again in an order of the subset's own field (the temporary sort).
    void jarjesta(int kentta, bool nouseva);
    // A copy of the row view's current row appended; without one the error is reported and nothing
    // is added.
    void grdRajattu_DragDrop();
    // "&Tyhjennä osakortisto...": after "Tyhjennän koko osakortiston." (OK / Cancel).
    void mnuMuokkaaTyhjenna_Click();
    QString sarakkeidenTiedosto() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sido();
    void paivitaOtsikko();
};
