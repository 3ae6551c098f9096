#pragma once
// Where the company in use keeps its customer and product registers: the company settings name the
// file, a name without a folder lying in the company folder.
#include <QString>

namespace QmvAloitus {

// The path of the company's customer ("ASIAKKAAT") or product ("TUOTTEET") register; a value
// without a folder names a file of the company folder.
QString kortistonPolku(const QString &avain);
// The same for the register setting `asetus` of the company folder `kansio` (ending in "/").
QString kortistonPolkuKansiossa(const QString &kansio, const QString &asetus);
// The same when that file exists, else "" (the company has no such register); kept while an
// LsPerustiedot::AsetustenLukuvalimuisti lives.
QString olemassaOlevaKortisto(const QString &avain);

}  // namespace QmvAloitus
