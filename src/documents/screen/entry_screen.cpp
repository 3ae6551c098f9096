/*
 * Keeps two separate pointers to the entry screen, both null until set; a setter overwrites the
 * old pointer and deletes nothing.
 */
#include "documents/screen/entry_screen.h"

namespace LsLaskunSyotto {

namespace {
Laskuruutu *g_ruutu = nullptr;
Laskuruutu *g_ikkuna = nullptr;
}

Laskuruutu *laskuruutu() { return g_ruutu; }

void asetaLaskuruutu(Laskuruutu *ruutu) { g_ruutu = ruutu; }

Laskuruutu *syottoikkuna() { return g_ikkuna; }

void asetaSyottoikkuna(Laskuruutu *ikkuna) { g_ikkuna = ikkuna; }

}  // namespace LsLaskunSyotto
