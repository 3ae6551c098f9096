/*
 * Runs SQL on one SQLite connection and turns SQLite's failures into the layer's numbered errors.
 * A statement borrows an idle prepared handle with the same text or prepares a new one, takes its
 * values, is stepped row by row, and on destruction hands the handle back to the connection's
 * cache or finalizes it. Queries over other database files attach them first under ext aliases,
 * and the translated SQL must then be renamed to the aliases really used. The caches, the attached
 * files and the transaction state all live in the connection, so a Connection object must outlive
 * its statements and attachments, even once closed.
 */
#include "platform/dao/Connection.h"

#include "platform/dao/DaoErrors.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/Values.h"
#include "platform/dao/WorkCounters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringEncoder>
#include <atomic>
#include <sqlite3.h>

namespace platform::dao::detail {

namespace {

// Totals for the whole process, shared by its connections; atomic, so that threads can add to them
// without a lock.
std::atomic<qint64> preparedCount{0};
std::atomic<qint64> rowCount{0};
std::atomic<qint64> vmStepCount{0};
std::atomic<qint64> connectionCount{0};

// The last argument 1 sets SQLite's own counter back to zero as it is read, so calling this from
// both reset and the destructor counts nothing twice: 500 steps before a reset and 200 after it
// add 500 and then 200, not 700.
void countSteps(sqlite3_stmt *stmt)
{
    if (stmt)
        vmStepCount += sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_VM_STEP, 1);
}

QString sqliteMessage(sqlite3 *db, int rc)
{
    // The connection keeps only the message of its latest call. When its code is not rc, that
    // message belongs to something else, and SQLite's general text for rc is used instead; this
    // also covers a null db.
    if (db && sqlite3_errcode(db) == rc)
        return QString::fromUtf8(sqlite3_errmsg(db));
    return QString::fromUtf8(sqlite3_errstr(rc));
}

// An error without a number of its own: SQLite's message in Finnish, the message itself kept.
[[noreturn]] void raiseOther(const QString &message)
{
    throw VbError(err::Reserved, errorText(err::Reserved).arg(sqliteTextInFinnish(message)), message);
}

// "no such table: Orders" gives "Orders"; a message without a colon comes back whole.
QString afterColon(const QString &message)
{
    const int i = message.indexOf(QLatin1Char(':'));
    return i < 0 ? message : message.mid(i + 1).trimmed();
}

}  // namespace

Connection::~Connection()
{
    close();
}

void Connection::ensureOpen() const
{
    if (!db)
        raise(err::ObjectInvalid);
}

void Connection::close()
{
    if (!db)
        return;
    // Idle handles belong to the connection and are finalized while db is still set; handles held
    // by living Statements are not in this cache.
    dropIdleStatements();
    translations.clear();
    renamedSql.clear();
    attached.clear();
    pinned.clear();
    rowidTables.clear();
    descriptions.clear();
    fieldsByTable.clear();
    // Statements are finalized by their owners; close_v2 lets a late one finish on its own.
    sqlite3_close_v2(db);
    // A Statement destroyed after this sees the null db and finalizes its handle instead of
    // putting it in a cache that has already been emptied. It also makes a second close return at
    // once.
    db = nullptr;
    transactionLevel = 0;
    attachedPresence.clear();
    // Given up only after the close call, so that the presence covers the file while the
    // connection uses it.
    presence.release();
}

void Connection::fail(int rc) const
{
    const QString message = sqliteMessage(db, rc);
    // Autocommit being on again while transactionLevel is above 0 means that SQLite has ended the
    // transaction itself. Only the first such error is recorded: later ones are consequences of
    // it.
    if (transactionLevel > 0 && db && sqlite3_get_autocommit(db) && lostTransactionError == 0) {
        // SQLite has rolled back the whole transaction: remember why, so that the commit raises it.
        auto *self = const_cast<Connection *>(this);
        // failPlain always throws, so it is left to work out the layer's number and text; they are
        // noted here and the same error goes on to the caller.
        try {
            failPlain(rc, message);
        } catch (const VbError &e) {
            self->lostTransactionError = e.number();
            self->lostTransactionText = e.description();
            throw;
        }
    }
    failPlain(rc, message);
}

