#pragma once
// The VAT rate column (alv %) of the row grid: a figure, and a rate that passes the figure check
// but reads as no number ("1-2"): an existing row stores the number it reads as, after telling the
// user; on the new-row line the row table's refusal is raised as an error (the window reports it
// and the editor stays). The row is computed backward and the cursor goes to the next column.
#include "invoice_entry/window/row_figure_delegates.h"

namespace LsLaskunSyotto {

class AlvKannanDelegaatti final : public TakaisinlaskettavanDelegaatti {
    Q_OBJECT
public:
    using TakaisinlaskettavanDelegaatti::TakaisinlaskettavanDelegaatti;

protected:
    bool tarkista(const Solumuokkaus &muokkaus, QString &teksti) const override;
};

}  // namespace LsLaskunSyotto
