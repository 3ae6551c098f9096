#pragma once
// A few invoices, orders and delivery notes of the demo company, saved as invoice entry saves them.
#include <QString>

namespace luoyritys {

// Saves seven invoices through the save of invoice entry into the invoicing database `tietokanta` of
// the current company: each bills the customer of its number in the company's customer register and
// carries the reference invoice entry forms, its rows the product groups of the product register;
// the fourth is one page of the shipped layout with two VAT rates, the fifth is dated today and not
// yet due. The sixth and seventh complete the demo month (March 2025): an invoice with an invoice
// discount and a credit note of the fourth. The month's invoices name their sellers in Viitteemme;
// the fourth and its credit note carry one unit's identifier in Viitteenne.
// Then two orders and three delivery notes of the same customers, through their own saves.
// True when all were stored.
bool luoEsittelylaskut(const QString &tietokanta);

}  // namespace luoyritys
