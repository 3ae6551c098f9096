#pragma once
// The searches of the next-to-book dialog. Every typed value is bound; in the name and reference
// searches only a typed "*" or "?" is a pattern. The hits show in the search result window, whose
// "&Valitse" opens the payment dialog on the hit (RsMuokkaa::KirjaaSuoritus).
//
//   prefix   searches                                                      context
//   "$"      the open-invoices view by the open amount, to the cent        "kirjaa suoritus"
//   "'"      the open-invoices view by the customer number                 "kirjaa suoritus"
//   "\""     the open-invoices view by a part of the customer name         "kirjaa suoritus"
//   "+"      the whole ledger: rows in "1" or "2" whose reference ends so  "kirjaa suoritus+"
#include "ledger/payment_entry.h"

#include <QChar>
#include <QString>
#include <optional>

namespace RsSuoritusHaku {

bool onEtuliite(QChar c);
// Runs the search of the prefix on the rest of the typed text.
void hae(QChar etuliite, const QString &loput);
// "&Etsi ...": the one-field search over the open-invoices view.
void etsi();
// The open row ("1" or "2") of the invoice number, as typed.
std::optional<RsSuoritus::Kirjattava> laskunRivi(const QString &laskunnumero);

}  // namespace RsSuoritusHaku
