/*
 * Holds the one current entry screen as a plain pointer, null until asetaLaskuruutu() sets it; it
 * is never deleted here.
 */
#include "invoice_entry/entry_screen.h"

namespace LsLaskunSyotto {

namespace {
Laskuruutu *g_ruutu = nullptr;
}

Laskuruutu *laskuruutu() { return g_ruutu; }

void asetaLaskuruutu(Laskuruutu *ruutu) { g_ruutu = ruutu; }

}  // namespace LsLaskunSyotto
