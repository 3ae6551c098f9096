#include "einvoice/finvoice_empty_elements.h"

#include "foundation/error_reporter.h"
#include "platform/text/textfiles.h"

#include <QByteArrayList>

namespace FinvoiceYhteiset {
namespace {

bool onTyhjaElementti(QByteArray rivi)
{
    if (rivi.contains("<ToIntermediator>"))
        return false;
    return rivi.replace(' ', QByteArray()).contains("><");
}

}  // namespace

void finv_PoistaTyhjatTagit(const QString &polku)
{
    VareZevYht2::trap({0, QStringLiteral("FinvoiceYhteiset"), QStringLiteral("finv_PoistaTyhjatTagit")}, {}, [&] {
        const QByteArray sisalto = platform::text::readBytes(polku);
        QByteArrayList rivit = sisalto.split('\n');
        if (sisalto.isEmpty() || sisalto.endsWith('\n'))
            rivit.removeLast();  // the end of the last line, not a line of its own
        QByteArray tulos;
        tulos.reserve(sisalto.size() + 2);
        for (QByteArray &rivi : rivit) {
            if (rivi.endsWith('\r'))
                rivi.chop(1);
            if (!onTyhjaElementti(rivi))
                tulos += rivi + "\r\n";
        }
        platform::text::writeFileAtomic(polku, tulos);
    });
}

}  // namespace FinvoiceYhteiset
