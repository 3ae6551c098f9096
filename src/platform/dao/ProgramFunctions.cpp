/*
 * Lets a program add numeric functions of its own to SQL. registerNumberFunction() stores each
 * under its lower-case name and argument count in a process-wide list. registerProgramFunctions()
 * installs that list in one connection, giving SQLite a pointer to each entry, through which
 * callNumberFunction() reaches the body. A function added later is unknown to a connection until
 * the list is installed there again.
 */
#include "platform/dao/ProgramFunctions.h"

#include "platform/dao/JetFunctions.h"

#include <QList>
#include <QMutex>
#include <QVarLengthArray>
#include <cmath>
#include <list>
#include <sqlite3.h>
#include <stdexcept>

namespace platform::dao {

namespace {

struct ProgramFunction {
    QString name;     // lower case
    QString sqlName;  // "prog_" + name
    int argumentCount = 0;
    NumberFunction body;
};

// Entries are never removed, so that a connection may keep pointing at its entry's body.
QMutex registryLock;
// A list, because push_back must not move entries whose addresses SQLite holds.
std::list<ProgramFunction> &registry()
{
    static std::list<ProgramFunction> functions;
    return functions;
}

bool validName(const QString &name)
{
    if (name.isEmpty() || !name.at(0).isLetter())
        return false;
    // isLetter() also accepts letters such as ä; this loop narrows names to ASCII, so "Vat2"
    // passes and "a_b" does not.
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (!((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')))
            return false;
    }
    return true;
}

void callNumberFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const auto *f = static_cast<const ProgramFunction *>(sqlite3_user_data(ctx));
    QVarLengthArray<double, 4> values(argc);
    for (int i = 0; i < argc; ++i) {
        switch (jet::detail::numberArg(ctx, argv[i], &values[i])) {
        case jet::detail::ArgState::Null: sqlite3_result_null(ctx); return;
        case jet::detail::ArgState::Failed: return;
        case jet::detail::ArgState::Ok: break;
        }
    }
    // An exception must not unwind through SQLite's C code, so a std::exception is turned into
    // error 5.
    try {
        const double result = f->body(values.constData());
        // Infinity and NaN become error 6, for example when a body returns 1e308 * 10.
        if (!std::isfinite(result)) {
            jet::detail::resultError(ctx, 6, QStringLiteral("Ylivuoto"));
            return;
        }
        sqlite3_result_double(ctx, result);
    } catch (const std::exception &e) {
        jet::detail::resultError(ctx, 5, QString::fromLocal8Bit(e.what()));
    }
}

}  // namespace

void registerNumberFunction(const QString &name, int argumentCount, NumberFunction body)
{
    if (!validName(name) || argumentCount < 0 || !body)
        throw std::invalid_argument("registerNumberFunction: bad name, argument count or body");
    const QString lower = name.toLower();
    const QMutexLocker lock(&registryLock);
    for (ProgramFunction &f : registry()) {
        // The count is part of the key: "Tax" with 1 argument and "tax" with 2 are separate
        // entries that share the SQL name prog_tax.
        if (f.name == lower && f.argumentCount == argumentCount) {
            f.body = std::move(body);
            return;
        }
    }
    registry().push_back({lower, QStringLiteral("prog_") + lower, argumentCount, std::move(body)});
}

namespace detail {

bool isProgramFunction(const QString &name)
{
    const QString lower = name.toLower();
    const QMutexLocker lock(&registryLock);
    for (const ProgramFunction &f : registry()) {
        if (f.name == lower)
            return true;
    }
    return false;
}

std::optional<QString> programFunctionSqlName(const QString &name, int argumentCount)
{
    const QString lower = name.toLower();
    const QMutexLocker lock(&registryLock);
    for (const ProgramFunction &f : registry()) {
        if (f.name == lower && f.argumentCount == argumentCount)
            return f.sqlName;
    }
    return std::nullopt;
}

void registerProgramFunctions(sqlite3 *db)
{
    const QMutexLocker lock(&registryLock);
    for (const ProgramFunction &f : registry()) {
        // SQLITE_DETERMINISTIC lets SQLite reuse a result, so a body must give the same answer for
        // the same arguments. The null destructor leaves the entry owned by the list.
        sqlite3_create_function_v2(db, f.sqlName.toLatin1().constData(), f.argumentCount,
                                   SQLITE_UTF8 | SQLITE_INNOCUOUS | SQLITE_DETERMINISTIC,
                                   const_cast<ProgramFunction *>(&f), callNumberFunction, nullptr, nullptr, nullptr);
    }
}

}  // namespace detail

}  // namespace platform::dao
