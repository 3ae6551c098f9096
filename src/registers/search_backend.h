#pragma once
// The search back end of the list windows. A window that offers "Etsi" sets gAktiivinenRs (the rows
// to search) and the search target LsLaskunSyotto::gHakukohde, and opens the one-field search
// dialog; the dialog's "&Näytä tulosjoukko" hands its condition to Hae.
#include "documents/search/search_conditions.h"
#include "documents/search/search_source.h"

namespace KoRajaus {

// The picker search of the stored invoices ("avaalasku", "poislasku") and of the order and
// delivery-note lists ("avaatilaus", "poistilaus", "avaalahete", "poislahete"): the headers of the
// picker's table in the open invoicing database that meet the condition, in the picker's sort
// order, become the picker's list.
// A search that matches nothing leaves the list empty; a failure is reported and the list keeps its
// rows. The register targets ("asiakas", "tuote", "pika") show the matching rows of the register
// in the search result window (search_results.h), and so do the ledger's ("avoimet laskut", "kirjaa
// suoritus") over the open-invoices view. Other targets are not served here.
void Hae(const Ehto &ehto);

}  // namespace KoRajaus
