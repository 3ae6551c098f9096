#pragma once
// The demo company's register contents: customers with addresses and e-mail (one with a delivery
// customer, one with a discount, one with a price group, one without VAT and one with a memo) and
// priced products.
#include <QString>

namespace luoyritys {

// Fills the empty customer and product registers at those paths; a register that already has
// rows, or a path that is empty or missing, is left alone. False on a failure (reported).
bool taytaEsittelykortistot(const QString &asiakkaat, const QString &tuotteet);

}  // namespace luoyritys
