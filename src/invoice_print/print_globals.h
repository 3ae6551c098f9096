#pragma once
// Globals of invoice printing that several print runs and dialogs share.
#include "foundation/internal_mode.h"
#include "foundation/session_globals.h"
#include "report_engine/print_globals.h"

#include <QString>

namespace LsTulosta {

// The preprinted-form part asked for by the last print request: "1" … "10" (frmPsLomakePiirto.h).
inline QString gPsLomakeKoodi;
// The batch dialog's "Tulostetaan kaikille suoraveloituksen ennakkoilmoitus" at acceptance; the
// runs clear it when they end.
inline bool gSuoraveloitusEnnakkoilmoitus = false;
inline bool &gSuoraveloituksenEnnakkoilmoitus = gSuoraveloitusEnnakkoilmoitus;
inline bool &gSuoraveloitusKaikille = gSuoraveloitusEnnakkoilmoitus;
// The maker's own maintenance-contract invoicing (the frame's flag): the e-mail run asks first and
// waits three seconds for every invoice.
inline bool &gYllapitoLaskutus = QmvAloitus::gYllapitoLaskutus;
// The e-mail run's pause per invoice in that mode (tests shorten it).
inline int gYpOdotusMs = 3000;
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
// The place (1 … 3) on the sheet of the form a three-per-sheet print is drawing; 0 before its first.
inline int gLsLomakepaikka = 1;
// The three-per-sheet print's answers: the payer's additional name on the forms, and the invoice
// heading and VAT breakdown in their message field.
inline bool gLsTulostaLisanimi = false;
inline bool gViestiinErittely = false;
// The cancel answer of the last settings or batch dialog is the frame's one flag.
inline bool &gDialogiPeruttu = QmvAloitus::gPeruutettu;

// The print run of one document (frmLasku.TulostaLasku2):
// a line holding @VAIHTO suspends the run, so that a batch puts the next document on screen and
// goes on with the rest of the layout (set by the runs that print many documents a sheet);
inline bool gVaihtoSallittu = false;
// "1234": a run is suspended at @VAIHTO; "1235": the suspended run is to be finished; else empty;
inline QString gKeskenerainenAjo;
// every document of a run ends its own print job (the e-mail run);
inline bool gErillisetTulostustyot = false;
inline bool &gLaskuOmanaTyona = gErillisetTulostustyot;
// the page of the copy being printed (1-based);
inline int gLomakeSivu = 1;
// One batch job, and the printer already chosen in this run: the print start's flags.
inline bool &gYhtenaTyona = VareZevYht2::gEraAjoYhtenaTyona;
inline bool &gEraYhtenaTyona = VareZevYht2::gEraAjoYhtenaTyona;
inline bool &gTulostinValittu = VareZevYht2::gTulostusAloitettu;

// Back to the values the program starts with (tests).
inline void resetPrintGlobals()
{
    gVaihtoSallittu = false;
    gKeskenerainenAjo.clear();
    gErillisetTulostustyot = false;
    gLomakeSivu = 1;
    gPsLomakeKoodi.clear();
    gSuoraveloitusEnnakkoilmoitus = false;
    gSuoramaksuLomake = false;
    gSuoramaksuPeruutus = false;
    gKasvipassi = false;
    gKasvipassiKentta.clear();
    gTulostusvaihe.clear();
    gLsLomakepaikka = 1;
    gLsTulostaLisanimi = false;
    gViestiinErittely = false;
    gYllapitoLaskutus = false;
    gYpOdotusMs = 3000;
}

}  // namespace LsTulosta
