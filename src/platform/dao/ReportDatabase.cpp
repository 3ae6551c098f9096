// The connection on which users' own report queries run: they may read, never change anything.
#include "platform/dao/Database.h"

#include "platform/dao/Connection.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/JetSqlTokenizer.h"
#include "platform/dao/RecordsetData.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace platform::dao {

QString reportMayOnlyReadText()
{
    return QStringLiteral("Raportin kysely saa vain lukea tietoja (yksi SELECT-lause).");
}

namespace {

// Asked by SQLite for every action of a statement it prepares on a report connection.
int reportAuthorizer(void *userData, int action, const char *arg1, const char *, const char *, const char *)
{
    const auto *c = static_cast<const detail::Connection *>(userData);
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_FUNCTION:
        return arg1 && qstricmp(arg1, "load_extension") == 0 ? SQLITE_DENY : SQLITE_OK;
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
        return c->layerAttaching ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_PRAGMA:
        // The layer reads the schema through these (field lists, versions); none of them changes anything.
        for (const char *reading : {"table_info", "table_xinfo", "index_list", "index_info", "index_xinfo",
                                    "schema_version", "data_version", "database_list", "foreign_key_list"})
            if (arg1 && qstricmp(arg1, reading) == 0)
                return SQLITE_OK;
        return SQLITE_DENY;
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        return SQLITE_OK;  // a read-only connection's transactions only read
    default:
        return SQLITE_DENY;  // DDL, DML, ANALYZE, REINDEX, virtual tables
    }
}

int reportProgress(void *userData)
{
    const auto *c = static_cast<const detail::Connection *>(userData);
    return c->keepGoing && !c->keepGoing() ? 1 : 0;
}

}  // namespace

Database Database::openForReports(const QString &path, const QStringList &readableFiles)
{
    Database db = open(path, OpenMode::ReadOnly);
    detail::Connection &c = *db.d;
    c.exec(QStringLiteral("PRAGMA query_only = 1"));
    c.reportsOnly = true;
    for (const QString &f : readableFiles)
        if (!f.isEmpty())
            c.readableFiles << QFileInfo(f).absoluteFilePath();
    c.readableFiles << QFileInfo(path).absoluteFilePath();
    sqlite3_db_config(c.db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_set_authorizer(c.db, reportAuthorizer, &c);
    return db;
}

void Database::checkReportStatement(const QString &jetSql)
{
    const QList<jet::detail::Token> tokens = jet::detail::tokenize(jetSql);
    qsizetype end = 0;
    while (end < tokens.size() && tokens.at(end).kind != jet::detail::TokenKind::End && !tokens.at(end).isSymbol(u";"))
        ++end;
    for (qsizetype i = end; i < tokens.size(); ++i)
        if (tokens.at(i).kind != jet::detail::TokenKind::End && !tokens.at(i).isSymbol(u";"))
            raise(err::InvalidOperation, reportMayOnlyReadText());
    // A report is a query: a statement of another kind (ATTACH, PRAGMA, VACUUM, WITH, ...) is refused
    // as such, not taken for a query the translator cannot read.
    if (end > 0) {
        const jet::detail::Token &first = tokens.at(0);
        if (!first.isWord(u"SELECT") && !first.isWord(u"TRANSFORM") && !first.isSymbol(u"("))
            raise(err::InvalidOperation, reportMayOnlyReadText());
    }
    const QString first = end < tokens.size() ? jetSql.left(tokens.at(end).pos) : jetSql;
    const jet::Translated t = jet::translate(first);
    if (!t.returnsRows || !t.selectIntoTable.isEmpty() || t.completion == jet::Translated::Completion::InsertByName
        || t.completion == jet::Translated::Completion::SelectInto)
        raise(err::InvalidOperation, reportMayOnlyReadText());
}

Recordset Database::OpenReport(const QString &jetSql, const QVariantList &params)
{
    if (!d)
        raise(err::ObjectInvalid);
    d->ensureOpen();
    if (!d->reportsOnly)
        raise(err::InvalidOperation, reportMayOnlyReadText());
    checkReportStatement(jetSql);
    // Only the statement itself: the ";" after it would leave an empty second statement.
    QString sql = jetSql.trimmed();
    while (sql.endsWith(u';'))
        sql = sql.chopped(1).trimmed();
    return OpenRecordset(sql, dbOpenSnapshot, params);
}

void Database::setProgressCheck(std::function<bool()> keepGoing)
{
    if (!d)
        raise(err::ObjectInvalid);
    d->ensureOpen();
    d->keepGoing = std::move(keepGoing);
    if (d->keepGoing)
        sqlite3_progress_handler(d->db, 4000, reportProgress, d.get());
    else
        sqlite3_progress_handler(d->db, 0, nullptr, nullptr);
}

}  // namespace platform::dao
