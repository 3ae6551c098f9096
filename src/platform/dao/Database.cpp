#include "platform/dao/Database.h"
#include "platform/dao/DatabaseFiles.h"

#include "platform/dao/Connection.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/Presence.h"
#include "platform/dao/RecordsetData.h"
#include "platform/dao/Schema.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QThread>
#include <QUrl>
#include <cstdio>
#include <sqlite3.h>
#include <atomic>
#include <optional>
#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace platform::dao {

using detail::Connection;
using detail::Statement;

namespace {

constexpr int defaultBusyTimeoutMs = 10000;
constexpr int applicationId = 0x564C534B;  // marks the files this program creates

void asWorkFile(Connection &c)
{
    c.exec(QStringLiteral("PRAGMA journal_mode = MEMORY"));
    c.exec(QStringLiteral("PRAGMA synchronous = OFF"));
}

QMutex workFilesLock;
QSet<QString> workFiles;

bool isTreatedAsWorkFile(const QString &path)
{
    const QMutexLocker lock(&workFilesLock);
    return !workFiles.isEmpty() && workFiles.contains(QFileInfo(path).absoluteFilePath());
}

std::shared_ptr<Connection> openConnection(const QString &path, OpenMode mode, bool create,
                                           bool journalRolledBack = false)
{
    static std::atomic<quint64> serials{0};
    detail::countConnectionOpened();
    auto c = std::make_shared<Connection>();
    c->serial = ++serials;
    c->path = path;
    c->mode = mode;
    int flags = mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (create)
        flags |= SQLITE_OPEN_CREATE;
    // URIs are read in ATTACH only (AttachFile's read-only files); a main file's own name is never one.
    if (!path.startsWith(QLatin1String("file:")))
        flags |= SQLITE_OPEN_URI;
    // The presence first (Presence.h): a file another workstation is replacing is not opened
    // meanwhile; an exclusive opening refuses every other workstation that has the file open.
    if (mode == OpenMode::Exclusive)
        c->presence = detail::Presence::claim(path);
    else
        c->presence = detail::Presence::take(path);
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    c->db = db;
    if (rc != SQLITE_OK)
        c->fail(rc);
    if (!c->presence.held())  // a file made just now
        c->presence = detail::Presence::take(path);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, defaultBusyTimeoutMs);
    // Files may come from outside (restored backups, other companies' registers): nothing in a
    // file's schema may change what the connection does.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    jet::registerFunctions(db);
    // Reading the schema proves that the file is a database that can be used.
    const char *readSchema = "SELECT count(*) FROM sqlite_schema";
    if (mode == OpenMode::ReadOnly && !journalRolledBack
        && sqlite3_exec(db, readSchema, nullptr, nullptr, nullptr) == SQLITE_READONLY_ROLLBACK) {
        // A crash in the middle of a commit left a hot journal (and maybe a super-journal) that a
        // read-only connection may not play back: a read-write one rolls it back once.
        c->close();
        openConnection(path, OpenMode::Shared, false)->close();
        return openConnection(path, mode, create, true);
    }
    c->exec(QString::fromLatin1(readSchema));
    if (mode != OpenMode::ReadOnly) {
        if (isTreatedAsWorkFile(path))
            asWorkFile(*c);
        else
            c->exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
    }
    if (mode == OpenMode::Exclusive) {
        c->exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
        sqlite3_busy_timeout(db, 2000);
        try {
            c->exec(QStringLiteral("BEGIN EXCLUSIVE; COMMIT"));
        } catch (const VbError &e) {
            if (e.number() == err::DatabaseLocked)
                raise(err::FileInUse, errorText(err::FileInUse).arg(path));
            throw;
        }
        sqlite3_busy_timeout(db, defaultBusyTimeoutMs);
    }
    return c;
}

// Renames a finished file over the target in one step.
void renameInto(const QString &from, const QString &to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        QFile::remove(from);
        raise(err::PathFileAccessError, QStringLiteral("Tiedostoa '%1' ei voitu kirjoittaa.").arg(to));
    }
}

