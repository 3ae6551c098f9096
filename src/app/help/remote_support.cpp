#include "app/help/remote_support.h"

#include "app/help/help_menu.h"
#include "foundation/installation_settings.h"
#include "foundation/error_reporter.h"
#include "foundation/globals.h"
#include "platform/forms/MsgBox.h"
#include "platform/shell/casepaths.h"
#include "platform/shell/processes.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace Remoteus {

namespace {

// A bare name is looked up in PATH by the shell layer; a relative path counts from the data root.
QString ohjelmanPolku(const QString &asetus)
{
    if (asetus.isEmpty() || !asetus.contains(u'/'))
        return asetus;
    const QString polku = QDir::isAbsolutePath(asetus) ? asetus : VareZevYht2::gJuurenPolku + asetus;
    const QString loytynyt = platform::shell::existingPathIgnoringCase(polku);
    return loytynyt.isEmpty() ? polku : loytynyt;
}

// The full path of what would start: a bare name as found in PATH.
QString nakyvaPolku(const QString &ohjelma)
{
    if (ohjelma.contains(u'/'))
        return QDir::toNativeSeparators(ohjelma);
    const QString loytynyt = QStandardPaths::findExecutable(ohjelma);
    return loytynyt.isEmpty() ? ohjelma : loytynyt;
}

}  // namespace

bool etatukiKaytettavissa()
{
    using namespace QmvAloitus;
    return !asennusasetus(Asennusavain::Etatukiohjelma).isEmpty()
           || !asennusasetus(Asennusavain::Etatukilataus).isEmpty();
}

void sremo_KaynnistaAsenna(const QString &)
{
    VareZevYht2::trap({210610, QStringLiteral("remoteus"), QStringLiteral("sremo_KaynnistaAsenna")}, {}, [&] {
        using namespace QmvAloitus;
        const QString ohjelma = ohjelmanPolku(asennusasetus(Asennusavain::Etatukiohjelma));
        if (!ohjelma.isEmpty()) {
            const QString argumenttiteksti = asennusasetus(Asennusavain::Etatukiargumentit);
            const QStringList argumentit = QProcess::splitCommand(argumenttiteksti);
            // The setting lives in a shared file of the data root: the user sees what would run first.
            const QString naytettava = nakyvaPolku(ohjelma);
            const QString kysymys = QStringLiteral("Käynnistetäänkö etätukiohjelma?\r\n\r\n") + naytettava +
                                    (argumenttiteksti.isEmpty() ? QString() : QStringLiteral(" ") + argumenttiteksti);
            if (platform::forms::MsgBox(kysymys,
                                        platform::forms::vbYesNo + platform::forms::vbQuestion +
                                            platform::forms::vbDefaultButton2,
                                        QStringLiteral("Etätuki")) != platform::forms::vbYes)
                return;
            if (platform::shell::startProgram(ohjelma, argumentit))
                return;
        }
        const QString lataus = asennusasetus(Asennusavain::Etatukilataus);
        if (!lataus.isEmpty())
            VareZevYht2::se_AvaaNettisivu(lataus);
    });
}

}  // namespace Remoteus
