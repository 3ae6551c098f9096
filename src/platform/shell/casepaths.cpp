#include "platform/shell/casepaths.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <optional>
#include <dirent.h>

namespace platform::shell {

namespace {

struct Listings {
    QHash<QString, QStringList> byFolder;
    bool exactFromListing = false;
};
thread_local Listings *currentListings = nullptr;
thread_local int scopeDepth = 0;

// The kept answers of a LookupScope: those of existingPathIgnoringCase about a clean absolute path
// (as the program's own paths are) by that path, found by one look without building a key; the
// others by folder (as folderKey gives it), then by the name or path asked (each function its own
// prefix).
struct Lookups {
    QHash<QString, QString> byCleanPath;
    QHash<QString, QHash<QString, QString>> byFolder;
};
thread_local Lookups *currentLookups = nullptr;
thread_local int lookupDepth = 0;

}  // namespace

bool isCleanAbsolutePath(const QString &path)
{
    const qsizetype n = path.size();
    if (n == 0 || path[0] != u'/')
        return false;
    if (n == 1)
        return true;
    qsizetype start = 1;
    while (start <= n) {
        qsizetype end = start;
        while (end < n && path[end] != u'/')
            ++end;
        const qsizetype length = end - start;
        if (length == 0 || (path[start] == u'.' && (length == 1 || (length == 2 && path[start + 1] == u'.'))))
            return false;
        start = end + 1;
    }
    return true;
}

namespace {

// The folder part of `path` as QFileInfo::path() gives it; a clean absolute path (as the program's
// own paths are) is cut at its last "/" without building a QFileInfo.
QString folderOf(const QString &path)
{
    if (!isCleanAbsolutePath(path))
        return QFileInfo(path).path();
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

// An absolute path already clean (as the program's folders are) is its own key, without the work.
QString folderKey(const QString &folder)
{
    if (isCleanAbsolutePath(folder))
        return folder;
    return QDir::cleanPath(QFileInfo(folder.isEmpty() ? QStringLiteral(".") : folder).absoluteFilePath());
}

// The kept answer of `ask` about `key` in `folder`, asked once while a LookupScope lives; each ask
// that goes to the disk is counted under the path `counted` gives.
template <class Counted, class Ask>
QString keptAnswer(const QString &folder, const QString &key, Counted counted, Ask ask)
{
    if (!currentLookups) {
        if (LookupCounter *counter = LookupCounter::live())
            counter->add(counted());
        return ask();
    }
    QHash<QString, QString> &answers = currentLookups->byFolder[folderKey(folder)];
    if (const auto it = answers.constFind(key); it != answers.constEnd())
        return *it;
    if (LookupCounter *counter = LookupCounter::live())
        counter->add(counted());
    const QString answer = ask();
    answers.insert(key, answer);
    return answer;
}

}  // namespace

// Read without a look at each entry: a data root of hundreds of company folders is listed in a few
// calls.
QStringList entryNames(const QString &folder)
{
    QStringList names;
    if (DIR *d = ::opendir(QFile::encodeName(folder).constData())) {
        while (const dirent *e = ::readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                names.append(QFile::decodeName(e->d_name));
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

ListingScope::ListingScope(ExactNames exactNames)
{
    if (scopeDepth++ == 0) {
        currentListings = new Listings;
        currentListings->exactFromListing = exactNames == ExactNames::FromListing;
    }
}

ListingScope::~ListingScope()
{
    if (--scopeDepth == 0) {
        delete currentListings;
        currentListings = nullptr;
    }
}

void ListingScope::remember(const QString &folder, QStringList names)
{
    if (!currentListings)
        return;
    std::sort(names.begin(), names.end());
    currentListings->byFolder.insert(QDir(folder.isEmpty() ? QStringLiteral(".") : folder).absolutePath(),
                                     std::move(names));
}

LookupScope::LookupScope()
{
    if (lookupDepth++ == 0)
        currentLookups = new Lookups;
}

LookupScope::~LookupScope()
{
    if (--lookupDepth == 0) {
        delete currentLookups;
        currentLookups = nullptr;
    }
}

namespace {

// The kept answers about the clean paths of entries of `folder` (a folderKey) named `name` in any
// letter case; every entry of it when `name` is empty.
void forgetCleanPaths(const QString &folder, const QString &name)
{
    QHash<QString, QString> &answers = currentLookups->byCleanPath;
    for (auto it = answers.begin(); it != answers.end();) {
        const QString &asked = it.key();
        const qsizetype slash = asked.lastIndexOf(u'/');
        const QStringView askedFolder = slash == 0 ? QStringView(asked).left(1) : QStringView(asked).left(slash);
        if (askedFolder == folder &&
            (name.isEmpty() || QStringView(asked).mid(slash + 1).compare(name, Qt::CaseInsensitive) == 0))
            it = answers.erase(it);
        else
            ++it;
    }
}

}  // namespace

void forgetLookupsOf(const QString &path)
{
    const QFileInfo info(path);
    // The folder's listing no longer tells its names: the next look that misses lists it again.
    if (currentListings)
        currentListings->byFolder.remove(QDir(info.path().isEmpty() ? QStringLiteral(".") : info.path()).absolutePath());
    if (!currentLookups)
        return;
    const QString name = info.fileName();
    if (name.isEmpty()) {
        forgetCleanPaths(folderKey(info.path()), name);
        currentLookups->byFolder.remove(folderKey(info.path()));
        return;
    }
    forgetCleanPaths(folderKey(info.path()), name);
    const auto folder = currentLookups->byFolder.find(folderKey(info.path()));
    if (folder == currentLookups->byFolder.end())
        return;
    // The keys: "f" and the name asked, or "e" and the path asked.
    for (auto it = folder->begin(); it != folder->end();) {
        const QString asked = it.key().mid(1);
        const QString askedName = it.key().startsWith(u'e') ? asked.mid(asked.lastIndexOf(u'/') + 1) : asked;
        if (askedName.compare(name, Qt::CaseInsensitive) == 0)
            it = folder->erase(it);
        else
            ++it;
    }
}

namespace {

// The scope's listing of the folder whose absolute path is `key`, listed as `folder` names it.
QStringList listingOf(const QString &key, const QString &folder)
{
    auto it = currentListings->byFolder.find(key);
    if (it == currentListings->byFolder.end())
        it = currentListings->byFolder.insert(key, entryNames(folder));
    return *it;
}

QStringList listingOf(const QDir &dir)
{
    if (!currentListings)
        return entryNames(dir.path());
    return listingOf(dir.absolutePath(), dir.path());
}

// Whether the scope answers `name` from its listing: it answers exact names so, and the name is a
// plain entry's.
bool answeredFromListing(const QString &name)
{
    return currentListings && currentListings->exactFromListing && !name.isEmpty() && name != QLatin1String(".") &&
           name != QLatin1String("..") && !name.contains(u'/');
}

// The entry named `name` in the exact spelling first, else in any letter case, as `entries` tell it
// ("" for none); nullopt for an empty listing (a folder that may not be readable: the disk is asked).
std::optional<QString> entryAmong(const QStringList &entries, const QString &name)
{
    if (entries.isEmpty())
        return std::nullopt;
    if (std::binary_search(entries.begin(), entries.end(), name))
        return name;
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return QString();
}

// The entry of `folder` named `name` as the scope's listing tells it (entryAmong) when the scope
// answers exact names from its listing; nullopt when the disk must be asked.
std::optional<QString> entryFromListing(const QDir &dir, const QString &name)
{
    if (!answeredFromListing(name))
        return std::nullopt;
    return entryAmong(listingOf(dir), name);
}

// `exactMissing`: the caller has just found no entry of the exact spelling.
QString findOnDisk(const QString &folder, const QString &name, bool exactMissing = false)
{
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QString exact = dir.filePath(name);
    if (const auto entry = entryFromListing(dir, name))
        return entry->isEmpty() ? QString() : dir.filePath(*entry);
    if (!exactMissing && QFileInfo::exists(exact))
        return exact;
    for (const QString &entry : listingOf(dir)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) {
            const QString found = dir.filePath(entry);
            if (!currentListings || QFileInfo::exists(found))
                return found;
        }
    }
    return {};
}

// The answer of existingPathIgnoringCase about `path` in `folder` (its folder part) from the disk,
// or from the scope's listing when it answers exact names so. A clean absolute path's folder is its
// listing's key as it stands.
QString existingOnDisk(const QString &path, const QString &folder)
{
    if (currentListings && currentListings->exactFromListing) {
        if (isCleanAbsolutePath(path)) {
            const QString name = path.mid(path.lastIndexOf(u'/') + 1);
            if (answeredFromListing(name))
                if (const auto entry = entryAmong(listingOf(folder, folder), name))
                    return entry->isEmpty() ? QString() : *entry == name ? path : QDir(folder).filePath(*entry);
        } else {
            const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
            const QString name = QFileInfo(path).fileName();
            if (const auto entry = entryFromListing(dir, name))
                return entry->isEmpty() ? QString() : *entry == name ? path : dir.filePath(*entry);
        }
    }
    if (QFileInfo::exists(path))
        return path;
    const QString name = QFileInfo(path).fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return findOnDisk(folder, name, true);
}

}  // namespace

QString findFileIgnoringCase(const QString &folder, const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    const auto counted = [&] { return QDir(folder.isEmpty() ? QStringLiteral(".") : folder).filePath(name); };
    return keptAnswer(folder, QStringLiteral("f") + name, counted, [&] { return findOnDisk(folder, name); });
}

QString existingPathIgnoringCase(const QString &path)
{
    if (path.isEmpty())
        return {};
    if (currentLookups) {
        // Only clean absolute paths are kept by path: one found there needs no test.
        if (const auto it = currentLookups->byCleanPath.constFind(path); it != currentLookups->byCleanPath.constEnd())
            return *it;
        if (isCleanAbsolutePath(path)) {
            if (LookupCounter *counter = LookupCounter::live())
                counter->add(path);
            const QString answer = existingOnDisk(path, folderOf(path));
            currentLookups->byCleanPath.insert(path, answer);
            return answer;
        }
    }
    const QString folder = folderOf(path);
    return keptAnswer(folder, QStringLiteral("e") + path, [&] { return path; },
                      [&] { return existingOnDisk(path, folder); });
}

}  // namespace platform::shell