void Connection::failPlain(int rc, const QString &message) const
{
    // An error that an SQL function reported through the message text has its own number, which
    // must win over the general code SQLite returns with it.
    if (auto e = jet::functionError(message))
        throw *e;
    // The low byte is the primary code, the higher bits only refine it: SQLITE_CONSTRAINT_UNIQUE
    // is 2067 = 8 * 256 + 19, and 19 is SQLITE_CONSTRAINT. The cases that need no break end in a
    // call that throws.
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: raise(err::DatabaseLocked, errorText(err::DatabaseLocked).arg(path));
    case SQLITE_CONSTRAINT:
        // Compared with the full rc, since the primary code alone cannot tell a duplicate key from
        // a failed NOT NULL, CHECK or foreign key; those go on with SQLite's message.
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
            raise(err::DuplicateKey);
        raiseOther(message);
    case SQLITE_NOTADB: raise(err::NotADatabase, errorText(err::NotADatabase).arg(path));
    case SQLITE_CORRUPT: raise(err::Corrupted, errorText(err::Corrupted).arg(path));
    case SQLITE_READONLY: raise(err::ReadOnly);
    case SQLITE_FULL: raise(err::NotEnoughDiskSpace);
    case SQLITE_IOERR:
    case SQLITE_PROTOCOL: raise(err::DiskOrNetworkError, errorText(err::DiskOrNetworkError).arg(path));
    case SQLITE_CANTOPEN: raise(err::NotADatabase, errorText(err::NotADatabase).arg(path));
    case SQLITE_MISMATCH: raise(err::ConversionError, errorText(err::ConversionError).arg(message));
    case SQLITE_TOOBIG: raise(err::FieldTooSmall, errorText(err::FieldTooSmall).arg(QString()));
    case SQLITE_AUTH: raise(err::InvalidOperation, reportMayOnlyReadText());
    case SQLITE_INTERRUPT: raise(err::Interrupted, errorText(err::Interrupted));
    default: break;
    }
    // What is left is mostly the general SQLITE_ERROR, which only the English message can tell
    // apart. These tests depend on SQLite's exact wording.
    if (message.startsWith(u"no such table:"))
        raise(err::NoSuchTable, errorText(err::NoSuchTable).arg(afterColon(message)));
    // Jet takes a name it does not know for a parameter without a value, so an unknown column is
    // reported as one missing parameter, with the name added.
    if (message.startsWith(u"no such column:"))
        raise(err::TooFewParameters,
              errorText(err::TooFewParameters).arg(1) + QStringLiteral(" (Tuntematon nimi '%1'.)").arg(afterColon(message)));
    if (message.startsWith(u"no such function:"))
        raise(err::UndefinedFunction, errorText(err::UndefinedFunction).arg(afterColon(message)));
    static const QRegularExpression tableExists(QStringLiteral(R"(^table (.+) already exists$)"));
    if (auto m = tableExists.match(message); m.hasMatch())
        raise(err::TableAlreadyExists, errorText(err::TableAlreadyExists).arg(m.captured(1)));
    if (message.startsWith(u"duplicate column name:"))
        raise(err::FieldAlreadyExists, errorText(err::FieldAlreadyExists).arg(afterColon(message)));
    if (message.contains(u"syntax error") || message.startsWith(u"unrecognized token"))
        raise(err::SyntaxError, errorText(err::SyntaxError).arg(message));
    raiseOther(message);
}

void Connection::check(int rc) const
{
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        fail(rc);
}

void Connection::exec(const QString &sql)
{
    // Both checks come before the SQL is sent: after a rollback by SQLite the connection is in
    // autocommit, and a write would be stored at once, outside the caller's transaction.
    ensureOpen();
    checkTransactionAlive();
    check(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr));
}

