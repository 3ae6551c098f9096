#pragma once
// The grid panel of the payment run's table windows follows the window's inner size: 220 twips
// narrower and 240 twips below the panel, once the window is over 800 twips either way.
class QFrame;
class QWidget;

namespace RsKTL {

void sovitaTaulukkopaneeli(const QWidget &ikkuna, QFrame &paneeli);

}  // namespace RsKTL
