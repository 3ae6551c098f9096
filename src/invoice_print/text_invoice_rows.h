#pragma once
// The product rows of a text invoice: the columns of "sarat.oma" counted in characters (10 a
// centimetre, the whole part), each printed column followed by one blank; the heading line, one
// line a row, and after the rows two empty lines and the totals block.
//
//   const Tekstisarakkeet sarakkeet = tekstisarakkeet();   // at the start of every invoice
//   tiedosto << TulostaRiviotsikotTxt(sarakkeet);
//   TulostaTuoterivitTxt(sarakkeet, rivit, asiakirja, tiedosto);
#include "invoice_print/print_state.h"

#include <QString>
#include <QStringList>
#include <array>

namespace platform::dao {
class Recordset;
}

namespace LsTulosta {

class Asiakirja;

struct Tekstisarakkeet {
    std::array<int, kSarakkeita> leveys{};               // characters; 0: not written
    std::array<QString, kSarakkeita> otsikko{};
    std::array<int, kSarakkeita + 1> jarjestys{};        // [1 … 13]: the column at that position; -1 none
};

// The columns of "sarat.oma" with their widths in characters.
Tekstisarakkeet tekstisarakkeet();

// The heading line: the captions of the written columns in their order, left-justified for the
// columns 0, 1, 2 and 4, right-justified for the others, each followed by a blank.
QString TulostaRiviotsikotTxt(const Tekstisarakkeet &sarakkeet);

// One line a product row of `rivit` (fields 0 … 12 the columns), then two empty lines and the
// totals block, added to `tiedosto`; nothing without rows. A text row (quantity and net 0) with
// fewer than three of its texts filled starts at the first character when "vapaa.oma" says so.
void TulostaTuoterivitTxt(const Tekstisarakkeet &sarakkeet, platform::dao::Recordset &rivit, Asiakirja &asiakirja,
                          QStringList &tiedosto);

// Two empty lines and the totals block: each caption left-justified to the longest, a blank and
// its amount right-justified to the longest. In the VAT form of the totals (chosen, and every row
// of `rivit` with a gross amount at its percent) the block ends, after an empty line, in the net,
// the VAT and the amount payable instead of the final sum.
void TulostaLoppusummatTxt(Asiakirja &asiakirja, platform::dao::Recordset *rivit, QStringList &tiedosto);

}  // namespace LsTulosta
