/*
 * Returns the shared state of invoice entry to its starting point: texts empty, flags false, and
 * finally the entry document through its own reset, resetEntryDocument().
 */
#include "invoice_entry/entry_globals.h"

#include "invoice_entry/entry_document.h"

namespace LsGlobaalit {

void resetEntryGlobals()
{
    gNykyinenVaihe.clear();
    gViimeisinLaskunnumero.clear();
    gTilauksenLaskuntunniste.clear();
    gLahetteenLaskuntunniste.clear();
    gDokumenttiLevylla = false;
    gAvattuKorjattavaksi = false;
    gLaskuMuuttunut = false;
    gOletuspaivays.clear();
    gTunnisteHaeAina.clear();
    gKerailyTarkistaTunniste.clear();
    resetEntryDocument();
}

}  // namespace LsGlobaalit
