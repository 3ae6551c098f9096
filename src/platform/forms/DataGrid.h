#pragma once
// The data grid: rows of a recordset (or another RowSource) in a table, with column captions, widths in
// twips, formats and hidden columns, as the old bound grids had them.
//
//   grdAsiakkaat->setRecordset(rs);                        // bound: its current record follows the grid
//   grdAsiakkaat->Columns(0).setCaption("Numero");
//   grdAsiakkaat->Columns("Saldo").setNumberFormat("### ### ##0.00");
//   grdAsiakkaat->Columns(3).setWidth(1500);               // twips
//   grdAsiakkaat->Columns(4).setVisible(false);            // keeps its width for when it is shown again
//   ... rs changed elsewhere ...  grdAsiakkaat->Refresh();
//
// Cells are read-only unless AllowUpdate is set; a value the source refuses shows its error in a
// message box and the cell keeps its old value.
#include "platform/forms/RowSource.h"
#include "platform/forms/vbconstants.h"

#include <QByteArray>
#include <QList>
#include <QTableView>
#include <functional>
#include <memory>
#include <vector>

namespace platform::dao {
class Recordset;
}

namespace platform::forms {

// Column alignments (the old dbgLeft ... dbgGeneral): general puts numbers right and texts left.
inline constexpr int dbgLeft = 0;
inline constexpr int dbgRight = 1;
inline constexpr int dbgCenter = 2;
inline constexpr int dbgGeneral = 3;

class DataGrid;

// One column of a grid; a handle that stays valid while the grid keeps its columns.
class GridColumn {
public:
    int ColIndex() const { return m_index; }
    QString DataField() const;
    QString Caption() const;
    void setCaption(const QString &caption);
    int Width() const;  // twips
    void setWidth(int twips);
    bool Visible() const;
    void setVisible(bool visible);
    QString NumberFormat() const;
    void setNumberFormat(const QString &format);
    int Alignment() const;
    void setAlignment(int alignment);

private:
    friend class DataGrid;
    GridColumn(DataGrid *grid, int index) : m_grid(grid), m_index(index) {}
    DataGrid *m_grid;
    int m_index;
};

class DataGrid : public QTableView {
    Q_OBJECT
public:
    // Turns a value into the text of a cell by the column's format (default: formatCellValue).
    using FormatFunction = std::function<QString(const QVariant &value, const QString &format)>;

    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

    // New rows: the columns are made anew, one per field, captioned with the field's name.
    void setRowSource(std::shared_ptr<RowSource> source);
    void setRecordset(const platform::dao::Recordset &recordset);
    const std::shared_ptr<RowSource> &rowSource() const;
    // Reads the rows again. The columns keep their settings while the fields stay the same.
    void Refresh();

    int ColumnCount() const;
    GridColumn Columns(int index);                 // VbError 9 for a column the grid lacks
    GridColumn Columns(const QString &dataField);  // by field name, ignoring case

    int Row() const;  // the current row, -1 for none
    void setRow(int row);
    bool AllowUpdate() const;
    void setAllowUpdate(bool allow);

    // A cell as the grid shows it.
    QString Text(int row, int column) const;

    // The program's own Format function, used by every grid from then on.
    static void setFormatFunction(FormatFunction format);

    // --- Selected rows as bookmarks, the leftmost column, the current cell's text ---
    // (DataGrid_selection_edit.cpp)
    // The bookmarks of the selected rows of a recordset-bound grid, in the order they were selected.
    QList<QByteArray> SelBookmarks() const;
    void addSelBookmark(const QByteArray &bookmark);  // selects the row of the bookmark (3159 when none has it)
    void removeSelBookmark(int index);                // unselects the index-th entry of SelBookmarks
    void clearSelBookmarks();
    // The first column shown at the left edge (-1 for none); setting it scrolls the grid so that the
    // column stands first, or as far as the grid scrolls.
    int LeftCol() const;
    void setLeftCol(int column);
    // The current cell's text; while the cell is edited, the editor's text.
    QString Text() const;
    // Into the open editor; otherwise opens the current cell's editor holding the text.
    void setText(const QString &text);
    bool EditActive() const;
    // Opens the current cell's editor holding the text, the caret at its end. False when there is no
    // current cell or it cannot be edited.
    bool openEditor(const QString &text);

signals:
    void RowColChange();

private:
    friend class GridColumn;
    struct Private;
    std::unique_ptr<Private> d;

    void resetColumns();
    void checkColumn(int index) const;
};

}  // namespace platform::forms
