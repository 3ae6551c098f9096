#pragma once
// A database file of the program: SQLite in place of the old Jet databases, used through the
// objects those gave (Database, TableDefs, Recordset). Jet SQL is accepted everywhere a statement
// is given (see JetSql.h); values never go into the SQL text, they are bound to "?" parameters.
//
//   auto db = Database::open(path);                 // 3024 missing file, 3051 not a database
//   db.Execute("UPDATE Reskontra SET Tila = ? WHERE Laskuntunniste = ?", {tila, id});
//   int n = db.RecordsAffected();
//   auto rs = db.OpenRecordset("Asiakkaat");        // a table name or a SELECT
//   { WriteTransaction tx(db); ...allocate a number, write...; tx.commit(); }
//
// Files are kept in rollback-journal mode (company folders may sit on a network share). A file
// locked by another workstation is waited for (busy timeout, 10 s by default), then 3260.
#include "platform/dao/DaoTypes.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDefs.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace platform::dao {

namespace detail {
struct Connection;
class Statement;
}  // namespace detail

// The file's read lock kept (Database::holdRead, or a content stamp's reading) until release() or
// the end of the object: reads of the same connection in between see the file as it stood when the
// hold began, and lock and check it no more. Keep it only across a few reads, with nothing between
// them that may wait for a user: a write of another connection to the file waits for it.
class ReadHold {
public:
    ReadHold();
    ~ReadHold();
    ReadHold(const ReadHold &) = delete;
    ReadHold &operator=(const ReadHold &) = delete;
    void release();
    bool held() const;

private:
    friend class Database;
    std::shared_ptr<detail::Connection> m_conn;
    std::unique_ptr<detail::Statement> m_statement;
};

// Tells whether the main file of a connection may have changed between two readings taken under
// its write lock: equal stamps mean no other connection (of this or another process) has committed
// to it and no row has changed through this connection in between. Invalid outside the write lock.
struct ChangeStamp {
    quint64 connection = 0;  // 0: invalid
    qint64 dataVersion = 0;
    qint64 changes = 0;
    bool valid() const { return connection != 0; }
    bool operator==(const ChangeStamp &) const = default;
};

// Tells whether the main file of a connection may have changed between two readings taken at any
// time: equal stamps mean no other connection (of this or another process) has committed to it, its
// tables and fields are the same and no row has changed through this connection in between. SQLite
// reads the counters from the file itself, as it does to trust its own cache.
struct ContentStamp {
    quint64 connection = 0;  // 0: invalid
    qint64 dataVersion = 0;
    qint64 schemaVersion = 0;
    qint64 changes = 0;
    bool valid() const { return connection != 0; }
    bool operator==(const ContentStamp &) const = default;
};

class Database {
public:
    Database();  // not open

    // Opens an existing file; 3024 when it is missing, 3044 when its folder is, 3051 when it is no
    // database of ours (an old Jet file, any other file), 3045 when Exclusive and another workstation has it open (or a connection of this process is writing).
    static Database open(const QString &path, OpenMode mode = OpenMode::Shared);
    // Creates a new file (3204 when it exists). The locale text (dbLangNordic) is accepted and
    // otherwise ignored: text fields always compare with the Finnish collation.
    static Database create(const QString &path, const QString &locale = QString::fromLatin1(dbLangNordic));
    // As create, for a private work file that the program makes again whenever it needs it (never
    // for data that must last or that others open): its rollback journal is kept in memory and no
    // write waits for the disk. A crash may spoil such a file, which is then simply made anew.
    static Database createWorkFile(const QString &path);
    // As createWorkFile, for a work file that no other connection ever opens while this one lives:
    // the connection keeps the file's lock from its first use until Close, so that its later
    // transactions and reads neither take the lock again nor look for others' changes.
    static Database createPrivateWorkFile(const QString &path);
    // Opens such a work file again to refill it, with the same journal and writes (as open).
    static Database openWorkFile(const QString &path);
    // Makes every connection this process opens to the file from now on, through any open, a work
    // file's: for a private file that is opened in many places and made anew whenever the program
    // starts (the entry screen's row buffer).
    static void treatAsWorkFile(const QString &path);

    // Opens an existing file for users' own report queries, which may only read: the file is opened
    // read-only with PRAGMA query_only, and every statement is checked as SQLite prepares it (no
    // ATTACH, DETACH, PRAGMA, DDL, DML or extension loading: 3219). IN '<path>' may name only the
    // files of readableFiles (besides the file itself), attached read-only. Open the statement with
    // OpenReport, which takes one SELECT only.
    static Database openForReports(const QString &path, const QStringList &readableFiles = {});
    // The rows of one report query (a snapshot): 3219 for anything but one row-returning statement
    // (only blanks and ";" may follow it), as well as for what the connection refuses.
    Recordset OpenReport(const QString &jetSql, const QVariantList &params = {});
    // Raises 3219 unless the text is one row-returning Jet statement (blanks and ";" after it).
    static void checkReportStatement(const QString &jetSql);
    // While a statement of this connection runs, keepGoing is asked every few thousand steps; when
    // it answers false the statement stops with 3059. An empty function removes the check.
    void setProgressCheck(std::function<bool()> keepGoing);

    bool isOpen() const;
    QString Name() const;  // the file path
    void Close();          // its recordsets are closed with it
    void setBusyTimeout(int milliseconds);