QString asideName(const QString &target)
{
    static std::atomic<int> serial{0};
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName()
           + QStringLiteral(".%1-%2.tmp").arg(::getpid()).arg(serial++);
}

void removeAside(const QString &aside)
{
    QFile::remove(aside);
    QFile::remove(aside + QStringLiteral("-journal"));
}

// Makes a finished rename last across a power cut.
void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Renames from to to unless to exists (then 3204); from is left for the caller on failure.
void renameIfAbsent(const QString &from, const QString &to)
{
    const QByteArray src = QFile::encodeName(from), dst = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, src.constData(), AT_FDCWD, dst.constData(), RENAME_NOREPLACE) == 0)
        return;
    if (errno == EEXIST)
        raise(err::DatabaseAlreadyExists, errorText(err::DatabaseAlreadyExists).arg(to));
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        raise(err::PathFileAccessError, QStringLiteral("Tiedostoa '%1' ei voitu kirjoittaa.").arg(to));
    // A file system without the no-replace rename (some network shares): a hard link refuses too.
    if (::link(src.constData(), dst.constData()) == 0) {
        ::unlink(src.constData());
        return;
    }
    if (errno == EEXIST)
        raise(err::DatabaseAlreadyExists, errorText(err::DatabaseAlreadyExists).arg(to));
    if (QFileInfo::exists(to))
        raise(err::DatabaseAlreadyExists, errorText(err::DatabaseAlreadyExists).arg(to));
    if (std::rename(src.constData(), dst.constData()) != 0)
        raise(err::PathFileAccessError, QStringLiteral("Tiedostoa '%1' ei voitu kirjoittaa.").arg(to));
}