qint64 Connection::lastInsertRowid() const
{
    return sqlite3_last_insert_rowid(db);
}

int Connection::changes() const
{
    return sqlite3_changes(db);
}

bool Connection::inTransaction() const
{
    // Asks SQLite itself rather than transactionLevel; the two differ once SQLite has rolled back
    // on its own.
    return db && !sqlite3_get_autocommit(db);
}

void Connection::checkTransactionAlive() const
{
    if (transactionLevel == 0 || !db || !sqlite3_get_autocommit(db))
        return;
    if (lostTransactionError != 0)
        raise(lostTransactionError, lostTransactionText);
    // The transaction is gone but no failure was recorded by fail, so the cause is unknown and a
    // general disk error stands in for it.
    raise(err::DiskOrNetworkError, errorText(err::DiskOrNetworkError).arg(path));
}

bool Connection::holdsWriteLock() const
{
    return db && sqlite3_txn_state(db, "main") == SQLITE_TXN_WRITE;
}

bool Connection::hasReadInTransaction() const
{
    // The null name asks for the highest state over all attached databases, where holdsWriteLock
    // looks at the main file only.
    return db && sqlite3_txn_state(db, nullptr) != SQLITE_TXN_NONE;
}

namespace {
// At either limit the whole cache is emptied, not just its oldest entry.
constexpr int maxIdleStatements = 64;
constexpr int maxTranslations = 256;
}  // namespace

const jet::Translated &Connection::translated(const QString &jetSql) const
{
    const auto it = translations.constFind(jetSql);
    if (it != translations.constEnd())
        return *it;
    jet::Translated t = jet::translate(jetSql);
    // Emptied before the insert, so the entry whose reference is returned survives. When translate
    // throws, nothing is cached.
    if (translations.size() >= maxTranslations)
        translations.clear();
    return *translations.insert(jetSql, std::move(t));
}

Statement::Statement(const Connection &c, const QString &sql, bool fresh) : m_conn(c), m_sql(sql)
{
    c.ensureOpen();
    const auto idle = fresh ? c.idleStatements.end() : c.idleStatements.find(sql);
    if (idle != c.idleStatements.end()) {
        m_stmt = idle->stmt;
        m_remaining = idle->remaining;
        // Taken out of the cache while in use, so that two living statements with the same text
        // never share one handle, its position and its bindings.
        c.idleStatements.erase(idle);
        return;
    }
    const QByteArray utf8 = sql.toUtf8();
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v2(c.db, utf8.constData(), int(utf8.size()), &m_stmt, &tail);
    if (rc != SQLITE_OK)
        c.fail(rc);
    ++preparedCount;
    // tail points into utf8, so the rest is copied while that buffer lives. Text of only blanks or
    // comments prepares without an error and leaves m_stmt null, which the other methods allow for
    // where they test it.
    if (tail && *tail)
        m_remaining = QString::fromUtf8(tail);
}

Statement::~Statement()
{
    // Read before the handle is cached or finalized, as finalizing would lose the count.
    countSteps(m_stmt);
    if (!m_stmt)
        return;
    // Kept for the next use of the same text, unless external files are attached for this statement
    // or transaction (their statements must not outlive the attachment); pinned files stay attached
    // until DetachFiles, which drops the idle statements first.
    if (m_conn.db && m_conn.attached.size() == m_conn.pinned.size() && !m_conn.idleStatements.contains(m_sql)) {
        // An idle handle that was not reset could keep its read transaction open, and leftover
        // bindings would hold memory and show up as values in the next use.
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        if (m_conn.idleStatements.size() >= maxIdleStatements) {
            for (const Connection::IdleStatement &old : std::as_const(m_conn.idleStatements))
                sqlite3_finalize(old.stmt);
            m_conn.idleStatements.clear();
            // Cached column descriptions are recognised by handle address and generation. SQLite
            // may give a freed address to a new statement, so the generation must move whenever
            // handles are finalized.
            ++m_conn.statementGeneration;
        }
        m_conn.idleStatements.insert(m_sql, {m_stmt, m_remaining});
        return;
    }
    sqlite3_finalize(m_stmt);
    ++m_conn.statementGeneration;
}

