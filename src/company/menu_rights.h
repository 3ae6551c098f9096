#pragma once
// The rights of the start-up password as the entry points check them, besides the hidden menus:
// the user of the alternative password may not start the sales ledger ("rs") or the quick
// register ("pk"), and the statistics ("tilasto") only when the installation allows it.
#include <QString>

namespace QmvAloitus {

// Whether the rights of this run allow the work phase or entry point: "rs", "pk", "tilasto";
// every other name is allowed.
bool oikeusSallii(const QString &kohde);

}  // namespace QmvAloitus
