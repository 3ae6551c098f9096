#include "journals/aside_files.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <atomic>

namespace Paivakirja {

QString rinnakkainenNimi(const QString &polku)
{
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

}  // namespace Paivakirja
