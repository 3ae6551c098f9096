#pragma once
// Saving the order or delivery note on the entry screen into its tables of the open invoicing
// database.
//
// The questions come first, each before the write lock: the number box ("Millä numerolla tilaus
// tallennetaan?"), the overwrite question when a stored document or another save's marker holds the
// answer, and, for a delivery note made from an order, whether the order goes. The answer is held
// by a save-in-progress marker of the series from the moment it is given until the save ends. Then
// one write transaction over the invoicing database with the registers and the stock-change log
// attached: the tables made when missing, the number checked again (stored meanwhile: back to the
// free-number search when it is on, else to the overwrite question), the replaced document's
// counters reversed and the document removed, the source order's outgoing quantities and deletion,
// new products, header, rows (Järjestys 1 … n) and counters. "tilaus.oma" / "lahete.oma" is written
// after the commit for a new document. A failure rolls everything back, is reported once and leaves
// the screen, its flags, the key file and the markers as they were.
#include "documents/saving/save_document.h"

#include <QString>

namespace Tilaus {

// A save without dialogues (an import): no question, no marker; a number found stored under the
// write lock is refused (reported), left unsaved without a report (the caller names it), or moved
// to the next free one, as the caller asks.
enum class Silmukka { Ei, HylkaaTallennettu, OhitaTallennettu, SeuraavaVapaa };
// The error a save in OhitaTallennettu mode stops with when its number is stored.
inline constexpr int kNumeroTallennettu = 3022;

// Saves the order on screen (`siirrot`: only its writer probe; an order's counters are its own).
// True when it was stored: the screen then belongs to it (its number in
// gTilauksenLaskuntunniste, its date in gTilauksenPvm) and has no unsaved changes. False when the
// user declined (gTallennusPeruttu after Peruuta at the overwrite question) or it failed.
bool TallennaTilaus(const LsLaskunSyotto::Siirrot &siirrot, Silmukka silmukka = Silmukka::Ei);

// The save of the kind on screen (gNykyinenVaihe): an order's, a delivery note's, else the invoice
// save (LsLaskunSyotto::TallennaLasku) with what `siirrot` moves. True when the document was stored.
bool TallennaRuudunAsiakirja(const LsLaskunSyotto::Siirrot &siirrot, bool silmukassa = false);

}  // namespace Tilaus

namespace Lahete {

// The same for the delivery note on screen (gLahetteenLaskuntunniste, gLahetteenPvm). A note made
// from an order (gTilauksenLaskuntunniste) lowers the order's outgoing quantities and deletes it when
// "tilapoky.oma" or the user says so; once stored, it no longer names the order.
bool TallennaLahete(const LsLaskunSyotto::Siirrot &siirrot, Tilaus::Silmukka silmukka = Tilaus::Silmukka::Ei);

}  // namespace Lahete
