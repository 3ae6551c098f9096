#pragma once
// "Asiakkaan <number> avoimet laskut": one customer's open invoices (RsNayta::NaytaAsAvoimet builds
// its table and writes its totals) in the open-invoices frame, under a shorter menu than the ledger
// window's. Its prints are for the customer of its own current row; a double-click edits the row
// and rebuilds the ledger window, while this window keeps its rows until it is opened again.
#include "ledger/open_invoices_frame.h"

class QAction;
class QMenu;

class frmAsAvoimet : public AvoimetRunko {
    Q_OBJECT
public:
    explicit frmAsAvoimet(QWidget *parent = nullptr);

    // The loaded window, or nullptr.
    static frmAsAvoimet *ladattu();

    QMenu *mnuTiedosto, *mnuMuokkaa, *mnuTulosta, *mnuTyovaihe, *mnuTyovaihePikakortisto, *mnuYritys, *mnuIkkuna,
        *mnuOhje;
    QAction *mnuEurolaskin;

protected:
    // The row editor on the current row; once saved the ledger window is rebuilt and stands on the
    // row in its own column. An empty view is reported.
    void muokkaaRivia() override;

private:
    void rakennaValikot();
};