// Whether the statement's first word (the ASCII letters after any white space) is one that changes
// rows, whose changes RecordsAffected counts: INSERT, UPDATE, DELETE, REPLACE or WITH.
bool changesRows(QStringView sql)
{
    qsizetype i = 0;
    while (i < sql.size() && sql.at(i).isSpace())
        ++i;
    qsizetype end = i;
    for (; end < sql.size(); ++end) {
        const char16_t c = sql.at(end).unicode();
        if (!(c >= u'a' && c <= u'z') && !(c >= u'A' && c <= u'Z'))
            break;
    }
    const QStringView word = sql.mid(i, end - i);
    for (const char *kind : {"INSERT", "UPDATE", "DELETE", "REPLACE", "WITH"})
        if (word.compare(QLatin1StringView(kind), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList integrityProblems(const Connection &c)
{
    Statement st(c, QStringLiteral("PRAGMA integrity_check"));
    QStringList problems;
    while (st.step()) {
        const QString line = st.value(0).toString();
        if (line != u"ok")
            problems << line;
    }
    return problems;
}

}  // namespace

Database::Database() = default;

Database::Database(std::shared_ptr<Connection> c) : d(std::move(c))
{
    TableDefs.d = d;
}

Database Database::open(const QString &path, OpenMode mode)
{
    detail::checkDatabaseFile(path);
    return Database(openConnection(path, mode, false));
}

Database Database::create(const QString &path, const QString &locale)
{
    Q_UNUSED(locale);
    return createFile(path, false);
}

Database Database::createWorkFile(const QString &path)
{
    return createFile(path, true);
}

Database Database::createPrivateWorkFile(const QString &path)
{
    Database db = createFile(path, true);
    db.d->exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    return db;
}

void Database::treatAsWorkFile(const QString &path)
{
    const QMutexLocker lock(&workFilesLock);
    workFiles.insert(QFileInfo(path).absoluteFilePath());
}

Database Database::openWorkFile(const QString &path)
{
    detail::checkDatabaseFile(path);
    auto c = openConnection(path, OpenMode::Shared, false);
    asWorkFile(*c);
    return Database(std::move(c));
}

Database Database::createFile(const QString &path, bool workFile)
{
    const QFileInfo info(path);
    if (info.exists())
        raise(err::DatabaseAlreadyExists, errorText(err::DatabaseAlreadyExists).arg(path));
    if (!info.absoluteDir().exists())
        raise(err::NotValidPath, errorText(err::NotValidPath).arg(path));
    std::shared_ptr<Connection> c;
    try {
        c = openConnection(path, OpenMode::Shared, true);
    } catch (const VbError &e) {
        QFile::remove(path);
        if (e.number() == err::NotADatabase)
            raise(err::PathFileAccessError, QStringLiteral("Tietokantaa '%1' ei voi luoda.").arg(path));
        throw;
    }
    if (workFile)
        asWorkFile(*c);
    // Writes the file header at once, so that the new file is a database even before a table exists.
    c->exec(QStringLiteral("PRAGMA application_id = %1").arg(applicationId));
    return Database(std::move(c));
}

bool Database::isOpen() const
{
    return d && d->isOpen();
}

QString Database::Name() const
{
    return d ? d->path : QString();
}

void Database::Close()
{
    if (d)
        d->close();
}

void Database::setBusyTimeout(int milliseconds)
{
    if (!d)
        raise(err::ObjectInvalid);
    d->ensureOpen();
    sqlite3_busy_timeout(d->db, milliseconds);
}

void Database::CreateValIndex(const QString &table, const QString &field, const QString &index)
{
    if (!d)
        raise(err::ObjectInvalid);
    d->ensureOpen();
    const TableDef def = TableDefs[table];
    const QString stored = def.Name();
    // Named as the layer names a table's indexes; compared as the translated queries compare Val.
    d->exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (jet_val(%3) COLLATE FI)")
                   .arg(detail::quoteIdentifier(stored + u'.' + index), detail::quoteIdentifier(stored),
                        detail::quoteIdentifier(def.Fields[field].name)));
}

void Database::Execute(const QString &sql, const QVariantList &params)
{
    if (!d)
        raise(err::ObjectInvalid);
    Connection &c = *d;
    c.ensureOpen();
    const jet::Translated &cached = c.translated(sql);
    if (cached.returnsRows)
        raise(err::CannotExecuteSelect);
    detail::AttachedFiles files(c, cached.attachPaths);
    // A statement that the translator completes against the schema (INSERT ... SELECT by names,
    // SELECT ... INTO) takes more than one step: all of them or none.
    const bool steps = cached.completion != jet::Translated::Completion::None;
    // Such a statement, or one naming other files, is completed on a copy; most run as cached.
    std::optional<jet::Translated> own;
    if (steps || !cached.attachPaths.isEmpty()) {
        own = cached;
        files.remap(*own);
    }
    const jet::Translated &t = own ? *own : cached;
    if (steps)
        c.exec(QStringLiteral("SAVEPOINT statement"));
    int affected = 0;
    try {
        if (steps)
            jet::resolve(c.db, *own);
        bool bound = false;
        QString rest = t.sql;
        while (!rest.trimmed().isEmpty()) {
            const QString text = rest;
            Statement st(c, text);
            rest = st.remaining();
            if (st.isEmpty())
                continue;
            if (st.parameterCount() > 0) {
                st.bindAll(params);
                bound = true;
            }
            while (st.step()) {
            }
            if (changesRows(text))
                affected += c.changes();
        }
        if (!bound && !params.isEmpty())
            raise(err::InvalidOperation,
                  QStringLiteral("Kyselyyn annettiin %1 parametria, mutta se ei käytä niitä.").arg(params.size()));
        if (steps)
            c.exec(QStringLiteral("RELEASE statement"));
    } catch (...) {
        if (steps && c.isOpen())
            sqlite3_exec(c.db, "ROLLBACK TO statement; RELEASE statement", nullptr, nullptr, nullptr);
        throw;
    }
    c.recordsAffected = affected;
}

void Database::ExecuteEach(const QString &sql, const QList<QVariantList> &rows)
{
    if (!d)
        raise(err::ObjectInvalid);
    Connection &c = *d;
    c.ensureOpen();
    const jet::Translated t = c.translated(sql);
    if (t.returnsRows)
        raise(err::CannotExecuteSelect);
    // Other files the statement names stay attached for all the rows (declared first: the statement
    // goes before them).
    std::optional<detail::AttachedFiles> files;
    std::optional<Statement> st;
    if (t.completion == jet::Translated::Completion::None && t.parameterCount > 0) {
        if (!t.attachPaths.isEmpty())
            files.emplace(c, t.attachPaths);
        st.emplace(c, files ? files->sql(t.sql) : t.sql);
        if (st->isEmpty() || !st->remaining().trimmed().isEmpty())
            st.reset();
    }
    int affected = 0;
    if (!st) {
        files.reset();
        // Other files, work finished against the schema or several statements: one Execute a row.
        for (const QVariantList &row : rows) {
            Execute(sql, row);
            affected += c.recordsAffected;
        }
        c.recordsAffected = affected;
        return;
    }
    const bool counts = changesRows(t.sql);
    c.recordsAffected = 0;
    for (const QVariantList &row : rows) {
        st->bindAll(row);
        while (st->step()) {
        }
        if (counts)
            affected += c.changes();
        st->reset();
    }
    c.recordsAffected = affected;
}

int Database::RecordsAffected() const
{
    return d ? d->recordsAffected : 0;
}

qint64 Database::LastInsertedIdentity() const
{
    if (!d)
        return 0;
    d->ensureOpen();
    return d->lastInsertRowid();
}

Recordset Database::OpenRecordset(const QString &sqlOrTable, RecordsetType type, const QVariantList &params)
{
    if (!d)
        raise(err::ObjectInvalid);
    return Recordset(detail::openRecordset(d, sqlOrTable, type, params));
}

namespace {

// BEGIN and COMMIT of the outermost level, run at every short write (a row's edit) and group of
// reads: kept prepared with the connection's statements instead of compiled at every use.
void execKept(Connection &c, const QString &sql)
{
    c.ensureOpen();
    c.checkTransactionAlive();
    Statement st(c, sql);
    st.step();
}

// The outermost level begins a transaction; inner levels are savepoints.
void beginLevel(Connection &c, const QString &outermost)
{
    if (c.transactionLevel == 0)
        execKept(c, outermost);
    else
        c.exec(QStringLiteral("SAVEPOINT level%1").arg(c.transactionLevel));
    ++c.transactionLevel;
}

}  // namespace

void Database::BeginTrans()
{
    if (!d)
        raise(err::ObjectInvalid);
    d->ensureOpen();
    d->checkTransactionAlive();
    beginLevel(*d, QStringLiteral("BEGIN"));
}

void Database::BeginImmediate()
{
    if (!d)
        raise(err::ObjectInvalid);
    Connection &c = *d;
    c.ensureOpen();
    if (c.transactionLevel > 0 && !c.holdsWriteLock()) {
        // Inside BeginTrans a savepoint takes no lock. Before anything has been read the deferred
        // transaction is begun again as an immediate one; after a read it cannot take the lock
        // safely any more (another workstation may have written since), so that nesting is refused.
        c.checkTransactionAlive();
        if (c.hasReadInTransaction())
            raise(err::InvalidOperation,
                  QStringLiteral("Kirjoituslukkoa ei voi ottaa tapahtuman sisällä, joka on jo lukenut tietokantaa "
                                 "'%1'. Aloita tapahtuma kirjoitustapahtumana (BeginImmediate).")
                      .arg(c.path));
        const int level = c.transactionLevel;
        c.exec(QStringLiteral("ROLLBACK"));
        c.transactionLevel = 0;
        auto reopen = [&](const QString &begin) {
            c.exec(begin);
            for (int i = 1; i < level; ++i)
                c.exec(QStringLiteral("SAVEPOINT level%1").arg(i));
            c.transactionLevel = level;
        };
        try {
            reopen(QStringLiteral("BEGIN IMMEDIATE"));
        } catch (...) {
            reopen(QStringLiteral("BEGIN"));  // the caller's outer transaction stays as it was
            throw;
        }
    }
    beginLevel(c, QStringLiteral("BEGIN IMMEDIATE"));
}

void Database::AttachFile(const QString &path, Attach mode)
{
    if (!d)
        raise(err::ObjectInvalid);
    d->ensureOpen();
    const QString full = d->externalPath(path);
    if (d->attached.key(full).isEmpty()) {
        if (d->transactionLevel > 0)
            raise(err::InvalidOperation, QStringLiteral("Tietokantaa '%1' ei voi liittää kesken tapahtuman.").arg(path));
        if (mode == Attach::ReadOnly) {
            detail::checkDatabaseFile(full);
            detail::Presence presence = detail::Presence::take(full);
            QString alias;
            for (int n = 0; alias.isEmpty() || d->attached.contains(alias); ++n)
                alias = QStringLiteral("ext%1").arg(n);
            // A URI names the file read-only; its path is percent-encoded, never spliced.
            const QUrl uri = QUrl::fromLocalFile(full);
            detail::Statement st(*d, QStringLiteral("ATTACH DATABASE ? AS %1").arg(alias));
            st.bind(1, QString::fromLatin1(uri.toEncoded(QUrl::FullyEncoded)) + QStringLiteral("?mode=ro"));
            st.step();
            d->attached.insert(alias, full);
            d->attachedPresence.insert_or_assign(alias, std::move(presence));
            d->pinned << alias;
            return;
        }
        detail::AttachedFiles files(*d, {full});
        d->pinned << d->attached.key(full);  // so the files object leaves it attached
        return;
    }
    const QString alias = d->attached.key(full);
    if (!d->pinned.contains(alias))
        d->pinned << alias;
}

void Database::DetachFiles()
{
    if (!d)
        raise(err::ObjectInvalid);
    d->ensureOpen();
    if (d->transactionLevel > 0)
        raise(err::InvalidOperation);
    d->dropIdleStatements();
    const QStringList aliases = d->pinned;
    d->pinned.clear();
    for (const QString &alias : aliases) {
        d->exec(QStringLiteral("DETACH DATABASE %1").arg(alias));
        d->attached.remove(alias);
        d->attachedPresence.erase(alias);
    }
}

void Database::CommitTrans()
{
    if (!d)
        raise(err::ObjectInvalid);
    d->ensureOpen();
    if (d->transactionLevel == 0)
        raise(err::CommitWithoutBegin);
    // A transaction that SQLite already rolled back (an I/O error, a full disk) was not committed:
    // the caller must hear it. The level stays, so that the caller's Rollback ends it.
    d->checkTransactionAlive();
    if (d->transactionLevel == 1) {
        execKept(*d, QStringLiteral("COMMIT"));  // on failure the transaction stays open for Rollback
        d->transactionLevel = 0;
        d->detachAll();
        return;
    }
    --d->transactionLevel;
    d->exec(QStringLiteral("RELEASE level%1").arg(d->transactionLevel));
}

void Database::Rollback()
{
    if (!d)
        raise(err::ObjectInvalid);
    d->ensureOpen();
    if (d->transactionLevel == 0)
        raise(err::CommitWithoutBegin);
    if (!d->inTransaction()) {
        // SQLite already rolled the whole transaction back after an I/O error: each level ends here.
        --d->transactionLevel;
        if (d->transactionLevel == 0) {
            d->lostTransactionError = 0;
            d->lostTransactionText.clear();
            d->detachAll();
        }
        return;
    }
    if (d->transactionLevel == 1) {
        d->transactionLevel = 0;
        d->exec(QStringLiteral("ROLLBACK"));
        d->detachAll();
        return;
    }
    --d->transactionLevel;
    const QString sp = QStringLiteral("level%1").arg(d->transactionLevel);
    d->exec(QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(sp));
}

int Database::transactionLevel() const
{
    return d ? d->transactionLevel : 0;
}

ChangeStamp Database::changeStamp() const
{
    if (!d)
        raise(err::ObjectInvalid);
    d->ensureOpen();
    if (!d->holdsWriteLock())
        return {};
    const QVariant version = detail::scalar(*d, QStringLiteral("PRAGMA main.data_version"));
    return {d->serial, version.toLongLong(), qint64(sqlite3_total_changes64(d->db))};
}

ContentStamp Database::contentStamp() const
{
    if (!d)
        raise(err::ObjectInvalid);
    d->ensureOpen();
    // The file is locked and its header read once: reading the schema version begins a read
    // transaction, at whose start the pager compares the file with what it holds and moves its data
    // version on when another connection has committed (as PRAGMA data_version tells it).
    const qint64 schemaVersion = detail::schemaVersionNow(*d);
    return {d->serial, detail::pagerDataVersion(*d), schemaVersion, qint64(sqlite3_total_changes64(d->db))};
}

ContentStamp Database::contentStamp(ReadHold &hold) const
{
    holdRead(hold);
    if (!hold.held())
        return contentStamp();
    return {d->serial, detail::pagerDataVersion(*d), hold.m_statement->int64Value(0),
            qint64(sqlite3_total_changes64(d->db))};
}

void Database::holdRead(ReadHold &hold) const
{
    hold.release();
    if (!d)
        raise(err::ObjectInvalid);
    d->ensureOpen();
    if (d->transactionLevel > 0 || d->inTransaction())
        return;
    // The statement left on its row keeps the read transaction (and the lock) open without a BEGIN:
    // the connection still counts as outside a transaction. Its text is not schemaVersionNow's, so
    // that reads in between take that one from the idle statements.
    auto st = std::make_unique<Statement>(*d, QStringLiteral("PRAGMA schema_version"));
    st->step();
    hold.m_conn = d;
    hold.m_statement = std::move(st);
}

ReadHold::ReadHold() = default;

ReadHold::~ReadHold()
{
    release();
}

void ReadHold::release()
{
    // Reset (kept idle) or finalized while the connection lives: that ends the read transaction.
    m_statement.reset();
    m_conn.reset();
}

bool ReadHold::held() const
{
    return m_statement != nullptr;
}

bool Database::filesMoved() const
{
    if (!d)
        raise(err::ObjectInvalid);
    d->ensureOpen();
    QStringList schemas{QStringLiteral("main")};
    schemas += d->attached.keys();
    for (const QString &schema : std::as_const(schemas)) {
        int moved = 0;
        if (sqlite3_file_control(d->db, schema.toUtf8().constData(), SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK &&
            moved)
            return true;
    }
    return false;
}

QStringList Database::checkIntegrity() const
{
    if (!d)
        raise(err::ObjectInvalid);
    d->ensureOpen();
    return integrityProblems(*d);
}

void Database::backupTo(const QString &targetPath) const
{
    if (!d)
        raise(err::ObjectInvalid);
    d->ensureOpen();
    if (!QFileInfo(targetPath).absoluteDir().exists())
        raise(err::NotValidPath, errorText(err::NotValidPath).arg(targetPath));
    const QString aside = asideName(targetPath);
    QFile::remove(aside);
    sqlite3 *target = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(aside).constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup *backup = sqlite3_backup_init(target, "main", d->db, "main");
        if (!backup) {
            rc = sqlite3_errcode(target);
        } else {
            // Another workstation writing holds the file for a moment: retry within the busy timeout.
            for (int waited = 0;; waited += 100) {
                rc = sqlite3_backup_step(backup, -1);
                if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || waited >= defaultBusyTimeoutMs)
                    break;
                QThread::msleep(100);
            }
            sqlite3_backup_finish(backup);
            if (rc == SQLITE_DONE)
                rc = SQLITE_OK;
        }
    }
    sqlite3_close_v2(target);
    if (rc != SQLITE_OK) {
        QFile::remove(aside);
        d->fail(rc);
    }
    // A copy over an existing file replaces it: not while another workstation has it open.
    FileClaim claim;
    if (QFileInfo::exists(targetPath)) {
        try {
            claim = FileClaim(targetPath, FileClaim::Purpose::Replace);
        } catch (...) {
            QFile::remove(aside);
            throw;
        }
    }
    renameInto(aside, targetPath);
}

