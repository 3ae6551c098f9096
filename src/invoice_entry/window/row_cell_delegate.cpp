/*
 * Holds the default steps of a row cell, which the column kinds override in part: text check
 * before storing, row arithmetic after it, product account once the cursor has moved.
 */
#include "invoice_entry/window/row_cell_delegate.h"

#include "foundation/number_text.h"
#include "documents/screen/entry_calculation_hooks.h"
#include "documents/screen/entry_screen.h"
#include "documents/screen/product_rows.h"
#include "documents/screen/vat_row_accounts.h"
#include "platform/dao/Recordset.h"

namespace LsLaskunSyotto {

RivisolunDelegaatti::RivisolunDelegaatti(Laskuruutu &ruutu_, QObject *parent)
    : platform::forms::FigureDelegate(parent), ruutu(ruutu_)
{
}

bool RivisolunDelegaatti::kelpaa(const Solumuokkaus &muokkaus, QString &teksti) const
{
    // The ditto comes first, so a value taken from the row above meets the same check as a typed
    // one.
    teksti = toistoRivilta(teksti, muokkaus.ylempi);
    return tarkista(muokkaus, teksti);
}

bool RivisolunDelegaatti::tarkista(const Solumuokkaus &, QString &) const
{
    return true;
}

int RivisolunDelegaatti::paivitetty(const Solupaivitys &p) const
{
    p.askel("50");
    kutsuTuoterivinLaskenta(p.sarake);
    return kJarjestyksessa;
}

void RivisolunDelegaatti::siirronJalkeen(const Solupaivitys &p) const
{
    p.askel("53");
    KpTiliksiTuotteenTiliointikoodi(ruutu, VareZevYht2::arvonTeksti(ruutu.tuoterivit().Fields["Tuotenumero"].Value()));
    // Told last, when the account is already in the row.
    ruutu.tuoteriviMuuttui();
}

}  // namespace LsLaskunSyotto
