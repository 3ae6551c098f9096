#include "platform/text/filelock.h"

#include "platform/core/VbError.h"
#include "platform/text/fileerrors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QThread>
#include <condition_variable>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace platform::text {

namespace {

// Locks of this process: POSIX record locks belong to the process and end when any descriptor of
// the file closes, so each lock file is opened once and threads wait for each other here.
struct Held {
    int fd = -1;
    int depth = 0;
    std::thread::id owner;
};

std::mutex &registryMutex()
{
    static std::mutex m;
    return m;
}

std::condition_variable &released()
{
    static std::condition_variable c;
    return c;
}

QHash<QString, Held> &registry()
{
    static QHash<QString, Held> held;
    return held;
}

[[noreturn]] void busy(const QString &path)
{
    throw VbError(err::PermissionDenied,
                  QStringLiteral("Tiedosto '%1' on toisen työaseman käytössä. Yritä hetken kuluttua uudelleen.").arg(path));
}

// ".<name>.<pid>-<n>.tmp": a database built aside by a process that was killed.
bool isBuildAside(const QString &name)
{
    static const QRegularExpression shape(QStringLiteral(R"(^\..+\.\d+-\d+\.tmp(-journal)?$)"));
    return shape.match(name).hasMatch();
}

bool isAtomicTemp(const QString &name, const QString &of)
{
    // ".<name>.<8 hex>~", as writeFileAtomic names them.
    if (!name.startsWith(u'.') || !name.endsWith(u'~'))
        return false;
    if (of.isEmpty())
        return name.size() > 11 && name.at(name.size() - 10) == u'.';
    return name.size() == of.size() + 11 && name.mid(1, of.size()) == of && name.at(of.size() + 1) == u'.';
}

}  // namespace

QString lockFilePath(const QString &path)
{
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".lock");
}

static std::atomic<int> defaultTimeoutMs{5000};

int FileLock::defaultTimeout()
{
    return defaultTimeoutMs;
}

void FileLock::setDefaultTimeout(int milliseconds)
{
    defaultTimeoutMs = milliseconds;
}

FileLock::FileLock(const QString &path, int timeoutMs) : m_key(lockFilePath(path)), m_target(QFileInfo(path).absoluteFilePath())
{
    if (timeoutMs < 0)
        timeoutMs = defaultTimeoutMs;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock guard(registryMutex());
    for (;;) {
        auto it = registry().find(m_key);
        if (it == registry().end())
            break;
        if (it->owner == std::this_thread::get_id()) {
            ++it->depth;
            return;
        }
        if (released().wait_until(guard, deadline) == std::cv_status::timeout && registry().contains(m_key))
            busy(path);
    }
    // Reserved for this thread while the other processes are waited for.
    registry().insert(m_key, Held{-1, 1, std::this_thread::get_id()});
    auto giveUp = [&](int fd) {
        if (fd >= 0)
            ::close(fd);
        registry().remove(m_key);
        released().notify_all();
    };
    const QByteArray native = QFile::encodeName(m_key);
    for (;;) {
        const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) {
            const int e = errno;
            giveUp(fd);
            throwFileError(e, path);  // the folder is missing or may not be written
        }
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        while (::fcntl(fd, F_SETLK, &lock) != 0) {
            if (errno != EACCES && errno != EAGAIN && errno != EINTR) {
                giveUp(fd);
                throw VbError(err::PermissionDenied, QStringLiteral("Tiedostoa '%1' ei voi lukita.").arg(path));
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                giveUp(fd);
                busy(path);
            }
            guard.unlock();
            QThread::msleep(5);
            guard.lock();
        }
        // The holder before removes the lock file as it lets go: locked, it must still be the file
        // of that name, else the lock is taken again on the new one.
        struct stat held {}, named {};
        if (::fstat(fd, &held) == 0 && ::stat(native.constData(), &named) == 0 && held.st_ino == named.st_ino
            && held.st_dev == named.st_dev) {
            registry()[m_key].fd = fd;
            return;
        }
        ::close(fd);
    }
}

FileLock::~FileLock()
{
    std::lock_guard guard(registryMutex());
    auto it = registry().find(m_key);
    if (it == registry().end() || --it->depth > 0)
        return;
    ::unlink(QFile::encodeName(m_key).constData());  // still locked: no one holds this file yet
    ::close(it->fd);                                  // ends the record lock
    registry().erase(it);
    released().notify_all();
}

void FileLock::sweepLeftovers() const
{
    const QFileInfo target(m_target);
    const QDateTime dayAgo = QDateTime::currentDateTime().addDays(-1);
    const QFileInfoList entries =
        QDir(target.absolutePath()).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    for (const QFileInfo &e : entries) {
        const QString name = e.fileName();
        if (isAtomicTemp(name, target.fileName())
            || ((isAtomicTemp(name, QString()) || isBuildAside(name)) && e.lastModified() < dayAgo))
            QFile::remove(e.absoluteFilePath());
    }
}

void sweepLeftoversIn(const QString &folder)
{
    const QDateTime dayAgo = QDateTime::currentDateTime().addDays(-1);
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    for (const QFileInfo &e : entries) {
        const QString name = e.fileName();
        const bool temp = isAtomicTemp(name, QString());
        if (!temp && !isBuildAside(name))
            continue;
        if (e.lastModified() < dayAgo) {
            QFile::remove(e.absoluteFilePath());
            continue;
        }
        // ".<name>.<8 hex>~": the settings file it was to replace.
        const QString target = temp ? name.mid(1, name.size() - 11) : QString();
        if (!target.endsWith(QStringLiteral(".oma"), Qt::CaseInsensitive))
            continue;
        try {
            FileLock lock(e.absolutePath() + u'/' + target, 0);
            QFile::remove(e.absoluteFilePath());
        } catch (const VbError &) {
            // Being written right now: its writer removes or renames it.
        }
    }
}

}  // namespace platform::text