void CompactDatabase(const QString &source, const QString &target)
{
    const QFileInfo info(target);
    if (info.exists())
        raise(err::DatabaseAlreadyExists, errorText(err::DatabaseAlreadyExists).arg(target));
    if (!info.absoluteDir().exists())
        raise(err::NotValidPath, errorText(err::NotValidPath).arg(target));
    detail::checkDatabaseFile(source);
    auto c = openConnection(source, OpenMode::Shared, false);
    const QString aside = asideName(target);
    QFile::remove(aside);
    try {
        Statement st(*c, QStringLiteral("VACUUM INTO ?"));
        st.bind(1, aside);
        st.step();
    } catch (...) {
        QFile::remove(aside);
        throw;
    }
    c->close();
    QStringList problems;
    try {
        problems = checkIntegrity(aside);
    } catch (...) {
        QFile::remove(aside);
        throw;
    }
    if (!problems.isEmpty()) {
        QFile::remove(aside);
        raise(err::Corrupted, errorText(err::Corrupted).arg(source) + QLatin1Char(' ') + problems.first());
    }
    renameInto(aside, target);
}

void CompactDatabaseInPlace(const QString &path)
{
    detail::checkDatabaseFile(path);
    // Rewritten in place: not while another workstation has the file open.
    const FileClaim claim(path);
    auto c = openConnection(path, OpenMode::Shared, false);
    c->exec(QStringLiteral("VACUUM"));
    c->close();
}

