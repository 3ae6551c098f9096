#include "foundation/globals.h"

namespace VareZevYht2 {

void resetGlobals()
{
    gJuurenPolku.clear();
    gTilapaisHakemisto.clear();
    gHiljennaPdfVirhe.clear();
    gDebugTila = false;
}

}  // namespace VareZevYht2
