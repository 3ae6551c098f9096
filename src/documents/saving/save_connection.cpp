/*
 * Keeps one database connection alive between saves and decides at each request whether to reuse
 * it, reopen it or leave it alone. Reads come in through tallennuksenLukuyhteys and saves through
 * Tallennusyhteys; both can reach avaa, which works on the single Pidetty record. Kysymysvaihe and
 * Lukutapahtuma change counters and flags in that record, and the next read consults them to skip
 * the file check or to begin a shared read transaction.
 */
#include "documents/saving/save_connection.h"

#include "platform/core/VbError.h"
#include "platform/dao/Transactions.h"

#include <QFileInfo>

namespace LsLaskunSyotto {

using platform::dao::Database;

namespace {

struct Pidetty {
    Database db;
    QString tietokanta;
    QStringList liitetyt;
    int kysymyksia = 0;       // live Kysymysvaihe scopes
    bool tarkistettu = false;  // the files checked for a replacement within them
    int lukuja = 0;            // live Lukutapahtuma scopes
    bool lukuAuki = false;     // their read transaction is open on `db`
};

Pidetty &pidetty()
{
    static Pidetty p;
    return p;
}

Database &avaa(const QString &tietokanta, const QStringList &liitetyt)
{
    Pidetty &p = pidetty();
    // A connection still inside a transaction, even a shared read, is not reused: it is closed and
    // opened again, so the caller starts at level 0.
    if (!p.db.isOpen() || p.tietokanta != tietokanta || p.db.transactionLevel() != 0) {
        suljeTallennusyhteys();
        p.db = Database::open(tietokanta);
        p.tietokanta = tietokanta;
    }
    if (p.liitetyt != liitetyt) {
        p.db.DetachFiles();
        // The list is filled in only after every attach has succeeded. If one throws, it stays
        // empty, and the next request with files to attach detaches the leftovers and starts over.
        p.liitetyt.clear();
        for (const QString &polku : liitetyt)
            p.db.AttachFile(polku);
        p.liitetyt = liitetyt;
    }
    return p.db;
}

void lopetaLuku()
{
    Pidetty &p = pidetty();
    if (!p.lukuAuki)
        return;
    p.lukuAuki = false;
    try {
        p.db.Rollback();
    } catch (const platform::VbError &) {
        suljeTallennusyhteys();  // whatever stopped the rollback, the connection holds no lock after this
    }
}

}  // namespace

void suljeTallennusyhteys()
{
    Pidetty &p = pidetty();
    p.lukuAuki = false;
    if (p.db.isOpen()) {
        try {
            if (p.db.transactionLevel() == 0)
                p.db.DetachFiles();
        } catch (const platform::VbError &) {
        }
        p.db.Close();
    }
    p.db = Database();
    p.tietokanta.clear();
    p.liitetyt.clear();
}

Database tallennuksenLukuyhteys(const QString &tietokanta)
{
    Pidetty &p = pidetty();
    if (p.lukuAuki) {
        if (p.tietokanta == tietokanta)
            return p.db;
        // A shared read on another file ends first; left open, its transaction would be taken
        // below for a save's.
        lopetaLuku();
    }
    // A save under way keeps its transaction to itself.
    if (p.db.isOpen() && p.db.transactionLevel() != 0)
        return Database::open(tietokanta);
    const bool sama = p.db.isOpen() && p.tietokanta == tietokanta;
    if (sama && !(p.kysymyksia > 0 && p.tarkistettu) && p.db.filesMoved())
        suljeTallennusyhteys();
    p.tarkistettu = p.kysymyksia > 0;
    // Files attached by a save stay attached through the questions, so the next save need not
    // attach them again. After a close above, the list is already empty.
    const QStringList liitetyt = sama ? p.liitetyt : QStringList();
    Database &db = avaa(tietokanta, liitetyt);
    if (p.lukuja > 0) {
        db.BeginTrans();
        p.lukuAuki = true;
    }
    return db;
}

Lukutapahtuma::Lukutapahtuma()
{
    ++pidetty().lukuja;
}

Lukutapahtuma::~Lukutapahtuma()
{
    --pidetty().lukuja;
    lopetaLuku();
}

void Lukutapahtuma::lopeta()
{
    lopetaLuku();
}

Kysymysvaihe::Kysymysvaihe()
{
    if (pidetty().kysymyksia++ == 0)
        pidetty().tarkistettu = false;
}

Kysymysvaihe::~Kysymysvaihe()
{
    if (--pidetty().kysymyksia == 0)
        pidetty().tarkistettu = false;
}

Tallennusyhteys::Tallennusyhteys(const QString &tietokanta, const QStringList &liitetyt)
{
    for (int kerta = 0;; ++kerta) {
        try {
            m_db = avaa(tietokanta, liitetyt);
            m_tx = std::make_unique<platform::dao::WriteTransaction>(m_db);
        } catch (...) {
            m_tx.reset();
            suljeTallennusyhteys();
            throw;
        }
        // Under the write lock no file can be replaced any more; one replaced before it is reopened.
        if (!m_db.filesMoved())
            return;
        m_tx->rollback();
        m_tx.reset();
        suljeTallennusyhteys();
        // Attempts count from 0, so the fourth one to find a replaced file raises the error; the
        // three before it reopen and try again.
        if (kerta >= 3)
            throw platform::VbError(75, QStringLiteral("Tietokanta '%1' vaihtui kesken tallennuksen.").arg(tietokanta));
    }
}

Tallennusyhteys::~Tallennusyhteys()
{
    // After commit or rollback m_tx is null and the connection stays open for the next save. A
    // transaction still pending here means the save broke off, and the connection is dropped with
    // it.
    const bool kesken = m_tx != nullptr;
    m_tx.reset();  // rolls back what was not committed
    if (kesken)
        suljeTallennusyhteys();
}

void Tallennusyhteys::commit()
{
    m_tx->commit();
    m_tx.reset();
}

void Tallennusyhteys::rollback()
{
    m_tx->rollback();
    m_tx.reset();
}

}  // namespace LsLaskunSyotto
