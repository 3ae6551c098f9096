#pragma once
// What a search of a list works on: the rows of the list that searches, and the target that names
// it. A window that offers "Etsi" sets both before it shows the one-field search dialog (frmHaku);
// the target also names the dialog's remembered choices and the result window's layout, and tells
// the entry window where a row picked in its search-result window goes.
#include "platform/dao/Recordset.h"

#include <QString>

namespace KoRajaus {

// The rows the one-field search dialog searches: the list the calling window shows (a copy of the
// same recordset, so moving in it moves the list).
inline platform::dao::Recordset gAktiivinenRs;

}  // namespace KoRajaus

namespace LsLaskunSyotto {

// The search target: the list that searches ("avaalasku", "asiakas", "avoimet laskut", …), or where
// a row picked in the entry window's search-result window goes: "lask.os.", "toim.os." or "tuoterivi".
inline QString gHakukohde;
inline QString &gHakuKohde = gHakukohde;

}  // namespace LsLaskunSyotto
