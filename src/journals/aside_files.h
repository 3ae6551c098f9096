#pragma once
// Files built beside the file they replace: a hidden name in the same folder, unique to this run,
// so that the finished file can take the target's name by one rename.
#include "platform/dao/Database.h"

#include <QString>

namespace Paivakirja {

// "<folder>/.<name>.<process>-<serial>.tmp" beside `polku`.
QString rinnakkainenNimi(const QString &polku);
// Removes such a file and the journal SQLite may have left beside it.
void poistaRinnakkainen(const QString &polku);
// Removes every such file of `polku` (and its journal) that runs killed while they wrote left
// behind. Only under the lock of `polku` that every writer of it holds: none of them is in use.
void poistaKeskeytyneet(const QString &polku);

// The journals' account tables are small databases of one table in the company folder, edited in a
// work copy of the user's own and put back whole.
// Makes the file with its table when it is missing (another workstation making it meanwhile is no
// error) and adds the table to a file without it.
void alustaTilikanta(const QString &polku, const QString &taulu, const QString &luonti);
// The work copy `kopio` of `polku` (an old copy removed first), opened.
platform::dao::Database teeTyokopio(const QString &polku, const QString &kopio);
// The work copy put in the file's place: copied beside it and renamed over it.
void otaTyokopioKayttoon(const QString &kopio, const QString &polku);

}  // namespace Paivakirja
