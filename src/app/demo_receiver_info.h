#pragma once
// The demo data root's bank notice: one ReceiverInfo notice in "vastaanottoilmoitukset/" that
// authorises e-invoicing of a demo customer, addressed to the demo company's biller address.
#include <QString>

namespace luoyritys {

// `juuri` the data root ending in "/", `kansio` the demo company's folder. The company's biller
// sender address is set first when its biller settings have none. True when the notice was written.
bool luoEsittelyvastaanottoilmoitus(const QString &juuri, const QString &kansio);

}  // namespace luoyritys
