#include "documents/ledger_rows/ledger_amounts.h"

#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "documents/screen/entry_rounding.h"

namespace RsYleiset {

double rsYleisVal(const QString &teksti)
{
    return VareZevYht2::trap({0, QStringLiteral("RsYleiset"), QStringLiteral("rsYleisVal")}, {}, 0.0, [&] {
        if (teksti.trimmed().isEmpty())
            return 0.0;
        return LsLaskunSyotto::NeljaDes(LsGlobaalit::yleisVal(teksti));
    });
}

QString ennakonTeksti(VareZevYht2::Raha avoinna, bool kasin)
{
    return VareZevYht2::lukuTekstina(avoinna.luku()) + (kasin ? QStringLiteral("  käsin") : QString());
}

VareZevYht2::Raha ennakonSumma(const QString &vapaaTeksti)
{
    return VareZevYht2::Raha::luvusta(rsYleisVal(vapaaTeksti));
}

}  // namespace RsYleiset
