#pragma once
// The invoicing database of a period: a new file with the tables Laskuotsikot (33 fields),
// Tuoterivit (20), [ALV-erittely uusi] (8) and Reskontra (39) and their search indexes, and the row
// work database "trividb.tmp" of the entry screen (documents/screen/row_buffer_database.h).
#include "documents/screen/row_buffer_database.h"

#include <QString>

namespace platform::dao {
class Database;
}

namespace LsLaskunSyotto {

// The indexes the save and its number questions search by, each made when missing (on the tables
// of the database that exist): Laskuotsikot by Laskunnumero as stored and by its value as Val reads
// it, the four tables by Laskuntunniste as stored and by its value, and Reskontra by the value of
// Reskontratunniste (the largest ids), and Laheteotsikot and Laheterivit by Laskuntunniste. Call it
// inside the caller's transaction.
void LuoHakuindeksit(platform::dao::Database &db);
// True when LuoHakuindeksit has something to make.
bool HakuindeksitPuuttuvat(platform::dao::Database &db);

// Creates the database at the path, which must not exist. The file is built aside and renamed into
// place when whole: a failure is reported and leaves no file; the result tells whether it was made.
bool LuoSaveTietokanta(const QString &polku);
// The same over an existing file: the old file is replaced only when the new one is whole (a failure
// leaves it as it was; 3045 when another workstation has it open).
bool LuoSaveTietokantaKorvaten(const QString &polku);

}  // namespace LsLaskunSyotto
