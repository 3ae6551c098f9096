#pragma once
// A demo road into the ledger: from invoice entry through "&Myyntireskontra", its settings
// confirmed, to "Avoimet laskut".
#include "road/demo_road.h"
#include "road/road.h"

#include "ledger/frmAvoimetLaskut.h"
#include "ledger/frmRsPerustiedot.h"

#include <QPushButton>

class DemoLedgerRoad : public DemoRoad {
protected:
    // The open-invoices window once shown, or nullptr after a test failure.
    static frmAvoimetLaskut *reskontraan(Road &road)
    {
        QWidget *paa = road.waitForWindow(QStringLiteral("frmMDI"));
        if (!paa || !road.waitUntil([] { return lapsiNakyvissa(QStringLiteral("frmLasku")); },
                                    QStringLiteral("the invoice-entry window")))
            return nullptr;
        Road::answerNextDialog<frmRsPerustiedot>([](frmRsPerustiedot &d) { d.cmdOK->click(); });
        if (!road.chooseMenu(paa, QStringLiteral("mnuTyovaiheMyyntireskontra")) ||
            !road.waitUntil([] { return lapsiNakyvissa(QStringLiteral("frmAvoimetLaskut")); },
                            QStringLiteral("the ledger's open invoices")))
            return nullptr;
        return frmAvoimetLaskut::ladattu();
    }
};