    // One Jet SQL action statement (INSERT, UPDATE, DELETE, CREATE/DROP TABLE, CREATE INDEX,
    // ALTER TABLE, SELECT ... INTO, with IN '<path>' for another database file).
    void Execute(const QString &sql, const QVariantList &params = {});
    int RecordsAffected() const;  // rows changed by the last Execute
    // The row identity (as Recordset::RowIdentity) of the row the last INSERT of this connection added.
    qint64 LastInsertedIdentity() const;
    // Execute of one statement with parameters once for each row of values (translated and
    // prepared once); RecordsAffected gives the rows changed by all. A failing row raises as Execute
    // would, the rows before it done: wrap it in a transaction for all or none.
    void ExecuteEach(const QString &sql, const QList<QVariantList> &rows);

    // A table name (ignoring case; 3078 when there is none) or a SELECT statement.
    Recordset OpenRecordset(const QString &sqlOrTable, RecordsetType type = dbOpenDynaset,
                            const QVariantList &params = {});
    // A look-up by key that reads its row or its few rows at once, without a recordset: the rows of
    // a SELECT (at most `limit` of them, all when it is negative), each value as a recordset's field
    // gives it. Nothing stays open. `names`, when given, gets the fields' names, also when no row
    // is found. 3219 for anything but a plain SELECT (an action query, a crosstab).
    QList<QVariantList> ReadRows(const QString &select, const QVariantList &params = {}, int limit = -1,
                                 QStringList *names = nullptr);
    // The rows of a SELECT as ReadRows gives them, each handed to `each` as it is read and not kept:
    // for a run over more rows than are worth holding at once.
    void ForEachRow(const QString &select, const QVariantList &params,
                    const std::function<void(const QVariantList &)> &each);

    TableDefCollection TableDefs;
    // Creates, when missing, an index of the table on Val of a text field as the Jet functions read
    // it, so that queries comparing or ordering by Val([field]) read only the rows they need. 3265
    // when the table or the field is missing.
    void CreateValIndex(const QString &table, const QString &field, const QString &index);

    // Keeps another database file attached to this connection until DetachFiles (or Close), so that
    // a transaction begun afterwards covers it too: BEGIN IMMEDIATE takes its write lock as well and
    // one commit writes every file or none (rollback journal). Statements still name it with
    // IN '<path>'. Not inside a transaction; 3024 / 3051 as open.
    // ReadOnly attaches a file that nothing of this connection may write (a work file's sources):
    // a statement that would write it fails with 3027. A file already attached stays as it is.
    enum class Attach { ReadWrite, ReadOnly };
    void AttachFile(const QString &path, Attach mode = Attach::ReadWrite);
    void DetachFiles();

    // Transactions nest (inner levels are savepoints). BeginImmediate takes the write lock at once:
    // use it (or WriteTransaction) where a number is read and the next one written, so that two
    // workstations never take the same number. Nested in a BeginTrans that has read nothing it takes
    // the lock as well; after a read it is refused (3219). Recordsets keep the rows they read;
    // Requery after a Rollback.
    void BeginTrans();
    void BeginImmediate();
    // 3034 without a transaction. When SQLite has rolled the transaction back by itself (an I/O
    // error, a full disk), raises that error: nothing was written. Rollback ends it then.
    void CommitTrans();
    void Rollback();
    int transactionLevel() const;

    // See ChangeStamp; taken inside BeginImmediate / WriteTransaction (invalid otherwise).
    ChangeStamp changeStamp() const;
    // See ContentStamp; taken outside a transaction (inside one it tells the file as it began).
    ContentStamp contentStamp() const;
    // The same, with the read lock kept in `hold` as holdRead keeps it.
    ContentStamp contentStamp(ReadHold &hold) const;
    // Takes the file's read lock and keeps it in `hold` (outside a transaction; inside one the
    // transaction holds it already and `hold` is left empty). A hold kept already is released first.
    void holdRead(ReadHold &hold) const;
    // True when the main file or an attached one is no longer the file at its path (renamed over,
    // replaced by a rebuilt one, deleted) since this connection opened it. Take the write lock first:
    // a file cannot be replaced while it is held.
    bool filesMoved() const;

    // "ok" lines are left out: an empty list means the file is sound.
    QStringList checkIntegrity() const;
    // Copies the open database, consistent, to a new file (written aside and renamed into place); an
    // existing file there is replaced under a claim (DatabaseFiles.h: 3045 while held elsewhere).
    void backupTo(const QString &targetPath) const;

private:
    // The walk of ReadRows and ForEachRow: `each` takes a row (it may move it) and says whether to
    // go on; `any` false reads none.
    void readEach(const QString &select, const QVariantList &params, QStringList *names,
                  const std::function<bool(QVariantList &)> &each, bool any);
    friend class Recordset;  // Recordset::database()
    explicit Database(std::shared_ptr<detail::Connection> c);
    static Database createFile(const QString &path, bool workFile);
    std::shared_ptr<detail::Connection> d;
};

// Compacts source into a new file target (3204 when target exists); the result is checked before
// this returns. The source must not be in use by a writer.
void CompactDatabase(const QString &source, const QString &target);

// Integrity check of a file (opened read-only); an empty list means the file is sound.
QStringList checkIntegrity(const QString &path);

// " IN '<path>'", the clause of a statement that names a table of another database file; each
// apostrophe of the path doubled.
inline QString inClause(const QString &path)
{
    return QStringLiteral(" IN '") + QString(path).replace(u'\'', QStringLiteral("''")) + u'\'';
}

}  // namespace platform::dao
