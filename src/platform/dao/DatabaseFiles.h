#pragma once
// Database files made whole or not at all. A new or rebuilt database is built aside (a hidden
// temporary file in the target's own folder), checked, and only then renamed into place, so that
// a failure half-way (a full disk, an error in the building code, a kill) leaves no half-made
// database under the target's name.
//
//   buildDatabaseFile(gLaskutustietokanta, [](Database &db) {
//       db.Execute("CREATE TABLE Laskuotsikot (...)");
//       ...
//   });                                                    // 3204 when the file exists
//   buildDatabaseFile(path, rebuild, BuildMode::Replace);  // 3045 when another workstation has it open
#include "platform/dao/Database.h"

#include <functional>
#include <memory>

namespace platform::dao {

enum class BuildMode {
    CreateNew,  // the target must not exist (3204, also when it appears while the file is built)
    Replace,    // an existing target is replaced
};

// Makes a new database file aside, lets build() fill it (its Database is closed afterwards: open the
// target again to use it), checks its integrity and renames it to target. When build() or anything
// else fails, the aside file is removed, the target is as it was, and the error is raised.
//
// Replace: the old file is renamed over only under a claim (FileClaim::Purpose::Replace): while
// another workstation has it open, even idle, or a connection of this process is writing to it
// (waited for a few seconds), the replacement is refused with 3045 naming the file.
// A target that is no database (a damaged file being repaired) is replaced without a lock.
// 3044 when the target's folder is missing.
void buildDatabaseFile(const QString &target, const std::function<void(Database &)> &build,
                       BuildMode mode = BuildMode::CreateNew);

// Gives the finished, checked database file `prepared` (in the target's own folder) the target's
// name by a rename, so that the target gets exactly its bytes: an existing target as in
// BuildMode::Replace (3045 naming it when another workstation has it open), a missing one as in
// CreateNew. On failure `prepared` is left for the caller and the target is as it was.
void replaceDatabaseFile(const QString &prepared, const QString &target);

// Every connection of this program holds a presence on its file for as long as it is open, idle
// or not, which other workstations on a shared folder see (the connections of one process never
// stand in each other's way). A claim keeps every other workstation out of a file while it lasts:
// it is refused with 3045 while another one has the file open, and another one opening it meanwhile
// waits a moment, then is refused with 3045. Whole-file replaces, exclusive openings and compaction
// claim the file themselves; a caller claims what it replaces by other means (a set of files
// swapped by renames) or what must stay unchanged while it reads it.
//
//   FileClaim timeStamps(company + "aikleima.oma", FileClaim::Purpose::KeepOthersOut,
//                        "Yritys on toisen työaseman käytössä.");   // 3045 with that text
class FileClaim {
public:
    enum class Purpose {
        KeepOthersOut,  // no other workstation has the file open
        Replace,        // the same, and no connection of this process is writing to a database file
    };
    FileClaim();  // holds nothing
    // A missing file is not claimed. `inUseText` ("%1" the path) is the refusal's text; by default
    // the layer's own, which names the file.
    explicit FileClaim(const QString &path, Purpose purpose = Purpose::KeepOthersOut, const QString &inUseText = QString());
    ~FileClaim();
    FileClaim(FileClaim &&) noexcept;
    FileClaim &operator=(FileClaim &&other) noexcept;
    FileClaim(const FileClaim &) = delete;
    FileClaim &operator=(const FileClaim &) = delete;
    void release();
    bool held() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// True when another workstation (another process) has the file open through this layer or claimed.
bool openElsewhere(const QString &path);

// True when the file is a database that this program made (its header carries the program's mark);
// false for any other file, an SQLite file of another program among them.
bool isProgramDatabase(const QString &path);
// Whether the file begins as any SQLite database does (this program's or another's).
bool isSqliteFile(const QString &path);

// Compacts the file in place (VACUUM: all or nothing, the file stays whole on any failure), under a
// claim: 3045 naming the file while another workstation has it open. No transaction of this program
// may be open on it (the busy timeout, then 3260).
void CompactDatabaseInPlace(const QString &path);

// A super-journal ("<database>-mj" and nine hexadecimal digits): SQLite's note of a commit that
// writes several files at once. Never copied into a backup.
bool isSuperJournalName(const QString &fileName);

// Removes the super-journals of a folder that a crash in the middle of a multi-file commit left and
// that no journal names any more (none of the journals they list exists and points back to them).
// One younger than a minute is kept: its commit may be under way and not have named it yet.
// A super-journal that a hot journal still names stays for the rollback that needs it. Failures
// are ignored; the names of the files removed are returned.
QStringList sweepSuperJournals(const QString &folder);

}  // namespace platform::dao
