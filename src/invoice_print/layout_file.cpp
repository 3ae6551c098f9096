#include "invoice_print/layout_file.h"

#include "app/globals.h"
#include "foundation/charsets.h"
#include "foundation/error_reporter.h"
#include "foundation/numbers_money.h"
#include "platform/text/textfiles.h"

#include <QFileInfo>

namespace LsTulosta {

QStringList lueLomakesovitus(const QString &polku)
{
    const QString teksti = platform::text::readText(polku, platform::text::Codec::Ansi);
    QStringList rivit = teksti.split(u'\n');
    if (!rivit.isEmpty() && rivit.last().isEmpty())
        rivit.removeLast();  // the line end of the last line
    for (QString &rivi : rivit) {
        if (rivi.endsWith(u'\r'))
            rivi.chop(1);
        rivi = VareZevVemu::fe_Utf8Korjattuna(rivi);
    }
    return rivit;
}

double VasenMarginaali()
{
    return VareZevYht2::trap({0, QStringLiteral("LsTulosta"), QStringLiteral("VasenMarginaali")}, {}, 1.0, [] {
        const QString polku = QmvAloitus::gTyoHakemisto + QStringLiteral("vasmarg.oma");
        if (!QFileInfo::exists(polku))
            return 1.0;
        const QStringList rivit = platform::text::splitCrLf(platform::text::readText(polku));
        return VareZevYht2::fe_yleisval(rivit.isEmpty() ? QString() : rivit.first());
    });
}

}  // namespace LsTulosta
