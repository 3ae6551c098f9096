#pragma once
// Address labels of the invoicing: one label per ledger row of the selection, in the table's order
// (a customer with several invoices gets several), its lines the row's name, additional name,
// address and post office.
#include "journals/invoice_lists.h"

namespace LsTulosta {

// "Ei tulostettavaa" for an empty selection; else the label destination dialog and the labels.
// Sets gPeruttu when the dialog was cancelled. Errors reach the caller.
void TulostaPostitustarrat(const Listavalinta &valinta);

}  // namespace LsTulosta
