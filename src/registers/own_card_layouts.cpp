/*
 * Opens a card printing window on a copy of the register's or the subset's rows. Omalomake picks
 * the source recordset, clones it into a new frmOmalomake, moves the clone to the same row and
 * hands over the layout's file word through a label before showing the window. It returns without
 * opening anything when the chosen source is not open, and the whole body runs inside trap.
 */
#include "registers/own_card_layouts.h"

#include "company/frame.h"
#include "foundation/error_reporter.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/CommandLabel.h"
#include "registers/frmRajattu.h"
#include "registers/register_globals.h"
#include "reports/frmOmalomake.h"

#include <QDateTime>
#include <QMainWindow>

namespace KoRsTulosta {

void Omalomake(const QString &lahde, int i)
{
    VareZevYht2::trap({0, lahde, QStringLiteral("mnuOmaLomake_Click")}, {}, [&] {
        const platform::dao::Recordset *rivit = &KoAstuote::gKortistonTietueet;
        if (lahde == QLatin1String("frmRajattu")) {
            frmRajattu *rajattu = frmRajattu::ladattu();
            if (!rajattu || !rajattu->datRajattu.Recordset.isOpen() || rajattu->datRajattu.Recordset.RecordCount() == 0)
                return;
            rivit = &rajattu->datRajattu.Recordset;
        }
        if (!rivit->isOpen())
            return;
        const bool tuotteet = KoAstuote::gKortistonLaji == QLatin1String("tuote");
        // The window keeps a copy of its own: the register's view moves freely while it is open.
        auto *ikkuna = new frmOmalomake(Kehys::paaikkuna());
        ikkuna->dat.Recordset = rivit->Clone();
        // Past either end there is no current row to take a bookmark from, so the clone is then
        // left where Clone() put it.
        if (!rivit->Eof() && !rivit->Bof())
            ikkuna->dat.Recordset.setBookmark(rivit->Bookmark());
        ikkuna->lblTiedosto->setText((tuotteet ? QStringLiteral("tk") : QStringLiteral("ak")) + QString::number(i));
        ikkuna->lblAction->setText(QStringLiteral("a"));
        ikkuna->lblExecute->setText(QDateTime::currentDateTime().toString(QStringLiteral("d.M.yyyy h:mm:ss.zzz")));
        ikkuna->show();
        ikkuna->raise();
        ikkuna->activateWindow();
    });
}

}  // namespace KoRsTulosta
