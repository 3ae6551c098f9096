#pragma once
// The largest invoice number stored in the open invoicing database.
#include <QString>

namespace LsTiedosto {

// The largest numeric value of Laskunnumero in Laskuotsikot of QmvAloitus::gLaskutustietokanta,
// receipts (numbers ending "K") left out, as plain digits; "" when the table holds no invoices
// and after a reported failure.
QString SuurinLaskunnumero();

}  // namespace LsTiedosto
