#pragma once
// Register databases: a customer register (".wak": Asiakkaat with 47 fields, zzRajattu with the
// same fields, Maksuehdot with the four default terms) or a product register (".wtk": Tuotteet with
// 25 fields and zzRajattu).
#include <QString>

namespace KoAstuote {

// Creates a register of the kind gKortistonLaji ("asiakas" or "tuote") at the path, which must not
// exist; gKortistonTaulu becomes the kind's table and gKortistonTietueet a dynaset over it. The
// file is built aside and renamed into place when whole: a failure is reported, leaves no file, and
// gKortistonTaulu and gKortistonTietueet keep their values.
void LuoUusiTietokanta(const QString &polku);

// The column definitions of the current Asiakkaat layout and of Maksuehdot, "(...)" with the
// parentheses, for CREATE TABLE.
QString asiakkaidenSarakkeet();
QString maksuehtojenSarakkeet();

}  // namespace KoAstuote
