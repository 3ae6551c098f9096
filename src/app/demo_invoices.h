#pragma once
// A few invoices of the demo company, saved as invoice entry saves them.
#include <QString>

namespace luoyritys {

// Adds two customers to the demo company's customer register and saves four invoices through the
// save of invoice entry (the last of them one page of the shipped layout, with a reference and two VAT
// rates) into the invoicing database `tietokanta` of the current company. True when
// all were stored.
bool luoEsittelylaskut(const QString &tietokanta);

}  // namespace luoyritys
