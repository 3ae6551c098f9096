// The financing forecast on the road: from "Avoimet laskut" through "&Rahoitusennuste..." with the
// demo purchase ledger, day sums to the screen: the open sales and purchases per due date and the
// balance they leave.
#include "road/ledger_road.h"

#include "letters/frmRahoitusennuste.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataGrid.h"
#include "report_engine/frmRuudulle.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace platform::forms;

namespace {

// Orders the forecast by day to the screen and recomputes its result from the rows shown. The
// dialog's handler checks the two proposed databases and starts the output; the test then waits
// for the screen window and walks through its recordset. Sales and purchases are added up
// independently and compared with the balance in the last row.
class LedgerFinancingForecastRoad : public DemoLedgerRoad {};

TEST_F(LedgerFinancingForecastRoad, DaySumsOfSalesAndPurchasesGoToTheScreen)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QStringLiteral("esimerkki/esimerkki.qas*laskunsyöttö"), *lukko));
    Road road;
    const int tulos = road.run([&] {
        auto *w = reskontraan(road);
        ASSERT_TRUE(w);
        Road::answerNextDialog<frmRahoitusennuste>([&](frmRahoitusennuste &d) {
            EXPECT_TRUE(d.txtDbQas->text().endsWith(QStringLiteral("esimerkki.qas"))) << d.txtDbQas->text().toStdString();
            EXPECT_TRUE(d.txtDbQcr->text().endsWith(QStringLiteral("esimerkki.qcr"))) << d.txtDbQcr->text().toStdString();
            d.optPaivittain->setChecked(true);
            d.optRuudulle->setChecked(true);
            d.cmdTulosta->click();
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuRahoitusennuste")));
        // There may be no screen window yet when the polling starts, so the pointer is tested
        // before its visibility.
        ASSERT_TRUE(road.waitUntil([] { return frmRuudulle::nykyinen() && frmRuudulle::nykyinen()->isVisible(); },
                                   QStringLiteral("the forecast on the screen")));
        frmRuudulle *r = frmRuudulle::nykyinen();
        EXPECT_EQ(r->windowTitle(), QStringLiteral("Rahoitusennuste"));
        // A clone has its own current record, so walking through it does not move the row in the
        // window.
        platform::dao::Recordset rs = r->datRuudulle.Recordset.Clone();
        QStringList kentat;
        for (int i = 0; i < rs.Fields.Count(); ++i)
            kentat << rs.Fields[i].Name();
        // The order matters as well as the names, since the sums below address the columns by the
        // positions 1, 2 and 4.
        EXPECT_EQ(kentat, QStringList({"Pvm", "Myynti", "Ostot", "Erotus", "Ennuste"}));
        double myynti = 0, ostot = 0, ennuste = 0;
        int riveja = 0;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++riveja) {
            myynti += rs.Fields[1].Value().toDouble();
            ostot += rs.Fields[2].Value().toDouble();
            // Overwritten on each row, so the last row's running balance is what remains. It must
            // equal all sales less all purchases, the latter being 480.00 + 126.40 + 450.00 =
            // 1056.40.
            ennuste = rs.Fields[4].Value().toDouble();
        }
        EXPECT_GE(riveja, 3);
        EXPECT_NEAR(ostot, 480.00 + 126.40 + 450.00, 0.001);  // the paid purchase left out
        EXPECT_GT(myynti, 0);
        EXPECT_NEAR(ennuste, myynti - ostot, 0.001);
        EXPECT_TRUE(Road::takeMessagesShown().isEmpty());

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(road.waitForWindow(QStringLiteral("frmMDI"))));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
}

}  // namespace
