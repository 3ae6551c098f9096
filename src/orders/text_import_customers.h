#pragma once
// The customers of an imported document in the customer register: each block's card found and
// updated, or added, before the document is built. Every change is one write transaction of its
// own, and a new number is taken inside it, so another workstation adding customers meanwhile
// never gets the same number. The file's texts are bound values, compared whole.
#include "orders/text_import_file.h"

#include <QString>

namespace Tekstituonti {

// The customer number the block stands for in the register `kortisto` (its Asiakkaat):
// - number given (line 6 not empty, not "."): the card of that number is updated, or added with it;
// - no number: the card whose Nimi, Osoite and Paikka equal lines 1, 3 and 4 is updated and its
//   number used, or a card is added under the register's next free number.
// An update writes each line that is not blank (untrimmed; Alennus, Ostanut kpl, Ostanut mk parsed)
// and, with business ids, Y-tunnus always. Empty for a delivery block that names no customer.
// `rajaus` holds what a mode leaves alone of a billing block (a delivery block ignores it): a card
// found by the given number is used unchanged, and a missing customer is not added (its number, or
// for a block without one the empty text, is then returned unadded).
struct Rajaus {
    bool numerollaLoytyvaEnnallaan = false;
    bool puuttuvaLisaamatta = false;
};
QString asiakasKortistoon(const QString &kortisto, const Asiakaslohko &lohko, bool toimitus, Rajaus rajaus = {});

// What the modes leave alone in a run of the kind: the invoice run in the maker's internal mode
// neither updates a card found by number nor adds a missing one; the order and delivery-note runs
// leave a card found by number unchanged while the maintenance-contract invoicing is on.
Rajaus laskutusasiakkaanRajaus(Laji laji);

}  // namespace Tekstituonti
