#pragma once
// Globals of the sales ledger that the work-phase starters set.
#include <QString>

namespace RsYleiset {

inline QString gReskontranTietokanta;  // the invoicing database the ledger works on
// optHaeAina of "lstunnht.oma" as the id allocators last read it ("" until read): "False" counts
// ids on in memory ("vanhan perusteella"), anything else reads the database every time.
inline QString gTunnisteHaeAina;

}  // namespace RsYleiset
