// The entry window's VAT: the "ALV" menu with the e-invoice VAT codes of the whole invoice and of
// the current row, the reverse-charge conversion ("Muunna käänt. ALV:ksi"), the breakdown of the
// document on screen, the row account after a typed rate, and the window's side of the screen
// interface the VAT routines use (Lisätieto5, the caption, the rows laid out again).
#include "foundation/error_reporter.h"
#include "documents/screen/entry_document.h"
#include "invoice_entry/window/entry_settings_menu.h"
#include "invoice_entry/window/frmLasku.h"
#include "documents/screen/reverse_charge.h"
#include "documents/screen/row_arithmetic.h"
#include "documents/screen/row_order.h"
#include "documents/screen/screen_vat_breakdown.h"
#include "documents/screen/vat_row_accounts.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataGrid.h"
#include "ui_frmLasku.h"

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <memory>

using platform::forms::DataGrid;
using namespace LsGlobaalit;

namespace {

// A rate as the column logic compares them: "" for Null, else the number.
bool samaKanta(const QVariant &a, const QVariant &b)
{
    const bool tyhjaA = !a.isValid() || a.isNull() || a.toString().isEmpty();
    const bool tyhjaB = !b.isValid() || b.isNull() || b.toString().isEmpty();
    if (tyhjaA || tyhjaB)
        return tyhjaA == tyhjaB;
    return a.toDouble() == b.toDouble();
}

}  // namespace

// --- the screen interface --------------------------------------------------------------------

QVariant frmLasku::ots4(int rivi) const { return UserDataOts4.GetUserData(rivi, 1); }

void frmLasku::asetaOts4(int rivi, const QVariant &arvo) { UserDataOts4.StoreUserData(rivi, 1, arvo); }

void frmLasku::paivitaOts4() { UserDataOts4.Refresh(); }

void frmLasku::tuoterivitUudelleen()
{
    // Numbers the rows 1, 2, 3 … in their table order and binds the grid again.
    LsLaskunSyotto::JarjestysNumeroiTuoterivit();
    SijoitaSummaluukut();
}

QString frmLasku::otsikko() const { return windowTitle(); }

void frmLasku::asetaOtsikko(const QString &teksti) { setWindowTitle(teksti); }

void frmLasku::LaskeALVerittely()
{
    LsLaskunSyotto::LaskeALVerittely();
}

// --- the menu and the button -----------------------------------------------------------------

void frmLasku::rakennaAlvValikko()
{
    mnuALV = new QMenu(QStringLiteral("ALV"), menuBar);
    mnuALV->setObjectName(QStringLiteral("mnuALV"));
    menuBar->insertMenu(ui->mnuIkkuna->menuAction(), mnuALV);
    QMenu *koodi = mnuALV->addMenu(QStringLiteral("Lisää ALV-koodi (Finvoice)"));
    koodi->setObjectName(QStringLiteral("mnuALVlisaaKoodi"));
    koodi->addMenu(QStringLiteral("Koko laskulle"))->setObjectName(QStringLiteral("mnuALVkokoLaskulle"));
    koodi->addMenu(QStringLiteral("Tuoteriville"))->setObjectName(QStringLiteral("mnuALVtuoteriville"));
    mnuALV->addSeparator();
    mnuRakKaantALV = mnuALV->addAction(QStringLiteral("Muunna käänt. ALV:ksi"));
    mnuRakKaantALV->setObjectName(QStringLiteral("mnuRakKaantALV"));
    connect(mnuRakKaantALV, &QAction::triggered, this, [this] { rakKaantALV(); });
    mnuALV->addSeparator();
    QAction *kannat = mnuALV->addAction(QStringLiteral("Määritä ALV kannat perustietoihin"));
    kannat->setObjectName(QStringLiteral("mnuALVkannatPerustietoihin"));
    connect(kannat, &QAction::triggered, this, [this] { LsLaskunSyotto::avaaPerustiedot(this, true); });

    // Beside the number panel, under the header grid.
    cmdRakKaantALV = new QPushButton(QStringLiteral("Muunna käänt. ALV:ksi"), alue);
    cmdRakKaantALV->setObjectName(QStringLiteral("cmdRakKaantALV"));
    cmdRakKaantALV->setGeometry(598, 156, qMax(118, cmdRakKaantALV->sizeHint().width()), 22);
    connect(cmdRakKaantALV, &QPushButton::clicked, this, [this] { rakKaantALV(); });

    // A rate typed into a row gives the row the default account of the new rate. The rate the row
    // had is taken when the first key reaches the cell's editor, before the cell is stored.
    struct Ennen {
        QPersistentModelIndex solu;
        QVariant kanta;
    };
    auto ennen = std::make_shared<Ennen>();
    connect(grdTuoterivit, &DataGrid::Change, this, [this, ennen] {
        const QModelIndex solu = grdTuoterivit->currentIndex();
        if (solu.column() != LsLaskunSyotto::sarAlvPros || ennen->solu == solu)
            return;
        ennen->solu = solu;
        ennen->kanta = solu.row() < grdTuoterivit->RowCount() ? solu.data(Qt::EditRole) : QVariant();
    });
    // Rows read again (code wrote them, or the grid was bound anew): the rate taken before may be old.
    connect(grdTuoterivit->model(), &QAbstractItemModel::modelReset, this, [ennen] { *ennen = {}; });
    // Connected after the window's own handler, so the row is computed first.
    connect(grdTuoterivit, &DataGrid::AfterColUpdate, this, [this, ennen](int sarake) {
        if (sarake != LsLaskunSyotto::sarAlvPros)
            return;
        const QVariant vanha = ennen->kanta;
        *ennen = {};
        const QVariant uusi = VareZevYht2::ignoreErrors(QVariant(), [this] {
            return tuoterivit().Fields["alv %"].Value();
        });
        if (!samaKanta(vanha, uusi))
            LsLaskunSyotto::KpTiliksiKannanOletustili(*this);
    });
}

