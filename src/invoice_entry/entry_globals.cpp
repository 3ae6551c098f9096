#include "invoice_entry/entry_globals.h"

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
}

}  // namespace LsGlobaalit
