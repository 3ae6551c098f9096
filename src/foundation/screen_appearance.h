#pragma once
// The screen appearance of the installation, from one-value files of the data root:
//   "backcolo.oma"  grid background colour (red + green * 256 + blue * 65536); none: white
//   "fontname.oma"  font name; none: "MS Sans Serif"
//   "fontsize.oma"  font size in points; none: 8
//   "fontbold.oma", "fontital.oma"  "True" for bold, italic
// Grids get the colours (black text, white on a black background; light grey 12632256 gets inset
// dividers, every other colour dark grey lines). Grids, text boxes, buttons, option buttons, frames
// and labels get the font.
class QTableView;
class QWidget;

namespace QmvGlobaalit {

void AsetaGridinVaritJaFontit(QWidget *form);

// The divider style last given to a grid: 2 a dark grey line, 4 inset; 0 before any.
int gridDividerStyle(const QTableView *grid);

}  // namespace QmvGlobaalit
