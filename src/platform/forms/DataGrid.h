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

#include <QAbstractItemDelegate>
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
    // The tip of the column's caption in the header; empty for none.
    QString ToolTip() const;
    void setToolTip(const QString &tip);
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
    // Reads the values again in place when the rows and fields stay as they are and no cell is being
    // edited: the current cell, the selection and the column layout are left as they stand, so no
    // current-cell change is signalled. Otherwise as Refresh; false then.
    bool refreshValues();
    // The source's values changed, its rows and fields did not: the grid shows them without reading
    // the rows again. A small grid repaints only the cells whose values differ from those it last
    // showed; an open editor takes its cell's value again. Its notices (the model's dataChanged)
    // name the roles they change, where a stored edit's notice names none.
    void valuesChanged();

    int ColumnCount() const;
    GridColumn Columns(int index);                 // VbError 9 for a column the grid lacks
    GridColumn Columns(const QString &dataField);  // by field name, ignoring case

    int Row() const;  // the current row, -1 for none
    void setRow(int row);
    bool AllowUpdate() const;
    void setAllowUpdate(bool allow);

    // A cell as the grid shows it.
    QString Text(int row, int column) const;
    // The cell as it is painted: a figure wider than its column shows a row of "#" (figures.h).
    QString ShownText(int row, int column) const;
    // Pixels a column needs to show the text whole in a cell, and its caption whole in the header.
    int cellWidthFor(const QString &text) const;
    int captionWidth(int column) const;
    // Every column as wide as its caption and its first rows need, at most `maxTwips`.
    void fitColumnsToContents(int maxTwips);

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
    // The row of the cell whose editor is open (also while its value is being stored); -1 for none.
    int EditRow() const;
    // Opens the current cell's editor holding the text, the caret at its end. False when there is no
    // current cell or it cannot be edited.
    bool openEditor(const QString &text);

signals:
    void RowColChange();

    // --- Entry grids: the new-row line, cell updates, keys, column resize and scroll ---------------
    //
    //   grd->setAllowAddNew(true);                 // an empty line after the last row; typing adds a row
    //   grd->setColumnLocked(0, true);             // a caption column the user cannot edit
    //   grd->setBeforeColUpdate([](int col, QVariant &v) { return v.toString() != "x"; });
    //   connect(grd, &DataGrid::AfterColUpdate, ...);   // the value is stored; the column
    //
    // A typed value reaches the source when the editor is committed: Enter, Tab, leaving the cell or
    // the row, the grid losing the focus, or commitEdit(). A refused value keeps the editor open.
    // Key codes and shift states are those of the old key events (vbKeyCode, vbShiftState).
public:
    bool AllowAddNew() const;
    void setAllowAddNew(bool allow);
    // The row count of the source; the new-row line, when shown, is the row of that number.
    int RowCount() const;
    int Col() const;  // the current column, -1 for none
    void setCol(int column);
    // Moves the current cell to the row and column (the row count: the new-row line).
    void moveTo(int row, int column);
    // LeftCol and EditActive are declared with the selection block above.
    // Commits the cell being edited as leaving it does; false when the value was refused.
    bool commitEdit();
    void setColumnLocked(int column, bool locked);
    bool ColumnLocked(int column) const;
    using BeforeColUpdateFunction = std::function<bool(int column, QVariant &value)>;
    void setBeforeColUpdate(BeforeColUpdateFunction check);
    // When set, a refused value closes the editor instead and the cell shows its stored value
    // again (no AfterColUpdate follows).
    void setRefusedValueReverts(bool reverts);

    static int vbKeyCode(int qtKey);
    static int vbShiftState(Qt::KeyboardModifiers modifiers);

signals:
    void AfterColUpdate(int column);
    void Change();  // the user changed the text of the cell being edited
    void KeyDown(int keyCode, int shift);
    void KeyUp(int keyCode, int shift);
    void ColResize(int column);
    void Scroll();

public:
    using QTableView::edit;  // the one-argument slot stays public beside the override below

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // --- end of the entry grids' block ----------------------------------------------------------
    void paintEvent(QPaintEvent *event) override;

private:
    friend class GridColumn;
    struct Private;
    std::unique_ptr<Private> d;

    void resetColumns();
    bool sameFields() const;  // the source's fields are the columns' (by name, in order)
    void resetToSource();     // the model reset over the source as it now reads, the columns kept
    void checkColumn(int index) const;
    bool rowEditorOpen() const;  // the entry grids' own cell editor is open
};

}  // namespace platform::forms
