#pragma once
// Helpers of the register commands: the next free number of a column, the e-mail addresses of
// the rows copied to the clipboard, and the rows of the subset window.
#include "platform/dao/Recordset.h"

#include <QString>

namespace platform::dao {
class Database;
}

namespace KoAstuote {

// The largest numeric value (Val) of the column over the rows where it is neither Null nor empty,
// plus one, as plain text; "1001" when there is no such row. Failures reach the caller.
QString SeuraavaVapaaNumero(const QString &tietokanta, const QString &taulu, const QString &sarake);
// The same in an open database, so that a caller can read the number and insert its row in one
// write transaction.
QString SeuraavaVapaaNumero(platform::dao::Database &db, const QString &taulu, const QString &sarake);

// Source 2: the register's rows (gKortistonTietueet); any other value: the subset's rows. Copies
// the addresses of the column "Sähköposti" that hold "@", separated by ",", to the clipboard.
void KopioiSahkopostiosoitteetLeikepoydalle(int lahde);

// The subset's work database: a file in this running copy's private work folder, so that two
// workstations on one register never empty each other's subset.
QString rajatunTietokanta();
// Makes zzRajattu anew in the work database: an empty table of the open register table's columns.
void teeRajattuUudelleen();
// The same, read through the register's database already open.
void teeRajattuUudelleen(platform::dao::Database &kortisto);
// The work database with its zzRajattu (made first when it lacks the table).
platform::dao::Database rajatunKanta();
// The rows of the subset table zzRajattu (the subset window's rows); the table is made first when
// the work database lacks it.
platform::dao::Recordset rajatutRivit();
// The current row of the rows appended to the subset, column by column in table order.
void lisaaRajattuun(const platform::dao::Recordset &rivi);

}  // namespace KoAstuote