int Statement::parameterCount() const
{
    return m_stmt ? sqlite3_bind_parameter_count(m_stmt) : 0;
}

void Statement::bind(int index, const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        const QString &text = *static_cast<const QString *>(value.constData());
        // A null QString is also empty and is therefore stored as empty text, not as Null; Null
        // needs a QVariant without a value. The literal "" is passed because a null pointer would
        // bind Null.
        if (text.isEmpty()) {
            m_conn.check(sqlite3_bind_text64(m_stmt, index, "", 0, SQLITE_STATIC, SQLITE_UTF8));
            return;
        }
        // Text, the most common value: a short one (most fields) is copied by SQLite into the
        // connection's own small blocks, which takes no lock; a long one goes to SQLite in one
        // buffer that SQLite then owns.
        constexpr qsizetype shortText = 256;
        if (text.size() <= shortText) {
            // One UTF-16 unit takes at most 3 bytes in UTF-8 (a surrogate pair takes 4 for its two
            // units), so 256 units fit in 768 bytes.
            char buffer[shortText * 3];
            const QChar *source = text.constData();
            qsizetype n = 0;
            // Plain ASCII is copied byte by byte, and the encoder is set up only from the first
            // other character on. For "Päivä" the loop copies "P", n is 1, and the encoder adds
            // the 6 bytes of "äivä", 7 in all.
            while (n < text.size() && source[n].unicode() < 0x80) {
                buffer[n] = char(source[n].unicode());
                ++n;
            }
            const char *end = buffer + n;
            if (n < text.size()) {
                QStringEncoder encoder(QStringEncoder::Utf8);
                end = encoder.appendToBuffer(buffer + n, QStringView(text).mid(n));
            }
            // SQLITE_TRANSIENT makes SQLite copy the bytes during the call; the buffer is gone
            // when this block ends.
            m_conn.check(sqlite3_bind_text64(m_stmt, index, buffer, sqlite3_uint64(end - buffer), SQLITE_TRANSIENT,
                                             SQLITE_UTF8));
            return;
        }
        char *utf8 = static_cast<char *>(sqlite3_malloc64(sqlite3_uint64(text.size()) * 3 + 1));
        // check throws for this code, so the encoder below never gets a null buffer.
        if (!utf8)
            m_conn.check(SQLITE_NOMEM);
        QStringEncoder encoder(QStringEncoder::Utf8);
        char *end = encoder.appendToBuffer(utf8, text);
        *end = '\0';
        // With sqlite3_free as its destructor SQLite owns the buffer from this call on and frees
        // it even when the bind fails; it must not be freed here too.
        m_conn.check(sqlite3_bind_text64(m_stmt, index, utf8, sqlite3_uint64(end - utf8), sqlite3_free, SQLITE_UTF8));
        return;
    }
    // Numbers and Null, the next most common, as they are stored.
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr: m_conn.check(sqlite3_bind_null(m_stmt, index)); return;
    case QMetaType::Double:
        m_conn.check(sqlite3_bind_double(m_stmt, index, *static_cast<const double *>(value.constData())));
        return;
    case QMetaType::LongLong:
        m_conn.check(sqlite3_bind_int64(m_stmt, index, *static_cast<const qlonglong *>(value.constData())));
        return;
    case QMetaType::Int:
        m_conn.check(sqlite3_bind_int64(m_stmt, index, *static_cast<const int *>(value.constData())));
        return;
    default: break;
    }
    // Other types go through storageValue first. What then is not Null, an integer, a real or
    // bytes is bound as its text.
    const QVariant v = storageValue(value);
    int rc = SQLITE_OK;
    switch (v.typeId()) {
    case QMetaType::UnknownType: rc = sqlite3_bind_null(m_stmt, index); break;
    case QMetaType::LongLong: rc = sqlite3_bind_int64(m_stmt, index, v.toLongLong()); break;
    case QMetaType::Double: rc = sqlite3_bind_double(m_stmt, index, v.toDouble()); break;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        rc = sqlite3_bind_blob64(m_stmt, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray s = v.toString().toUtf8();
        rc = sqlite3_bind_text64(m_stmt, index, s.constData(), sqlite3_uint64(s.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    }
    }
    m_conn.check(rc);
}

void Statement::bindAll(const QVariantList &values)
{
    // SQLite gives the largest parameter index, so a statement using ?1 and ?3 wants 3 values.
    // Both counts are checked before the first bind, so a wrong list changes no binding.
    const int wanted = parameterCount();
    if (values.size() < wanted)
        raise(err::TooFewParameters, errorText(err::TooFewParameters).arg(wanted));
    if (values.size() > wanted)
        raise(err::InvalidOperation,
              QStringLiteral("Kyselyyn annettiin %1 parametria, mutta se käyttää %2.").arg(values.size()).arg(wanted));
    for (int i = 0; i < wanted; ++i)
        bind(i + 1, values.at(i));
}

bool Statement::step()
{
    if (!m_stmt)
        return false;
    // Checked at each step, not just the first: the transaction may have been lost through another
    // statement since the last row.
    m_conn.checkTransactionAlive();
    // Must run before sqlite3_step, which makes the change: unfinished snapshots would otherwise
    // read rows already altered.
    if (!sqlite3_stmt_readonly(m_stmt))
        beforeWrite();
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        ++rowCount;
        return true;
    }
    if (rc == SQLITE_DONE)
        return false;
    // Resetting ends the failed run and lets go of what it held. SQLite keeps the same error on
    // the connection, so fail can still read its message.
    sqlite3_reset(m_stmt);
    m_conn.fail(rc);
}

