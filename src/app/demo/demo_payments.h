#pragma once
// Payments of the demo company's ledger, booked as payment entry books them.
#include <QString>

namespace luoyritys {

// In the invoicing database `laskutus` of the current company, after the demo invoices: a part
// payment on the invoice dated today, and four invoices of the ledger alone booked by payment entry:
// one paid with cash discount, one overpaid (the excess an advance payment), one paid with that
// advance, and one settled against its credit note. True when everything was booked.
bool luoEsittelysuoritukset(const QString &laskutus);

}  // namespace luoyritys
