#pragma once
// The maker's internal mode: "tzls.oma" in the data root, beside "asennus.oma", switches it on when
// the program starts. Its keys hold the mode's two settings:
//   Sopimustietokanta  the contracts database of the maintenance-contract invoicing
//   Tyoasema           a workstation name; when the upper-cased host name contains it, the
//                      maintenance-contract invoicing comes on too (an empty name matches nothing)
// Without the file both stay off and the mode's commands stay hidden.
#include <QString>
#include <optional>

namespace QmvAloitus {

// The internal mode and its maintenance-contract invoicing: the mode's submenu shows while
// gSisainenTila is set, the entry window's "HaeYp" buttons while gYllapitoLaskutus is; with both set
// every customer's invoice discount is 0 %. While gYpRivitAsiakkaanHaussa is set a customer fetched
// by its number box brings its contract rows. Nothing switches them off before the program ends.
inline bool gSisainenTila = false;
inline bool gYllapitoLaskutus = false;
inline bool gYpRivitAsiakkaanHaussa = false;
// The contracts database of the mode (key Sopimustietokanta).
inline QString gSopimustietokanta;

QString sisaisenTilanTiedosto();

// Sets gSisainenTila, gYllapitoLaskutus and gSopimustietokanta from the file, telling the user when
// the maintenance-contract invoicing came on.
void KytkeSisainenTila();

// The host name the workstation test reads (tests give their own; nullopt: the real one).
void asetaKoneenNimiKokeeseen(std::optional<QString> nimi);

}  // namespace QmvAloitus
