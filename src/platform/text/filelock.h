#pragma once
// Read-modify-write of a file that several workstations share (a settings file in the company
// folder): an exclusive lock on a sibling lock file ".<name>.lock" in the same folder, held for the
// lock object's life, serialises the writers of every process and thread.
//
//   {
//       platform::text::FileLock lock(path);       // waits, then VbError 70 naming the file
//       bytes = readBytes(path); ...change...; writeFileAtomic(path, bytes);
//   }
//
// The lock file is removed as the lock ends (a waiting writer then checks that it holds the file of
// that name, and locks again if not), so nothing stays beside the file.
#include <QString>

namespace platform::text {

class FileLock {
public:
    // Waits up to timeoutMs for the lock; then raises VbError 70 ("... on toisen työaseman
    // käytössä") naming the file (76 when its folder is missing). The same file locked again in this process (a nested lock of the
    // same thread) is held once.
    explicit FileLock(const QString &path, int timeoutMs = -1);  // -1: defaultTimeout()
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // Removes what killed writes left beside the file: the atomic writer's hidden temporary files
    // of this file (safe under its lock: no one else is writing it), and those of any file in the
    // folder, and databases built aside (counters, rebuilt databases), that are older than a day.
    void sweepLeftovers() const;

    // How long writers wait for a lock by default: 5 s (tests shorten it).
    static int defaultTimeout();
    static void setDefaultTimeout(int milliseconds);

private:
    QString m_key;
    QString m_target;
};

// The sibling lock file of a file.
QString lockFilePath(const QString &path);

// Sweeps a folder as a company is entered: the hidden temporary files that killed writes of its
// settings files (".oma", written under their lock) left are removed under that file's lock, taken
// without waiting (a file being written now keeps its temporary file); any other left-over older
// than a day goes as sweepLeftovers() removes it. Failures are ignored: sweeping stops nothing.
void sweepLeftoversIn(const QString &folder);

}  // namespace platform::text
