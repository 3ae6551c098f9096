#pragma once
// The work database of the incoming-payment run, "ktlapudb.tmp" in the private work folder (so that
// two workstations can run at once): table KTL, one row per payment (26 fields; the readers fill
// the first 12, the booking proposal the rest), and the not-found payments in an empty copy of it,
// [Löytymättömät].
#include "bank_files/ktl_records.h"

#include <QList>
#include <QString>

namespace platform::dao {
class Database;
class Recordset;
}

namespace RsKTL {

// The statement that creates a table of the 26 fields of KTL under the name.
QString ktlTaulunLuonti(const QString &taulu);
// The path of the work database in the private work folder.
QString ktlApuTietokanta();
// Deletes and creates the work database with an empty table KTL; gKTLapuDB names it.
void LuoKTLapuDB();
// Appends the payments to KTL, all or none.
void lisaaKTLriveille(platform::dao::Database &db, const QList<KTLsuoritus> &suoritukset);

// An index of Reskontra on the field, made once in a ledger database that lacks it (named as the
// field): the run's look-ups by reference and by row id read only the rows they need.
void varmistaReskontranIndeksi(platform::dao::Database &reskontra, const QString &kentta);

// The current row of `mista` added to `mihin` field by field in order, and deleted from `mista`.
void siirraRivi(platform::dao::Recordset &mista, platform::dao::Recordset &mihin);

}  // namespace RsKTL
