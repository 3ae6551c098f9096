#pragma once
// The internal ids of invoicing and ledger rows: Laskuntunniste (one document in Laskuotsikot,
// Tuoterivit, ALV-erittely uusi and Reskontra) and Reskontratunniste (one Reskontra row), whole
// numbers stored as text, each one above the highest in use (compared by number value).
//
// The allocators always read the database: counting on in memory ("vanhan perusteella" of
// lstunnht.oma, which is only stored) could give an id another workstation has taken meanwhile.
// They only propose: saving a document takes its ids inside its own write transaction
// (suurinLaskuntunniste / suurinReskontratunniste on that connection), so two workstations can
// never take the same one.
#include <QString>

namespace platform::dao {
class Database;
struct ChangeStamp;
}

namespace RsYleiset {

// The next free Laskuntunniste of gReskontranTietokanta ("" after a reported failure). The
// look-ahead argument of the callers' loops changes nothing: no id is used up by asking.
QString VarmastiVapaaLaskuntunniste(bool katsoEteen = false);
// The next free Reskontratunniste of the database ("1" when Reskontra is empty); "" after a failure.
QString VapaaReskontratunniste2(const QString &tietokanta);
// The same for gReskontranTietokanta.
QString VapaaReskontratunniste();

// The Laskuntunniste for a ledger row of an invoice number: the one the first Reskontra row of
// exactly that number carries; a new one (one above the highest in use) for a number not in the
// ledger and always for "ENSU". The first form proposes from gReskontranTietokanta ("" after a
// reported failure); a writer calls the second on its own write transaction (errors reach it).
QString TunnisteLaskulle(const QString &laskunnumero);
QString TunnisteLaskulle(platform::dao::Database &db, const QString &laskunnumero);

// The highest Laskuntunniste in use in the four tables of an open invoicing database (0 when
// none), and the highest Reskontratunniste; errors reach the caller. Under the write lock of a
// connection that has saved before, what that save left is taken without reading the tables, as
// long as nothing has changed the file since (see muistaSuurimmat).
qint64 suurinLaskuntunniste(platform::dao::Database &db);
qint64 suurinReskontratunniste(platform::dao::Database &db);

// After a commit: the ids that are now the highest in use (taken one above the highest in the same
// write transaction), with the stamp taken right before that commit; -1 for one not known so.
void muistaSuurimmat(const platform::dao::ChangeStamp &ennenVahvistusta, qint64 laskuntunniste,
                     qint64 reskontratunniste);

}  // namespace RsYleiset
