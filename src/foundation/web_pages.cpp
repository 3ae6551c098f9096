/*
 * Hands an address to an external browser: with the per-user Chrome box ticked, the first of two
 * program names that starts takes it, otherwise the desktop's handler does.
 */
#include "foundation/web_pages.h"

#include "foundation/error_reporter.h"
#include "foundation/frmKayttajakohtainenLevyasema.h"
#include "platform/shell/processes.h"
#include "platform/shell/desktop.h"

#include <QCheckBox>

namespace {

bool kaytaChromea()
{
    return VareZevYht2::ignoreErrors(false, [] {
        return frmKayttajakohtainenLevyasema::instance().chkKaytaChromea->isChecked();
    });
}

}  // namespace

namespace VareZevYht2 {

void se_AvaaNettisivu(const QString &osoite)
{
    se_AvaaNettisivuSelaimella(osoite);
}

void se_AvaaNettisivuSelaimella(const QString &osoite)
{
    if (kaytaChromea()) {
        for (const QString &selain : {QStringLiteral("google-chrome"), QStringLiteral("chromium")}) {
            if (platform::shell::startProgram(selain, {osoite}))
                return;
        }
    }
    // Reached with the box unticked, and also when neither program could be started.
    platform::shell::openDocument(osoite);
}

}  // namespace VareZevYht2
