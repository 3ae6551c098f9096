#pragma once
// A write transaction that takes the write lock at once (BEGIN IMMEDIATE): read the last number,
// write the next, commit — no other workstation can take the same number meanwhile. Rolled back
// when it goes out of scope without commit() (an error on the way leaves nothing behind).
//
//   WriteTransaction tx(db);
//   auto rs = db.OpenRecordset("SELECT MAX(MsgId) AS m FROM MsgId", dbOpenSnapshot);
//   db.Execute("INSERT INTO MsgId (MsgId) VALUES (?)", {rs.Fields["m"].Value().toLongLong() + 1});
//   tx.commit();
#include "platform/dao/Database.h"

namespace platform::dao {

class WriteTransaction {
public:
    explicit WriteTransaction(Database &db);
    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;
    ~WriteTransaction();

    void commit();
    void rollback();

private:
    Database &m_db;
    bool m_open = true;
};

}  // namespace platform::dao
