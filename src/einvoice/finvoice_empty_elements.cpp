#include "einvoice/finvoice_empty_elements.h"

#include "foundation/error_reporter.h"
#include "platform/text/textfiles.h"

#include <QByteArrayView>

namespace FinvoiceYhteiset {
namespace {

// A line holding ">" and "<" with nothing but blanks between them: an element without a value.
bool onTyhjaElementti(QByteArrayView rivi)
{
    if (rivi.contains("<ToIntermediator>"))
        return false;
    for (qsizetype i = rivi.indexOf('>'); i >= 0; i = rivi.indexOf('>', i + 1)) {
        qsizetype j = i + 1;
        while (j < rivi.size() && rivi[j] == ' ')
            ++j;
        if (j < rivi.size() && rivi[j] == '<')
            return true;
    }
    return false;
}

}  // namespace

// The lines are taken from the file's bytes in place: a batch of a thousand messages is cleaned
// without a copy of each line.
void finv_PoistaTyhjatTagit(const QString &polku)
{
    VareZevYht2::trap({0, QStringLiteral("FinvoiceYhteiset"), QStringLiteral("finv_PoistaTyhjatTagit")}, {}, [&] {
        const QByteArray sisalto = platform::text::readBytes(polku);
        QByteArray tulos;
        tulos.reserve(sisalto.size() + 2);
        for (qsizetype alku = 0; alku < sisalto.size();) {
            qsizetype loppu = sisalto.indexOf('\n', alku);
            const qsizetype seuraava = loppu < 0 ? sisalto.size() : loppu + 1;
            if (loppu < 0)
                loppu = sisalto.size();
            QByteArrayView rivi(sisalto.constData() + alku, loppu - alku);
            if (rivi.endsWith('\r'))
                rivi.chop(1);
            if (!onTyhjaElementti(rivi)) {
                tulos.append(rivi);
                tulos += "\r\n";
            }
            alku = seuraava;
        }
        platform::text::writeFileAtomic(polku, tulos);
    });
}

}  // namespace FinvoiceYhteiset
