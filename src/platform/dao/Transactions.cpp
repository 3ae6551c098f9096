#include "platform/dao/Transactions.h"

#include "platform/core/VbError.h"

namespace platform::dao {

WriteTransaction::WriteTransaction(Database &db) : m_db(db)
{
    m_db.BeginImmediate();
}

namespace {

void rollbackOnLeaving(Database &db)
{
    try {
        db.Rollback();
    } catch (...) {
        // The connection is already gone; nothing was committed.
    }
}

}  // namespace

WriteTransaction::~WriteTransaction()
{
    if (m_open)
        rollbackOnLeaving(m_db);
}

void WriteTransaction::commit()
{
    m_db.CommitTrans();
    m_open = false;
}

void WriteTransaction::rollback()
{
    m_open = false;
    m_db.Rollback();
}

RowWrite::RowWrite(Recordset &rs) : m_rs(rs)
{
    try {
        if (!rs.isOpen() || !rs.Updatable())
            return;  // Edit gives the error
        m_db = rs.database();
        if (m_db.transactionLevel() != 0)
            return;
        m_db.BeginImmediate();
        m_open = true;
    } catch (const VbError &) {
        // Another user holds the write lock: Edit and Update wait for it as they would alone.
    }
}

RowWrite::~RowWrite()
{
    if (m_open)
        rollbackOnLeaving(m_db);
}

void RowWrite::commit()
{
    if (!m_open)
        return;
    try {
        m_db.CommitTrans();
        m_open = false;
    } catch (...) {
        m_open = false;
        try {
            m_db.Rollback();
            // The row as the file holds it again, its edit open, as after an Update that could not write.
            m_rs.Edit();
        } catch (...) {
        }
        throw;
    }
}

}  // namespace platform::dao