// Clears the bindings as well, so the values must be bound again before the next step; one left
// out is Null.
void Statement::reset()
{
    countSteps(m_stmt);
    if (m_stmt) {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
}

int Statement::columnCount() const
{
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

static QString fromUtf8OrEmpty(const char *s)
{
    // SQLite gives a null pointer where there is nothing to name, such as the declared type or
    // origin table of an expression; that becomes an empty string.
    return s ? QString::fromUtf8(s) : QString();
}

QString Statement::columnName(int i) const
{
    return fromUtf8OrEmpty(sqlite3_column_name(m_stmt, i));
}

QString Statement::declaredType(int i) const
{
    return fromUtf8OrEmpty(sqlite3_column_decltype(m_stmt, i));
}

QString Statement::originTable(int i) const
{
    return fromUtf8OrEmpty(sqlite3_column_table_name(m_stmt, i));
}

// The name in the table itself, whatever the query calls it: for SELECT a AS b, columnName gives b
// and this gives a.
QString Statement::originColumn(int i) const
{
    return fromUtf8OrEmpty(sqlite3_column_origin_name(m_stmt, i));
}

QString Statement::originDatabase(int i) const
{
    return fromUtf8OrEmpty(sqlite3_column_database_name(m_stmt, i));
}

QVariant Statement::value(int i) const
{
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_INTEGER: return qlonglong(sqlite3_column_int64(m_stmt, i));
    case SQLITE_FLOAT: return sqlite3_column_double(m_stmt, i);
    case SQLITE_TEXT: {
        // The text is fetched before its length, because sqlite3_column_bytes then counts the
        // UTF-8 form. The length keeps embedded zero characters, and the copy is needed as the
        // pointer lasts only until the next step or reset.
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i));
        return QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, i));
    }
    case SQLITE_BLOB: {
        // Empty bytes come as a null pointer with length 0 and give an empty QByteArray, which is
        // still distinct from Null.
        const auto *p = static_cast<const char *>(sqlite3_column_blob(m_stmt, i));
        return QByteArray(p, sqlite3_column_bytes(m_stmt, i));
    }
    default: return {};
    }
}

