#pragma once
// The VAT data control of the invoice-entry window (datALV): table AlvTilit of the company's
// "perusalv.oma". It lives while invoice entry is the work phase; the basic settings dialog edits
// the same rows on its VAT tab and binds the control anew when it closes, so that the entry window
// uses the edited rates at once.
#include "foundation/data_control.h"

namespace LsLaskunSyotto {

Datakontrolli &datALV();

// Points datALV at "perusalv.oma" of the company folder (made with its empty table when missing)
// and record source "AlvTilit", refreshes it and moves to its last and first rows. Errors reach
// the caller.
void sidoAlvTaulu();

// Closes datALV (the main window's unload).
void suljeAlvTaulu();

}  // namespace LsLaskunSyotto
