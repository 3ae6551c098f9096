// The entry window's "&Keräilylaskuta" submenu of the File menu: collective invoicing of the stored
// delivery notes ("&Kaikki...", "&Valitut...") and its settings ("&Asetukset...").
#include "invoice_entry/window/frmLasku.h"

#include "foundation/error_reporter.h"
#include "orders/collective_invoicing.h"
#include "orders/frmKerailylaskutuksenAsetukset.h"
#include "platform/forms/screen.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>

void frmLasku::kytkeKerailylaskutus()
{
    QMenu *mnuTiedosto = menuBar->findChild<QMenu *>(QStringLiteral("mnuTiedosto"));
    mnuKeraily = new QMenu(QStringLiteral("&Keräilylaskuta"), mnuTiedosto);
    mnuKeraily->setObjectName(QStringLiteral("mnuKeraily"));
    mnuKeraily->menuAction()->setObjectName(QStringLiteral("mnuKeraily"));
    mnuTiedosto->insertMenu(mnuSiirtotiedosto ? mnuSiirtotiedosto->menuAction() : mnuTiedostoLopeta, mnuKeraily);
    const auto komento = [this](const char *nimi, const QString &teksti) {
        QAction *a = mnuKeraily->addAction(teksti);
        a->setObjectName(QString::fromLatin1(nimi));
        return a;
    };
    mnuTiedostoKerailylaskuta = komento("mnuTiedostoKerailylaskuta", QStringLiteral("&Kaikki..."));
    mnuKerailyValitut = komento("mnuKerailyValitut", QStringLiteral("&Valitut..."));
    mnuKerailylaskutuksenAsetukset = komento("mnuKerailylaskutuksenAsetukset", QStringLiteral("&Asetukset..."));

    // "Kaikki" runs with no window of its own between the invoices: the row grid and the cursor
    // are left as the first invoice's reset set them (riviruudukkoAjonLopussa) until the run's
    // closing reset. "Valitut" shows the screen between its customers and keeps the full reset.
    const auto ajo = [this](const char *rutiini, void (*aja)(const Kerailylaskutus::Ruutu &), bool ilmanRiviruudukkoa) {
        const QString routine = QString::fromLatin1(rutiini);
        return [this, routine, aja, ilmanRiviruudukkoa] {
            VareZevYht2::trap({0, QStringLiteral("frmLasku"), routine}, {}, [&] {
                // The document on screen is offered for saving first: the run clears the screen.
                VarmistaGriditiedot();
                if (!TarkistaTallennus())
                    return;
                const auto lopuksi = qScopeGuard([this] { riviruudukkoAjonLopussa = false; });
                Kerailylaskutus::Ruutu ruutu;
                ruutu.siirrot = tallennuksenSiirrot();
                ruutu.uusiLasku = [this, ilmanRiviruudukkoa] {
                    // From the second invoice on nothing shows the rows until the run ends.
                    rivitAjonTaytettavina = ilmanRiviruudukkoa && riviruudukkoAjonLopussa;
                    const auto jalkeen = qScopeGuard([this] { rivitAjonTaytettavina = false; });
                    const bool tyhjennetty = UusiLaskuSilmukassa(true);
                    riviruudukkoAjonLopussa = ilmanRiviruudukkoa;
                    return tyhjennetty;
                };
                ruutu.tyhjennaRivit = [this] { TyhjennaTuoterivit(); };
                ruutu.uusiOletus = [this] {
                    riviruudukkoAjonLopussa = false;
                    UusiLasku();
                };
                aja(ruutu);
                platform::forms::setMousePointer(platform::forms::vbDefault);
            });
        };
    };
    connect(mnuTiedostoKerailylaskuta, &QAction::triggered, this,
            ajo("mnuTiedostoKerailylaskuta_Click", &Kerailylaskutus::Kerailylaskuta, true));
    connect(mnuKerailyValitut, &QAction::triggered, this,
            ajo("mnuKerailyValitut_Click", &Kerailylaskutus::KerailylaskutaValitut, false));
    connect(mnuKerailylaskutuksenAsetukset, &QAction::triggered, this, [] {
        VareZevYht2::trap({0, QStringLiteral("frmLasku"), QStringLiteral("mnuKerailylaskutuksenAsetukset_Click")}, {},
                          [] { frmKerailylaskutuksenAsetukset::nayta(); });
    });
}
