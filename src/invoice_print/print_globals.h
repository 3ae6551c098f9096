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
// Rows of plant-passport products print "A. " before their name: set by the print command from
// eanlaskuun.oma (chkKasvipassi, and the product-register field cboKasvipassiBCDkentassa).
inline bool gKasvipassi = false;
inline QString gKasvipassiKentta;
// How far the print of the entry window has got: "ipv1" when the print menu item starts, "ipv2"
// when the print entry hands the document to the layout run, then the run's own stages. Error
// reports of the print item name it.
inline QString gTulostusvaihe;
// The place (1 … 3) on the sheet of the form a three-per-sheet print is drawing.
inline int gLsLomakepaikka = 1;
// The cancel answer of the last settings or batch dialog is the frame's one flag.
inline bool &gDialogiPeruttu = QmvAloitus::gPeruutettu;

// Back to the values the program starts with (tests).
inline void resetPrintGlobals()
{
    gPsLomakeKoodi.clear();
    gSuoraveloitusEnnakkoilmoitus = false;
    gSuoramaksuLomake = false;
    gSuoramaksuPeruutus = false;
    gKasvipassi = false;
    gKasvipassiKentta.clear();
    gTulostusvaihe.clear();
    gLsLomakepaikka = 1;
}

}  // namespace LsTulosta
