#pragma once
// The print runs over all customers of the ledger main window's print menu: every customer's open
// invoices with overdue days, interest and the amount due ("&Avoimet asiakkaittain"), and a payment
// reminder to every customer with overdue invoices ("&Erääntyneille maksumuistutus"). Both build a
// work table in the private temporary folder; every value enters the statements bound.
namespace RsNayta {

// One titled group per customer (number and name), in the order of the names; one print job.
void AvoimetAsiakkaittain();

// After a question: one reminder per customer with overdue open or partly paid invoices, by name,
// each accepted as printed; the printer is asked once (cancelling it ends the run), and every 500
// reminders a pause asks whether to go on.
void KarhuaEraantyneet();

// The pause interval of the reminder run.
constexpr int kKarhutauko = 500;

}  // namespace RsNayta
