/*
 * Turns an errno into the VbError that callers raise, its text being an English message, a colon
 * and the path with native separators; throwFileError throws what fileError builds.
 */
#include "platform/text/fileerrors.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>

namespace platform::text {

VbError fileError(int errnoValue, const QString &path)
{
    const QString where = QDir::toNativeSeparators(path);
    auto make = [&](int number, const char *text) {
        return VbError(number, QStringLiteral("%1: %2").arg(QLatin1String(text), where));
    };
    switch (errnoValue) {
    case ENOENT: {
        const QFileInfo info(path);
        // ENOENT does not tell a missing file from a missing folder, so the folder is looked up.
        // An empty path is ruled out first: its absolute path is the current folder, which would
        // give File not found.
        if (!path.isEmpty() && QFileInfo(info.absolutePath()).isDir())
            return make(err::FileNotFound, "File not found");
        return make(err::PathNotFound, "Path not found");
    }
    case ENOTDIR:
        return make(err::PathNotFound, "Path not found");
    case EBUSY:
    case ETXTBSY:
    case EAGAIN:
        return make(err::PermissionDenied, "Permission denied");
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return make(err::DiskFull, "Disk full");
    case EIO:
        return make(err::DeviceIoError, "Device I/O error");
    default:  // EACCES, EPERM, EROFS, EISDIR, ELOOP, ENAMETOOLONG, ...
        return make(err::PathFileAccessError, "Path/File access error");
    }
}

void throwFileError(int errnoValue, const QString &path)
{
    throw fileError(errnoValue, path);
}

}  // namespace platform::text