QStringList checkIntegrity(const QString &path)
{
    detail::checkDatabaseFile(path);
    auto c = openConnection(path, OpenMode::ReadOnly, false);
    return integrityProblems(*c);
}

bool isSqliteFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16);
}

bool isProgramDatabase(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(100);
    static const QByteArray sqliteMagic("SQLite format 3\0", 16);
    if (head.size() < 100 || !head.startsWith(sqliteMagic))
        return false;
    const auto byte = [&](int i) { return quint32(quint8(head.at(i))); };
    const quint32 id = byte(68) << 24 | byte(69) << 16 | byte(70) << 8 | byte(71);  // big-endian
    return id == quint32(applicationId);
}

struct FileClaim::Impl {
    detail::Presence presence;
    std::shared_ptr<Connection> writers;  // BEGIN EXCLUSIVE on a database to be replaced
};

FileClaim::FileClaim() = default;

FileClaim::FileClaim(const QString &path, Purpose purpose, const QString &inUseText) : d(std::make_unique<Impl>())
{
    bool isDatabase = purpose == Purpose::Replace;
    if (isDatabase) {
        try {
            detail::checkDatabaseFile(path);
        } catch (const VbError &) {
            isDatabase = false;
        }
    }
    QString text = inUseText;
    if (text.isEmpty() && purpose == Purpose::Replace)
        text = (isDatabase ? QStringLiteral("Tietokantaa '%1' ei voi korvata, koska se on toisen työaseman käytössä. ")
                           : QStringLiteral("Tiedostoa '%1' ei voi korvata, koska se on toisen työaseman käytössä. "))
               + QStringLiteral("Pyydä muita sulkemaan se ja yritä uudelleen.");
    d->presence = detail::Presence::claim(path, 1000, text);
    if (!isDatabase)
        return;
    // A connection of this process in the middle of writing keeps its writes: it is waited for a
    // moment, then the replacement is refused.
    try {
        d->writers = openConnection(path, OpenMode::Shared, false);
        sqlite3_busy_timeout(d->writers->db, 3000);
        d->writers->exec(QStringLiteral("BEGIN EXCLUSIVE"));
    } catch (const VbError &e) {
        d->writers.reset();
        d->presence.release();
        if (e.number() == err::DatabaseLocked)
            raise(err::FileInUse, detail::inUseMessage(text, path));
        throw;
    }
}

