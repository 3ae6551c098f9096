/*
 * Clears the invoice-entry session globals and then calls resetEntryDocument, so one call returns
 * both the session and the open document to their starting state.
 */
#include "documents/screen/entry_globals.h"

#include "documents/screen/entry_document.h"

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
