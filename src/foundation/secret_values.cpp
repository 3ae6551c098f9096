/*
 * Encrypts short texts for storage and opens them again, using libsodium's secretbox and one key
 * file in the user's folder. The key is loaded for each operation, made on first need, and wiped
 * when its holder goes out of scope. Stored values carry a prefix that tells them from plain text,
 * which revealSecret passes through unchanged. Trouble with the key file is thrown as VbError,
 * while a value that cannot be opened is reported as an empty optional.
 */
#include "foundation/secret_values.h"

#include "foundation/data_root.h"
#include "platform/core/VbError.h"
#include "platform/text/fileerrors.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VareZevYht2 {

namespace {

constexpr std::size_t kKeySize = crypto_secretbox_KEYBYTES;

// Holds the key and wipes it when it goes.
class Key {
public:
    Key() { sodium_memzero(bytes, sizeof bytes); }
    ~Key() { sodium_memzero(bytes, sizeof bytes); }
    // No copies, so there is one buffer to wipe.
    Key(const Key &) = delete;
    Key &operator=(const Key &) = delete;
    unsigned char bytes[kKeySize];
};

void initSodium()
{
    // The static runs sodium_init once, even with several threads. It returns 1 when the library
    // is already initialised, so only a negative result is a failure.
    static const int result = sodium_init();
    if (result < 0)
        throw platform::VbError(platform::err::PathFileAccessError, QStringLiteral("Salauskirjastoa ei voitu ottaa käyttöön"));
}

[[noreturn]] void damaged(const QString &path, const QString &why)
{
    throw platform::VbError(platform::err::PathFileAccessError,
                            QStringLiteral("Salausavainta %1 ei voi käyttää: %2").arg(path, why));
}

// Reads the key file; false when it does not exist.
bool readKey(const QString &path, Key &key)
{
    const QByteArray native = QFile::encodeName(path);
    // O_NOFOLLOW makes a symbolic link as the last part of the path fail with ELOOP, which gets
    // its own message below. O_CLOEXEC keeps the descriptor out of programs started later.
    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // Only a missing file answers false, which lets loadKey create one. Any other failure
        // throws, so an existing but unreadable key is not taken for a missing one.
        if (errno == ENOENT)
            return false;
        if (errno == ELOOP)
            throw platform::VbError(platform::err::PermissionDenied,
                                    QStringLiteral("Salausavain %1 on linkki").arg(path));
        platform::text::throwFileError(errno, path);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // close() may change errno, so the cause is saved first.
        const int e = errno;
        ::close(fd);
        platform::text::throwFileError(e, path);
    }
    // The checks use the open descriptor, not the path, so they concern the very file that is read
    // next.
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        throw platform::VbError(platform::err::PermissionDenied,
                                QStringLiteral("Salausavain %1 ei ole käyttäjän oma tiedosto").arg(path));
    }
    // Mode 0644 has 044 in common with 077, so the rights of group and others are to be taken
    // away.
    if ((st.st_mode & 077) != 0)
        ::fchmod(fd, 0600);
    std::size_t got = 0;
    // read() may deliver fewer bytes than asked, so it goes on from where it stopped. An
    // interrupted call is repeated; end of file or another error ends the loop with a short count.
    while (got < kKeySize) {
        const ssize_t n = ::read(fd, key.bytes + got, kKeySize - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += std::size_t(n);
    }
    unsigned char extra = 0;
    // One byte more is asked for, because a file longer than the key would otherwise look right.
    const bool longer = ::read(fd, &extra, 1) > 0;
    ::close(fd);
    if (got != kKeySize || longer)
        damaged(path, QStringLiteral("väärä pituus"));
    return true;
}