FileClaim::~FileClaim()
{
    release();
}

FileClaim::FileClaim(FileClaim &&) noexcept = default;
FileClaim &FileClaim::operator=(FileClaim &&other) noexcept
{
    if (this != &other) {
        release();
        d = std::move(other.d);
    }
    return *this;
}

void FileClaim::release()
{
    if (!d)
        return;
    if (d->writers) {
        sqlite3_exec(d->writers->db, "ROLLBACK", nullptr, nullptr, nullptr);
        d->writers->close();
        d->writers.reset();
    }
    d->presence.release();
    d.reset();
}

bool FileClaim::held() const
{
    return d && d->presence.claimed();
}

bool openElsewhere(const QString &path)
{
    return detail::heldElsewhere(path);
}

namespace {

// Renames `prepared` over `target`, an existing file, under a claim: no other workstation has
// the old file open, and no connection of this process is writing to it.
void takeNameUnderLock(const QString &prepared, const QString &target)
{
    const FileClaim claim(target, FileClaim::Purpose::Replace);
    if (std::rename(QFile::encodeName(prepared).constData(), QFile::encodeName(target).constData()) != 0) {
        const int saved = errno;
        raise(saved == EACCES || saved == EPERM ? err::PermissionDenied : err::PathFileAccessError,
              QStringLiteral("Tiedostoa '%1' ei voitu korvata.").arg(target));
    }
}

}  // namespace

