/*
 * Sends keystrokes to the focused control, the two arrow pairs through functions of their own that
 * pass no wait flag, so `odota` takes effect only for other key strings.
 */
#include "reports/key_sending.h"

#include "foundation/error_reporter.h"
#include "platform/forms/sendkeys.h"

namespace VareZevYht2 {

void se_NappainAlasYlos() { platform::forms::SendKeys(QStringLiteral("{DOWN}{UP}")); }

void se_NappainYlosAlas() { platform::forms::SendKeys(QStringLiteral("{UP}{DOWN}")); }

}  // namespace VareZevYht2

namespace QmvGlobaalit {

void LahetaNappaimia(const QString &nappaimet, bool odota)
{
    VareZevYht2::trap({4086, QStringLiteral("frmLasku"), QStringLiteral("LahetaNappaimia")}, {}, [&] {
        // The match is exact, so "{Up}{Down}" goes to the general branch with `odota`.
        if (nappaimet == QStringLiteral("{UP}{DOWN}"))
            VareZevYht2::se_NappainYlosAlas();
        else if (nappaimet == QStringLiteral("{DOWN}{UP}"))
            VareZevYht2::se_NappainAlasYlos();
        else
            platform::forms::SendKeys(nappaimet, odota);
    });
}

}  // namespace QmvGlobaalit
