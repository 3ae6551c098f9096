#pragma once
// Globals of the shared foundations. Paths that name folders end in "/".
#include <QString>

namespace VareZevYht2 {

inline QString gJuurenPolku;        // data root
inline QString gTilapaisHakemisto;  // temporary folder (the per-user private folder)
inline QString gHiljennaPdfVirhe;   // "kyllä", "ei" or empty: silence printer error 482 of PDF printers
inline bool gPdfVirheHiljennetty = false;  // the error reporter silenced a 482; the print start clears it
inline bool gDebugTila = false;
inline QString gVersioKlo;          // build time text shown after the version; may be empty
// Personal identity codes may carry the century signs B-F and U-Y besides "-", "+" and "A".
inline bool gHetuUudetMerkit = false;

// Back to the values the program starts with, the module state of the foundations included (tests).
void resetGlobals();

}  // namespace VareZevYht2
