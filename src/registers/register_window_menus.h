#pragma once
// The menu commands of the row view (frmRivitila) and the subset window (frmRajattu) that the
// register engine, the settings dialogs and the labels already carry out; the views themselves
// are still stand-ins. Items are shown or hidden by the register kind (gKortistonLaji).
class Sijaisikkuna;

namespace KoTiedosto {

void lisaaRivitilanValikot(Sijaisikkuna &ikkuna);
void lisaaRajatunValikot(Sijaisikkuna &ikkuna);

}  // namespace KoTiedosto
