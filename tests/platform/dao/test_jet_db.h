/*
 * Runs Jet SQL in tests directly on SQLite and compares the resulting values. A statement passes
 * through run, which translates it and hands the final text to raw; raw binds, steps and turns
 * each row into QVariants, with an invalid QVariant for Null. Failures in raw go through fail,
 * which picks the exception type. The free functions at the end compare and print such values, so
 * expectations can be written as plain lists.
 */
#pragma once
// A bare SQLite connection with the Jet functions, running translated Jet SQL the way the
// database layer does: translate, attach the external databases, resolve, run, detach.
#include "platform/dao/JetSql.h"

#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include "support/vb_error.h"
#include <sqlite3.h>
#include <stdexcept>

namespace jettest {

namespace jet = platform::dao::jet;

// The Null of the expected values.
inline const QVariant Null;

// Owns one connection and closes it on destruction, so it cannot be copied. A file opened this way
// can be reopened by another JetDb once this one has gone out of scope.
class JetDb {
public:
    explicit JetDb(const QString &path = QStringLiteral(":memory:"))
    {
        sqlite3_open(path.toUtf8().constData(), &m_db);
        // SQLite keeps functions per connection, so they are registered before the first statement
        // runs.
        jet::registerFunctions(m_db);
    }
    ~JetDb() { sqlite3_close(m_db); }
    JetDb(const JetDb &) = delete;
    JetDb &operator=(const JetDb &) = delete;

    sqlite3 *handle() const { return m_db; }

    // Runs a Jet statement; returns its rows (each a list of values: Null is an invalid QVariant).
    QList<QVariantList> run(const QString &jetSql, const QVariantList &params = {})
    {
        jet::Translated t = jet::translate(jetSql);
        // Stored before resolving too, so the text can be inspected even if resolve throws.
        lastSql = t.sql;
        // The path is bound as a parameter, so an apostrophe in a file name needs no escaping. The
        // databases become ext0, ext1 and so on, the same names that detach uses.
        for (int i = 0; i < t.attachPaths.size(); ++i)
            raw(QStringLiteral("ATTACH DATABASE ?1 AS ext%1").arg(i), {t.attachPaths.at(i)});
        QList<QVariantList> rows;
        try {
            jet::resolve(m_db, t, params);
            lastSql = t.sql;
            // The extra parameters follow the caller's, so the caller's keep their positions.
            rows = raw(t.sql, params + t.extraParameters);
        } catch (...) {
            // Without this a failed statement would leave ext0 attached, and the next run needing
            // an external database would fail because the name is taken.
            detach(int(t.attachPaths.size()));
            throw;
        }
        detach(int(t.attachPaths.size()));
        return rows;
    }

    // Gives an invalid QVariant both when there is no row and when the value is Null; a test that
    // must tell them apart has to use run.
    QVariant value(const QString &jetSql, const QVariantList &params = {})
    {
        const QList<QVariantList> rows = run(jetSql, params);
        return rows.isEmpty() || rows.first().isEmpty() ? QVariant() : rows.first().first();
    }

    // The value of a Jet expression, evaluated without a table.
    QVariant eval(const QString &jetExpression) { return value(QStringLiteral("SELECT ") + jetExpression); }

    // The first column of every row.
    QVariantList column(const QString &jetSql)
    {
        QVariantList out;
        for (const QVariantList &r : run(jetSql))
            out << r.value(0);
        return out;
    }

