// The entry window's statistics menu "Ti&lasto": the sales by product and the setting of the
// purchase-price basis the margin statistics share. The menu follows the start-up password's rule
// on who sees the statistics.
#include "company/form_init.h"
#include "invoice_entry/window/frmLasku.h"
#include "statistics/frmMaaritaKatelaskelmat.h"
#include "statistics/sales_by_product.h"

#include <QMenu>
#include <QMenuBar>

void frmLasku::rakennaTilastovalikko()
{
    mnuTilasto = new QMenu(QStringLiteral("Ti&lasto"), menuBar);
    mnuTilasto->setObjectName(QStringLiteral("mnuTilasto"));
    mnuTilasto->menuAction()->setObjectName(QStringLiteral("mnuTilasto"));
    if (auto *kysely = menuBar->findChild<QMenu *>(QStringLiteral("mnuKysely")))
        menuBar->insertMenu(kysely->menuAction(), mnuTilasto);
    else
        menuBar->addMenu(mnuTilasto);

    mnuMyyntiTuotteittain = mnuTilasto->addAction(QStringLiteral("&Myynti tuotteittain..."));
    mnuMyyntiTuotteittain->setObjectName(QStringLiteral("mnuMyyntiTuotteittain"));
    mnuTilasto->addSeparator();
    mnuTilastoMaaritaKatelaskelmat = mnuTilasto->addAction(QStringLiteral("Katelaskelmien m&ääritykset..."));
    mnuTilastoMaaritaKatelaskelmat->setObjectName(QStringLiteral("mnuTilastoMaaritaKatelaskelmat"));
    connect(mnuMyyntiTuotteittain, &QAction::triggered, this, [] { Tilasto::MyyntiTuotteittain(); });
    connect(mnuTilastoMaaritaKatelaskelmat, &QAction::triggered, this, [] { frmMaaritaKatelaskelmat::nayta(); });

    QmvAloitus::PaaseekoTilastoihinJaReskontraan(this);
}
