#include "platform/text/textfiles.h"

#include "platform/text/fileerrors.h"
#include "platform/text/read_once.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::text {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

bool writeAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

void syncFolder(const QString &folder)
{
    const int fd = ::open(nativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

namespace {

// As writeTarget; `seen` is set when the path itself is no link, to what is there (lstat's answer,
// which is then stat's too), so that the writer need not look again.
QString writeTargetSeen(const QString &path, std::optional<struct stat> &seen)
{
    struct stat link {};
    if (::lstat(nativePath(path).constData(), &link) != 0)
        return path;
    if (!S_ISLNK(link.st_mode)) {
        seen = link;
        return path;
    }
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty())
        return path;  // a dangling link is replaced by the file itself
    struct stat file {};
    if (link.st_uid != ::geteuid() || ::stat(nativePath(target).constData(), &file) != 0 ||
        file.st_uid != ::geteuid())
        throwFileError(ELOOP, path);
    return target;
}

}  // namespace

// Where the bytes of `path` really live: a link to an existing file is written through, not replaced,
// but only when the link and the file it leads to are both this user's. Company folders are shared:
// a link that someone else put there (or one leading to someone else's file) is refused, so that a
// settings write can never land in a file the user did not mean.
QString writeTarget(const QString &path)
{
    std::optional<struct stat> seen;
    return writeTargetSeen(path, seen);
}

namespace {

QByteArray readFromDisk(const QString &path)
{
    if (path.isEmpty())
        throwFileError(ENOENT, path);
    const int fd = ::open(nativePath(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throwFileError(errno, path);

    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        const int e = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        throwFileError(e, path);
    }

    QByteArray bytes;
    bytes.reserve(qsizetype(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int e = errno;
            ::close(fd);
            throwFileError(e, path);
        }
        if (n == 0)
            break;
        bytes.append(buffer, qsizetype(n));
    }
    ::close(fd);
    return bytes;
}

}  // namespace

QByteArray readBytes(const QString &path)
{
    return readThroughScope(path, [&] { return readFromDisk(path); });
}

QString readText(const QString &path, Codec codec)
{
    return decode(readBytes(path), codec);
}

QStringList splitCrLf(const QString &text)
{
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(kCrLf);
    if (text.endsWith(kCrLf))
        lines.removeLast();
    return lines;
}

QStringList readLines(const QString &path, Codec codec)
{
    return splitCrLf(readText(path, codec));
}

void writeFileAtomic(const QString &path, const QByteArray &bytes, Durability durability, FileAccess access)
{
    if (path.isEmpty())
        throwFileError(ENOENT, path);
    std::optional<struct stat> seen;
    const QString target = writeTargetSeen(path, seen);
    const QFileInfo targetInfo(target);
    const QByteArray nativeTarget = nativePath(target);

    struct stat old {};
    if (seen)
        old = *seen;
    const bool exists = seen || ::stat(nativeTarget.constData(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        throwFileError(EISDIR, path);
    // A read-only file stays as it is, as on the file systems the program was made for.
    if (exists && ::access(nativeTarget.constData(), W_OK) != 0)
        throwFileError(errno, path);

    const QString folder = targetInfo.absolutePath();
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = nativePath(QStringLiteral("%1/.%2.%3~")
                              .arg(folder, targetInfo.fileName())
                              .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                    access == FileAccess::OwnerOnly ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST)
            throwFileError(errno, path);
    }
    if (fd < 0)
        throwFileError(EEXIST, path);

    auto fail = [&](int e) {
        ::close(fd);
        ::unlink(temp.constData());
        throwFileError(e, path);
    };
    // An owner-only file keeps the mode it was made with (0600, or less by the umask).
    if (exists && access == FileAccess::Keep)
        ::fchmod(fd, old.st_mode & 07777);  // keep the file's permissions; may fail on some shares
    if (!writeAll(fd, bytes.constData(), bytes.size()))
        fail(errno);
    if (durability == Durability::Full && ::fsync(fd) != 0 && errno != EINVAL)
        fail(errno);
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(temp.constData());
        throwFileError(e, path);
    }
    if (::rename(temp.constData(), nativeTarget.constData()) != 0) {
        const int e = errno;
        ::unlink(temp.constData());
        throwFileError(e, path);
    }
    forgetWritten(path);
    if (target != path)
        forgetWritten(target);
    if (durability == Durability::Full)
        syncFolder(folder);
}

void writeText(const QString &path, const QString &text, Codec codec, Durability durability)
{
    writeFileAtomic(path, encode(text, codec), durability);
}

void writeLines(const QString &path, const QStringList &lines, Codec codec, Durability durability)
{
    QString text;
    for (const QString &line : lines) {
        text += line;
        text += kCrLf;
    }
    writeText(path, text, codec, durability);
}

void appendBytes(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty())
        throwFileError(ENOENT, path);
    // Never through a link: logs live in shared folders.
    const int fd = ::open(nativePath(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        throwFileError(errno, path);
    forgetWritten(path);
    if (!writeAll(fd, bytes.constData(), bytes.size()) || (::fsync(fd) != 0 && errno != EINVAL)) {
        const int e = errno;
        ::close(fd);
        throwFileError(e, path);
    }
    if (::close(fd) != 0)
        throwFileError(errno, path);
}

void appendLine(const QString &path, const QString &line, Codec codec)
{
    appendBytes(path, encode(line + kCrLf, codec));
}

}  // namespace platform::text
