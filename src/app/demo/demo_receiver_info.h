#pragma once
// The demo company's bank notice: one ReceiverInfo notice in "vastaanottoilmoitukset/" of its folder
// that authorises e-invoicing of a demo customer, addressed to the company's biller address.
#include <QString>

namespace luoyritys {

// `kansio` the demo company's folder, ending in "/". The company's biller
// sender address is set first when its biller settings have none. True when the notice was written.
bool luoEsittelyvastaanottoilmoitus(const QString &kansio);

}  // namespace luoyritys
