#pragma once
// What a small grid's cells were last drawn from, so that a grid told its values changed in place
// repaints the cells whose values changed and leaves the rest of the viewport as it stands.
//
//   if (!cells.noteChanged(model, editorCell, [&](int row, int first, int last) { emit dataChanged(...); }))
//       emit dataChanged(every cell);
//   cells.painted(model, firstRow, lastRow, [&](const QModelIndex &i) { return region.intersects(visualRect(i)); });
//
// The values are noted when the grid is told of them; a paint only ever forgets a cell (one drawn
// from other values than noted, e.g. written to the source without telling the grid), so a cell
// known here shows its noted values or has a repaint pending.
#include <QModelIndex>
#include <QVariant>
#include <functional>
#include <vector>

class QAbstractItemModel;

namespace platform::forms {

class ShownCells {
public:
    // Grids with more cells are told of every cell, as before; none of theirs are noted.
    static constexpr int kMostCells = 1024;

    // Calls `changed` for each run of adjacent cells of a row whose values differ from those noted
    // (every cell when none is known), with the run's first and last column, and notes the values
    // as they are. The
    // cell of an open editor counts as changed: its editor takes the value again.
    // False for a grid of more than kMostCells cells: nothing is called or noted.
    bool noteChanged(const QAbstractItemModel &model, const QModelIndex &editorCell,
                     const std::function<void(int row, int first, int last)> &changed);
    // The cells of the rows for which `drawn` holds were just painted from the model's values.
    void painted(const QAbstractItemModel &model, int firstRow, int lastRow,
                 const std::function<bool(const QModelIndex &)> &drawn);
    bool anyKnown() const { return !m_cells.empty(); }
    // The rows or columns changed: no cell is known.
    void forget() { m_cells.clear(); }

private:
    // The roles a cell is drawn from.
    struct Cell {
        QVariant display, alignment;
        bool known = false;
    };
    static Cell read(const QAbstractItemModel &model, const QModelIndex &index);
    static bool same(const Cell &a, const Cell &b);
    std::vector<Cell> m_cells;  // row by row; empty when none is known
    int m_columns = 0;
};

}  // namespace platform::forms
