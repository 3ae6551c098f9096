// Serial invoicing on the road: the demo company's invoice entry, "&Sarjalaskuta" > "&Sama summa
// kaikilta..." or "&Monirivinen lasku asiakaskortistosta...", the demo customer register chosen: one
// invoice per demo customer, numbered on; and "&Maksuerälaskutus..." with three instalments for the
// customer on screen.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/frame/frmMDI.h"
#include "company/register_paths.h"
#include "documents/screen/entry_document.h"
#include "invoice_entry/window/frmLasku.h"
#include "orders/frmOsamaksu1.h"
#include "orders/frmSarjalaskutusMonirivinen.h"
#include "orders/frmOsamaksu2.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/testhook.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace platform::forms;

namespace {

using SerialInvoicingRoad = DemoRoad;

// Counts the customers in a register opened read-only, which tells the serial invoicing tests how
// many invoices to expect. Each test notes the number of stored invoices before the program
// starts, runs one menu from invoice entry and waits until the number has grown by the right
// amount. Two of them expect one invoice per customer, the third one per instalment. Count(*)
// returns a row even for an empty table, so the field is read without an Eof check.
int asiakkaidenMaara(const QString &kortisto)
{
    auto db = platform::dao::Database::open(kortisto, platform::dao::OpenMode::ReadOnly);
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Count(*) FROM Asiakkaat"), platform::dao::dbOpenSnapshot);
    return rs.Fields[0].Value().toInt();
}

TEST_F(SerialInvoicingRoad, TheSameAmountForEveryDemoCustomer)
{
    const int ennen = int(tallennetut().size());
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    Road road;
    const int tulos = road.run([&] {
        ASSERT_TRUE(avaaLaskunsyotto(road));
        frmLasku *w = lasku();
        const QString kortisto = QmvAloitus::olemassaOlevaKortisto(QStringLiteral("ASIAKKAAT"));
        // Without a register there is nothing to count or to choose in the file dialog, so the
        // test stops here.
        ASSERT_FALSE(kortisto.isEmpty());
        const int asiakkaita = asiakkaidenMaara(kortisto);
        // With zero customers the wait below would be met at once, and the test would pass without
        // a single invoice made.
        ASSERT_GT(asiakkaita, 0);

        Road::answerNextMessageBox(vbYes);
        testhook::queueFileName(kortisto);
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTiedostoSarjalaskuta")));
        // The target is relative: 7 invoices before and 8 customers, for example, would make it
        // 15.
        ASSERT_TRUE(road.waitUntil([&] { return tallennetut().size() == ennen + asiakkaita; },
                                   QStringLiteral("one invoice per customer")));

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(frmMDI::ladattuIkkuna()));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
}

TEST_F(SerialInvoicingRoad, AMultiRowInvoiceForEveryDemoCustomer)
{
    const int ennen = int(tallennetut().size());
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    Road road;
    const int tulos = road.run([&] {
        ASSERT_TRUE(avaaLaskunsyotto(road));
        frmLasku *w = lasku();
        const QString kortisto = QmvAloitus::olemassaOlevaKortisto(QStringLiteral("ASIAKKAAT"));
        const int asiakkaita = asiakkaidenMaara(kortisto);
        // Only the first row of the dialog's field arrays is filled: one piece at 30. The other
        // rows are left as the dialog shows them.
        Road::answerNextDialog<frmSarjalaskutusMonirivinen>([](frmSarjalaskutusMonirivinen &d) {
            d.txtSelite[0]->setText(QStringLiteral("Jäsenmaksu 2025"));
            d.txtMaara[0]->setText(QStringLiteral("1"));
            d.txtAhinta[0]->setText(QStringLiteral("30"));
            d.cmdSarjalaskuta->click();
        });
        // The register file is queued before the menu choice as well, since the dialog and the
        // file choice both happen within that one command.
        testhook::queueFileName(kortisto);
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTiedSarjaMonirivinen")));
        ASSERT_TRUE(road.waitUntil([&] { return tallennetut().size() == ennen + asiakkaita; },
                                   QStringLiteral("one invoice per customer")));

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(frmMDI::ladattuIkkuna()));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
}

TEST_F(SerialInvoicingRoad, ThreeInstalmentsForTheCustomerOnScreen)
{
    const int ennen = int(tallennetut().size());
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    Road road;
    const int tulos = road.run([&] {
        ASSERT_TRUE(avaaLaskunsyotto(road));
        frmLasku *w = lasku();
        w->txtAsno->setFocus();
        QTest::keyClicks(w->txtAsno, QStringLiteral("1001"));
        // Return completes the customer number. The name must then be in the document data,
        // because the instalments are made for the customer on screen.
        QTest::keyClick(w->txtAsno, Qt::Key_Return);
        ASSERT_EQ(LsGlobaalit::UserDataLaskOs.arvo(0), QStringLiteral("Kaupan Kulma Oy"));

        Road::answerNextDialog<frmOsamaksu1>([](frmOsamaksu1 &d) {
            d.txtEriaKpl->setText(QStringLiteral("3"));
            d.txtEranSumma->setText(QStringLiteral("250"));
            d.txtEkaErapaiva->setText(QStringLiteral("31.1.2025"));
            // Rows count from zero, so this is the third choice in the list; the due dates checked
            // at the end lie a month apart.
            d.lstVali->setCurrentRow(2);
            d.optTuoterivit2->setChecked(true);
            d.txtEkaTuoterivi->setText(QStringLiteral("Osamaksusopimus 7"));
            // This second row text is the one that gets the instalment counter, as in Kahvikone
            // erä 1 / 3.
            d.txtTokaTuoterivi->setText(QStringLiteral("Kahvikone"));
            d.optEraEria->setChecked(true);
            d.cmdJatka->click();
        });
        // The second dialog's answer is also queued before the menu choice, because cmdJatka in
        // the first dialog leads on to it.
        Road::answerNextDialog<frmOsamaksu2>([](frmOsamaksu2 &d) {
            d.optAsiakkaalle->setChecked(true);
            d.cmdLuo->click();
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuOsamaksulaskutus")));
        ASSERT_TRUE(road.waitUntil([&] { return tallennetut().size() == ennen + 3; }, QStringLiteral("three invoices")));
        // The stored count can reach its target before the screen has been cleared, so the test
        // waits for both before it closes the window.
        ASSERT_TRUE(road.waitUntil([&] { return LsGlobaalit::UserDataLaskOs.arvo(0).isEmpty(); },
                                   QStringLiteral("the screen cleared")));

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(frmMDI::ladattuIkkuna()));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    QStringList tekstit;
    auto db = platform::dao::Database::open(root + QStringLiteral("/esimerkki/esimerkki.qas"));
    // The join pairs each header with its rows, and the product number '.' picks the rows to
    // compare. Val sorts the numbers by value: after seven stored invoices the new ones are 8, 9
    // and 10, and as text 10 would come before 8.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT o.Asiakasnumero & '/' & o.Eräpäivä & '/' & r.Nimike FROM "
                                              "Laskuotsikot AS o INNER JOIN Tuoterivit AS r ON o.Laskuntunniste = "
                                              "r.Laskuntunniste WHERE r.Tuotenumero = '.' ORDER BY Val(o.Laskunnumero)"),
                               platform::dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        tekstit << rs.Fields[0].Value().toString();
    // February has no 31st day, so the second due date falls on the 28th. The third returns to the
    // 31st, which shows that the months are counted from the first date: a month added to 28.2.
    // would give 28.3.
    EXPECT_EQ(tekstit, QStringList({"1001/31.1.2025/Kahvikone erä 1 / 3", "1001/28.2.2025/Kahvikone erä 2 / 3",
                                    "1001/31.3.2025/Kahvikone erä 3 / 3"}));
}

}  // namespace
