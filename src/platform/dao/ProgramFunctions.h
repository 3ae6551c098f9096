#pragma once
// Number functions of the program's own, called by name in the Jet SQL of every connection opened
// after they are registered, as if they were Jet's (a statistic's roundings, say):
//
//   platform::dao::registerNumberFunction("KaksDes", 1, [](const double *x) { return kaksDes(x[0]); });
//   db.Execute("UPDATE zzRivit SET Summa = KaksDes(Summa * ?)", {kerroin});
//
// A Null argument gives Null; a text argument is read as CDbl reads it (13 when it is no number).
// A name is letters a-z, A-Z and digits, compared ignoring case, and must not be one of Jet's own
// functions; registering it again replaces its body. The registry lives as long as the process; a
// connection opened before a name was registered does not know it (3085 when a statement calls it
// there).
#include <QString>
#include <functional>
#include <optional>

struct sqlite3;

namespace platform::dao {

using NumberFunction = std::function<double(const double *arguments)>;

void registerNumberFunction(const QString &name, int argumentCount, NumberFunction body);

namespace detail {
// True when some function of that name is registered, whatever its argument count.
bool isProgramFunction(const QString &name);
// The SQLite name of a registered function with that many arguments, or nullopt.
std::optional<QString> programFunctionSqlName(const QString &name, int argumentCount);
// Puts every registered function on one connection (with the Jet functions).
void registerProgramFunctions(sqlite3 *db);
}  // namespace detail

}  // namespace platform::dao
