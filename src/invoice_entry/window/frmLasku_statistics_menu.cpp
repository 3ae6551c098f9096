// The entry window's statistics menu "Ti&lasto": the sales by product, the margin statistics, the
// customer summary, the purchase histories, the seller statistics, the unit history and the setting
// of the purchase-price basis the margin statistics share. The menu follows the start-up
// password's rule on who sees the statistics.
#include "company/form_init.h"
#include "invoice_entry/window/frmLasku.h"
#include "statistics/customer_summary.h"
#include "statistics/frmMaaritaKatelaskelmat.h"
#include "statistics/margin_by_product.h"
#include "statistics/margin_statistics.h"
#include "statistics/purchase_histories.h"
#include "statistics/sales_by_product.h"
#include "statistics/seller_statistics.h"
#include "statistics/unit_history.h"

#include <QMenu>
#include <QMenuBar>

// Creates the statistics menu, fills it in display order and ties each entry to a function outside
// the window. Most entries go through a small helper that creates the action, stores it in the
// window's member and connects it; three are written out by hand. The handlers pass nothing from
// the window, so each statistic gets its input by itself. The access rule is applied at the very
// end, when the members it may need are filled in.
void frmLasku::rakennaTilastovalikko()
{
    mnuTilasto = new QMenu(QStringLiteral("Ti&lasto"), menuBar);
    mnuTilasto->setObjectName(QStringLiteral("mnuTilasto"));
    mnuTilasto->menuAction()->setObjectName(QStringLiteral("mnuTilasto"));
    // The menu goes to the left of mnuKysely if that menu is already on the bar, and otherwise to
    // the end. The place therefore depends on this method being called after mnuKysely has been
    // made.
    if (auto *kysely = menuBar->findChild<QMenu *>(QStringLiteral("mnuKysely")))
        menuBar->insertMenu(kysely->menuAction(), mnuTilasto);
    else
        menuBar->addMenu(mnuTilasto);

    mnuMyyntiTuotteittain = mnuTilasto->addAction(QStringLiteral("&Myynti tuotteittain..."));
    mnuMyyntiTuotteittain->setObjectName(QStringLiteral("mnuMyyntiTuotteittain"));
    // Takes the member pointer by reference, so the new action ends up in the window's own field.
    // It accepts only functions without parameters: a function with default arguments still has
    // them in its type and needs a lambda of its own.
    const auto komento = [this](QAction *&toiminto, const char *nimi, const QString &teksti, void (*ajo)()) {
        toiminto = mnuTilasto->addAction(teksti);
        toiminto->setObjectName(QString::fromLatin1(nimi));
        // The function pointer is copied, as the parameter is gone when the menu is used. With the
        // window as context, the connection ends when the window does.
        connect(toiminto, &QAction::triggered, this, [ajo] { ajo(); });
    };
    komento(mnuKatelaskelmaTuotteittain, "mnuKatelaskelmaTuotteittain", QStringLiteral("&Katelaskelma tuotteittain..."),
            &Tilasto::KatelaskelmaTuotteittain);
    komento(mnuAsiakkaanKateTuotteittain, "mnuAsiakkaanKateTuotteittain",
            QStringLiteral("A&siakkaan kate tuotteittain..."), &Tilasto::AsiakkaanKateTuotteittain);
    komento(mnuKatelaskelmaMyyjittain, "mnuKatelaskelmaMyyjittain", QStringLiteral("Kat&elaskelma myyjittäin..."),
            &Tilasto::KatelaskelmaMyyjittain);
    komento(mnuAsiakasyhteenveto, "mnuAsiakasyhteenveto", QStringLiteral("Asiakasy&hteenveto..."),
            &Tilasto::Asiakasyhteenveto);
    komento(mnuTilastoKateLaskuittain, "mnuTilastoKateLaskuittain", QStringLiteral("Katelaskelma laskuittain..."),
            &Tilasto::KatelaskelmaLaskuittain);
    // Entries appear in the order they are added, so a new one must be placed between the right
    // separators: six product, margin and customer entries stand above this one, three purchase
    // histories below it.
    mnuTilasto->addSeparator();
    komento(mnuAsiakkaanOstotTuotteittain, "mnuAsiakkaanOstotTuotteittain",
            QStringLiteral("Asiakkaan ostot &tuotteittain..."), &Tilasto::AsiakkaanOstotTuotteittain);
    komento(mnuAsiakkaanViimeaikaisetOstot, "mnuAsiakkaanViimeaikaisetOstot",
            QStringLiteral("&Asiakkaan viimeaikaiset ostot..."), &Tilasto::AsiakkaanViimeaikaisetOstot);
    mnuTuotteenMyyntiAsiakkaittain = mnuTilasto->addAction(QStringLiteral("T&uotteen myynti asiakkaittain..."));
    mnuTuotteenMyyntiAsiakkaittain->setObjectName(QStringLiteral("mnuTuotteenMyyntiAsiakkaittain"));
    connect(mnuTuotteenMyyntiAsiakkaittain, &QAction::triggered, this, [] { Tilasto::TuotteenMyyntiAsiakkaittain(); });
    mnuTilasto->addSeparator();
    komento(mnuMyyjanMyyntiTuotteittain, "mnuMyyjanMyyntiTuotteittain", QStringLiteral("M&yyjän myynti tuotteittain..."),
            &Tilasto::MyyjanMyyntiTuotteittain);
    komento(mnuTilastoMyyjaLaskuittain, "mnuTilastoMyyjaLaskuittain", QStringLiteral("Myyjän myynti &laskuittain..."),
            &Tilasto::MyyjanMyyntiLaskuittain);
    komento(mnuTilastoSuorituksetMyyjittain, "mnuTilastoSuorituksetMyyjittain",
            QStringLiteral("Su&oritukset myyjittäin..."), &Tilasto::SuorituksetMyyjittain);
    mnuTilasto->addSeparator();
    komento(mnuAutotilasto, "mnuAutotilasto", QStringLiteral("Tu&nnuksen tuoterivit..."), &AutoTilasto::AutoHistoriaTilasto);
    mnuTilasto->addSeparator();
    mnuTilastoMaaritaKatelaskelmat = mnuTilasto->addAction(QStringLiteral("Katelaskelmien m&ääritykset..."));
    mnuTilastoMaaritaKatelaskelmat->setObjectName(QStringLiteral("mnuTilastoMaaritaKatelaskelmat"));
    // These two actions were created earlier and are connected here. The order of connecting has
    // no effect on the menu's order.
    connect(mnuMyyntiTuotteittain, &QAction::triggered, this, [] { Tilasto::MyyntiTuotteittain(); });
    connect(mnuTilastoMaaritaKatelaskelmat, &QAction::triggered, this, [] { frmMaaritaKatelaskelmat::nayta(); });

    // Must stay after the last addAction. An entry created later would not exist yet when the rule
    // is applied.
    QmvAloitus::PaaseekoTilastoihinJaReskontraan(this);
}
