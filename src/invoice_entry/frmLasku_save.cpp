// The save commands of the entry window: "&Tallenna lasku" and "Talle&nna" store the invoice or
// receipt on screen; for orders and delivery notes the button still tells that it is not in use.
#include "invoice_entry/frmLasku.h"

#include "app/not_in_use.h"
#include "invoice_entry/entry_globals.h"
#include "invoice_entry/save_document.h"
#include "platform/forms/screen.h"

#include <QAction>
#include <QPushButton>

void frmLasku::kytkeTallennus()
{
    // The wiring of kytkeOhjaimet says "not in use" for these two; the save replaces it.
    disconnect(mnuTiedostoTallennaLasku, &QAction::triggered, this, nullptr);
    disconnect(cmdTallenna, &QPushButton::clicked, this, nullptr);
    auto tallenna = [] {
        platform::forms::HourGlass kello;
        LsLaskunSyotto::TallennaLasku();
    };
    connect(mnuTiedostoTallennaLasku, &QAction::triggered, this, tallenna);
    connect(cmdTallenna, &QPushButton::clicked, this, [this, tallenna] {
        const QString &laji = LsGlobaalit::gNykyinenVaihe;
        if (laji == QLatin1String("tilaus") || laji == QStringLiteral("lähete"))
            QmvAloitus::se_EiVielaKaytossa(cmdTallenna->text());
        else
            tallenna();
    });
}
