/*
 * Reads a company's saved check boxes from ktlpap.oma; the name is appended directly to
 * gTyoHakemisto, which must already name that company's folder and end in a separator.
 */
#include "bank_files/ktl_options.h"

#include "foundation/session_globals.h"
#include "foundation/settings_files.h"

namespace RsKTL {

QString ktlpapTiedosto()
{
    return QmvAloitus::gTyoHakemisto + QStringLiteral("ktlpap.oma");
}

bool ktlpapValinta(const QString &kontrolli, bool oletus)
{
    const QString a = VareZevYht2::fe_LueAsetus(ktlpapTiedosto(), QString(), kontrolli);
    if (a.isEmpty())
        return oletus;
    return a == QLatin1String("1") || a == QLatin1String("True") || a == QLatin1String("Tosi");
}

}  // namespace RsKTL
