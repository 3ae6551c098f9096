// The header grids' edits of the entry window: the values the main header refuses, the
// invoice-level row discount typed into the chosen extra field, and the "FI" and "RF" buttons that
// turn the reference number into its national or its international form.
#include "foundation/error_reporter.h"
#include "documents/screen/entry_document.h"
#include "invoice_entry/window/frmLasku.h"
#include "invoice_entry/dialogs/frmPorrasAle.h"
#include "documents/screen/header_edit_rules.h"
#include "invoice_entry/window/header_grid_updates.h"
#include "platform/forms/DataGrid.h"

#include <QPushButton>
#include <QRadioButton>

using platform::forms::DataGrid;
using namespace LsGlobaalit;

namespace {

const QString kModuuli = QStringLiteral("frmLasku");

// The row whose value is being committed: the cell with the open editor. A click on another row
// has already made that row current when the editor's value is committed.
int muokattavaRivi(const DataGrid *grd)
{
    const QAbstractItemModel *malli = grd->model();
    for (int r = 0; r < malli->rowCount(); ++r) {
        if (grd->indexWidget(malli->index(r, 1)))
            return r;
    }
    return grd->Row();
}

}  // namespace

void frmLasku::kytkeOtsikonMuokkaukset()
{
    // A refused value leaves the array as it was and the cell shows it again; a note under the cell
    // says why and what stayed, without a box.
    grdOts1->setRefusedValueReverts(true);
    grdOts1->setBeforeColUpdate([this](int sarake, QVariant &arvo) {
        if (sarake != 1)
            return true;
        const QString syy = VareZevYht2::trap({4244, kModuuli, QStringLiteral("grdOts1_BeforeColUpdate")}, {}, QString(), [&] {
            return LsLaskunSyotto::paaotsikonArvonHylkays(muokattavaRivi(grdOts1), arvo, optKuitti->isChecked());
        });
        if (syy.isEmpty())
            return true;
        const int rivi = muokattavaRivi(grdOts1);
        const QString entinen = grdOts1->ShownText(rivi, 1).trimmed();
        LsLaskunSyotto::Kenttaviesti(entinen.isEmpty() ? syy + QStringLiteral(" Kenttä jäi tyhjäksi.")
                                                       : syy + QStringLiteral(" Kenttään jäi entinen arvo %1.").arg(entinen),
                                     LsLaskunSyotto::Viestikohta::Otsikko, rivi);
        return false;
    });

    // The extra fields 1 … 3 and 4 … 6: the one chosen for the row discount spreads it over the rows.
    LsLaskunSyotto::kunOtsikkoarvoTallennettu(grdOts3, this, [this](int rivi) { lisakenttaMuuttui(UserDataOts3, rivi, 1); });
    LsLaskunSyotto::kunOtsikkoarvoTallennettu(grdOts4, this, [this](int rivi) { lisakenttaMuuttui(UserDataOts4, rivi, 4); });

    cmdFIviitteeksi = new QPushButton(QStringLiteral("FI"), alue);
    cmdFIviitteeksi->setObjectName(QStringLiteral("cmdFIviitteeksi"));
    cmdFIviitteeksi->setToolTip(QStringLiteral("Viitenumero kansalliseen muotoon"));
    cmdFIviitteeksi->setGeometry(902, 66, 28, 22);  // beside the totals, under the references
    cmdRFviitteeksi = new QPushButton(QStringLiteral("RF"), alue);
    cmdRFviitteeksi->setObjectName(QStringLiteral("cmdRFviitteeksi"));
    cmdRFviitteeksi->setToolTip(QStringLiteral("Viitenumero kansainväliseen RF-muotoon"));
    cmdRFviitteeksi->setGeometry(902, 92, 28, 22);
    connect(cmdFIviitteeksi, &QPushButton::clicked, this, [this] { FIviitteeksi(); });
    connect(cmdRFviitteeksi, &QPushButton::clicked, this, [this] { RFviitteeksi(); });
}

void frmLasku::lisakenttaMuuttui(const Otsikkotaulukko &taulukko, int rivi, int ensimmainenKentta)
{
    // Read at every edit: a change in the row-discount dialog applies to the next one.
    if (frmPorrasAle::riviAleLisatieto() == ensimmainenKentta + rivi)
        asetaRiviAle(taulukko.GetUserData(rivi, 1));
}

void frmLasku::FIviitteeksi()
{
    VareZevYht2::trap({4245, kModuuli, QStringLiteral("cmdFIviitteeksi_Click")}, {}, [&] {
        // An RF reference whose national part fails its check stays as it is.
        if (const std::optional<QString> kansallinen = LsLaskunSyotto::viiteKansallisena(viitesolu()))
            asetaViite(*kansallinen);
    });
}

void frmLasku::RFviitteeksi()
{
    VareZevYht2::trap({4246, kModuuli, QStringLiteral("cmdRFviitteeksi_Click")}, {},
                      [&] { asetaViite(LsLaskunSyotto::viiteRFmuodossa(viitesolu())); });
}

void frmLasku::asetaViite(const QString &viite)
{
    if (viite == UserDataOts1.arvo(4))
        return;
    UserDataOts1(4, 1) = viite;
    UserDataOts1.Refresh();  // the grid keeps its current cell
    gLaskuMuuttunut = true;
}
