/*
 * Both list commands have empty bodies, so a call returns at once without opening a window.
 */
#include "invoice_entry/stored_document_lists.h"

namespace LsLaskunSyotto {

void AvaaVanhaLaskuIkkunaan() {}

void PoistaVanhaLaskuIkkunasta() {}

}  // namespace LsLaskunSyotto
