#pragma once
// Files read once while a run lasts, and the count of the reads that went to the disk (tests).
#include "platform/shell/casepaths.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>

namespace platform::text {

// While one lives (in this thread), each file is read from the disk once: readBytes, readText and
// readLines (textfiles.h) give the kept bytes (or the kept failure) on every later read of the same
// file, and the case-ignoring look-ups are kept as long (a LookupScope of platform/shell/casepaths.h).
// A print run thus reads its settings, fonts and layout once. The writers of textfiles.h forget the
// file they write and the look-ups of its name; a writer of its own calls forgetWritten. The end of the outermost
// scope forgets everything, so that the next run reads whatever was edited meanwhile.
class ReadOnceScope {
public:
    ReadOnceScope();
    ~ReadOnceScope();
    ReadOnceScope(const ReadOnceScope &) = delete;
    ReadOnceScope &operator=(const ReadOnceScope &) = delete;

private:
    platform::shell::LookupScope m_lookups;
};

// A file written, made or removed other than through the writers above: what a ReadOnceScope
// keeps of it and of the look-ups of its name is forgotten.
void forgetWritten(const QString &path);

// As forgetWritten for the entry `path` names in any letter case, without a look at the disk: what
// is kept of each spelling of its name in its folder, and the look-ups of the name, are forgotten.
void forgetWrittenInAnyCase(const QString &path);

// What the ReadOnceScope of this thread keeps, as one number: 0 while none lives, else a number that
// changes when the outermost scope begins and whenever a file is forgotten. A reader may keep what it
// made of the files it read (parsed rows, looked-up values) for as long as the number stays the same.
quint64 readOnceGeneration();

// Test hook: while one lives (in this thread), the reads that went to the disk are counted by path.
using ReadCounter = platform::shell::PathCounter<struct ReadTag>;

// The bytes of `path` as `read` gives them (it raises VbError on failure), read through the scope
// that lives: once while one lives, each time otherwise. Counted by the ReadCounter that lives.
QByteArray readThroughScope(const QString &path, const std::function<QByteArray()> &read);

}  // namespace platform::text
