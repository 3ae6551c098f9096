// The ledger period report on the road: from "Avoimet laskut" through "Reskontran kaus&ituloste..."
// and its dialog to the screen, where every demo customer's balance moves from the opening to the
// closing line and the closing balances add up to what the ledger window shows open.
#include "road/ledger_road.h"

#include "ledger/frmResKausi.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataGrid.h"
#include "report_engine/frmRuudulle.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace platform::forms;

namespace {

// Answers the report dialog once, then reads the rows behind the screen view instead of its
// painted text. The rows are sorted into customers, descriptions and the closing total, and that
// total is compared with the open amount shown by the ledger window, which stays loaded
// throughout. The two figures come by different routes, so they check each other.
class LedgerPeriodReportRoad : public DemoLedgerRoad {};

TEST_F(LedgerPeriodReportRoad, PeriodReportGoesToTheScreenWithItsTotals)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QStringLiteral("esimerkki/esimerkki.qas*laskunsyöttö"), *lukko));
    // The period runs to the end of the year in which the test is run, so a run in 2026 asks for
    // 31.12.2026 and expects that date in the title too.
    const QString loppu = QStringLiteral("31.12.%1").arg(QDate::currentDate().year());
    Road road;
    const int tulos = road.run([&] {
        auto *w = reskontraan(road);
        ASSERT_TRUE(w);
        Road::answerNextDialog<frmResKausi>([&](frmResKausi &d) {
            d.txtAlku->setText(QStringLiteral("1.1.2025"));
            d.txtLoppu->setText(loppu);
            d.optKaikkiAsiakkaat->setChecked(true);
            d.optJarjAsno->setChecked(true);
            d.optRuudulle->setChecked(true);
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuReskontranKausituloste")));
        // The view may not exist yet while this is polled, so the pointer is tested before its
        // visibility.
        ASSERT_TRUE(road.waitUntil([] { return frmRuudulle::nykyinen() && frmRuudulle::nykyinen()->isVisible(); },
                                   QStringLiteral("the period report on the screen")));
        frmRuudulle *r = frmRuudulle::nykyinen();
        EXPECT_EQ(r->windowTitle(), QStringLiteral("Reskontran kausituloste 1.1.2025 - ") + loppu);
        // This report carries its totals as rows at the end, so no column may show a sum label.
        for (int i = 0; i < r->grdRuudulle->ColumnCount(); ++i)
            EXPECT_FALSE(r->lblSumma[i]->isVisible()) << i;

        // Customers by number, each from "Alkusaldo" to "Loppusaldo", then the totals.
        platform::dao::Recordset rs = r->datRuudulle.Recordset.Clone();
        QStringList asiakkaat, selitteet;
        // Stands for a closing total row that was not met.
        double lopussa = -1;
        // Walks the clone taken above rather than the view's own recordset.
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const QString selite = rs.Fields[2].Value().toString();
            selitteet << selite;
            // Each customer is taken from the opening row alone, so its other rows add no
            // duplicates. The comparison below also fixes the order, 1007 before 1008.
            if (selite == QLatin1String("Alkusaldo"))
                asiakkaat << rs.Fields[0].Value().toString();
            if (selite == QLatin1String("Saldot kauden lopussa"))
                lopussa = rs.Fields[5].Value().toDouble();
        }
        EXPECT_EQ(asiakkaat, QStringList({"1007", "1008"}));
        EXPECT_EQ(selitteet.count(QStringLiteral("Loppusaldo")), 2);
        // Counted from the end, since the number of rows above depends on the ledger: with 20 rows
        // the totals start at index 14.
        EXPECT_EQ(selitteet.mid(selitteet.size() - 6),
                  QStringList({"Saldot kauden alussa", "Laskutus kauden aikana", "Suoritukset kauden aikana",
                               "Kassa-alennukset kauden aikana", "Ennakkosuoritukset kauden aikana",
                               "Saldot kauden lopussa"}));
        const QString avoinna = w->pnlAvoinna->text().remove(u' ').replace(u',', u'.');
        // The tolerance is a tenth of a cent: it absorbs rounding in the doubles but not a
        // difference of one cent.
        EXPECT_NEAR(lopussa, avoinna.toDouble(), 0.001) << w->pnlAvoinna->text().toStdString();
        EXPECT_TRUE(Road::takeMessagesShown().isEmpty());

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(road.waitForWindow(QStringLiteral("frmMDI"))));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
}

}  // namespace
