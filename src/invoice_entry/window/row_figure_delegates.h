#pragma once
// The figure columns of the row grid: quantity, unit price and amounts, discount, and the net and
// gross amounts from which the row is computed back. Their editor types the decimal comma for the
// full stop, the comma and the keypad's decimal key; a blank cell is stored as 0; a text with other
// characters than a number's is refused with a message.
#include "invoice_entry/window/row_cell_delegate.h"

namespace LsLaskunSyotto {

class LukusolunDelegaatti : public RivisolunDelegaatti {
    Q_OBJECT
public:
    using RivisolunDelegaatti::RivisolunDelegaatti;

protected:
    QWidget *makeEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool tarkista(const Solumuokkaus &muokkaus, QString &teksti) const override;
};

// Määrä: the row is computed forward.
class MaaranDelegaatti final : public LukusolunDelegaatti {
    Q_OBJECT
public:
    using LukusolunDelegaatti::LukusolunDelegaatti;
};

// a-hinta, yhteensä mk, alv mk: the row is computed forward.
class HinnanDelegaatti final : public LukusolunDelegaatti {
    Q_OBJECT
public:
    using LukusolunDelegaatti::LukusolunDelegaatti;
};

// ale %, ale mk: the row is computed forward, the other of the two from the typed one.
class AlennuksenDelegaatti final : public LukusolunDelegaatti {
    Q_OBJECT
public:
    using LukusolunDelegaatti::LukusolunDelegaatti;
};

// netto mk, brutto mk (and alv %): the row is computed backward and the cursor goes to the next
// column; the row keeps its account.
class TakaisinlaskettavanDelegaatti : public LukusolunDelegaatti {
    Q_OBJECT
public:
    using LukusolunDelegaatti::LukusolunDelegaatti;
    int paivitetty(const Solupaivitys &paivitys) const override;
    void siirronJalkeen(const Solupaivitys &) const override {}
};

}  // namespace LsLaskunSyotto
