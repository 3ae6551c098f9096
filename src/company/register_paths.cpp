#include "company/register_paths.h"

#include "company/company_settings.h"
#include "company/globals.h"
#include "foundation/files.h"

#include <QFileInfo>

namespace QmvAloitus {

QString kortistonPolku(const QString &avain)
{
    return kortistonPolkuKansiossa(gTyoHakemisto, LsPerustiedot::Perustieto(avain));
}

QString kortistonPolkuKansiossa(const QString &kansio, const QString &asetus)
{
    QString polku = VareZevYht2::localPath(asetus.trimmed());
    if (polku.isEmpty())
        return polku;
    if (!polku.contains(QLatin1Char('/')))
        polku = kansio + polku;
    return VareZevYht2::foundPath(polku);
}

QString olemassaOlevaKortisto(const QString &avain)
{
    return LsPerustiedot::valimuistista(QStringLiteral("kortisto\n") + avain + u'\n' + gTyoHakemisto, [&] {
        const QString polku = kortistonPolku(avain);
        if (polku.isEmpty())
            return QString();
        const QString loydetty = VareZevYht2::foundPath(polku);
        return QFileInfo(loydetty).isFile() ? loydetty : QString();
    });
}

}  // namespace QmvAloitus
