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
QString asiakasKortistoon(const QString &kortisto, const Asiakaslohko &lohko, bool toimitus);

}  // namespace Tekstituonti
