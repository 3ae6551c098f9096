#pragma once
// A column of the entry window's row grid (grdTuoterivit) by its kind: what a typed cell must be
// before it is stored, and what follows once it is. The grid paints every cell through the figure
// delegate (a figure too wide for its cell shows marks); the kinds add the rules of their columns:
//
//   row_figure_delegates.h   quantity, price, discount and the amounts computed back (decimal key,
//                            blank as 0, no text where a figure is due)
//   row_vat_rate_delegate.h  the VAT rate (a rate that reads as no number)
//   row_text_delegates.h     texts, the unit, the account
//   row_product_number_delegate.h  the product number (a typed number or barcode fills the row)
//   row_grid_delegates.h     which column gets which kind
//
// The window keeps the wiring: the edit's row and state, a new row's order number, and where the
// cursor goes by the row's order.
#include "platform/forms/figures.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace platform::forms {
class RowSource;
}

namespace LsLaskunSyotto {

class Laskuruutu;

// A typed cell about to be stored.
struct Solumuokkaus {
    int rivi = -1;                               // the grid row (the row count: the new-row line)
    bool uusiRivi = false;                       // typed into the new-row line
    QVariant ylempi;                             // the same column's value in the row above (Null for none)
    platform::forms::RowSource *lahde = nullptr;  // the grid's rows over the screen's row table
};

// A cell that was stored (the screen's row table is on its row).
struct Solupaivitys {
    int sarake = -1;
    QString vanhaNumero;  // the row's product number before the edit (column 0 of an existing row)
    // Names the step reached, for the report of a failure.
    std::function<void(const char *vaihe)> askel = [](const char *) {};
};

class RivisolunDelegaatti : public platform::forms::FigureDelegate {
    Q_OBJECT
public:
    // Where the cursor goes: the next column by the row's order (the window's rule).
    static constexpr int kJarjestyksessa = -1;

    RivisolunDelegaatti(Laskuruutu &ruutu, QObject *parent);

    // Before the typed text is stored: the ditto key (a text beginning with "." or "," takes the
    // value of the row above), then the kind's check. False: refused, the user has been told.
    bool kelpaa(const Solumuokkaus &muokkaus, QString &teksti) const;

    // After the cell was stored: the kind's work on the row. The column of the same row the cursor
    // goes to, or kJarjestyksessa. The default computes the row forward (the arithmetic hook).
    virtual int paivitetty(const Solupaivitys &paivitys) const;
    // After the cursor moved on: the default gives the row the account of its product.
    virtual void siirronJalkeen(const Solupaivitys &paivitys) const;

protected:
    // The kind's own check of the text (after the ditto); may change the text.
    virtual bool tarkista(const Solumuokkaus &muokkaus, QString &teksti) const;

    Laskuruutu &ruutu;
};

}  // namespace LsLaskunSyotto
