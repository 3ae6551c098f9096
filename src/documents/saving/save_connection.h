#pragma once
// The save's connection to the invoicing database, kept open from one save to the next with the
// registers and the other files of the save attached, so that a save does not open and attach its
// files again and its statements stay prepared. It holds no lock between saves: other programs and
// workstations use the files as before.
#include "platform/dao/Database.h"

#include <QStringList>
#include <memory>

namespace platform::dao {
class WriteTransaction;
}

namespace LsLaskunSyotto {

// Opens (or takes the kept) connection to `tietokanta` with `liitetyt` attached (other files are
// detached), and begins a write transaction on it. A file found replaced or renamed under the write
// lock (a rebuilt database, a restored copy) is opened afresh before the transaction is handed out.
// Errors reach the caller; a failed transaction should be followed by suljeTallennusyhteys().
class Tallennusyhteys {
public:
    Tallennusyhteys(const QString &tietokanta, const QStringList &liitetyt);
    ~Tallennusyhteys();
    Tallennusyhteys(const Tallennusyhteys &) = delete;
    Tallennusyhteys &operator=(const Tallennusyhteys &) = delete;

    platform::dao::Database &db() { return m_db; }
    void commit();
    void rollback();

private:
    platform::dao::Database m_db;
    std::unique_ptr<platform::dao::WriteTransaction> m_tx;
};

// The kept connection, for the reads of the questions asked before a save (the number in use, the
// gap): no transaction, and no Close by the caller. Its page cache lasts from one save to the next
// while no other connection changes the file; a file found replaced is opened afresh. While a save
// holds the kept connection's transaction, a connection of its own.
platform::dao::Database tallennuksenLukuyhteys(const QString &tietokanta);

// While one lives (the questions of one round of a save, asked within moments of each other), the
// kept connection's files are checked for a replacement at the first read only; the write
// transaction checks them again under its lock.
class Kysymysvaihe {
public:
    Kysymysvaihe();
    ~Kysymysvaihe();
    Kysymysvaihe(const Kysymysvaihe &) = delete;
    Kysymysvaihe &operator=(const Kysymysvaihe &) = delete;
};

// While one lives, the reads through tallennuksenLukuyhteys share one read transaction of the kept
// connection, begun at the first of them: the file is locked and its page cache checked once for a
// run of reads (a save's questions, a collective run's reading of its notes) instead of once a read.
// lopeta(), and the end of any Lukutapahtuma, end it; a later read begins another. It must end before
// anything waits for the user or saves: a read lock held on keeps saves, this workstation's and
// others', from committing.
class Lukutapahtuma {
public:
    Lukutapahtuma();
    ~Lukutapahtuma();
    Lukutapahtuma(const Lukutapahtuma &) = delete;
    Lukutapahtuma &operator=(const Lukutapahtuma &) = delete;
    void lopeta();
};

// Closes the kept connection (after a failure, or before a company's files are taken away).
void suljeTallennusyhteys();

}  // namespace LsLaskunSyotto
