#include "platform/shell/casepaths.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <dirent.h>

namespace platform::shell {

namespace {

struct Listings {
    QHash<QString, QStringList> byFolder;
};
thread_local Listings *currentListings = nullptr;
thread_local int scopeDepth = 0;

// Every entry of a folder but "." and "..", sorted by name (letter case counting), read without a
// look at each entry: a data root of hundreds of company folders is listed in a few calls.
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

}  // namespace

ListingScope::ListingScope()
{
    if (scopeDepth++ == 0)
        currentListings = new Listings;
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

QString findFileIgnoringCase(const QString &folder, const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QString exact = dir.filePath(name);
    if (QFileInfo::exists(exact))
        return exact;
    const auto list = [&] { return entryNames(dir.path()); };
    QStringList entries;
    if (currentListings) {
        const QString key = dir.absolutePath();
        auto it = currentListings->byFolder.find(key);
        if (it == currentListings->byFolder.end())
            it = currentListings->byFolder.insert(key, list());
        entries = *it;
    } else {
        entries = list();
    }
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) {
            const QString found = dir.filePath(entry);
            if (!currentListings || QFileInfo::exists(found))
                return found;
        }
    }
    return {};
}

QString existingPathIgnoringCase(const QString &path)
{
    if (path.isEmpty())
        return {};
    if (QFileInfo::exists(path))
        return path;
    const QFileInfo info(path);
    return findFileIgnoringCase(info.path(), info.fileName());
}

}  // namespace platform::shell
