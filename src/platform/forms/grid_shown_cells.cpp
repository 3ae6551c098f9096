/*
 * Compares a small grid's cells with the values noted at the last telling and reports the
 * differing ones as runs within a row. noteChanged sizes the notes to the model and refreshes
 * them; painted then drops a note that a drawn cell no longer matches, so the next noteChanged
 * reports that cell again.
 */
#include "platform/forms/grid_shown_cells.h"

#include <QAbstractItemModel>

namespace platform::forms {

ShownCells::Cell ShownCells::read(const QAbstractItemModel &model, const QModelIndex &index)
{
    return {model.data(index, Qt::DisplayRole), model.data(index, Qt::TextAlignmentRole), true};
}

bool ShownCells::same(const Cell &a, const Cell &b)
{
    // QVariant's == converts between number types, so an int 1 equals a double 1.0; comparing the
    // types first keeps such a change from being missed.
    auto equal = [](const QVariant &x, const QVariant &y) { return x.metaType() == y.metaType() && x == y; };
    return a.known && b.known && equal(a.display, b.display) && equal(a.alignment, b.alignment);
}

bool ShownCells::noteChanged(const QAbstractItemModel &model, const QModelIndex &editorCell,
                             const std::function<void(int row, int first, int last)> &changed)
{
    const int rows = model.rowCount(), columns = model.columnCount();
    if (qint64(rows) * columns > kMostCells) {
        forget();
        return false;
    }
    // With other dimensions the row-by-row positions no longer fit, so all cells start unknown and
    // are reported as changed.
    if (columns != m_columns || m_cells.size() != size_t(rows) * size_t(columns)) {
        m_cells.assign(size_t(rows) * size_t(columns), Cell{});
        m_columns = columns;
    }
    for (int r = 0; r < rows; ++r) {
        // Each run of adjacent changed cells is told apart: the view repaints the runs, not the
        // unchanged cells between them.
        int first = -1;
        // In a row of five columns where 1, 2 and 4 changed, column 3 closes the run 1 to 2, and
        // the call after the loop reports 4 to 4.
        for (int c = 0; c < columns; ++c) {
            Cell now = read(model, model.index(r, c));
            Cell &noted = m_cells[size_t(r) * size_t(columns) + size_t(c)];
            const bool editor = editorCell.isValid() && editorCell.row() == r && editorCell.column() == c;
            if (same(noted, now) && !editor) {
                if (first >= 0)
                    changed(r, first, c - 1);
                first = -1;
                continue;
            }
            noted = std::move(now);
            if (first < 0)
                first = c;
        }
        if (first >= 0)
            changed(r, first, columns - 1);
    }
    return true;
}

void ShownCells::painted(const QAbstractItemModel &model, int firstRow, int lastRow,
                         const std::function<bool(const QModelIndex &)> &drawn)
{
    const int rows = model.rowCount();
    // Also the way out when nothing is noted: an empty vector does not match a grid that has
    // cells.
    if (m_columns != model.columnCount() || m_cells.size() != size_t(rows) * size_t(m_columns)) {
        forget();
        return;
    }
    for (int r = qMax(0, firstRow); r <= qMin(lastRow, rows - 1); ++r) {
        for (int c = 0; c < m_columns; ++c) {
            Cell &noted = m_cells[size_t(r) * size_t(m_columns) + size_t(c)];
            const QModelIndex index = model.index(r, c);
            if (noted.known && drawn(index) && !same(noted, read(model, index)))
                noted.known = false;
        }
    }
}

}  // namespace platform::forms
