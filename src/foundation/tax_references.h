#pragma once
// The reference numbers of self-assessed taxes, one a year, kept in a small database file of their
// own (table "Viitteet": "Vuosi" and "Viitenumero", both text).
#include <QString>

namespace VareZevYht2 {

// The reference number of the year. A missing file is made; an empty one asks the number and keeps
// a non-empty answer under the year. A year not stored gives the number of the latest year stored,
// and nothing is stored. The empty text after an error (reported).
QString fe_ViitenumeroVuodelle(qint16 vuosi, const QString &tietokanta);
// Makes the database file with its table; errors reach the caller.
void se_LuoViitetietokanta(const QString &tietokanta);

}  // namespace VareZevYht2
