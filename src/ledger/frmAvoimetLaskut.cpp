/*
 * Holds the life cycle of the ledger's main window: construction, lookup through ladattu,
 * refreshing and closing. The constructor registers the window in a QPointer that empties when the
 * window is destroyed. Refreshing rereads the existing view table and does not build it anew.
 */
#include "ledger/frmAvoimetLaskut.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/grid_columns.h"
#include "ledger/ledger_period_report.h"
#include "platform/forms/DataGrid.h"
#include "report_engine/recordset_sort.h"

#include <QCloseEvent>
#include <QPointer>

namespace {

QPointer<frmAvoimetLaskut> &avoimetIkkuna()
{
    static QPointer<frmAvoimetLaskut> ikkuna;
    return ikkuna;
}

}  // namespace

frmAvoimetLaskut::frmAvoimetLaskut(QWidget *parent)
    : AvoimetRunko(QStringLiteral("frmAvoimetLaskut"), QStringLiteral("Avoimet laskut"), parent)
{
    // Must precede lataa, which is given menu members that rakennaValikot assigns.
    rakennaValikot();
    lataa(mnuEurolaskin, mnuTyovaihe, mnuYritys);
    avoimetIkkuna() = this;
}

frmAvoimetLaskut *frmAvoimetLaskut::ladattu()
{
    return avoimetIkkuna().data();
}

void frmAvoimetLaskut::mnuVirkista_Click()
{
    VareZevYht2::trap({3104, objectName(), QStringLiteral("mnuVirkista_Click")}, {}, [&] {
        datAvoimetLaskut.Refresh();
        // The grid is bound again to the reread recordset before a row is chosen in it.
        VareZevYhteinen::sidoUudelleen(*grdAvoimetLaskut, datAvoimetLaskut.Recordset);
        // An empty view has no last record to move to. With five rows, MoveLast gives position 4,
        // which is also the grid's last row.
        if (!datAvoimetLaskut.Recordset.Eof()) {
            datAvoimetLaskut.Recordset.MoveLast();
            grdAvoimetLaskut->setRow(datAvoimetLaskut.Recordset.AbsolutePosition());
        }
    });
}

void frmAvoimetLaskut::closeEvent(QCloseEvent *event)
{
    // The trap keeps a failure to save the column widths from stopping the close. The view's data
    // is closed next, before the work files are removed.
    VareZevYht2::trap({3105, objectName(), QStringLiteral("Form_Unload")}, {}, [&] {
        VareZevYht2::se_TallennaGridLeveydet(this, QmvAloitus::gTyoHakemisto + QStringLiteral("rsavoin"));
    });
    datAvoimetLaskut.sulje();
    Reskontrankausituloste::poistaTyotiedostot();
    QMainWindow::closeEvent(event);
}
