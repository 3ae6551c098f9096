#pragma once
// The customer register joined with the invoices of the open invoicing database: the customers who
// bought in a period into the subset, and the purchase counters recomputed from a period's
// documents. The invoicing database is only read; each run writes its own database in one
// transaction after everything is read, so a failure leaves the subset or the counters as they were.
#include "foundation/money.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

namespace KoMuokkaa {

// Per customer number (in order of the numbers), the sum of Loppusumma of the Laskuotsikot rows
// whose Päivämäärä lies between the dates, both included, in whole cents. A header whose date is no
// date raises VbError 13 naming it: nothing is summed.
QMap<QString, VareZevYht2::Raha> ostotJaksolla(const QString &laskutustietokanta, const QDate &alku, const QDate &loppu);

// The subset (zzRajattu of this copy's work database) emptied and filled with the first register row
// of each customer who bought in the period; numbers missing from the register are passed over.
// Answers the number of rows added.
int OstaneetOsakortistoon(const QDate &alku, const QDate &loppu);

// Every row of the register table gets Ostanut kpl = 0 and Ostanut mk = 0, then the first row of each
// customer number of the period Ostanut mk = the sum of its documents.
void KumuloiOstot(const QDate &alku, const QDate &loppu);

}  // namespace KoMuokkaa
