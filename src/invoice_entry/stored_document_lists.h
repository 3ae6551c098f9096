#pragma once
// The lists of stored invoices and receipts that the entry window's file commands open.

namespace LsLaskunSyotto {

// "Avaa vanha lasku": the stored headers in the open window, or "Ei vanhoja laskuja" when none.
void AvaaVanhaLaskuIkkunaan();
// "Poista vanha lasku": the stored headers in the delete window, or "Ei vanhoja laskuja" when none.
void PoistaVanhaLaskuIkkunasta();

}  // namespace LsLaskunSyotto
