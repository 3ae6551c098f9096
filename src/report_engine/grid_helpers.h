#pragma once
// Conveniences around recordsets and data grids: has a recordset rows, the card view's number
// boxes in machine form, jump to a column, F2 editing, and the ditto entry that takes a cell's
// value from the row above when the user types "." or ",".
#include "platform/dao/Recordset.h"

#include <QString>

class QWidget;

namespace platform::forms {
class DataGrid;
}

namespace VareZevYht2 {

// True when the recordset has rows and a current row; a recordset with rows but no current row is
// moved to its first row.
bool fe_RsSisaltaaRiveja(platform::dao::Recordset &rs);

// The card window's text boxes Text1(1) … Text1(field count - 1) that are not empty: an integer
// field's box gets the number the text begins with, a single or double field's box the number the
// lenient parser reads; others stay. A box's field is its "DataField" property, else the field of
// the box's index.
void se_MuunnaKortinLuvut(const platform::dao::Recordset &rs, QWidget *kortti);

// Scrolls the grid so that column n (from 0) is its first shown column; hidden columns stay hidden.
void se_KelaaKentta(platform::forms::DataGrid &grid, int n);

// Ditto entry by data rows: when the current cell's text begins with "." or ",", it becomes the
// value of the same field in the record above the current one of the grid's recordset (on a new
// row: the last record; on the first record: empty).
void se_TrueGridPisteellaKopiointi(platform::forms::DataGrid &grid, platform::dao::Recordset &rs);
// Ditto entry by screen rows: the text of the same column on the screen row above; on the top
// screen row the empty text.
void se_TrueGridPisteellaKopiointi2(platform::forms::DataGrid &grid);
void se_GridPisteellaKopiointi2(platform::forms::DataGrid &grid);

}  // namespace VareZevYht2

namespace VareZevYhteinen {

// F2 (key code 113) without Shift, Ctrl or Alt while a data grid is the focused control: opens the
// current cell's editor holding the cell's text, the caret at its end.
void se_GridF2Muokkaus(int keyCode, int shift);

}  // namespace VareZevYhteinen
