#pragma once
// Address labels of any rows where the user sends them: the destination dialog "Tulostetaan tarrat",
// then a dot-matrix printer on its port or sheet labels on the chosen printer, the printer that
// was current before restored on every way out.
#include "reports/address_labels.h"

namespace KoRsTulosta {

// False when the dialog was cancelled (nothing printed). Errors reach the caller.
bool TulostaTarratKysyen(platform::dao::Recordset &rs, const Tarrakentat &kentat);

}  // namespace KoRsTulosta
