#include "company/register_paths.h"

#include "company/company_settings.h"
#include "foundation/session_globals.h"
#include "foundation/files.h"

#include <QFileInfo>

namespace QmvAloitus {

QString kortistonPolku(const QString &avain)
{
    return kortistonPolkuKansiossa(gTyoHakemisto, LsPerustiedot::Perustieto(avain));
}

namespace {

// The register's path as the setting gives it, its letter case not yet matched on disk.
QString asetettuPolku(const QString &kansio, const QString &asetus)
{
    QString polku = VareZevYht2::localPath(asetus.trimmed());
    if (!polku.isEmpty() && !polku.contains(QLatin1Char('/')))
        polku = kansio + polku;
    return polku;
}

}  // namespace

QString kortistonPolkuKansiossa(const QString &kansio, const QString &asetus)
{
    return VareZevYht2::foundPath(asetettuPolku(kansio, asetus));
}

QString olemassaOlevaKortisto(const QString &avain)
{
    return LsPerustiedot::valimuistista(QStringLiteral("kortisto\n") + avain + u'\n' + gTyoHakemisto, [&] {
        const QString polku = asetettuPolku(gTyoHakemisto, LsPerustiedot::Perustieto(avain));
        if (polku.isEmpty())
            return QString();
        // The spelling of the setting first: a register that is there costs one look.
        if (QFileInfo(polku).isFile())
            return polku;
        const QString loydetty = VareZevYht2::foundPath(polku);
        return loydetty != polku && QFileInfo(loydetty).isFile() ? loydetty : QString();
    });
}

}  // namespace QmvAloitus
