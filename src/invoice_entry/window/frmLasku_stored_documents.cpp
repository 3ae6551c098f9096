// The entry window's commands for stored invoices and receipts: "Avaa &vanha lasku..." (after the
// unsaved-changes question) and "&Poista vanha lasku..." open their list windows.
#include "invoice_entry/window/frmLasku.h"

#include "foundation/error_reporter.h"
#include "invoice_entry/dialogs/stored_invoice_windows.h"
#include "platform/forms/screen.h"

#include <QAction>

void frmLasku::kytkeVanhatAsiakirjat()
{
    connect(mnuTiedostoAvaaLasku, &QAction::triggered, this, [this] {
        VareZevYht2::trap({0, QStringLiteral("frmLasku"), QStringLiteral("mnuTiedostoAvaaLasku_Click")}, {}, [&] {
            if (TarkistaTallennus())
                LsLaskunSyotto::AvaaVanhaLaskuIkkunaan();
        });
    });
    connect(mnuTiedostoPoista, &QAction::triggered, this, [] {
        VareZevYht2::trap({0, QStringLiteral("frmLasku"), QStringLiteral("mnuTiedostoPoista_Click")}, {},
                          [] { LsLaskunSyotto::PoistaVanhaLaskuIkkunasta(); });
    });
}
