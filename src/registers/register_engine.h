#pragma once
// Taking a register into use in the main window: its rows (KoAstuote::gKortistonTietueet, of which
// only the first are read), the subset table zzRajattu made again in the work database as an empty
// copy of the shown table, and the register's three child windows; and "Avaa kortisto", which asks
// for the database and its table.
#include <QString>
#include <QStringList>

namespace KoTiedosto {

// Opens KoAstuote::gKortistonTietokanta; unless the caller has opened the rows already
// (dynasetValmis), opens a dynaset over gKortistonTaulu; drops the file's own zzRajattu of older
// versions (skipped when another workstation holds the file), makes the subset anew and shows the
// child windows.
void OtaKortistoKayttoon(bool dynasetValmis);

// Shows frmRajattu, frmSelaustila and frmRivitila in the main window, one above the other, the
// row view on top.
void NaytaLapsiIkkunat();

// Asks for a register database of the current kind and its table, then takes it into use.
void AvaaKortisto();

// The tables of the database offered for opening: every table but "zzRajattu" and those whose
// names begin "MSys" (or, with ohitaKaikkiZz, "zz"), in the database's order. Removes the table
// zzRajattu from the file when it is there.
QStringList avattavatTaulut(const QString &tietokanta, bool ohitaKaikkiZz);

}  // namespace KoTiedosto
