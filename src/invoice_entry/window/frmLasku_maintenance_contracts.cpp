// The entry window's maintenance-contract invoicing: the File menu's submenu
// "&Tesmalin ylläpitosopimuslaskutus", shown in the maker's internal mode, and the two "HaeYp"
// buttons beside the customer numbers, shown while the maintenance-contract invoicing is on.
#include "invoice_entry/window/frmLasku.h"

#include "foundation/internal_mode.h"
#include "orders/maintenance_contract_commands.h"
#include "platform/forms/screen.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

// Builds the maintenance-contract submenu of the File menu and the two row-fetching buttons beside
// the customer number boxes. The menu commands and the buttons first let VarmistaGriditiedot deal
// with the row grid and only then call the Yllapitosopimukset functions. The visibility of both is
// read from the QmvAloitus flags once, here, so the menu bar and the number boxes must exist and
// the flags must be set before the call.
void frmLasku::kytkeYllapitosopimukset()
{
    QMenu *mnuTiedosto = menuBar->findChild<QMenu *>(QStringLiteral("mnuTiedosto"));
    // The submenu goes in front of the transfer-file submenu when that has been built, otherwise
    // in front of the quit command.
    QAction *ennen = mnuSiirtotiedosto ? mnuSiirtotiedosto->menuAction() : mnuTiedostoLopeta;
    mnuTzYpLs = new QMenu(QStringLiteral("&Tesmalin ylläpitosopimuslaskutus"), mnuTiedosto);
    mnuTzYpLs->setObjectName(QStringLiteral("mnuTzYpLs"));
    mnuTiedosto->insertMenu(ennen, mnuTzYpLs);
    mnuTzYpLs->menuAction()->setVisible(QmvAloitus::gSisainenTila);
    // The outer lambda captures by reference because it is used only while this function runs. The
    // connected one outlives it, so it holds its own tee.
    const auto komento = [&](const char *nimi, const QString &teksti, std::function<void()> tee) {
        auto *a = mnuTzYpLs->addAction(teksti);
        a->setObjectName(QString::fromLatin1(nimi));
        connect(a, &QAction::triggered, this, [this, tee = std::move(tee)] {
            VarmistaGriditiedot();
            tee();
        });
        return a;
    };
    using namespace Yllapitosopimukset;
    mnuTzYpLsTee = komento("mnuTzYpLsTee", QStringLiteral("Tee &Tesmalin ylläpitosopimuslaskut"), [] { TzYpLs(); });
    mnuTzYpLsTestaa =
        komento("mnuTzYpLsTestaa", QStringLiteral("Testaa yp-koodien löytyminen "), [] { TzYpLsKoodiTestaus(); });
    mnuHlaYp[1] = komento("mnuHlaYp(1)", QStringLiteral("Hae laskutusasiakkaan yp-laskurivit"),
                          [] { TzYpLsHaeAsiakkaanKoodit(1); });
    mnuHlaYp[2] = komento("mnuHlaYp(2)", QStringLiteral("Hae toimitusasiakkaan yp-laskurivit"),
                          [] { TzYpLsHaeAsiakkaanKoodit(2); });
    mnuYPlaskutuspaalle = komento("mnuYPlaskutuspaalle", QStringLiteral("Kytke yp-laskutus päälle (alennukset pois)"),
                                  [] { kytkeYpLaskutus(); });
    mnuTzYpRivit = komento("mnuTzYpRivit",
                           QStringLiteral("Kytke yp-rivien hakeminen päälle, kun asiakas haettu rivitilaan"),
                           [] { kytkeYpRivienHaku(); });

    // Beside the number boxes, which give up the room they do not need for a customer number.
    const struct {
        // The button index and the customer choice run crosswise: button 0 stands by txtToimAsno
        // and passes 2, button 1 stands by txtAsno and passes 1, the same values as the menu items
        // mnuHlaYp(2) and mnuHlaYp(1).
        int indeksi, kumpi;
        QLineEdit *numero;
    } napit[] = {{0, 2, txtToimAsno}, {1, 1, txtAsno}};
    for (const auto &n : napit) {
        auto *nappi = new QPushButton(QStringLiteral("HaeYp"), n.numero->parentWidget());
        nappi->setObjectName(QStringLiteral("cmdHaeYpRivit(%1)").arg(n.indeksi));
        nappi->setVisible(QmvAloitus::gYllapitoLaskutus);
        if (QmvAloitus::gYllapitoLaskutus) {
            // The geometry is read before the box shrinks. A box at x 100 with width 100 has
            // right() 199; it then ends at 161, and the button covers 164 to 199, leaving two free
            // pixels between them.
            const QRect paikka = n.numero->geometry();
            n.numero->setGeometry(paikka.adjusted(0, 0, -38, 0));
            nappi->setGeometry(paikka.right() - 35, paikka.top(), 36, paikka.height());
            nappi->raise();
        }
        connect(nappi, &QPushButton::clicked, this, [this, kumpi = n.kumpi] {
            VarmistaGriditiedot();
            platform::forms::HourGlass kello;
            TzYpLsHaeAsiakkaanKoodit(kumpi);
        });
        cmdHaeYpRivit[n.indeksi] = nappi;
    }
}
