#pragma once
// The text columns of the row grid: any text is stored as typed (after the ditto key), and the row
// is computed forward as after any cell, so that a free-text row keeps its VAT and amounts right.
#include "invoice_entry/window/row_cell_delegate.h"

namespace LsLaskunSyotto {

// Tuoteryhmä, Nimike, Järjestys: after the row is computed, the row takes its product's account.
class TekstinDelegaatti final : public RivisolunDelegaatti {
    Q_OBJECT
public:
    using RivisolunDelegaatti::RivisolunDelegaatti;
};

// Yksikkö: a unit text may carry the row's multiplier ("3*2"), which the forward arithmetic reads.
class YksikonDelegaatti final : public RivisolunDelegaatti {
    Q_OBJECT
public:
    using RivisolunDelegaatti::RivisolunDelegaatti;
};

// kp-tili: the typed account stays; the product's account is not put over it.
class TilinDelegaatti final : public RivisolunDelegaatti {
    Q_OBJECT
public:
    using RivisolunDelegaatti::RivisolunDelegaatti;
    void siirronJalkeen(const Solupaivitys &paivitys) const override;
};

}  // namespace LsLaskunSyotto
