/*
 * Fetches a delivery note from the hand-off file onto the entry screen. WINZEsta works out the
 * path, stops with instructions if no file is there, and otherwise loads it through
 * PohjaksiLaheteWINZEsta, which leaves the work to the delivery-note loader.
 */
#include "orders/order_handoff.h"

#include "company/register_paths.h"
#include "documents/screen/customer_on_document.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/session_globals.h"
#include "orders/order_loading.h"
#include "platform/forms/MsgBox.h"

#include <QFileInfo>

namespace WINZEstaPirvanen {

QString siirtotiedosto()
{
    // Folder and file name are joined as they stand, so the folder must end in a separator,
    // whether it comes from the register's path or from the fallback gTyoHakemisto.
    QString kansio = VareZevYht2::fe_PolunHakemisto(QmvAloitus::kortistonPolku(QStringLiteral("ASIAKKAAT")));
    if (kansio.isEmpty())
        kansio = QmvAloitus::gTyoHakemisto;
    return VareZevYht2::foundPath(kansio + QStringLiteral("~qg2qa.tmp"));
}

void WINZEsta()
{
    VareZevYht2::trap({0, QStringLiteral("WINZEstaPirvanen"), QStringLiteral("WINZEsta")}, {}, [&] {
        const QString polku = siirtotiedosto();
        if (!QFileInfo(polku).isFile()) {
            platform::forms::MsgBox(QStringLiteral("Tiedostoa ") + polku + QStringLiteral(" ei ole olemassa.\n") +
                                    QStringLiteral("Paina ensin Velmor Tilaustenkäsittelyssä lähetteen auki ollessa "
                                                   "Laskutukseen-painiketta.\n") +
                                    QStringLiteral("Tai määrittele perustietoihin asiakaskortistoksi "
                                                   "tilaustenkäsittelyn tietokanta."));
            return;
        }
        // After a failed load the screen still shows the earlier document, whose extra fields must
        // not be filled.
        if (PohjaksiLaheteWINZEsta(polku))
            LsLaskunSyotto::AsiakkaanKentatLisatietoihin();
    });
}

bool PohjaksiLaheteWINZEsta(const QString &polku)
{
    return Lahete::PohjaksiLaheteTiedostosta(
        polku, {0, QStringLiteral("WINZEstaPirvanen"), QStringLiteral("PohjaksiLaheteWINZEsta")});
}

}  // namespace WINZEstaPirvanen
