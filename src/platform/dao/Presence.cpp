/*
 * Keeps one locked descriptor per database file for the whole process, so that other processes can
 * tell the file is in use. A registry keyed by device and inode maps each file to an entry that
 * counts its holders and claimants, and a Presence is one counted reference to such an entry.
 * take() finds or opens the entry under a shared lock, claim() goes on from there to an exclusive
 * one, and release() undoes both, closing the descriptor with the last hold. One mutex guards the
 * map and the entries, also across fork().
 */
#include "platform/dao/Presence.h"

#include "platform/dao/DaoErrors.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform::dao::detail {

// `holds` counts the Presence objects on the file and `claims` those of them that are claimed.
// `dev` and `ino` repeat the map key, so release() can erase the entry even after the file was
// renamed or deleted.
struct PresenceEntry {
    dev_t dev = 0;
    ino_t ino = 0;
    int fd = -1;
    int holds = 0;
    int claims = 0;
    bool dead = false;         // closed (last release, or a child's fresh start after fork)
    // Closing one of these early would drop SQLite's own locks on the file, so they wait for
    // closeEntry().
    std::vector<int> spares;   // more descriptors of the same file opened by a race; never locked
};

namespace {

using Key = std::pair<dev_t, ino_t>;

struct Registry {
    std::mutex lock;
    std::map<Key, std::shared_ptr<PresenceEntry>> entries;
};

// Callers hold the registry lock. `dead` tells a Presence that still points here to leave the
// counts and the closed descriptor alone.
void closeEntry(PresenceEntry &e)
{
    ::close(e.fd);
    for (int fd : e.spares)
        ::close(fd);
    e.spares.clear();
    e.fd = -1;
    e.dead = true;
}

Registry &registry();

void beforeFork()
{
    // Held across the fork so that the child does not copy the map while another thread is
    // changing it.
    registry().lock.lock();
}

void afterForkInParent()
{
    registry().lock.unlock();
}

// The child shares the parent's descriptors, and with them the parent's locks: it lets go of them
// (its own opens take presences of their own) without touching the parent's.
void afterForkInChild()
{
    Registry &r = registry();
    for (auto &[key, entry] : r.entries)
        closeEntry(*entry);
    r.entries.clear();
    r.lock.unlock();
}

Registry &registry()
{
    // Never deleted, so a Presence destroyed during program exit still finds the mutex and the
    // map. The initialiser runs once, and so the fork handlers are installed once.
    static Registry *r = [] {
        auto *made = new Registry;
        pthread_atfork(beforeFork, afterForkInParent, afterForkInChild);
        return made;
    }();
    return *r;
}

enum class Locked { Yes, Conflict, Unsupported };

// Locking the byte again through the same descriptor converts the lock: a claim upgrades it this
// way and release() downgrades it. A refused upgrade leaves the shared lock in place.
Locked setLock(int fd, short type)
{
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = kPresenceByte;
    fl.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &fl) == 0)
        return Locked::Yes;
    if (errno == EAGAIN || errno == EACCES)
        return Locked::Conflict;
    return Locked::Unsupported;  // EBADF (a read-only descriptor), EINVAL, ENOLCK (a share without locks)
}

// Whether an exclusive lock could be placed: no other descriptor holds the byte.
bool othersHold(int fd)
{
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = kPresenceByte;
    fl.l_len = 1;
    // A failed query counts as no holder. A lock set through `fd` itself is not reported, as it
    // cannot conflict with its own descriptor.
    if (::fcntl(fd, F_OFD_GETLK, &fl) != 0)
        return false;
    return fl.l_type != F_UNLCK;
}

int openFile(const QByteArray &native)
{
    // An exclusive lock needs a writable descriptor, while a read-only one is enough for the
    // shared lock. Without O_CLOEXEC an exec'd program would inherit the descriptor and keep the
    // lock alive.
    int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    return fd;
}

enum class Taken { Held, Missing, Refused };

