#pragma once
// The internal ids of invoicing and ledger rows: Laskuntunniste (one document in Laskuotsikot,
// Tuoterivit, ALV-erittely uusi and Reskontra) and Reskontratunniste (one Reskontra row), whole
// numbers stored as text, each one above the highest in use (compared by number value).
//
// The allocators keep, for the whole run, the cached optHaeAina setting (gTunnisteHaeAina) and the
// last ids they gave; with "False" ("vanhan perusteella") they count on in memory once an id of 10
// or more has been given. Saving a document does not use them: it takes its ids inside its own
// write transaction (suurinLaskuntunniste / suurinReskontratunniste on that connection), so two
// workstations can never take the same one.
#include <QString>

namespace platform::dao {
class Database;
}

namespace RsYleiset {

// The next free Laskuntunniste of gReskontranTietokanta; with `katsoEteen` (the caller's
// end-of-loop argument) the same id is given again by the next ordinary call. "" after a reported
// failure.
QString VarmastiVapaaLaskuntunniste(bool katsoEteen = false);
// The next free Reskontratunniste of the database ("1" when Reskontra is empty); "" after a failure.
QString VapaaReskontratunniste2(const QString &tietokanta);
// The same for gReskontranTietokanta.
QString VapaaReskontratunniste();

// The highest Laskuntunniste in use in the four tables of an open invoicing database (0 when
// none), and the highest Reskontratunniste; errors reach the caller.
qint64 suurinLaskuntunniste(platform::dao::Database &db);
qint64 suurinReskontratunniste(platform::dao::Database &db);

// The allocators' memory back to the start of a run (tests).
void resetTunnisteet();

}  // namespace RsYleiset
