#pragma once
// Mailing labels of the ledger ("Postitustarrat maksumuistutuksen saaneille").

namespace KoRsTulosta {

// Mailing labels of the customers reminded on the ledger's processing date, one each, by name.
void PostitustarratMaksumuistutuksenSaaneille();

}  // namespace KoRsTulosta
