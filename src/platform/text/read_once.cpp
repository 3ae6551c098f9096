/*
 * Keeps the outcome of each file read, bytes or VbError, in a per-thread map that lives from the
 * start to the end of the outermost ReadOnceScope. readThroughScope fills the map and answers from
 * it, and the forget functions drop entries once a file has changed. Each forgetting also moves
 * the generation number on, which tells holders of derived data to discard it.
 */
#include "platform/text/read_once.h"

#include "platform/core/VbError.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace platform::text {

namespace {

// What a ReadOnceScope keeps of a file: its bytes, or the error its read failed with.
struct KeptRead {
    QByteArray bytes;
    std::optional<VbError> failure;
};
struct KeptReads {
    QHash<QString, KeptRead> byPath;
};
thread_local KeptReads *currentReads = nullptr;
thread_local int readScopeDepth = 0;
// Runs on for the thread's life and is not reset with a scope, so a number noted in one scope does
// not match a later one.
thread_local quint64 generations = 0;
thread_local quint64 currentGeneration = 0;

QString keptKey(const QString &path)
{
    if (platform::shell::isCleanAbsolutePath(path))
        return path;
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QByteArray counted(const QString &path, const std::function<QByteArray()> &read)
{
    // Counted before the read, so a read that throws counts too.
    if (ReadCounter *counter = ReadCounter::live())
        counter->add(path);
    return read();
}

}  // namespace

ReadOnceScope::ReadOnceScope()
{
    if (readScopeDepth++ == 0) {
        currentReads = new KeptReads;
        currentGeneration = ++generations;
    }
}

ReadOnceScope::~ReadOnceScope()
{
    if (--readScopeDepth == 0) {
        delete currentReads;
        currentReads = nullptr;
        currentGeneration = 0;
    }
}

quint64 readOnceGeneration()
{
    return currentGeneration;
}

void forgetWritten(const QString &path)
{
    if (currentReads) {
        currentReads->byPath.remove(keptKey(path));
        currentGeneration = ++generations;
    }
    platform::shell::forgetLookupsOf(path);
}

void forgetWrittenInAnyCase(const QString &path)
{
    if (currentReads) {
        const QString key = keptKey(path);
        const QStringView folder = QStringView(key).left(key.lastIndexOf(u'/') + 1);
        for (auto it = currentReads->byPath.begin(); it != currentReads->byPath.end();) {
            // The folder must match in exact case, only the name in any: for /a/x.oma, the entry
            // /a/X.OMA goes and /A/x.oma stays.
            if (it.key().startsWith(folder) && it.key().compare(key, Qt::CaseInsensitive) == 0)
                it = currentReads->byPath.erase(it);
            else
                ++it;
        }
        currentGeneration = ++generations;
    }
    platform::shell::forgetLookupsOf(path);
}

QByteArray readThroughScope(const QString &path, const std::function<QByteArray()> &read)
{
    if (!currentReads)
        return counted(path, read);
    const QString key = keptKey(path);
    auto it = currentReads->byPath.constFind(key);
    if (it == currentReads->byPath.constEnd()) {
        KeptRead kept;
        try {
            kept.bytes = counted(path, read);
        } catch (const VbError &e) {
            // Stored as an entry of its own, so a file that was missing stays missing for this
            // scope until it is forgotten. An exception of another type passes through and leaves
            // no entry.
            kept.failure = e;
        }
        it = currentReads->byPath.insert(key, kept);
    }
    if (it->failure)
        throw *it->failure;
    return it->bytes;
}

}  // namespace platform::text
