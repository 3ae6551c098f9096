#pragma once
// Register databases: a customer register (".wak": Asiakkaat with 47 fields, zzRajattu with the
// same fields, Maksuehdot with the four default terms) or a product register (".wtk": Tuotteet with
// 25 fields and zzRajattu).
#include <QString>
#include <functional>

namespace platform::dao {
class Database;
}

namespace KoAstuote {

// Creates a register of the kind gKortistonLaji ("asiakas" or "tuote") at the path, which must not
// exist unless `korvaa` is set; gKortistonTaulu becomes the kind's table and gKortistonTietueet a
// dynaset over it. The file is built aside and renamed into place when whole: a failure is
// reported, leaves the path as it was (no file, or the old one), gKortistonTaulu and
// gKortistonTietueet keep their values, and the result is false.
bool LuoUusiTietokanta(const QString &polku, bool korvaa = false);

// Tests: runs inside the building of every new register file, after its tables are made (a
// throwing hook stands for a failure half-way). Empty: none.
void asetaLuonninKoukku(std::function<void(platform::dao::Database &)> koukku);

// The index of a customer register's Asiakkaat by Numero, under the column's own Finnish
// comparison, by which a card is found from its number (made with a new register, and once on an
// existing one). Call LuoNumeroindeksi inside the caller's transaction; it makes nothing when the
// index is there or the table or field is missing.
bool NumeroindeksiPuuttuu(platform::dao::Database &db);
void LuoNumeroindeksi(platform::dao::Database &db);

// The index of a product register's Tuotteet by Tuotenumero, by which a product is found from its
// number. Not unique: a register may hold one number on several cards (the first in the register's
// order is the one found). Made with a new register, and once on an existing one; call
// LuoTuotenumeroindeksi inside the caller's transaction; it makes nothing when the index is there or
// the table or field is missing.
bool TuotenumeroindeksiPuuttuu(platform::dao::Database &db);
void LuoTuotenumeroindeksi(platform::dao::Database &db);

// The column definitions of the current Asiakkaat layout and of Maksuehdot, "(...)" with the
// parentheses, for CREATE TABLE.
QString asiakkaidenSarakkeet();
QString maksuehtojenSarakkeet();

}  // namespace KoAstuote
