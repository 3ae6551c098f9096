#pragma once
// Internal to platform/dao (include only from its .cpp files): one open SQLite connection,
// a prepared statement, and the translation of SQLite's failures into the layer's errors.
#include "platform/dao/DaoTypes.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/Presence.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::dao {
struct Field;
}

namespace platform::dao::detail {

struct Column;

// The columns of a recordset's query as described from its prepared statement: valid while the
// same statement, never prepared again since (a change of the schema prepares it again), is used;
// for a query over this file alone also while the file's schema version is the one read before it
// was prepared (-1: not known).
struct DescribedColumns {
    sqlite3_stmt *stmt = nullptr;
    int reprepared = 0;
    quint64 generation = 0;
    qint64 schemaVersion = -1;
    std::shared_ptr<const std::vector<Column>> columns;
};

struct Connection {
    sqlite3 *db = nullptr;
    quint64 serial = 0;  // unique to this connection in this process
    QString path;
    OpenMode mode = OpenMode::Shared;
    int transactionLevel = 0;
    int recordsAffected = 0;
    QMap<QString, QString> attached;  // alias -> path of external databases (IN '<path>') still attached
    QStringList pinned;               // aliases kept attached by Database::AttachFile until DetachFiles
    // This process's presence on the main file and on each attached one, for as long as it is open
    // here (Presence.h): another workstation cannot replace them meanwhile.
    Presence presence;
    std::map<QString, Presence> attachedPresence;  // alias -> presence
    // The error with which SQLite rolled back the whole open transaction by itself (an I/O error, a
    // full disk): raised again by every later statement, and by the commit, until the caller's Rollback.
    int lostTransactionError = 0;
    QString lostTransactionText;
    // A connection for users' own report queries (Database::openForReports): an authorizer lets its
    // statements only read; the layer's own ATTACH and DETACH pass while `layerAttaching` is set, and
    // only the files of `readableFiles` (absolute paths) may be attached.
    bool reportsOnly = false;
    bool layerAttaching = false;
    QStringList readableFiles;
    std::function<bool()> keepGoing;  // asked now and then while a statement runs; false interrupts it

    // Prepared once per connection: idle statements by their SQL text (reset, bindings cleared),
    // and the translations of Jet SQL texts. Both are bounded; the oldest go first.
    struct IdleStatement {
        sqlite3_stmt *stmt = nullptr;
        QString remaining;
    };
    mutable QHash<QString, IdleStatement> idleStatements;
    mutable QHash<QString, jet::Translated> translations;
    // Queries read with their rows' rowids: the SQL text -> that text with the rowid first and
    // the one table it reads (both empty when it reads more, or what it reads has no rowid).
    mutable QHash<QString, std::pair<QString, QString>> rowidTables;
    mutable QHash<QString, DescribedColumns> descriptions;
    // Field definitions of this file's tables, valid while the file's schema version is the one
    // they were read under: describing a new query over a known table reads no table info again.
    struct KnownFields {
        qint64 schemaVersion = -1;
        std::shared_ptr<const std::vector<Field>> fields;
    };
    mutable QHash<QString, KnownFields> fieldsByTable;
    // Counts the finalizing of statements, so that a description is never taken for another
    // statement at the same address.
    mutable quint64 statementGeneration = 0;
    // translate() through the cache; valid until the next call (which may empty the cache).
    const jet::Translated &translated(const QString &jetSql) const;

    Connection() = default;
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    ~Connection();

    bool isOpen() const { return db != nullptr; }
    void ensureOpen() const;  // raises 3420 on a closed connection
    void close();

    // Raises the layer's error for a failed SQLite call (rc), with the connection's message.
    [[noreturn]] void fail(int rc) const;
    [[noreturn]] void failPlain(int rc, const QString &message) const;
    void check(int rc) const;  // fail() unless rc is OK, ROW or DONE

