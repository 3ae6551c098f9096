#pragma once
// Entering a company from the company list: the company folder and name become current, the print
// date is reset, settings paths of a moved company are repaired, the company's registers and
// auxiliary tables are brought up to date, the start time stamp is written, and the company's
// database list opens.
#include <QString>
#include <QStringList>

namespace yrityksenAvaus {

// The whole entering for the company of a list row (name as listed, folder without trailing "/").
// An error is reported (line 24, "frmYritykset", "cmdSiirryYritykseen_Click") and leaves the user
// where the failing step left him.
void siirryYritykseen(const QString &nimi, const QString &hakemisto);

// The path repair of the settings files "PERUS.OMA", "RSPERUS.OMA" and "PERUS2.OMA" of the
// company folder (ending in "/"): a path key whose file exists neither where the line says nor
// (for a bare name) in the company folder, while a file of the same name is in the company folder,
// is pointed at that file. A file that needs no change is not touched; a changed file replaces the
// old one in one rename. An error is reported (line 20220217) and ends the repair.
void tarkistaHakemistopolut(const QString &yrityskansio);

// The path keys of one settings file (its name in upper case), empty for other files.
QStringList polkuavaimet(const QString &tiedostonNimi);

}  // namespace yrityksenAvaus