// One try at the presence: Refused while another process has claimed the file.
Taken tryTake(const QByteArray &native, std::shared_ptr<PresenceEntry> &out)
{
    struct stat st {};
    if (::stat(native.constData(), &st) != 0)
        return Taken::Missing;
    Registry &r = registry();
    const std::lock_guard guard(r.lock);
    if (auto it = r.entries.find({st.st_dev, st.st_ino}); it != r.entries.end()) {
        ++it->second->holds;
        out = it->second;
        return Taken::Held;
    }
    const int fd = openFile(native);
    if (fd < 0)
        return Taken::Missing;  // SQLite cannot open it either, and says why
    struct stat opened {};
    ::fstat(fd, &opened);
    if (auto it = r.entries.find({opened.st_dev, opened.st_ino}); it != r.entries.end()) {
        // Replaced between the two looks by a file this process holds already.
        it->second->spares.push_back(fd);
        ++it->second->holds;
        out = it->second;
        return Taken::Held;
    }
    if (setLock(fd, F_RDLCK) == Locked::Conflict) {
        ::close(fd);
        return Taken::Refused;
    }
    auto entry = std::make_shared<PresenceEntry>();
    entry->dev = opened.st_dev;
    entry->ino = opened.st_ino;
    entry->fd = fd;
    entry->holds = 1;
    r.entries.emplace(Key{opened.st_dev, opened.st_ino}, entry);
    out = entry;
    return Taken::Held;
}

}  // namespace

Presence::~Presence()
{
    release();
}

Presence::Presence(Presence &&other) noexcept : m_entry(std::move(other.m_entry)), m_claimed(other.m_claimed)
{
    other.m_claimed = false;
}

Presence &Presence::operator=(Presence &&other) noexcept
{
    if (this != &other) {
        release();
        m_entry = std::move(other.m_entry);
        m_claimed = other.m_claimed;
        other.m_claimed = false;
    }
    return *this;
}

Presence Presence::take(const QString &path, int waitMs, const QString &inUseText)
{
    const QByteArray native = QFile::encodeName(path);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        Presence p;
        switch (tryTake(native, p.m_entry)) {
        case Taken::Held:
            return p;
        case Taken::Missing:
            return {};
        case Taken::Refused:
            break;
        }
        // Checked after the try, so a `waitMs` of 0 still makes one attempt.
        if (waited.elapsed() >= waitMs)
            raise(err::FileInUse, inUseMessage(inUseText, path));
        QThread::msleep(20);
    }
}

Presence Presence::claim(const QString &path, int waitMs, const QString &inUseText)
{
    Presence p = take(path, waitMs, inUseText);
    if (!p.held())
        return p;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        {
            Registry &r = registry();
            const std::lock_guard guard(r.lock);
            PresenceEntry &e = *p.m_entry;
            // An earlier claim in this process already has the exclusive lock, so a further one is
            // just counted.
            bool claimed = e.claims > 0;
            if (!claimed) {
                switch (setLock(e.fd, F_WRLCK)) {
                case Locked::Yes:
                    claimed = true;
                    break;
                case Locked::Conflict:
                    break;
                case Locked::Unsupported:
                    // A descriptor that may only read cannot hold the claim: no one else may hold the file now.
                    claimed = !othersHold(e.fd);
                    break;
                }
            }
            if (claimed) {
                ++e.claims;
                p.m_claimed = true;
                return p;
            }
        }
        // The guard's block has to end before this point, since release() locks the same
        // non-recursive mutex. Two processes that share the lock and both try to claim block each
        // other until one gives up here.
        if (waited.elapsed() >= waitMs) {
            p.release();
            raise(err::FileInUse, inUseMessage(inUseText, path));
        }
        QThread::msleep(20);
    }
}

void Presence::release()
{
    if (!m_entry)
        return;
    Registry &r = registry();
    const std::lock_guard guard(r.lock);
    PresenceEntry &e = *m_entry;
    if (!e.dead) {
        // With 2 holds and 1 claim, releasing the claimed one brings `claims` to 0 and turns the
        // lock back into a shared one for the other holder. With 1 hold, closing the descriptor
        // drops the lock anyway.
        if (m_claimed && --e.claims == 0 && e.holds > 1)
            setLock(e.fd, F_RDLCK);
        if (--e.holds == 0) {
            r.entries.erase({e.dev, e.ino});
            closeEntry(e);
        }
    }
    m_entry.reset();
    m_claimed = false;
}

QString inUseMessage(const QString &text, const QString &path)
{
    if (text.isEmpty())
        return errorText(err::FileInUse).arg(path);
    return QString(text).replace(QStringLiteral("%1"), path);
}

bool heldElsewhere(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0)
        return false;
    Registry &r = registry();
    const std::lock_guard guard(r.lock);
    // A file held here is asked about through its own descriptor: a new one would see this
    // process's lock as foreign, and closing it would drop SQLite's locks.
    if (auto it = r.entries.find({st.st_dev, st.st_ino}); it != r.entries.end())
        return othersHold(it->second->fd);
    const int fd = openFile(native);
    if (fd < 0)
        return false;
    const bool held = othersHold(fd);
    ::close(fd);
    return held;
}

}  // namespace platform::dao::detail