int Statement::reprepareCount() const
{
    // The last argument 0 leaves the counter running, so a value noted earlier can be compared
    // with a later one.
    return m_stmt ? sqlite3_stmt_status(m_stmt, SQLITE_STMTSTATUS_REPREPARE, 0) : 0;
}

// SQLite converts whatever is stored: Null reads as 0 and the text "12ab" as 12. Use value() where
// the difference matters.
qint64 Statement::int64Value(int i) const
{
    return sqlite3_column_int64(m_stmt, i);
}

bool Statement::isReadOnly() const
{
    return m_stmt && sqlite3_stmt_readonly(m_stmt);
}

QString quoteIdentifier(const QString &name)
{
    // A quote inside the name is doubled: a"b becomes "a""b".
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

void countConnectionOpened()
{
    ++connectionCount;
}

QVariant scalar(const Connection &c, const QString &sql, const QVariantList &params)
{
    Statement st(c, sql);
    st.bindAll(params);
    // A first row holding Null and no row at all give the same result. The value is copied out
    // before st is destroyed and its handle reset.
    return st.step() ? st.value(0) : QVariant();
}

qint64 pagerDataVersion(const Connection &c)
{
    unsigned int version = 0;
    if (sqlite3_file_control(c.db, "main", SQLITE_FCNTL_DATA_VERSION, &version) != SQLITE_OK)
        c.fail(SQLITE_ERROR);
    return qint64(version);
}

qint64 schemaVersionNow(const Connection &c)
{
    Statement st(c, QStringLiteral("PRAGMA main.schema_version"));
    st.step();
    return st.int64Value(0);
}

}  // namespace platform::dao::detail

namespace platform::dao {

// The steps of a statement still in use are missing until its reset or destruction. The four
// numbers are loaded one after another, so with other threads at work they need not belong to the
// same moment.
WorkCounters workCounters()
{
    return {detail::preparedCount.load(), detail::rowCount.load(), detail::vmStepCount.load(),
            detail::connectionCount.load()};
}

void resetWorkCounters()
{
    detail::preparedCount = 0;
    detail::rowCount = 0;
    detail::vmStepCount = 0;
    detail::connectionCount = 0;
}

}  // namespace platform::dao

namespace platform::dao::detail {

// ---- external database files

void checkDatabaseFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        // A missing folder is told apart from a missing file, as each has its own error number.
        if (!info.absoluteDir().exists())
            raise(err::NotValidPath, errorText(err::NotValidPath).arg(path));
        raise(err::CouldNotFindFile, errorText(err::CouldNotFindFile).arg(path));
    }
    QFile f(path);
    if (info.isDir() || !f.open(QIODevice::ReadOnly))
        raise(err::NotADatabase, errorText(err::NotADatabase).arg(path));
    // 100 bytes is the full SQLite file header. A shorter file is refused, also an empty one,
    // which SQLite itself would accept as a new database.
    const QByteArray head = f.read(100);
    // The length is given because the signature's 16th byte is the zero at its end, which a plain
    // C string would leave out.
    static const QByteArray sqliteMagic("SQLite format 3\0", 16);
    if (head.size() == 100 && head.startsWith(sqliteMagic))
        return;
    // Jet and ACE files carry this 15-character name from byte 4 on; they get a message saying
    // that the data must be converted first.
    if (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB")
        raise(err::NotADatabase,
              QStringLiteral("Tiedostoa '%1' ei voi avata: se on vanhan Jet-muodon tietokanta, jota tämä ohjelma ei "
                             "käytä. Tietokanta on siirrettävä ensin ohjelman nykyiseen muotoon.")
                  .arg(path));
    raise(err::NotADatabase, errorText(err::NotADatabase).arg(path));
}

void Connection::detachAll()
{
    // SQLite cannot detach inside a transaction, so the files wait for a call made after it has
    // ended.
    if (!db || inTransaction())
        return;
    const LayerAttaching attaching(*this);
    for (auto it = attached.begin(); it != attached.end();) {
        if (pinned.contains(it.key())) {
            ++it;
            continue;
        }
        sqlite3_exec(db, QStringLiteral("DETACH DATABASE %1").arg(it.key()).toUtf8().constData(), nullptr, nullptr,
                     nullptr);
        // Dropped after the DETACH, and before the erase below, which makes it.key() unusable.
        attachedPresence.erase(it.key());
        it = attached.erase(it);
    }
}

