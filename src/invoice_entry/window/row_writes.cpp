#include "invoice_entry/window/row_writes.h"

#include "platform/core/VbError.h"
#include "platform/dao/Recordset.h"

namespace LsLaskunSyotto {

namespace {

void peru(platform::dao::Database &db)
{
    try {
        db.Rollback();
    } catch (...) {
        // The connection is gone: nothing stays of the transaction.
    }
}

}  // namespace

RivinKirjoitukset::RivinKirjoitukset(const platform::dao::Recordset &rivit)
{
    try {
        if (!rivit.isOpen() || !rivit.Updatable())
            return;
        m_db = rivit.database();
        if (m_db.transactionLevel() != 0)
            return;
        m_db.BeginImmediate();
        m_auki = true;
    } catch (const platform::VbError &) {
        // The writes lock one by one, as they would alone.
    }
}

RivinKirjoitukset::~RivinKirjoitukset()
{
    if (!m_auki)
        return;
    try {
        m_db.CommitTrans();
    } catch (...) {
        peru(m_db);
    }
}

void RivinKirjoitukset::valmis()
{
    if (!m_auki)
        return;
    m_auki = false;
    try {
        m_db.CommitTrans();
    } catch (...) {
        peru(m_db);
        throw;
    }
}

}  // namespace LsLaskunSyotto
