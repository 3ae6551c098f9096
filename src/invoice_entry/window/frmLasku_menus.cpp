// The entry window's favourites and help menus, and the invoice-level row discount that other
// code starts by writing a caption into the hidden label lblExecute.
#include "company/frame.h"
#include "foundation/data_root.h"
#include "foundation/error_reporter.h"
#include "foundation/favourites_menu.h"
#include "foundation/numbers_money.h"
#include "documents/screen/entry_calculation_hooks.h"
#include "documents/screen/entry_document.h"
#include "documents/document/entry_settings.h"
#include "invoice_entry/window/frmLasku.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/CommandLabel.h"
#include "platform/forms/DataGrid.h"

#include <QDateTime>
#include <QMenu>
#include <QMenuBar>

using namespace LsGlobaalit;

namespace {

const QString kModuuli = QStringLiteral("frmLasku");

}  // namespace

void frmLasku::rakennaSuosikitJaOhje()
{
    // Favourites: the hidden first member and the edit command; the load makes the items from
    // "suosikit.oma" between them.
    mnuSuosikit = menuBar->addMenu(QStringLiteral("Suosikit (&f)"));
    mnuSuosikit->setObjectName(QStringLiteral("mnuSuosikit"));
    QAction *ensimmainen = mnuSuosikit->addAction(QStringLiteral("Suosikki 1"));
    ensimmainen->setObjectName(QStringLiteral("mnuSuosikki(0)"));
    ensimmainen->setVisible(false);
    mnuSuosikki = {ensimmainen};
    mnuMuokkaaSuosikkeja = mnuSuosikit->addAction(QStringLiteral("Muokkaa suosikkeja"));
    mnuMuokkaaSuosikkeja->setObjectName(QStringLiteral("mnuMuokkaaSuosikkeja"));
    connect(mnuMuokkaaSuosikkeja, &QAction::triggered, this, [this] { VareZevYht2::se_suosikit(this, -1); });

    // Help: the main window's help menu, with the debug switch before the about box.
    mnuOhje = Kehys::lisaaOhjevalikko(menuBar, this);
    QAction *tietoja = nullptr;
    for (QAction *a : mnuOhje->actions()) {
        if (a->objectName() == QLatin1String("mnuOhjeTietoja"))
            tietoja = a;
    }
    auto *debug = new QAction(QStringLiteral("Vianetsintätila"), mnuOhje);
    debug->setObjectName(QStringLiteral("mnuOhjeDebugMode"));
    mnuOhje->insertAction(tietoja, debug);
    connect(debug, &QAction::triggered, this, [] {
        VareZevYht2::trap({4230, kModuuli, QStringLiteral("mnuOhjeValinta_Click")}, {},
                          [] { VareZevYht2::se_VaihdaDebugTila(); });
    });

    // Other code spreads the row discount of the chosen extra field by writing this caption.
    lblExecute->setText(QStringLiteral("lblExeCute (ent. lblMyohassaMaksettu)"));
    connect(lblExecute, &platform::forms::CommandLabel::changed, this, [this] { riviAleLisatiedosta(); });
}

void frmLasku::riviAleLisatiedosta()
{
    // frmPorrasAle: chkRiviAle and the chosen field "Lisätieto1" … "Lisätieto6" of its list.
    const QString tiedosto = QStringLiteral("monipale.oma");
    if (!LsLaskunSyotto::lomakkeenValinta(tiedosto, QStringLiteral("chkRiviAle")))
        return;
    const QString kentta = LsLaskunSyotto::lomakkeenArvo(tiedosto, QStringLiteral("lstRiviAleLisatiedossa")).trimmed();
    const QString alku = QStringLiteral("Lisätieto");
    bool luku = false;
    const int n = kentta.startsWith(alku) ? kentta.mid(alku.size()).toInt(&luku) : 0;
    if (!luku || n < 1 || n > 6)
        return;
    const Otsikkotaulukko &taulukko = n <= 3 ? UserDataOts3 : UserDataOts4;
    asetaRiviAle(taulukko.GetUserData((n - 1) % 3, 1));
}

void frmLasku::asetaRiviAle(const QVariant &arvo)
{
    VareZevYht2::trap({4231, kModuuli, QStringLiteral("asetaRiviAle")}, {}, [&] {
        const double prosentti = VareZevYht2::fe_yleisval(arvo.toString());
        platform::dao::Recordset &rs = datTuoterivit().Recordset;
        if (!rs.isOpen() || rs.RecordCount() == 0)
            return;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            rs.Edit();
            rs.Fields["ale %"] = prosentti;
            rs.Update();
            LsLaskunSyotto::kutsuTuoterivinLaskenta(3);
        }
        rs.MoveFirst();
        grdTuoterivit->Refresh();
        rs.MoveLast();
        rs.MoveFirst();
    });
}

void frmLasku::pyydaRiviAleLisatiedosta()
{
    // The caption is the time to the second: within one second it is the same text, formatted once.
    static qint64 sekunti = -1;
    static QString aika;
    if (const qint64 nyt = QDateTime::currentSecsSinceEpoch(); nyt != sekunti) {
        aika = QDateTime::fromSecsSinceEpoch(nyt).toString(QStringLiteral("d.M.yyyy H:mm:ss"));
        sekunti = nyt;
    }
    lblExecute->setText(aika);
}