void Connection::dropIdleStatements()
{
    for (const IdleStatement &idle : std::as_const(idleStatements))
        sqlite3_finalize(idle.stmt);
    idleStatements.clear();
    ++statementGeneration;  // a new statement may reuse a finalized one's address
}

QString Connection::externalPath(const QString &p) const
{
    auto known = externalPaths.constFind(p);
    if (known != externalPaths.cend())
        return known.value();
    // With this database at C:/data/main.db, "old.db" becomes C:/data/old.db; a path that is
    // already absolute keeps its own folder.
    const QString full = QFileInfo(QDir(QFileInfo(path).absolutePath()), p).absoluteFilePath();
    // Kept when the working folder cannot change it: worked out from absolute paths alone.
    if (QDir::isAbsolutePath(p) || QDir::isAbsolutePath(path)) {
        if (externalPaths.size() >= 64)
            externalPaths.clear();
        externalPaths.insert(p, full);
    }
    return full;
}

AttachedFiles::AttachedFiles(Connection &c, const QStringList &paths) : m_conn(c)
{
    for (int i = 0; i < paths.size(); ++i) {
        // A path's place in the list is its number in the translated SQL: the first is ext0 there,
        // the second ext1.
        const QString own = QStringLiteral("ext%1").arg(i);
        // A relative path is relative to the folder of this database, not to the working folder.
        const QString path = c.externalPath(paths.at(i));
        // Looks the alias up by path; an empty answer means not attached. A file already held
        // under another alias is not attached twice, only noted for renaming.
        const QString held = c.attached.key(path);
        if (!held.isEmpty()) {
            if (held != own)
                m_to.append({own, held});
            continue;
        }
        QString alias = own;
        // With ext0 held by another file and ext1 free, a first path tries ext0 and settles on
        // ext1. A second path then finds its own ext1 taken and gets ext2, so m_to can hold ext0
        // to ext1 and ext1 to ext2 together.
        for (int n = 0; c.attached.contains(alias); ++n)
            alias = QStringLiteral("ext%1").arg(n);
        if (c.reportsOnly && !c.readableFiles.contains(QFileInfo(path).absoluteFilePath()))
            raise(err::InvalidOperation, QStringLiteral("Raportin kysely ei voi lukea tiedostoa '%1'.").arg(path));
        // Comes before ATTACH, which may create a file that is missing instead of failing.
        checkDatabaseFile(path);
        Presence presence = Presence::take(path);
        const LayerAttaching attaching(c);
        Statement st(c, QStringLiteral("ATTACH DATABASE ? AS %1").arg(alias));
        st.bind(1, path);
        st.step();
        // Entered before st is destroyed: the unpinned alias makes the destructor finalize the
        // ATTACH statement rather than cache it.
        c.attached.insert(alias, path);
        c.attachedPresence.insert_or_assign(alias, std::move(presence));
        m_aliases << alias;
        if (alias != own)
            m_to.append({own, alias});
    }
}

AttachedFiles::~AttachedFiles()
{
    if (!m_conn.db || m_conn.inTransaction())
        return;
    const LayerAttaching attaching(m_conn);
    // Only what this object attached is detached. Files it found already attached belong to
    // someone else, and one pinned in the meantime stays.
    for (const QString &alias : m_aliases) {
        if (m_conn.pinned.contains(alias))
            continue;
        sqlite3_exec(m_conn.db, QStringLiteral("DETACH DATABASE %1").arg(alias).toUtf8().constData(), nullptr, nullptr,
                     nullptr);
        m_conn.attached.remove(alias);
        m_conn.attachedPresence.erase(alias);
    }
}