    void exec(const QString &sql);  // statements without parameters or result rows
    qint64 lastInsertRowid() const;
    int changes() const;
    bool inTransaction() const;
    // Raises the error that ended the transaction when SQLite has rolled it back under an open
    // BeginTrans (nothing of it was written; going on would write outside it).
    void checkTransactionAlive() const;
    // SQLite's lock of the main file now: true while this connection holds the write lock.
    bool holdsWriteLock() const;
    bool hasReadInTransaction() const;
    void detachAll();  // external databases kept attached until a transaction ended (not the pinned ones)
    // Finalizes the idle statements (before a pinned file is detached: they may name it).
    void dropIdleStatements();
    // The absolute path of an external database named in a statement (relative to this database's folder).
    QString externalPath(const QString &path) const;
    mutable QHash<QString, QString> externalPaths;  // externalPath's answers
    mutable QHash<QString, QString> renamedSql;     // AttachedFiles::sql's answers
};

// Raises 3024 (missing file), 3044 (missing folder) or 3051 (not an SQLite database: an old Jet
// file or anything else) unless path names a database file that SQLite can open.
void checkDatabaseFile(const QString &path);

// Copies `sql`, letting `rewrite` replace what stands at index i outside quoted text and quoted
// names: it appends its replacement to `out` and returns the index after what it replaced, or i
// when nothing there is its.
QString rewriteOutsideQuotes(const QString &sql,
                             const std::function<qsizetype(const QString &sql, qsizetype i, QString &out)> &rewrite);

// Attaches the external databases of a statement as ext0, ext1, ... (paths bound) for its lifetime.
// Inside a transaction they stay attached until it ends (SQLite cannot detach them earlier).
// A file already attached (pinned, or used earlier in the same transaction) is used under the
// alias it has; a statement's ext<i> taken by another file gets a free alias. The statement's SQL
// then goes through sql() / remap(), which name the aliases actually used.
class AttachedFiles {
public:
    AttachedFiles(Connection &c, const QStringList &paths);
    AttachedFiles(const AttachedFiles &) = delete;
    AttachedFiles &operator=(const AttachedFiles &) = delete;
    ~AttachedFiles();

    QString sql(const QString &translatedSql) const;
    void remap(jet::Translated &t) const;

private:
    Connection &m_conn;
    QStringList m_aliases;        // attached by this object
    // "ext<i>" of the statement -> alias used, where they differ (a few: a list allocates least)
    QList<std::pair<QString, QString>> m_to;
    const QString *aliasFor(QStringView own) const;
};

class Statement {
public:
    // Prepares the first statement of sql; remaining() gives the text after it. An idle statement of
    // the same text is taken when there is one; fresh: always prepared now (its columns are read
    // before a step, when a cached one could still describe the table as it was).
    Statement(const Connection &c, const QString &sql, bool fresh = false);
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    ~Statement();

    bool isEmpty() const { return m_stmt == nullptr; }  // only blanks or comments
    QString remaining() const { return m_remaining; }

    int parameterCount() const;
    void bind(int index, const QVariant &value);  // index from 1
    void bindAll(const QVariantList &values);     // raises 3061 when values are missing
    bool step();                                  // true while a row is ready
    void reset();

    int columnCount() const;
    QString columnName(int i) const;
    QString declaredType(int i) const;
    QString originTable(int i) const;
    QString originColumn(int i) const;
    QString originDatabase(int i) const;
    QVariant value(int i) const;  // the stored value as it is: Null, integer, real, text or bytes
    qint64 int64Value(int i) const;
    bool isReadOnly() const;
    int reprepareCount() const;  // times SQLite has prepared it again (after a schema change)

    sqlite3_stmt *handle() const { return m_stmt; }

private:
    const Connection &m_conn;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_sql;
    QString m_remaining;
};

// Called before a statement that writes: every snapshot of this thread that has begun reading but
// has rows left is read to the end first, so that it keeps the rows as they were (Recordset.cpp).
void beforeWrite();

// Lets the layer's own ATTACH and DETACH through a report connection's authorizer while it lives.
class LayerAttaching {
public:
    explicit LayerAttaching(Connection &c) : m_conn(c), m_was(c.layerAttaching) { c.layerAttaching = true; }
    ~LayerAttaching() { m_conn.layerAttaching = m_was; }
    LayerAttaching(const LayerAttaching &) = delete;
    LayerAttaching &operator=(const LayerAttaching &) = delete;

private:
    Connection &m_conn;
    bool m_was;
};

// "name" as an SQLite identifier.
QString quoteIdentifier(const QString &name);

// Counted in WorkCounters::connectionsOpened.
void countConnectionOpened();

// Runs a query expected to give one value (Null when no rows).
QVariant scalar(const Connection &c, const QString &sql, const QVariantList &params = {});

// The data version of the main file as its pager last read it: SQLite moves it on at the start of
// a read transaction that finds another connection's commit, and at this connection's own commits.
// Read while a statement holds the file, it tells the file as that statement reads it.
qint64 pagerDataVersion(const Connection &c);

// The main file's schema version, read in a read transaction of its own (the file locked once);
// the pager's data version is then as that transaction found the file.
qint64 schemaVersionNow(const Connection &c);

}  // namespace platform::dao::detail
