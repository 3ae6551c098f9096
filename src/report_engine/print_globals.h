#pragma once
// Flags of the print start and of the batch print runs, shared by every module that prints.
// The other names under which other modules know these flags are references to them.
#include "foundation/session_globals.h"

namespace VareZevYht2 {

// Set by every print start; invoice printing reads it to skip a second start inside a batch run
// printed as one job, and the batch run clears it at its end (elsewhere gTulostinValittu).
inline bool gTulostusAloitettu = false;
// True while a batch print run goes on after its first document: the print start then asks
// nothing and keeps the printer chosen for the first document (elsewhere gTulostettuAjossa).
inline bool gEraAjoJatkuu = false;
// True while a batch run prints all its documents as one job (elsewhere gEraYhtenaTyona and
// gYhtenaTyona).
inline bool gEraAjoYhtenaTyona = false;

// The page limit of the next own-layout printout (0 = none): a test print sets it to 1, and every
// ending of that printout sets it back to 0.
inline int gTulosteenSivuraja = 0;

// The cancel answer of the last modal dialog (one flag with QmvAloitus::gPeruutettu).
inline bool &gPeruttu = QmvAloitus::gPeruutettu;

// Back to the values the program starts with (tests).
void resetPrintGlobals();

}  // namespace VareZevYht2
