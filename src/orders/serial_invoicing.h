#pragma once
// Serial invoicing: the invoice on the entry screen sent to every customer of a chosen customer
// register, one saved invoice per customer, built on the screen and saved by the entry window's save
// in loop mode.
//   "&Sama summa kaikilta..."      every customer gets the template as it is (mode 0);
//   "&Asiakaskohtainen summa..."   the first row's unit price, its quantity and up to three row
//                                  texts come from fields of the customer's card (mode 2), named in
//                                  "sarjseli.oma"; a customer whose cent-rounded amount times
//                                  quantity is 0 gets no invoice and uses no number.
//
// The chosen register is opened read-only and read once; a file that is no customer register, a
// field the options name that the register lacks, or a template with too few rows for the ticked
// texts is named in a message before the loop starts, and nothing is made. Each customer starts
// from the template's payment term and due date and takes its values from its own card. Invoices
// the save left unsaved are named at the end.
#include "orders/collective_invoicing.h"
#include "orders/serial_run.h"

#include <QString>

namespace Sarjalaskutus {

// "sarjseli.oma" of the company folder.
QString valintatiedosto();

// The run. `tila` 2: the customer-specific mode; any other value: the same amount for all.
void Sarjalaskuta(const Kerailylaskutus::Ruutu &ruutu, int tila);

}  // namespace Sarjalaskutus
