#pragma once
// The demo company's register contents: customers with addresses, most with e-mail (one with a
// delivery customer, one with a discount, one with a price group, one without VAT, one with a memo,
// and the two the demo invoices bill), each under a number of its own, and priced products at the
// VAT rates of the company's rate table (books at 13,5 %).
#include <QString>

namespace luoyritys {

// Fills the empty customer and product registers at those paths; a register that already has
// rows, or a path that is empty or missing, is left alone. False on a failure (reported).
bool taytaEsittelykortistot(const QString &asiakkaat, const QString &tuotteet);

}  // namespace luoyritys
