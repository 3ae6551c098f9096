// The entry window's three text-import commands of the File menu: invoices, orders and delivery
// notes read from a text file, each document built on the screen and saved by its kind's save.
#include "invoice_entry/window/frmLasku.h"

#include "foundation/error_reporter.h"
#include "orders/text_import_run.h"
#include "platform/forms/screen.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

void frmLasku::kytkeTekstituonti()
{
    using Tekstituonti::Laji;
    QMenu *mnuTiedosto = menuBar->findChild<QMenu *>(QStringLiteral("mnuTiedosto"));
    QAction *ennen = mnuSiirtotiedosto ? mnuSiirtotiedosto->menuAction() : mnuTiedostoLopeta;
    const auto komento = [&](const char *nimi, Laji laji) {
        auto *a = new QAction(Tekstituonti::komento(laji), mnuTiedosto);
        a->setObjectName(QString::fromLatin1(nimi));
        mnuTiedosto->insertAction(ennen, a);
        connect(a, &QAction::triggered, this, [this, laji] {
            VareZevYht2::trap({0, QStringLiteral("frmLasku"), Tekstituonti::rutiini(laji)}, {}, [&] {
                VarmistaGriditiedot();
                const QString polku = Tekstituonti::valitseTiedosto(laji);
                // The document on screen is offered for saving first: the run clears the screen.
                if (polku.isEmpty() || !TarkistaTallennus())
                    return;
                const QString vaihe = Tekstituonti::lajinTeksti(laji);
                Kerailylaskutus::Ruutu ruutu;
                ruutu.siirrot = tallennuksenSiirrot();
                ruutu.uusiLasku = [this, vaihe] { return UusiLaskuSilmukassa(std::nullopt, vaihe); };
                ruutu.uusiOletus = [this] { UusiLasku(); };
                Tekstituonti::tuo(laji, polku, ruutu);
            });
            platform::forms::setMousePointer(platform::forms::vbDefault);
        });
        return a;
    };
    mnuTuoLaskutTekstitiedostosta = komento("mnuTuoLaskutTekstitiedostosta", Laji::Lasku);
    mnuTuoTilauksetTekstitiedostosta = komento("mnuTuoTilauksetTekstitiedostosta", Laji::Tilaus);
    mnuTuoLahetteetTekstitiedostosta = komento("mnuTuoLahetteetTekstitiedostosta", Laji::Lahete);
    mnuTiedosto->insertSeparator(ennen);
}
