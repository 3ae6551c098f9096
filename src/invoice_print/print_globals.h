#pragma once
// Globals of invoice printing that several print runs and dialogs share.
#include "app/globals.h"

#include <QString>

namespace LsTulosta {

// The preprinted-form part asked for by the last print request: "1" … "10" (frmPsLomakePiirto.h).
inline QString gPsLomakeKoodi;
// The batch dialog's "Tulostetaan kaikille suoraveloituksen ennakkoilmoitus" at acceptance; the
// runs clear it when they end.
inline bool gSuoraveloitusEnnakkoilmoitus = false;
inline bool &gSuoraveloituksenEnnakkoilmoitus = gSuoraveloitusEnnakkoilmoitus;
// The invoice being printed is a direct-payment form (set per invoice by the print runs), or the
// cancellation of one (set by the batch and three-a-sheet runs).
inline bool gSuoramaksuLomake = false;
inline bool gSuoramaksuPeruutus = false;
// The cancel answer of the last settings or batch dialog is the frame's one flag.
inline bool &gDialogiPeruttu = QmvAloitus::gPeruutettu;

// Back to the values the program starts with (tests).
inline void resetPrintGlobals()
{
    gPsLomakeKoodi.clear();
    gSuoraveloitusEnnakkoilmoitus = false;
    gSuoramaksuLomake = false;
    gSuoramaksuPeruutus = false;
}

}  // namespace LsTulosta
