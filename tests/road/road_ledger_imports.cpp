// An older DOS ledger taken over on the road: in "Avoimet laskut", "Yhdistä DOS-&avoimet (.res)..."
// with a file of two open invoices adds them to the window, which is rebuilt with them.
#include "road/ledger_road.h"

#include "ledger/frmAvoimetLaskut.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/testhook.h"

#include <QFile>

using namespace platform::forms;

namespace {

// Writes a small fixed-width file, imports it through the ledger's menu and looks for its invoices
// in the grid. The file name is queued before the command asks for it. The import replaces the
// open-invoices window, so the test waits for a different window object with two more rows and
// reads the invoice numbers from that one.
class LedgerImportsRoad : public DemoLedgerRoad {};

TEST_F(LedgerImportsRoad, DosOpenInvoicesFileAddsItsRowsToTheOpenInvoicesWindow)
{
    const QString polku = root + QStringLiteral("/vanhat.res");
    {
        QFile f(polku);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The fields have no separators: 4 characters, 6 for the invoice number, 8 for each date
        // and 9 for the sum. The number is filled with zeros in one row and blanks in the other,
        // and "009010" and "   902" must come out as 9010 and 902.
        f.write("400100901010.03.2515.04.25   120,00\r\n"
                "4002   90210.03.2515.04.25    80,50\r\n");
    }
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QStringLiteral("esimerkki/esimerkki.qas*laskunsyöttö"), *lukko));
    Road road;
    const int tulos = road.run([&] {
        auto *w = reskontraan(road);
        ASSERT_TRUE(w);
        const int ennen = w->grdAvoimetLaskut->RowCount();
        testhook::queueFileName(polku);
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTiedostoYhdistaDOSres")));
        ASSERT_TRUE(road.waitUntil(
            [&] {
                // The old pointer w is only compared here, not followed, as its window may already
                // be gone.
                auto *uusi = frmAvoimetLaskut::ladattu();
                return uusi && uusi != w && uusi->grdAvoimetLaskut->RowCount() == ennen + 2;
            },
            QStringLiteral("the two imported invoices in the rebuilt window")));
        DataGrid *g = frmAvoimetLaskut::ladattu()->grdAvoimetLaskut;
        QStringList numerot;
        for (int r = 0; r < g->RowCount(); ++r)
            numerot << g->Text(r, 4);
        EXPECT_TRUE(numerot.contains(QStringLiteral("9010"))) << numerot.join(u',').toStdString();
        EXPECT_TRUE(numerot.contains(QStringLiteral("902"))) << numerot.join(u',').toStdString();
        EXPECT_TRUE(Road::takeMessagesShown().isEmpty());
        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(road.waitForWindow(QStringLiteral("frmMDI"))));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
}

}  // namespace
