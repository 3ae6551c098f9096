#pragma once
// The entry window's windows over the stored invoices and receipts: the open window
// (frmVanhatLaskut) and the delete window (frmPoistaLasku), each on its list of
// stored_document_lists.h.

namespace LsLaskunSyotto {

// "Avaa vanha lasku": the stored headers in the open window, or "Ei vanhoja laskuja" when none.
void AvaaVanhaLaskuIkkunaan();
// "Poista vanha lasku": the stored headers in the delete window, or "Ei vanhoja laskuja" when none.
void PoistaVanhaLaskuIkkunasta();

}  // namespace LsLaskunSyotto
