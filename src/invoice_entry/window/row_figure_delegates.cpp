#include "invoice_entry/window/row_figure_delegates.h"

#include "documents/screen/entry_calculation_hooks.h"
#include "documents/screen/product_rows.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/decimal_comma_editor.h"

namespace LsLaskunSyotto {

QWidget *LukusolunDelegaatti::makeEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    return platform::forms::DecimalCommaDelegate::newEditor(parent);
}

bool LukusolunDelegaatti::tarkista(const Solumuokkaus &, QString &teksti) const
{
    const QString hylkays = lukusolunHylkays(teksti);
    if (hylkays.isEmpty())
        return true;
    platform::forms::MsgBox(hylkays, platform::forms::vbOKOnly);
    return false;
}

int TakaisinlaskettavanDelegaatti::paivitetty(const Solupaivitys &p) const
{
    // The arithmetic hook computes these columns backward; a new rate's account is set by the VAT
    // menu's handler after this one.
    p.askel("45");
    kutsuTuoterivinLaskenta(p.sarake);
    return p.sarake + 1;
}

}  // namespace LsLaskunSyotto
