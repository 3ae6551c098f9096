/*
 * Creates the work folders of the user and of this process, and refuses ones that other users
 * could alter. privateWorkFolder takes the base from userPrivateFolder, clears what ended
 * processes left there, and makes a subfolder named by the process id. Both levels pass through
 * ensurePrivateFolder on every call, so a folder deleted or changed meanwhile is made again or
 * rejected with a VbError.
 */
#include "platform/shell/privatefolder.h"

#include "platform/core/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::shell {
namespace {

[[noreturn]] void refuse(const QString &path, const QString &why)
{
    throw VbError(err::PermissionDenied,
                  QStringLiteral("Työkansiota %1 ei voi käyttää: %2").arg(QDir::toNativeSeparators(path), why));
}

[[noreturn]] void throwErrno(int e, const QString &path)
{
    const int number = (e == ENOENT || e == ENOTDIR) ? err::PathNotFound
                       : (e == ENOSPC || e == EDQUOT) ? err::DiskFull
                                                      : err::PathFileAccessError;
    throw VbError(number, QStringLiteral("Työkansiota %1 ei voi luoda: %2")
                              .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(strerror(e))));
}

bool isProcessId(const QString &name)
{
    bool ok = false;
    const long pid = name.toLong(&ok);
    // Printing the number back rejects spellings that a process id folder does not have: "0123"
    // parses as 123 but differs from "123", so such a folder is not removed.
    return ok && pid > 0 && name == QString::number(pid);
}

bool processIsGone(const QString &name)
{
    // Signal 0 delivers nothing and only tests for the process. Failure with EPERM means that it
    // runs under another user, so ESRCH alone counts as gone.
    return ::kill(pid_t(name.toLong()), 0) != 0 && errno == ESRCH;
}

void removeFoldersOfEndedCopies(const QString &base)
{
    const QDir dir(base);
    const QStringList entries = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden);
    for (const QString &entry : entries) {
        if (isProcessId(entry) && processIsGone(entry))
            QDir(dir.filePath(entry)).removeRecursively();
    }
}

}  // namespace

void ensurePrivateFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (path.isEmpty())
        throwErrno(ENOENT, path);
    // An existing entry is let through here only because the open and fstat below examine it.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        throwErrno(errno, path);

    // The owner and mode checks and the fchmod all work on this descriptor, so they concern one
    // and the same folder even if the path is replaced in between. O_NOFOLLOW rejects a link in
    // the last part of the path.
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // Saved before lstat can overwrite it. A link may fail with ENOTDIR just as a plain file
        // does, so lstat tells them apart for the message.
        const int e = errno;
        struct stat st {};
        if (::lstat(native.constData(), &st) == 0 && S_ISLNK(st.st_mode))
            refuse(path, QStringLiteral("se on linkki"));
        if (e == ENOTDIR)
            refuse(path, QStringLiteral("se ei ole kansio"));
        throwErrno(e, path);
    }
    struct stat st {};
    const bool statOk = ::fstat(fd, &st) == 0;
    const int statErrno = errno;
    // An own folder with mode 0755 is narrowed to 0700. One with 0775 is left as it is and refused
    // below, because others may already have put something in it; st still holds the mode from
    // before the change.
    if (statOk && st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0 && (st.st_mode & 0777) != 0700)
        ::fchmod(fd, 0700);
    ::close(fd);

    if (!statOk)
        throwErrno(statErrno, path);
    if (st.st_uid != ::geteuid())
        refuse(path, QStringLiteral("se kuuluu toiselle käyttäjälle"));
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        refuse(path, QStringLiteral("muutkin käyttäjät voivat kirjoittaa siihen"));
}

QString userPrivateFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QString base;
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
        base = QDir::cleanPath(runtime) + QStringLiteral("/velmor-laskutus");
    else {
        // Not a predictable name in the shared temporary folder, where another user could make it first.
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        if (cache.isEmpty())
            throwErrno(ENOENT, QStringLiteral("~/.cache"));
        if (!QDir().mkpath(cache))
            throwErrno(errno ? errno : EACCES, cache);
        base = QDir::cleanPath(cache) + QStringLiteral("/velmor-laskutus");
    }
    ensurePrivateFolder(base);
    return base;
}

QString privateWorkFolder()
{
    static QMutex mutex;
    static QString made;  // the folder this process made; anything else by that name is a leftover
    // Held to the end, so that a second thread cannot clear the folder after the first has made it
    // and begun using it.
    const QMutexLocker lock(&mutex);

    const QString base = userPrivateFolder();
    const QString own = base + QLatin1Char('/') + QString::number(::getpid());
    // True on the first call, and also in a forked child, whose process id no longer matches the
    // inherited path. Later calls skip the clearing, as the folder may by then hold work files in
    // use.
    if (own != made) {
        removeFoldersOfEndedCopies(base);
        // Left by an ended copy that had the same process id.
        const QFileInfo leftover(own);
        // isSymLink is asked first because exists() follows links and answers false for one whose
        // target is gone. Removing the link leaves its target alone.
        if (leftover.isSymLink() || (leftover.exists() && !leftover.isDir()))
            QFile::remove(own);
        else if (leftover.isDir())
            QDir(own).removeRecursively();
        ensurePrivateFolder(own);
        made = own;
    } else {
        ensurePrivateFolder(own);
    }
    return own;
}

}  // namespace platform::shell