void buildDatabaseFile(const QString &target, const std::function<void(Database &)> &build, BuildMode mode)
{
    const QFileInfo info(target);
    if (!info.absoluteDir().exists())
        raise(err::NotValidPath, errorText(err::NotValidPath).arg(target));
    if (mode == BuildMode::CreateNew && info.exists())
        raise(err::DatabaseAlreadyExists, errorText(err::DatabaseAlreadyExists).arg(target));
    const QString aside = asideName(target);
    removeAside(aside);
    try {
        {
            Database db = Database::create(aside);
            build(db);
            if (!db.isOpen() || db.transactionLevel() != 0)
                raise(err::InvalidOperation,
                      QStringLiteral("Tietokannan '%1' rakentaminen jätti tapahtuman kesken.").arg(target));
            db.Close();
        }
        const QStringList problems = checkIntegrity(aside);
        if (!problems.isEmpty())
            raise(err::Corrupted, errorText(err::Corrupted).arg(target) + QLatin1Char(' ') + problems.first());

        if (mode == BuildMode::CreateNew || !QFileInfo::exists(target))
            renameIfAbsent(aside, target);
        else
            takeNameUnderLock(aside, target);
    } catch (...) {
        removeAside(aside);
        throw;
    }
    syncFolder(info.absolutePath());
}

void replaceDatabaseFile(const QString &prepared, const QString &target)
{
    const QFileInfo info(target);
    if (QFileInfo(prepared).absolutePath() != info.absolutePath())
        raise(err::InvalidOperation, QStringLiteral("Tiedosto '%1' ei ole tietokannan '%2' kansiossa.").arg(prepared, target));
    if (QFileInfo::exists(target))
        takeNameUnderLock(prepared, target);
    else
        renameIfAbsent(prepared, target);
    syncFolder(info.absolutePath());
}

}  // namespace platform::dao
