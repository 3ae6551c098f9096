#pragma once
// Whether a document number is stored in Laskuotsikot, asked under the save's write lock. After a
// save, while nothing else changes the file, the numbers stored are read once and kept with the
// connection's change stamp, so that the saves that follow one another on one connection do not
// read the table again; any commit of another connection or workstation, or any other change
// through the connection, sends the next question back to the table.
#include <QString>

namespace platform::dao {
class Database;
struct ChangeStamp;
}

namespace LsLaskunSyotto {

// True when a header row holds exactly `numero` (the table's comparison ignores letter case; the
// number is compared as it is). Errors reach the caller.
bool numeroKannassa(platform::dao::Database &db, const QString &numero);

// The same under the write lock of the save's connection, from what is kept when it can be.
// `kysyttaessa` gets the stamp the answer holds for.
bool numeroTallennettu(platform::dao::Database &db, const QString &numero,
                       platform::dao::ChangeStamp *kysyttaessa = nullptr);

// After a commit: `numero` was added as one header row (and nothing else of Laskuotsikot changed)
// since the stamp `kysyttaessa` of numeroTallennettu; `ennenVahvistusta` was taken right before the
// commit. Without a valid `kysyttaessa` (a replaced document, a batch) what was kept is forgotten.
void muistaTallennettuNumero(const platform::dao::ChangeStamp &kysyttaessa,
                             const platform::dao::ChangeStamp &ennenVahvistusta, const QString &numero);

}  // namespace LsLaskunSyotto