    // Plain SQLite, for setting up and inspecting.
    QList<QVariantList> raw(const QString &sql, const QVariantList &params = {})
    {
        sqlite3_stmt *st = nullptr;
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &st, nullptr) != SQLITE_OK)
            fail(sql, QString::fromUtf8(sqlite3_errmsg(m_db)));
        // SQLite numbers its parameters from 1, the list from 0. Types other than Null, integers
        // and doubles are bound as text, so a bool becomes the text true or false.
        for (int i = 0; i < params.size(); ++i) {
            const QVariant &p = params.at(i);
            if (!p.isValid()) {
                sqlite3_bind_null(st, i + 1);
            } else if (p.typeId() == QMetaType::Int || p.typeId() == QMetaType::LongLong) {
                sqlite3_bind_int64(st, i + 1, p.toLongLong());
            } else if (p.typeId() == QMetaType::Double) {
                sqlite3_bind_double(st, i + 1, p.toDouble());
            } else {
                const QByteArray s = p.toString().toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, as s is gone before the statement
                // is stepped.
                sqlite3_bind_text(st, i + 1, s.constData(), int(s.size()), SQLITE_TRANSIENT);
            }
        }
        QList<QVariantList> rows;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            QVariantList row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                // Chosen by the type of the stored value, not the declared one, so a column can
                // yield different QVariant types from row to row.
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_NULL: row << QVariant(); break;
                case SQLITE_INTEGER: row << QVariant(qlonglong(sqlite3_column_int64(st, c))); break;
                case SQLITE_FLOAT: row << QVariant(sqlite3_column_double(st, c)); break;
                default:
                    row << QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)),
                                                      sqlite3_column_bytes(st, c)));
                }
            }
            rows << row;
        }
        if (rc != SQLITE_DONE) {
            // Copied before finalizing, because the message belongs to the connection and a later
            // call may replace it. Finalizing before throwing matters too: an open statement would
            // block both detaching and closing.
            const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
            sqlite3_finalize(st);
            fail(sql, message);
        }
        sqlite3_finalize(st);
        return rows;
    }

    // The declared types of a table's columns, in order.
    QStringList declaredTypes(const QString &table)
    {
        QStringList types;
        for (const QVariantList &r : raw(QStringLiteral("SELECT type FROM pragma_table_info(?1)"), {table}))
            types << r.value(0).toString();
        return types;
    }

    // The SQLite text of the latest run, for tests that check the translation; calling raw
    // directly leaves it unchanged.
    QString lastSql;

private:
    void detach(int count)
    {
        // Results are ignored, so that a failing DETACH cannot hide the error being rethrown in
        // run.
        for (int i = 0; i < count; ++i)
            sqlite3_exec(m_db, QStringLiteral("DETACH DATABASE ext%1").arg(i).toUtf8().constData(), nullptr, nullptr,
                         nullptr);
    }

    [[noreturn]] static void fail(const QString &sql, const QString &message)
    {
        // An error that a Jet function raised inside SQLite comes back only as message text;
        // functionError turns it back into its own exception. Other failures, such as a broken
        // key, become a runtime_error carrying the SQL.
        if (auto e = jet::functionError(message))
            throw *e;
        throw std::runtime_error((message + QStringLiteral(" -- ") + sql).toStdString());
    }

    sqlite3 *m_db = nullptr;
};

inline bool isNumber(const QVariant &v)
{
    const int t = v.typeId();
    return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double;
}

// Texts are quoted, so a failure message tells the number 4 from the text "4".
inline QString show(const QVariant &v)
{
    if (!v.isValid())
        return QStringLiteral("Null");
    return isNumber(v) ? v.toString() : u'"' + v.toString() + u'"';
}

inline QString show(const QVariantList &values)
{
    QStringList parts;
    for (const QVariant &v : values)
        parts << show(v);
    return u'(' + parts.join(QStringLiteral(", ")) + u')';
}

// Values equal as the program would see them: numbers by value, Null only to Null, texts exactly.
inline bool sameValue(const QVariant &a, const QVariant &b)
{
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    // A number never equals a text, so 42 and "42" differ and a column that comes back with the
    // wrong type is noticed.
    if (isNumber(a) != isNumber(b))
        return false;
    // Integers and doubles compare by value, with a tolerance for rounding in sums: an expected 42
    // matches a computed 42.0.
    if (isNumber(a))
        return qAbs(a.toDouble() - b.toDouble()) < 1e-9;
    return a.toString() == b.toString();
}

inline ::testing::AssertionResult sameValues(const QVariantList &actual, const QVariantList &expected)
{
    // Lists of different length fail at once, which also keeps at(i) within both lists.
    bool same = actual.size() == expected.size();
    for (qsizetype i = 0; same && i < actual.size(); ++i)
        same = sameValue(actual.at(i), expected.at(i));
    if (same)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << show(actual).toStdString() << ", expected "
                                         << show(expected).toStdString();
}

}  // namespace jettest
