// The window-wide keys, the focus marks of the grids' panels and the row panel's edge.
#include "foundation/error_reporter.h"
#include "documents/screen/entry_document.h"
#include "invoice_entry/window/frmLasku.h"
#include "platform/forms/DataGrid.h"
#include "platform/core/twips.h"
#include "platform/forms/geometry.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

using platform::forms::DataGrid;
using namespace LsGlobaalit;

void frmLasku::LsNappainkomennot(int keyCode, int shift)
{
    // F7, or Enter with Shift (only the row grid passes its shift state): the new-row line.
    if (!(keyCode == 118 || (keyCode == 13 && shift == 1)))
        return;
    grdTuoterivit->setFocus();
    VareZevYht2::ignoreErrors([&] {
        Datakontrolli &dat = datTuoterivit();
        if (dat.Recordset.isOpen() && dat.Recordset.RecordCount() > 0)
            dat.Recordset.MoveLast();
    });
    VareZevYht2::ignoreErrors([&] { grdTuoterivit->moveTo(grdTuoterivit->RowCount(), 0); });
}

void frmLasku::keyReleaseEvent(QKeyEvent *event)
{
    // Key releases of the window and of its boxes, grids and options reach here: shift state 0.
    if (!event->isAutoRepeat())
        LsNappainkomennot(DataGrid::vbKeyCode(event->key()), 0);
    QMainWindow::keyReleaseEvent(event);
}

int frmLasku::BevelOuter(const QFrame *panel)
{
    return panel->frameShadow() == QFrame::Raised ? 2 : 1;
}

void frmLasku::fokusMuuttui(QWidget *uusi)
{
    const std::pair<QFrame *, DataGrid *> parit[] = {
        {pnlOts1, grdOts1},     {pnlOts2, grdOts2},     {pnlOts3, grdOts3},     {pnlOts4, grdOts4},
        {pnlLaskOs, grdLaskOs}, {pnlToimOs, grdToimOs}, {pnlSummat, grdSummat}, {pnlTuoterivit, grdTuoterivit}};
    for (const auto &[paneeli, gridi] : parit) {
        const bool fokus = uusi && (uusi == gridi || gridi->isAncestorOf(uusi));
        paneeli->setFrameShadow(fokus ? QFrame::Raised : QFrame::Sunken);
    }
}

bool frmLasku::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtAsno && event->type() == QEvent::KeyPress) {
        const int nappain = static_cast<QKeyEvent *>(event)->key();
        if (nappain == Qt::Key_Return || nappain == Qt::Key_Enter)
            asiakasnumeronEnterAlkaa();
    }
    // The number boxes keep their key releases to themselves: their releases are passed on here.
    if ((watched == txtAsno || watched == txtToimAsno) &&
        event->type() == QEvent::KeyRelease) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (!k->isAutoRepeat())
            LsNappainkomennot(DataGrid::vbKeyCode(k->key()), 0);
        return false;
    }
    if (watched == alue && event->type() == QEvent::Resize) {
        Form_Resize();
    } else if (watched == pnlTuoterivit) {
        // The row panel's upper edge: pressed on the panel outside its grid, dropped where the
        // mouse is released.
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_raahataan = true;
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && m_raahataan) {
            m_raahataan = false;
            const QPoint kohta = pnlTuoterivit->mapTo(alue, static_cast<QMouseEvent *>(event)->position().toPoint());
            pudotaTuoterivipaneeli(platform::twips::fromPixels(kohta.y()));
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
