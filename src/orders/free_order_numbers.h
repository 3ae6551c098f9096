#pragma once
// The next free order and delivery-note numbers of the open invoicing database
// (QmvAloitus::gLaskutustietokanta): the larger of the largest stored id and the largest number
// kept in the company's "tilaus.oma" / "lahete.oma", plus 1; "1" when the database has no such
// table yet.
#include <QString>

namespace Tilaus {

QString VapaaTilauksenLaskuntunniste();

}  // namespace Tilaus

namespace Lahete {

QString VapaaLahetteenLaskuntunniste();

}  // namespace Lahete
