#pragma once
// The manual-edit commands of the ledger windows: each shows its dialog or questions and makes its
// edit (ledger_edits.h); the caller rebuilds its views when one returns true.
#include <QString>

namespace RsMuokkaa {

// "&Lasku käsin...": true when an invoice was added (its id in gLisattyReskontratunniste).
bool LisaaLaskuKasin();
// "&Reskontratapahtuma..." under "&Lisää": true when a row was added (gLisattyReskontratunniste).
bool LisaaTapahtuma();
// "&Korjaa tapahtumaa...": the row editor on the row; true when it was saved. A row that is no
// longer there says so.
bool MuutaTietoja(const QString &reskontratunniste);
// "Palauta lasku avoimeksi...": true when an invoice was returned.
bool PalautaAvoimeksi();
// "Poista &maksettuja...": asks the date and deletes; true when something was deleted.
bool PoistaMaksettuja();
// "Korjaa pvm 99 -> 1999 ": asks, then repairs; true when it ran.
bool Korjaa2Pvm();
// "Korjaa &reskontra": the date check report in the editor, or "Virheitä ei löytynyt.".
void KorjaaReskontra();

}  // namespace RsMuokkaa
