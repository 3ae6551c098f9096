/*
 * Works in twips and sets width and height separately, so a window too small in one direction
 * leaves that side of the panel as it was.
 */
#include "bank_files/ktl_window_panel.h"

#include "platform/core/twips.h"

#include <QFrame>

namespace RsKTL {

void sovitaTaulukkopaneeli(const QWidget &ikkuna, QFrame &paneeli)
{
    namespace tw = platform::twips;
    const int leveys = tw::fromPixels(ikkuna.width()), korkeus = tw::fromPixels(ikkuna.height());
    if (leveys > 800)
        paneeli.resize(tw::toPixels(leveys - 220), paneeli.height());
    if (korkeus > 800)
        paneeli.resize(paneeli.width(), tw::toPixels(korkeus - tw::fromPixels(paneeli.y()) - 240));
}

}  // namespace RsKTL
