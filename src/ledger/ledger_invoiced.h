#pragma once
// The invoices of a period and the sums invoiced per customer in a period (frmLaskutetut, asked by
// frmLaskJakso): the window's data, its totals and its checked cell edits.
#include "foundation/money.h"
#include "platform/dao/Database.h"

#include <QString>
#include <QVariantList>

namespace RsLaskutetut {

// "Pulma 3071. …": rows the period query cannot place (an invoice date that is empty or no date).
extern const QString kSijoittamattomatRivit;

// The titles of the windows.
QString otsikko(const QString &alku, const QString &loppu, bool saldot, bool postiennakot);

// True when a ledger row the period's query would look at (Tila 1, 2, 3; with `postiennakot` due
// "31.12.2900") has an invoice date that is empty or no date, so that no period can place it.
bool sijoittamattomiaRiveja(platform::dao::Database &kanta, bool postiennakot);

// The total of one field over every row of the statement (its bound values given): each row's
// amount to the cent (halves away from zero), summed by the database; 0 over no rows.
VareZevYht2::Raha kyselynSumma(platform::dao::Database &kanta, const QString &sql, const QVariantList &arvot,
                               const QString &kentta);

// A cell of the invoice list stored into the ledger row behind the recordset's current record:
// refused (VbError 5 with RsMuokkaa::kRiviMuuttunut) when the row is gone or no longer holds what
// the list shows; otherwise one checked edit of the manual ledger edits.
void korjaaSolu(platform::dao::Recordset &rs, const QString &kentta, const QVariant &arvo);

}  // namespace RsLaskutetut

namespace RsNayta {

// A new frmLaskutetut over the open invoicing database: the invoices of the period, or with
// `saldot` the sums per customer; `postiennakot` only cash-on-delivery invoices. Its panels are
// made and filled before it is shown; rows that cannot be placed are told once. Errors reach the
// caller, and no window is left then.
void NaytaLaskutetut(const QString &alku, const QString &loppu, bool saldot, bool postiennakot);

}  // namespace RsNayta
