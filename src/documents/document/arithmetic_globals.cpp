/*
 * Puts the invoice-entry globals back to the values they start with.
 */
#include "documents/document/arithmetic_globals.h"

namespace LsGlobaalit {

void resetArithmeticGlobals()
{
    gLaskunAleProsentti = 0;
    gMaksuehdot.clear();
    gSamaMaksuehto.clear();
    gUudelleentulostus = false;
}

}  // namespace LsGlobaalit
