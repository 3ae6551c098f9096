#pragma once
// Globals of the sales ledger that the work-phase starters set.
#include <QString>

namespace RsYleiset {

inline QString gReskontranTietokanta;  // the invoicing database the ledger works on

}  // namespace RsYleiset
