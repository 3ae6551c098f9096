#include "platform/dao/Transactions.h"

namespace platform::dao {

WriteTransaction::WriteTransaction(Database &db) : m_db(db)
{
    m_db.BeginImmediate();
}

WriteTransaction::~WriteTransaction()
{
    if (!m_open)
        return;
    try {
        m_db.Rollback();
    } catch (...) {
        // The connection is already gone; nothing was committed.
    }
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

}  // namespace platform::dao
