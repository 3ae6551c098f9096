#pragma once
// Globals of the shared foundations. Paths that name folders end in "/".
#include <QString>

namespace VareZevYht2 {

inline QString gJuurenPolku;        // data root
inline QString gTilapaisHakemisto;  // temporary folder (the per-user private folder)
inline QString gHiljennaPdfVirhe;   // "kyllä", "ei" or empty: silence printer error 482 of PDF printers
inline bool gDebugTila = false;

void resetGlobals();

}  // namespace VareZevYht2
