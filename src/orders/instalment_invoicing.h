#pragma once
// Instalment invoicing, "&Maksuerälaskutus...": a plan of N instalments worked out in two dialogs
// (frmOsamaksu1, frmOsamaksu2), then one invoice per instalment for the customer on the entry
// screen, or for every customer of a chosen register, numbered on from one start number and saved
// by the entry window's save in loop mode. Each invoice takes the plan's dates, "per <due date>" as
// its term and its rows: two typed texts with the amount on the second, or the rows on the screen
// with the amount on the last. Only the screen's own customer keeps the screen's delivery customer.
#include "orders/collective_invoicing.h"

namespace Osamaksu {

void Maksuerailaskuta(const Kerailylaskutus::Ruutu &ruutu);

}  // namespace Osamaksu
