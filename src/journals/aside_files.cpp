/*
 * Names, builds, swaps in and cleans up temporary database files that stand beside their target.
 * An edit runs from alustaTilikanta, which ensures the file and its table, through teeTyokopio to
 * otaTyokopioKayttoon. The name pattern is shared state in effect: rinnakkainenNimi writes it and
 * poistaKeskeytyneet matches it, so the two must change together.
 */
#include "journals/aside_files.h"

#include "platform/core/VbError.h"
#include "platform/dao/DatabaseFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <atomic>

namespace Paivakirja {

QString rinnakkainenNimi(const QString &polku)
{
    // The serial keeps names apart within one process, the process id between processes: process
    // 4120 gives ".a.db.4120-0.tmp" first, then ".a.db.4120-1.tmp".
    static std::atomic<int> juokseva{0};
    const QFileInfo info(polku);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() +
           QStringLiteral(".%1-%2.tmp").arg(QCoreApplication::applicationPid()).arg(juokseva++);
}

void poistaRinnakkainen(const QString &polku)
{
    QFile::remove(polku);
    QFile::remove(polku + QStringLiteral("-journal"));
}

void poistaKeskeytyneet(const QString &polku)
{
    const QFileInfo info(polku);
    const QRegularExpression muoto(QStringLiteral("^\\.") + QRegularExpression::escape(info.fileName()) +
                                   QStringLiteral("\\.\\d+-\\d+\\.tmp(-journal)?$"));
    const QDir kansio = info.absoluteDir();
    // The names begin with a dot, so without the Hidden flag the listing would pass them over on
    // Unix.
    for (const QString &nimi : kansio.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (muoto.match(nimi).hasMatch())
            QFile::remove(kansio.filePath(nimi));
    }
}

void alustaTilikanta(const QString &polku, const QString &taulu, const QString &luonti)
{
    if (!QFileInfo::exists(polku)) {
        try {
            platform::dao::buildDatabaseFile(polku, [&](platform::dao::Database &db) { db.Execute(luonti); });
            return;
        } catch (const platform::VbError &e) {
            // Another workstation made it meanwhile: its table is looked at below.
            if (e.number() != 3204)
                throw;
        }
    }
    platform::dao::Database db = platform::dao::Database::open(polku);
    if (!db.TableDefs.Exists(taulu))
        db.Execute(luonti);
}

platform::dao::Database teeTyokopio(const QString &polku, const QString &kopio)
{
    poistaRinnakkainen(kopio);
    // The removal above does not report failure, so a copy that is still there is caught here
    // before the backup would write into it.
    if (QFileInfo::exists(kopio))
        throw platform::VbError(platform::err::PathFileAccessError,
                                QStringLiteral("Työtiedostoa %1 ei voitu poistaa.").arg(kopio));
    platform::dao::Database::open(polku, platform::dao::OpenMode::ReadOnly).backupTo(kopio);
    return platform::dao::Database::open(kopio);
}

void otaTyokopioKayttoon(const QString &kopio, const QString &polku)
{
    // The copy is first made under a name in the target's own folder, so that the last step is a
    // rename within one folder. On failure only this file is removed; the user's work copy stays.
    const QString valmis = rinnakkainenNimi(polku);
    try {
        platform::dao::Database::open(kopio, platform::dao::OpenMode::ReadOnly).backupTo(valmis);
        platform::dao::replaceDatabaseFile(valmis, polku);
    } catch (...) {
        poistaRinnakkainen(valmis);
        throw;
    }
}

}  // namespace Paivakirja
