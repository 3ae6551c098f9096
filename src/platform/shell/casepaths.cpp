#include "platform/shell/casepaths.h"

#include <QDir>
#include <QHash>
#include <QFileInfo>

namespace platform::shell {

namespace {

struct Listings {
    QHash<QString, QStringList> byFolder;
};
thread_local Listings *currentListings = nullptr;
thread_local int scopeDepth = 0;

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

QString findFileIgnoringCase(const QString &folder, const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QString exact = dir.filePath(name);
    if (QFileInfo::exists(exact))
        return exact;
    const auto list = [&] {
        return dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    };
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
