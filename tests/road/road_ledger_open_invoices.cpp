// The ledger's open invoices on the road: from invoice entry through "&Myyntireskontra" and the
// ledger settings to "Avoimet laskut", which lists the demo invoices with their overdue days and
// both totals; sorted by customer with "&Järjestä", printed to the PDF printer with "&Luettelo",
// the invoices open at the end of last month with "Avoimet laskut &per pvm...", the period's
// payments with "&Suoritukset jaksolta..." and their VAT journal to the clipboard; then the list by
// the open amount, largest first, after "&Avointen järjestys...", and back to invoice entry with
// "&Laskunsyöttö".
#include "road/ledger_open_at_date_road.h"
#include "road/ledger_payments_road.h"
#include "road/ledger_road.h"

#include "app/frame/frmMDI.h"
#include "foundation/numbers_money.h"
#include "report_engine/frmAakkostaRs.h"
#include "ledger/frmAvointenJarjestys.h"
#include "ledger/frmAvoimetLaskut.h"
#include "ledger/frmRsPerustiedot.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/printer/PdfBackend.h"
#include "report_engine/frmTulostin.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

using namespace platform::forms;

namespace {

class LedgerOpenInvoicesRoad : public DemoLedgerRoad {};

TEST_F(LedgerOpenInvoicesRoad, OpenInvoicesAreListedSortedPrintedAndLeftForInvoiceEntry)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QStringLiteral("esimerkki/esimerkki.qas*laskunsyöttö"), *lukko));
    QString pdf;
    Road road;
    const int tulos = road.run([&] {
        auto *w = reskontraan(road);
        ASSERT_TRUE(w);
        DataGrid *g = w->grdAvoimetLaskut;
        // By due date: the four dated 2025 and the demo month's credit note (due in 14 days) are
        // overdue; the one dated today is not. The discounted invoice of the month is paid.
        ASSERT_EQ(g->RowCount(), 6);
        for (int r = 0; r < 5; ++r)
            EXPECT_GT(g->Text(r, 9).toInt(), 0) << r;
        EXPECT_EQ(g->Text(5, 9), QStringLiteral("0"));
        EXPECT_EQ(g->Text(5, 5), QDate::currentDate().toString(QStringLiteral("d.M.yyyy")));
        EXPECT_FALSE(w->pnlLaskutettu->text().isEmpty());
        EXPECT_NE(w->pnlAvoinna->text(), w->pnlLaskutettu->text());  // today's invoice is partly paid
        EXPECT_NE(g->Text(5, 8), g->Text(5, 7));
        EXPECT_TRUE(w->pnlLaskutettu->isVisible());

        // "&Järjestä" by the customer number.
        Road::answerNextDialog<frmAakkostaRs>([](frmAakkostaRs &d) {
            for (int i = 0; i < d.lst2->count(); ++i)
                if (d.lst2->item(i)->text() == QLatin1String("zAsiakasnumero"))
                    d.lst->setCurrentRow(i);
            d.cmdOk->click();
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuAakkosta")));
        ASSERT_TRUE(road.waitUntil([&] { return w->datAvoimetLaskut.OrderBy.contains(QLatin1String("zAsiakasnumero")); },
                                   QStringLiteral("the rows in customer order")));
        QStringList asiakkaat;
        for (int r = 0; r < g->RowCount(); ++r)
            asiakkaat << g->Text(r, 3);
        EXPECT_EQ(asiakkaat, QStringList({"1007", "1007", "1007", "1008", "1008", "1008"}));

        // "&Luettelo" to the PDF printer, saved where the file dialog proposes.
        Road::answerNextDialog<frmTulostin>([](frmTulostin &d) {
            const int rivi = d.tulostimenRivi(printer::PdfPrinterName);
            ASSERT_GE(rivi, 0);
            d.lst->setCurrentIndex(rivi);
            d.cmdOK->click();
        });
        testhook::queueCommonDialog([&](CommonDialog &d) {
            d.FileName = QDir(QFileInfo(d.InitDir).isDir() ? d.InitDir : QDir::currentPath()).filePath(d.FileName);
            pdf = d.FileName;
            return true;
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTulostaLuettelo")));
        ASSERT_TRUE(road.waitUntil([&] { return testhook::pendingAnswers() == 0 && QFileInfo::exists(pdf); },
                                   QStringLiteral("the list as a PDF")));
        EXPECT_TRUE(Road::takeMessagesShown().isEmpty());

        avoimetPerPvmTiella(road, w);
        suorituksetTiella(road, w);

        // "&Avointen järjestys..." by the open amount, largest first: the window is built anew.
        Road::answerNextDialog<frmAvointenJarjestys>([](frmAvointenJarjestys &d) {
            d.lstKentta->setCurrentItem(d.lstKentta->findItems(QStringLiteral("Avoinna"), Qt::MatchExactly).value(0));
            d.optLaskeva->setChecked(true);
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuMaaritaAvointenJarjestys")));
        ASSERT_TRUE(road.waitUntil([&] { return frmAvoimetLaskut::ladattu() && frmAvoimetLaskut::ladattu() != w; },
                                   QStringLiteral("the open invoices in the new order")));
        w = frmAvoimetLaskut::ladattu();
        g = w->grdAvoimetLaskut;
        ASSERT_EQ(g->RowCount(), 6);
        QList<double> avoinna;
        for (int r = 0; r < g->RowCount(); ++r)
            avoinna << VareZevYht2::fe_yleisval(g->Text(r, 8));
        EXPECT_TRUE(std::is_sorted(avoinna.rbegin(), avoinna.rend())) << g->Text(0, 8).toStdString();
        EXPECT_GT(avoinna.first(), avoinna.last());

        // Back to invoice entry.
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTyovaiheLaskunsyotto")));
        ASSERT_TRUE(road.waitUntil([&] { return lapsiNakyvissa(QStringLiteral("frmLasku")); },
                                   QStringLiteral("invoice entry again")));
        EXPECT_FALSE(lapsiNakyvissa(QStringLiteral("frmAvoimetLaskut")));

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(road.waitForWindow(QStringLiteral("frmMDI"))));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    EXPECT_TRUE(QFileInfo(pdf).size() > 0) << pdf.toStdString();
}

}  // namespace
