/*
 * Serves grid cells from a recordset through two cursors: the bound one, whose position the caller
 * sees, and a clone used for reading. Reads move only the clone, by way of seek, which remembers
 * the clone's row so that neighbouring reads take short steps. Writes and row changes carry a
 * bookmark from the clone to the bound recordset. A refresh replaces the clone and forgets both
 * its row and the cached count.
 */
#include "platform/forms/RecordsetRowSource.h"

#include "platform/core/VbError.h"
#include "platform/dao/Transactions.h"

namespace platform::forms {

RecordsetRowSource::RecordsetRowSource(platform::dao::Recordset recordset) : m_bound(std::move(recordset))
{
    refresh();
}

void RecordsetRowSource::setReachAnyRow(bool reach)
{
    // The cached count belongs to the other way of counting, so it is dropped with the switch.
    m_reachAnyRow = reach;
    m_count = -1;
}

bool RecordsetRowSource::reachesAnyRow() const
{
    return m_reachAnyRow && m_bound.isOpen() && m_bound.ReachesAnyPlace();
}

void RecordsetRowSource::refresh()
{
    m_count = -1;
    m_reader = m_bound.isOpen() ? m_bound.Clone() : platform::dao::Recordset();
    // The new clone's position is unknown to seek, and -1 makes it start from the first row or an
    // absolute position.
    m_readerRow = -1;
}

int RecordsetRowSource::columnCount() const
{
    return m_bound.isOpen() ? m_bound.Fields.Count() : 0;
}

QString RecordsetRowSource::columnName(int column) const
{
    return m_bound.Fields[column].Name();
}

int RecordsetRowSource::rowCount() const
{
    if (!reachesAnyRow())
        return m_bound.isOpen() ? m_bound.RecordCount() : 0;
    // Only this branch caches; otherwise RecordCount is asked each time, as it may grow while rows
    // are read.
    if (m_count < 0)
        m_count = m_bound.CountedRecordCount();
    return m_count;
}

int RecordsetRowSource::rowsRead() const
{
    return m_bound.isOpen() ? m_bound.RecordsRead() : 0;
}

bool RecordsetRowSource::allRowsRead() const
{
    return !m_bound.isOpen() || m_bound.AllRead();
}

void RecordsetRowSource::readMoreRows(int rows)
{
    if (m_bound.isOpen())
        m_bound.ReadMore(rows);
}

// Puts the reader on the row; rows are counted from the first one that is not deleted.
bool RecordsetRowSource::seek(int row) const
{
    if (!m_reader.isOpen() || row < 0)
        return false;
    if (m_readerRow == row)
        return true;
    try {
        // With the reader on row 10, row 11 is a Move by 1, while row 500 is a direct jump if any
        // row can be reached. Without that, row 13 is a Move by 3 and row 4 starts over with
        // MoveFirst and Move(4).
        if (reachesAnyRow() && row != m_readerRow + 1) {
            m_reader.setAbsolutePosition(row);
        } else if (m_readerRow >= 0 && row > m_readerRow) {
            m_reader.Move(row - m_readerRow);
        } else {
            m_reader.MoveFirst();
            if (row > 0)
                m_reader.Move(row);
        }
    } catch (const platform::VbError &) {
        // After a failed move the clone may stand anywhere, so its remembered row is forgotten.
        m_readerRow = -1;
        return false;
    }
    if (m_reader.Eof() || m_reader.Bof()) {
        m_readerRow = -1;
        return false;
    }
    m_readerRow = row;
    return true;
}

QVariant RecordsetRowSource::value(int row, int column) const
{
    if (!seek(row))
        return {};
    try {
        return m_reader.Fields[column].Value();
    } catch (const platform::VbError &) {
        return {};  // deleted since the rows were read
    }
}

bool RecordsetRowSource::setValue(int row, int column, const QVariant &value)
{
    if (!m_bound.Updatable() || !seek(row))
        return false;
    // The edit is made on the bound recordset, so the caller's current record moves to the row,
    // and stays there even if the value is refused.
    m_bound.setBookmark(m_reader.Bookmark());
    dao::RowWrite kirjoitus(m_bound);
    m_bound.Edit();
    try {
        m_bound.Fields[column] = value;
        m_bound.Update();
        kirjoitus.commit();
    } catch (...) {
        // Ends the pending edit before the error goes on to the caller; false is kept for a row
        // that cannot be written at all.
        m_bound.CancelUpdate();
        throw;
    }
    return true;
}

int RecordsetRowSource::addRow(int column, const QVariant &value)
{
    if (!m_bound.Updatable())
        return -1;
    m_bound.AddNew();
    try {
        m_bound.Fields[column] = value;
        m_bound.Update();
    } catch (...) {
        m_bound.CancelUpdate();
        throw;
    }
    m_bound.setBookmark(m_bound.LastModified());
    // Must come before rowCount: a cached count of 10 would give row 9 instead of the new row 10.
    refresh();

    return rowCount() - 1;
}

void RecordsetRowSource::setCurrentRow(int row)
{
    // A row that cannot be reached leaves the bound record where it is.
    if (seek(row))
        m_bound.setBookmark(m_reader.Bookmark());
}

int RecordsetRowSource::currentRow() const
{
    if (!m_bound.isOpen() || m_bound.Eof() || m_bound.Bof())
        return -1;
    // A record that a find reached ahead of the rows read has no row in view until they are read.
    try {
        return m_bound.AbsolutePosition();
    } catch (const platform::VbError &) {
        return -1;
    }
}

}  // namespace platform::forms
