#pragma once
// The row work database "trividb.tmp" of the entry screen in the temporary folder: the rows of the
// document on the screen, one table Tuoterivit with the 15 row columns of the entry grid.
#include <QString>

namespace LsLaskunSyotto {

// Empties the table Tuoterivit of "trividb.tmp" in the temporary folder, or creates the database
// with that table when the file is missing.
void LuoTuoteriviApuTietokanta();
// The statement that creates the row table Tuoterivit of the row work databases.
QString tuoteriviTaulunLuonti();
// The path of "trividb.tmp".
QString tuoteriviApuTietokanta();

}  // namespace LsLaskunSyotto
