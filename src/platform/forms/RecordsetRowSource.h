#pragma once
// A dao::Recordset as the rows of a DataGrid. The grid reads through a clone of the recordset, so that
// drawing never moves the caller's current record; moving the grid's current row moves it, as a bound
// grid moves its data control.
#include "platform/dao/Recordset.h"
#include "platform/forms/RowSource.h"

namespace platform::forms {

class RecordsetRowSource : public RowSource {
public:
    explicit RecordsetRowSource(platform::dao::Recordset recordset);
    // A recordset that reaches any place (opened by a table's name) is counted and read only where
    // the grid looks, when the window asks for it.
    void setReachAnyRow(bool reach);

    int columnCount() const override;
    QString columnName(int column) const override;
    int rowCount() const override;
    int rowsRead() const override;
    bool allRowsRead() const override;
    void readMoreRows(int rows) override;
    bool reachesAnyRow() const override;
    QVariant value(int row, int column) const override;  // Null for a row that is gone
    bool setValue(int row, int column, const QVariant &value) override;
    void setCurrentRow(int row) override;
    int currentRow() const override;
    void refresh() override;
    int addRow(int column, const QVariant &value) override;  // the bound recordset moves to it

    platform::dao::Recordset &recordset() { return m_bound; }

private:
    bool seek(int row) const;

    platform::dao::Recordset m_bound;           // shares its state with the caller's recordset
    mutable platform::dao::Recordset m_reader;  // a clone with a position of its own
    mutable int m_readerRow = -1;
    bool m_reachAnyRow = false;
    mutable int m_count = -1;  // counted once per refresh while reaching any row
};

}  // namespace platform::forms
