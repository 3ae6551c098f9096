#pragma once
// The product number column (Tuotenumero) of the row grid: a typed number, or a barcode where the
// register has one, fills the row from the product (and the cursor goes to the quantity); an
// unknown number is told in the status line (with a beep where barcodes are read) and the row stays
// free text (the cursor goes to the name). A changed number gives the row its product's account.
#include "invoice_entry/window/row_cell_delegate.h"

namespace LsLaskunSyotto {

class TuotenumeronDelegaatti final : public RivisolunDelegaatti {
    Q_OBJECT
public:
    using RivisolunDelegaatti::RivisolunDelegaatti;
    int paivitetty(const Solupaivitys &paivitys) const override;
    void siirronJalkeen(const Solupaivitys &) const override {}
};

}  // namespace LsLaskunSyotto
