/*
 * Looks up one installation setting by its key; the settings file is asked again on each call, and
 * nothing is cached here.
 */
#include "foundation/installation_settings.h"

#include "foundation/data_root.h"
#include "foundation/globals.h"
#include "foundation/settings_files.h"

namespace QmvAloitus {

QString asennuksenAsetustiedosto()
{
    return VareZevYht2::juurenPolku(QStringLiteral("asennus.oma"));
}

QString asennusasetus(const char *avain)
{
    return VareZevYht2::fe_LueAsetus(asennuksenAsetustiedosto(), QString(), QString::fromLatin1(avain)).trimmed();
}

}  // namespace QmvAloitus
