#pragma once
// The rows a DataGrid shows: a table of values with named columns. RecordsetRowSource serves a
// dao::Recordset; a window may give its own rows (a list built in code) through the same interface.
#include "platform/forms/vbconstants.h"

#include <QString>
#include <QVariant>

namespace platform::forms {

class RowSource {
public:
    virtual ~RowSource() = default;

    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;  // the field a column shows (its first caption)
    virtual int rowCount() const = 0;  // all rows (a source that reads on demand reads them all)
    // A source that reads its rows on demand: the rows read so far, whether that is all of them, and
    // reading at least `rows` more. A grid shows the rows read and reads on as it is scrolled.
    virtual int rowsRead() const { return rowCount(); }
    virtual bool allRowsRead() const { return true; }
    virtual void readMoreRows(int rows) {}
    // A source that counts its rows and gives any row without reading the rows before it: the grid
    // shows every row at once and reads only those in view.
    virtual bool reachesAnyRow() const { return false; }
    virtual QVariant value(int row, int column) const = 0;  // Null is an invalid QVariant
    // The tip shown when the mouse rests on a cell; empty for none.
    virtual QString toolTip(int row, int column) const { return {}; }

    // Writing a cell; false when the source is read-only. May raise platform::VbError.
    virtual bool setValue(int row, int column, const QVariant &value) { return false; }
    // The row the grid's current row moved to (a bound source moves its current record along).
    virtual void setCurrentRow(int row) {}
    // The source's own current row, which the grid shows as current after a refresh; -1 for none.
    virtual int currentRow() const { return -1; }
    // Called before the grid reads the rows again.
    virtual void refresh() {}
    // A new row holding the value in the column (typed into a grid's new-row line); its row number,
    // or -1 when the source takes no new rows. May raise platform::VbError.
    virtual int addRow(int column, const QVariant &value) { return -1; }
};

}  // namespace platform::forms