QString rewriteOutsideQuotes(const QString &sql,
                             const std::function<qsizetype(const QString &sql, qsizetype i, QString &out)> &rewrite)
{
    QString out;
    out.reserve(sql.size() + 8);
    QString piece;           // what `rewrite` gives at one index
    // Unchanged text is copied in whole stretches, only when a replacement is made or at the end.
    // In "a ext0.b" the name is met at 2 and ends at 6: "a " and the new name go out, copied
    // becomes 6, and ".b" follows last.
    qsizetype copied = 0;    // the text before this index is in out
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar ch = sql.at(i);
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();  // a doubled quote closes and opens again: same result
            continue;
        }
        if (ch == u'\'' || ch == u'"') {
            quote = ch;
            continue;
        }
        const qsizetype next = rewrite(sql, i, piece);
        // An index not moved on together with a non-empty piece is an insertion: the piece goes
        // before this character, which is still copied.
        if (next <= i && piece.isEmpty())
            continue;
        out += QStringView(sql).mid(copied, i - copied);
        out += piece;
        piece.clear();
        copied = i;
        if (next > i) {
            copied = next;
            // One less, because the loop adds one before the next character is looked at.
            i = next - 1;
        }
    }
    out += QStringView(sql).mid(copied);
    return out;
}

const QString *AttachedFiles::aliasFor(QStringView own) const
{
    for (const auto &[statement, used] : m_to) {
        if (statement == own)
            return &used;
    }
    return nullptr;
}

QString AttachedFiles::sql(const QString &s) const
{
    if (m_to.isEmpty() || s.isEmpty())
        return s;
    // The same text under the same renaming comes out the same: kept per connection, keyed by the
    // renaming (aliases, '=' and ';' only) and a line end before the text.
    QString avain;
    for (const auto &[own, used] : m_to)
        avain += own + u'=' + used + u';';
    // The key looks like "ext0=ext1;", a line end and the SQL, so the same text under another
    // renaming has its own entry.
    avain += u'\n' + s;
    if (const auto kept = m_conn.renamedSql.constFind(avain); kept != m_conn.renamedSql.cend())
        return kept.value();
    // The translator names external tables ext<i>."Name": rename those outside literals and quoted names.
    QString renamed = rewriteOutsideQuotes(s, [this](const QString &s, qsizetype i, QString &out) -> qsizetype {
        if (s.at(i) != u'e')
            return i;
        // Without this test the end of a longer name, such as next0, would be taken for an alias.
        const bool boundary = i == 0 || !(s.at(i - 1).isLetterOrNumber() || s.at(i - 1) == u'_');
        if (!boundary || QStringView(s).mid(i, 3) != QLatin1String("ext"))
            return i;
        qsizetype j = i + 3;
        while (j < s.size() && s.at(j).isDigit())
            ++j;
        // At least one digit and a following dot are needed, so a column called ext1 with no dot
        // after it is left alone.
        if (j == i + 3 || j >= s.size() || s.at(j) != u'.')
            return i;
        const QStringView name = QStringView(s).mid(i, j - i);
        const QString *alias = aliasFor(name);
        if (alias)
            out += *alias;
        else
            out += name;
        // Goes on at the dot, past the new name. A single pass matters: with ext0 to ext1 and ext1
        // to ext2, replacing one after the other would turn ext0 into ext2.
        return j;
    });
    if (m_conn.renamedSql.size() >= 256)
        m_conn.renamedSql.clear();
    m_conn.renamedSql.insert(avain, renamed);
    return renamed;
}

// Changes t in place, so it needs a copy of the cached translation, and just once: a second call
// could rename names already renamed.
void AttachedFiles::remap(jet::Translated &t) const
{
    if (m_to.isEmpty())
        return;
    t.sql = sql(t.sql);
    t.selectSql = sql(t.selectSql);
    t.selectSource = sql(t.selectSource);
    // The schema is a bare name with no dot after it, which sql() would leave as it is, so it is
    // looked up directly.
    if (const QString *alias = aliasFor(t.targetSchema))
        t.targetSchema = *alias;
}

}  // namespace platform::dao::detail
