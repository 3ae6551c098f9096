#pragma once
// The points where the entry window hands over to the arithmetic of invoice entry: the row
// arithmetic after a product-row cell changes, the column totals, the final sums, the due date and
// the reference number. Each point is one call here; until the arithmetic is connected (by the
// module that computes it, through kytkeLaskenta) a point does nothing.
#include <functional>

namespace LsLaskunSyotto {

struct Laskentakytkennat {
    // After a product-row cell of the column was stored (the current row of datTuoterivit).
    std::function<void(int sarake)> tuoterivinSarakeMuuttui = {};
    // Sums the rows into the total panels and the final sums (LaskeSummat).
    std::function<void()> laskeSummat = {};
    // The final sums; the flag: the invoice discount per cent drives (LaskeLoppusummat).
    std::function<void(bool prosenttiAnnettu)> laskeLoppusummat = {};
    // The due date and cash discount from the date and payment term (LaskeErapaiva).
    std::function<void()> laskeErapaiva = {};
    // The reference number into row 4 of the header (MuodostaViitenumero).
    std::function<void()> muodostaViitenumero = {};
};

void kytkeLaskenta(const Laskentakytkennat &kytkennat);
const Laskentakytkennat &laskenta();

// The call points.
void kutsuTuoterivinLaskenta(int sarake);
void kutsuLaskeSummat();
void kutsuLaskeLoppusummat(bool prosenttiAnnettu);
void kutsuLaskeErapaiva();
void kutsuMuodostaViitenumero();

}  // namespace LsLaskunSyotto
