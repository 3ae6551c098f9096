// The invoiced amounts of a period on the road: from "Avoimet laskut" through "Lask&utus
// jaksolta..." over the whole demo period to the list of invoices, whose panel under "Laskutettu"
// totals the amounts the window lists.
#include "road/ledger_road.h"

#include "app/frame/frmMDI.h"
#include "foundation/money.h"
#include "ledger/frmAvoimetLaskut.h"
#include "ledger/frmLaskJakso.h"
#include "ledger/frmRsNakyma.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "report_engine/clipboard_output.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace platform::forms;

namespace {

// One test runs the program from invoice entry to its exit inside the function given to road.run,
// and afterwards only the exit code is left to check. Each dialog's answer is registered before
// the menu choice that opens the dialog. The total is worked out a second time from the records
// behind the list and compared with the text of the panel.
class LedgerInvoicedRoad : public DemoLedgerRoad {};

TEST_F(LedgerInvoicedRoad, TheInvoicesOfTheDemoPeriodAreListedWithTheirTotal)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QStringLiteral("esimerkki/esimerkki.qas*laskunsyöttö"), *lukko));
    Road road;
    const int tulos = road.run([&] {
        auto *w = reskontraan(road);
        ASSERT_TRUE(w);
        const QString tanaan = QDate::currentDate().toString(QStringLiteral("d.M.yyyy"));
        Road::answerNextDialog<frmLaskJakso>([&](frmLaskJakso &d) {
            d.txtAlku->setText(QStringLiteral("1.1.2025"));
            d.txtLoppu->setText(tanaan);
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuLaskJakso")));
        ASSERT_TRUE(road.waitUntil([] { return lapsiNakyvissa(QStringLiteral("frmLaskutetut")); },
                                   QStringLiteral("the invoices of the period")));
        frmRsNakyma *lista = frmRsNakyma::ladattu(QStringLiteral("frmLaskutetut"));
        ASSERT_TRUE(lista);
        EXPECT_EQ(lista->windowTitle(), QStringLiteral("Laskutus ajalta 1.1.2025 - ") + tanaan);
        DataGrid *g = lista->grd;
        // Without rows the loop below would add nothing and the comparison of totals would prove
        // little.
        ASSERT_GE(g->RowCount(), 5);
        EXPECT_EQ(g->Columns(6).Caption(), QStringLiteral("Laskutettu euro"));
        VareZevYht2::Raha summa;
        for (int r = 0; r < g->RowCount(); ++r) {
            // Moving the grid's row source also moves dat.Recordset, so Fields[6] is read from row
            // r; it is the column whose caption was just checked.
            g->rowSource()->setCurrentRow(r);
            summa += VareZevYht2::Raha::arvosta(lista->dat.Recordset.Fields[6].Value());
        }
        // The size is tested first, so index 6 is not read before the seven panels exist.
        ASSERT_TRUE(road.waitUntil([&] { return lista->pnlSumma.size() == 7 && lista->pnlSumma[6]->isVisible(); },
                                   QStringLiteral("the panel under Laskutettu")));
        EXPECT_EQ(lista->pnlSumma[6]->text(), VareZevYht2::summaTekstina(summa.luku()));
        EXPECT_TRUE(Road::takeMessagesShown().isEmpty());

        ASSERT_TRUE(road.chooseMenu(lista, QStringLiteral("mnuSulje")));
        ASSERT_TRUE(road.waitUntil([] { return !lapsiNakyvissa(QStringLiteral("frmLaskutetut")); },
                                   QStringLiteral("the list closed")));
        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(road.waitForWindow(QStringLiteral("frmMDI"))));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    // A failed ASSERT inside the lambda leaves only the lambda, so this check still runs.
    EXPECT_EQ(tulos, 0);
}

}  // namespace
