#pragma once
// File names as the program's files were made for: the same name in any letter case.
// Only the last part of a path is matched ignoring case; folders are used as given.
#include "platform/shell/path_counter.h"
#include <QHash>
#include <QString>
#include <QStringList>

namespace platform::shell {

// The path of the entry (file or folder) of `folder` whose name equals `name` ignoring case,
// the exact spelling first; the empty text when there is none.
QString findFileIgnoringCase(const QString &folder, const QString &name);

// `path` itself when it exists, else the path whose last part matches ignoring case, else empty.
QString existingPathIgnoringCase(const QString &path);

// The names of every entry of `folder` but "." and "..", sorted by name (letter case counting);
// empty when it cannot be listed. No entry is looked at on its own.
QStringList entryNames(const QString &folder);

// Whether `path` is absolute and already as QDir::cleanPath leaves it (as the program's own paths
// are): no empty part (no "//", no "/" at the end but the root's) and no part "." or "..".
bool isCleanAbsolutePath(const QString &path);

// While one lives (in this thread), a name not found in its exact spelling is looked for in one
// listing per folder, taken at the first such look: a window that looks up many usually missing
// settings files of a large folder (the data root of hundreds of companies) lists it once. An exact
// name is still checked on disk every time; only another spelling made meanwhile goes unseen.
class ListingScope {
public:
    // How exact names are answered: on disk every time, or, in a scope as short as one user
    // operation (one Enter), from the listing too, which is then taken at the first look of any name
    // in a folder (the outermost scope's choice holds). An entry made behind the program's back after
    // the listing goes unseen until the scope ends; a write through platform::text drops the listing.
    enum class ExactNames { OnDisk, FromListing };

    explicit ListingScope(ExactNames exactNames = ExactNames::OnDisk);
    ~ListingScope();
    ListingScope(const ListingScope &) = delete;
    ListingScope &operator=(const ListingScope &) = delete;

    // A listing of `folder` that the caller has just taken (the names of all its entries but "."
    // and "..") serves the scope's looks in this thread; without a scope it is not kept.
    static void remember(const QString &folder, QStringList names);
};

// While one lives (in this thread), each look-up of findFileIgnoringCase and existingPathIgnoringCase
// goes to the disk once and its answer is kept, the test of the exact spelling included: a print run
// asks for the same few files hundreds of times. A write through platform::text forgets the answers
// about its name in its folder (forgetLookupsOf); the end of the outermost scope forgets all, so
// that the next run sees whatever changed meanwhile.
class LookupScope {
public:
    LookupScope();
    ~LookupScope();
    LookupScope(const LookupScope &) = delete;
    LookupScope &operator=(const LookupScope &) = delete;
};

// The kept answers about the entry `path` names, in any letter case, are forgotten (it was written,
// made or removed); those about the other entries of its folder stay. A path without a name
// (ending in "/") forgets the answers about every entry of the folder. A ListingScope's listing of
// the folder is dropped as well.
void forgetLookupsOf(const QString &path);

// Test hook: while one lives (in this thread), the look-ups that went to the disk are counted by the
// path looked up.
using LookupCounter = PathCounter<struct LookupTag>;

}  // namespace platform::shell
