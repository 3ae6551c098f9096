#pragma once
// Bars, boxes and right-aligned text on the printer: the bank barcode as filled bars of an exact
// module width, frames with a line width in millimetres, and a text ending at a given x.
// The bar drawers never end the print job and leave the printer's scale and draw width as they
// found them.
#include <QString>

namespace raamit {

// The bars of the bits ("1" a bar, anything else a gap) in cm: each module leveys / bit count wide,
// korkeus high, from (x, y). Zero arguments take the defaults x 5, y 25, korkeus 1.1, leveys 10,
// which are handed back. Empty bits draw nothing.
void PiirraViivakoodi(const QString &bitit, double &x, double &y, double &korkeus, double &leveys);
// The outline of the rectangle (x1 + dx, y1 + dy)-(x2 + dx, y2 + dy) in the current scale, the line
// viivaMm millimetres wide (at least one device pixel).
void PiirraLaatikko(double x1, double y1, double x2, double y2, double viivaMm, double dx = 0, double dy = 0);
// Prints the text ending at x (it may start left of the page), and ends the line.
void TulostaOikeaanReunaan(const QString &teksti, double oikeaX);

}  // namespace raamit

namespace VareZevYhteinen {

// The bars as raamit::PiirraViivakoodi draws them.
void se_PiirraViivakoodiViivoin(const QString &bitit, double &x, double &y, double &korkeus, double &leveys);

}  // namespace VareZevYhteinen
