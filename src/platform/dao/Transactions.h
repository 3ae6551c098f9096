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
#include "platform/dao/Recordset.h"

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

// One short write of a recordset's current row that waits for no user — Edit, the fields set from
// memory, Update — with the file locked once: Edit's read and Update's write are one immediate
// transaction, not a lock for each. Only when the connection has no transaction open (inside one it
// adds nothing), and not when the lock cannot be taken now (Edit and Update then lock as alone).
// commit() after Update. Leaving the scope without it (an error on the way) rolls back, which undoes
// nothing: Update is the one write and raises without writing. A commit that fails raises, and the
// row then shows what the file holds, its edit open.
//
//   RowWrite kirjoitus(rs);
//   rs.Edit(); rs.Fields["Nimi"] = nimi; rs.Update();
//   kirjoitus.commit();
class RowWrite {
public:
    explicit RowWrite(Recordset &rs);
    RowWrite(const RowWrite &) = delete;
    RowWrite &operator=(const RowWrite &) = delete;
    ~RowWrite();

    void commit();

private:
    Recordset &m_rs;
    Database m_db;
    bool m_open = false;
};

// Several short writes through a recordset's connection that wait for no user (one edit's stored
// value, the fields it fills, the row's arithmetic) with the file locked once. Each write stays as
// it is alone (a RowWrite inside adds nothing); leaving the scope commits, so that an error on the way
// keeps what was written before it, as the writes one by one would have; commit() raises a failure
// and then nothing of the writes stays. Begins only as RowWrite begins.
class WriteGroup {
public:
    explicit WriteGroup(const Recordset &rs);
    WriteGroup(const WriteGroup &) = delete;
    WriteGroup &operator=(const WriteGroup &) = delete;
    ~WriteGroup();  // commits; a failure rolls back silently

    void commit();

private:
    Database m_db;
    bool m_open = false;
};

}  // namespace platform::dao
