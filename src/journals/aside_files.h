#pragma once
// Files built beside the file they replace: a hidden name in the same folder, unique to this run,
// so that the finished file can take the target's name by one rename.
#include <QString>

namespace Paivakirja {

// "<folder>/.<name>.<process>-<serial>.tmp" beside `polku`.
QString rinnakkainenNimi(const QString &polku);
// Removes such a file and the journal SQLite may have left beside it.
void poistaRinnakkainen(const QString &polku);

}  // namespace Paivakirja
