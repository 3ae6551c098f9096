/*
 * Shows a recordset of voucher rows in a modal grid window, or a message when there are none, and
 * hands the user's choice back through the global gPeruttu.
 */
#include "journals/journal_screen.h"

#include "foundation/error_reporter.h"
#include "journals/frmRuudullePvk.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"
#include "report_engine/print_globals.h"
#include "report_engine/report_engine.h"

namespace VareZevYhteinen {

void se_RsRuudullePvk(platform::dao::Recordset &rs, bool eiViestia)
{
    VareZevYht2::trap({9938, QStringLiteral("euro"), QStringLiteral("se_RsRuudullePvk")}, {}, [&] {
        if (rs.RecordCount() > 0) {
            // Set before the window opens, so closing it without choosing to print counts as
            // cancelled.
            VareZevYht2::gPeruttu = true;
            frmRuudullePvk ikkuna;
            ikkuna.datRuudulle.Recordset = rs;
            ikkuna.grdRuudulle->setRecordset(rs);
            // Column indexes count from 0: 10 is the eleventh column, 2 the third and 9 the tenth.
            ikkuna.grdRuudulle->Columns(10).setVisible(false);
            ikkuna.grdRuudulle->Columns(2).setWidth(ikkuna.grdRuudulle->Columns(2).Width() / 2);
            ikkuna.grdRuudulle->Columns(9).setNumberFormat(QStringLiteral("### ### ### ##0.00"));
            platform::forms::showModal(ikkuna);
        } else if (!eiViestia) {
            VareZevYht2::se_EiTulostettaviaRiveja();
        }
    });
}

}  // namespace VareZevYhteinen
