#pragma once
// Globals of invoice entry that the work-phase starters and the main window set: the document on
// screen and the invoicing session.
#include <QString>

namespace LsGlobaalit {

inline QString gNykyinenVaihe;            // kind of a new document: "lasku", "kuitti", "tilaus", "lähete"
inline QString gViimeisinLaskunnumero;    // last invoice number given
inline QString gTilauksenLaskuntunniste;  // the order the document on screen came from; "" when none
inline QString gLahetteenLaskuntunniste;  // the delivery note it came from; "" when none
inline bool gDokumenttiLevylla = false;   // the document on screen is stored
inline bool gAvattuKorjattavaksi = false; // opened from a list for correction
inline bool gLaskuMuuttunut = false;      // unsaved changes
inline QString gOletuspaivays;            // date proposed for a new document (d.m.yyyy)
// "lstunnht.oma" as frmLsTunn last loaded it: optHaeAina ("False" for "vanhan perusteella", which
// is stored only: identifiers are always taken from the database inside the save) and
// chkKerAinaTarkLsTun ("1": collective invoicing checks the identifier for every invoice).
inline QString gTunnisteHaeAina;
inline QString gKerailyTarkistaTunniste;

void resetEntryGlobals();

}  // namespace LsGlobaalit