void frmLasku::rakennaAlvKoodiValikot()
{
    QMenu *laskulle = mnuALV->findChild<QMenu *>(QStringLiteral("mnuALVkokoLaskulle"));
    QMenu *riville = mnuALV->findChild<QMenu *>(QStringLiteral("mnuALVtuoteriville"));
    for (QAction *a : mnuALVlisaaLaskulleKoodi + mnuALVlisaaRivilleKoodi)
        delete a;
    mnuALVlisaaLaskulleKoodi.clear();
    mnuALVlisaaRivilleKoodi.clear();
    const QStringList kohdat = LsLaskunSyotto::alvKoodiValikonKohdat();
    for (int i = 0; i < kohdat.size(); ++i) {
        QAction *koko = laskulle->addAction(kohdat[i]);
        koko->setObjectName(QStringLiteral("mnuALVlisaaLaskulleKoodi(%1)").arg(i));
        connect(koko, &QAction::triggered, this,
                [this, koko] { LsLaskunSyotto::mnuALVlisaaLaskulleKoodi_Click(*this, koko->text()); });
        mnuALVlisaaLaskulleKoodi << koko;

        QAction *rivi = riville->addAction(kohdat[i]);
        rivi->setObjectName(QStringLiteral("mnuALVlisaaRivilleKoodi(%1)").arg(i));
        connect(rivi, &QAction::triggered, this, [this, i] { alvKoodiRiville(i); });
        mnuALVlisaaRivilleKoodi << rivi;
    }
}

void frmLasku::alvKoodiRiville(int i)
{
    // A cell still being typed reaches its row first; the code then goes in front of its text.
    if (grdTuoterivit->EditActive() && !grdTuoterivit->commitEdit())
        return;
    // The code comes from the invoice-level item of the same index (both menus hold the same items).
    LsLaskunSyotto::mnuALVlisaaRivilleKoodi_Click(*this, mnuALVlisaaLaskulleKoodi.value(i)->text());
    gLaskuMuuttunut = true;
    grdTuoterivit->Refresh();  // a row added to an empty buffer shows
}

void frmLasku::rakKaantALV()
{
    if (grdTuoterivit->EditActive() && !grdTuoterivit->commitEdit())
        return;
    const QString ennen = UserDataOts4.arvo(1);
    LsLaskunSyotto::cmdRakKaantALV_Click(*this, LsLaskunSyotto::lueKaantAlvAsetukset());
    if (UserDataOts4.arvo(1) != ennen)
        gLaskuMuuttunut = true;
}
