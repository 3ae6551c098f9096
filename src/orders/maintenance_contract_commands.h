#pragma once
// The commands of the entry window's submenu "&Tesmalin ylläpitosopimuslaskutus" and its "HaeYp"
// buttons: the queue-file run, the code test, a customer's contract rows onto the screen, the
// contract year's references and the two switches. Each reports its own errors (module "frmLasku")
// and ends.
namespace Yllapitosopimukset {

// "Tee &Tesmalin ylläpitosopimuslaskut": one invoice a contract into "ypjono.txt", which the
// invoice text import then reads.
void TzYpLs();
// "Testaa yp-koodien löytyminen ": every contract code typed once as a product row, the list of
// codes with their counts on the clipboard.
void TzYpLsKoodiTestaus();
// The customer's contract rows onto the screen: `kumpi` 2 the delivery customer, any other the
// billing customer. No number or no contract does nothing.
void TzYpLsHaeAsiakkaanKoodit(int kumpi);
// The same, for the customer fetch while gYpRivitAsiakkaanHaussa is set.
void TzYpLsHaeAsiakkaanKoodit2(int kumpi);
// Our reference and the delivery text of the contract year onto the screen.
void asetaYpLsViitteemmeToimitus();

// "Kytke yp-laskutus päälle (alennukset pois)".
void kytkeYpLaskutus();
// "Kytke yp-rivien hakeminen päälle, kun asiakas haettu rivitilaan".
void kytkeYpRivienHaku();

}  // namespace Yllapitosopimukset