// Makes a new key file. Two copies starting at once both end up with the one key that was linked
// into place first.
void createKey(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        platform::text::throwFileError(EACCES, folder);
    // The process id keeps two running copies apart. A leftover of the same name is removed first,
    // since O_EXCL refuses an existing file.
    const QString temporary = path + QStringLiteral(".%1.tmp").arg(::getpid());
    const QByteArray tmpNative = QFile::encodeName(temporary);
    ::unlink(tmpNative.constData());
    const int fd = ::open(tmpNative.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        platform::text::throwFileError(errno, temporary);
    Key key;
    randombytes_buf(key.bytes, kKeySize);
    bool ok = ::write(fd, key.bytes, kKeySize) == ssize_t(kKeySize);
    // fsync stands on the left so that it runs even after a failed write. The data is flushed
    // before the file gets its final name.
    ok = ::fsync(fd) == 0 && ok;
    const int writeErrno = errno;
    ::close(fd);
    if (!ok) {
        ::unlink(tmpNative.constData());
        platform::text::throwFileError(writeErrno ? writeErrno : EIO, temporary);
    }
    // link() gives the finished file its real name in one step and fails if that name exists. A
    // rename would replace a key that another copy may already have used.
    const int linked = ::link(tmpNative.constData(), QFile::encodeName(path).constData());
    const int linkErrno = errno;
    ::unlink(tmpNative.constData());
    // EEXIST is no failure here: another copy was first, and its key is the one to use.
    if (linked != 0 && linkErrno != EEXIST)
        platform::text::throwFileError(linkErrno, path);
}

void loadKey(Key &key)
{
    initSodium();
    const QString path = secretKeyPath();
    if (readKey(path, key))
        return;
    createKey(path);
    // The key is read back from the file and not taken from createKey, so a copy that lost the
    // race gets the winner's key.
    if (!readKey(path, key))
        damaged(path, QStringLiteral("tiedostoa ei syntynyt"));
}

QString prefix()
{
    return QString::fromLatin1(ProtectedSecretPrefix);
}

}  // namespace

QString secretKeyPath()
{
    return defaultUserFolder() + QStringLiteral("/salausavain");
}

bool isProtectedSecret(const QString &stored)
{
    // Only the prefix is tested; whether the rest can be opened shows in unprotectSecret.
    return stored.startsWith(prefix());
}

QString protectSecret(const QString &clear)
{
    // An empty text stays empty and needs no key file.
    if (clear.isEmpty())
        return QString();
    Key key;
    loadKey(key);
    const QByteArray message = clear.toUtf8();
    // The layout is nonce, authentication tag, encrypted text. With a 24-byte nonce and a 16-byte
    // tag, a text of 10 UTF-8 bytes takes 50 bytes before Base64.
    QByteArray sealed(int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + message.size(), '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(sealed.data());
    // A nonce must not repeat under the same key. A fresh random one each time also makes equal
    // texts give different stored values.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(message.constData()),
                          static_cast<unsigned long long>(message.size()), nonce, key.bytes);
    return prefix() + QString::fromLatin1(sealed.toBase64());
}

std::optional<QString> unprotectSecret(const QString &stored)
{
    if (!isProtectedSecret(stored))
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(prefix().size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    const QByteArray &sealed = *decoded;
    // Checked before the subtractions below, which would otherwise go below zero.
    if (sealed.size() < qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return std::nullopt;
    Key key;
    // This creates a key when none exists; a value sealed with an earlier key then fails to open
    // and gives an empty optional.
    loadKey(key);
    const auto *nonce = reinterpret_cast<const unsigned char *>(sealed.constData());
    const auto *box = nonce + crypto_secretbox_NONCEBYTES;
    const auto boxSize = static_cast<unsigned long long>(sealed.size() - qsizetype(crypto_secretbox_NONCEBYTES));
    // For 50 sealed bytes the box is 50 - 24 = 26 and the message 26 - 16 = 10.
    QByteArray message(int(boxSize - crypto_secretbox_MACBYTES), '\0');
    // The tag is checked as part of opening, so a changed value or a wrong key ends here and not
    // in garbled text.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(message.data()), box, boxSize, nonce,
                                   key.bytes) != 0)
        return std::nullopt;
    const QString clear = QString::fromUtf8(message);
    sodium_memzero(message.data(), size_t(message.size()));
    return clear;
}

QString revealSecret(const QString &stored)
{
    if (!isProtectedSecret(stored))
        return stored;
    // A value that cannot be opened becomes an empty text; a caller that must tell this from an
    // empty secret needs unprotectSecret.
    return unprotectSecret(stored).value_or(QString());
}

}  // namespace VareZevYht2
