#pragma once
// "&Suorituspäiväkirja..." and "S&uorituspäiväkirja tileittäin...": the payments journal's dialog
// and the run over the period it names (journals/payments_journal.h).

namespace KoRsTulosta {

// The voucher rows of the period's payments.
void Suorituspaivakirja();
// The same, then one total row per account and side.
void SuorituspaivakirjaTileittain();

}  // namespace KoRsTulosta
