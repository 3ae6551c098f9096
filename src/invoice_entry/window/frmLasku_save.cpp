// The save commands of the entry window: "&Tallenna lasku", the order's "&Tallenna", the delivery
// note's "Talle&nna" and the Save button store the document on screen with its kind's save and then
// offer to clear the window.
#include "invoice_entry/window/frmLasku.h"

#include "foundation/not_in_use.h"
#include "foundation/error_reporter.h"
#include "documents/screen/customer_on_document.h"
#include "documents/screen/entry_document.h"
#include "documents/screen/entry_globals.h"
#include "documents/counters/product_counters.h"
#include "documents/saving/save_document.h"
#include "orders/order_save.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"

#include <QAction>
#include <QPushButton>

namespace forms = platform::forms;

void frmLasku::kytkeTallennus()
{
    connect(mnuTiedostoTallennaLasku, &QAction::triggered, this, [this] { mnuTiedostoTallennaLasku_Click(); });
    for (QAction *a : {mnuTiedostoTallennaTilaus, mnuTiedostoTallennaLahete})
        connect(a, &QAction::triggered, this, [this] { mnuTiedostoTallennaLasku_Click(); });
    connect(cmdTallenna, &QPushButton::clicked, this, [this] { mnuTiedostoTallennaLasku_Click(); });
    // The rest of the File menu, the phase and company menus and the e-invoice commands.
    kytkeTiedostokomennot();
    kytkeKerailylaskutus();
    kytkeSarjalaskutus();
}

void frmLasku::mnuTiedostoTallennaLasku_Click()
{
    VareZevYht2::trap({4260, QStringLiteral("frmLasku"), QStringLiteral("mnuTiedostoTallennaLasku_Click")}, {}, [&] {
        try {
            if (onkoTyhja()) {
                forms::MsgBox(QStringLiteral("Ei tallennettavaa"), forms::vbOKOnly);
                return;
            }
            VarmistaGriditiedot();
            if (!LsLaskunSyotto::ostajatonLaskuHyvaksytaan())
                return;
            forms::setMousePointer(forms::vbHourglass);
            LsLaskunSyotto::EhdotaAsiakastietojenTallennusta();
            // Only a document that was stored is offered for clearing: after a declined question or
            // a failure (reported by the save) the document stays on screen as it is.
            const bool tallennettu = Tilaus::TallennaRuudunAsiakirja(tallennuksenSiirrot());
            if (LsGlobaalit::gTallennusPeruttu || !tallennettu) {
                LsGlobaalit::gTallennusPeruttu = false;
                forms::setMousePointer(forms::vbDefault);
                return;
            }
            forms::setMousePointer(forms::vbDefault);
            const bool laskuna = LsGlobaalit::gNykyinenVaihe == QLatin1String("lasku") ||
                                 LsGlobaalit::gNykyinenVaihe == QLatin1String("kuitti");
            if (forms::MsgBox(laskuna ? QStringLiteral("Tyhjennetäänkö laskunsyöttöikkuna?")
                                      : QStringLiteral("Tyhjennetäänkö syöttöikkuna?"),
                              forms::vbYesNo + forms::vbExclamation) == forms::vbYes) {
                forms::HourGlass kello;
                UusiLasku();
            } else if (grdTuoterivit->RowCount() == 0) {
                grdTuoterivit->moveTo(0, 0);  // the new-row line, ready for a first row
            } else {
                grdTuoterivit->moveTo(0, qMax(0, grdTuoterivit->Col()));
            }
            forms::setMousePointer(forms::vbDefault);
        } catch (...) {
            forms::setMousePointer(forms::vbDefault);
            throw;
        }
    });
}

LsLaskunSyotto::Siirrot frmLasku::tallennuksenSiirrot() const
{
    LsLaskunSyotto::Siirrot siirrot = Tilasto::laskunSiirrot();
    siirrot.koe = tallennuksenKoe;
    return siirrot;
}
