#include "app/maintenance/file_name_repair.h"

#include "platform/core/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace tiedostonimet {

namespace {

// Renames `from` to `to` unless `to` exists; false when it does.
bool nimeaEllei(const QString &from, const QString &to)
{
    const QByteArray src = QFile::encodeName(from), dst = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, src.constData(), AT_FDCWD, dst.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) {
        // A file system without the no-replace rename (some network shares): a hard link refuses too.
        if (::link(src.constData(), dst.constData()) == 0) {
            ::unlink(src.constData());
            return true;
        }
        if (errno == EEXIST)
            return false;
    }
    throw platform::VbError(platform::err::PathFileAccessError,
                            QStringLiteral("Tiedostoa '%1' ei voitu nimetä uudelleen.").arg(from));
}

}  // namespace

QString ilmanAlaviiva1(const QString &nimi)
{
    const qsizetype piste = nimi.lastIndexOf(u'.');
    QString runko = piste > 0 ? nimi.left(piste) : nimi;
    const QString paate = piste > 0 ? nimi.mid(piste) : QString();
    while (runko.endsWith(QLatin1String("_1")))
        runko.chop(2);
    return runko.isEmpty() ? nimi : runko + paate;
}

QStringList poistaAlaviiva1(const QString &kansio)
{
    // Every name first, then the renames: a renamed file is not met again.
    const QFileInfoList tiedostot =
        QDir(kansio).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name);
    QStringList jatetyt;
    for (const QFileInfo &tiedosto : tiedostot) {
        const QString uusi = ilmanAlaviiva1(tiedosto.fileName());
        if (uusi == tiedosto.fileName() || !tiedosto.isFile() || tiedosto.isSymLink())
            continue;
        if (!nimeaEllei(tiedosto.absoluteFilePath(), tiedosto.absolutePath() + u'/' + uusi))
            jatetyt << tiedosto.fileName();
    }
    return jatetyt;
}

}  // namespace tiedostonimet
