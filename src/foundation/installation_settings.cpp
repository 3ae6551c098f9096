#include "foundation/installation_settings.h"

#include "foundation/globals.h"
#include "foundation/settings_files.h"

namespace QmvAloitus {

QString asennuksenAsetustiedosto()
{
    QString juuri = VareZevYht2::gJuurenPolku;
    if (!juuri.isEmpty() && !juuri.endsWith(u'/'))
        juuri += u'/';
    return juuri + QStringLiteral("asennus.oma");
}

QString asennusasetus(const char *avain)
{
    return VareZevYht2::fe_LueAsetus(asennuksenAsetustiedosto(), QString(), QString::fromLatin1(avain)).trimmed();
}

}  // namespace QmvAloitus
