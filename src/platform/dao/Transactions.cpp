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

// Takes the write lock for writes through `rs`'s connection when it has no transaction open and the
// lock can be taken now; otherwise the writes lock as they would alone.
bool beginIfFree(const Recordset &rs, Database &db)
{
    try {
        if (!rs.isOpen() || !rs.Updatable())
            return false;  // the write itself gives the error
        db = rs.database();
        if (db.transactionLevel() != 0)
            return false;
        db.BeginImmediate();
        return true;
    } catch (const VbError &) {
        // Another user holds the write lock.
        return false;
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

RowWrite::RowWrite(Recordset &rs) : m_rs(rs), m_open(beginIfFree(rs, m_db)) {}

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

WriteGroup::WriteGroup(const Recordset &rs) : m_open(beginIfFree(rs, m_db)) {}

WriteGroup::~WriteGroup()
{
    if (!m_open)
        return;
    try {
        m_db.CommitTrans();
    } catch (...) {
        rollbackOnLeaving(m_db);
    }
}

void WriteGroup::commit()
{
    if (!m_open)
        return;
    m_open = false;
    try {
        m_db.CommitTrans();
    } catch (...) {
        rollbackOnLeaving(m_db);
        throw;
    }
}

}  // namespace platform::dao
