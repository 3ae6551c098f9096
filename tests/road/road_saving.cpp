// Saving on the road: the demo company from ./run.sh's data root, its invoice entry, one row typed
// into the row grid, "&Tallenna lasku", and the next document takes the next number.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/start/frmAvaaVuosi.h"
#include "app/frame/frmMDI.h"
#include "documents/screen/entry_document.h"
#include "invoice_entry/window/frmLasku.h"
#include "platform/dao/Database.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace platform::forms;

namespace {

// Follows the invoice number through one save: seven invoices are stored, the open document
// carries 8, and a new document carries 9. The row is typed with key events into the grid's
// editor, so it takes the same path as a user's input. The number is read from the program's
// shared document data while it runs, and the saved row from the database after the program has
// ended.
class SavingRoad : public DemoRoad {};

TEST_F(SavingRoad, TypedInvoiceIsSavedAndTheNextNumberFollows)
{
    // The demo company holds invoices saved by the program itself.
    EXPECT_EQ(tallennetut(),
              QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                           QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")}));
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    Road road;
    const int tulos = road.run([&] {
        QWidget *luettelo = road.waitForWindow(QStringLiteral("frmYritykset"));
        ASSERT_TRUE(luettelo);
        ASSERT_TRUE(road.clickRow(luettelo, QStringLiteral("grdYritykset"), 0));
        ASSERT_TRUE(road.pressKey(luettelo, Qt::Key_Return));
        QWidget *vuodet = road.waitForWindow(QStringLiteral("frmVuodet"));
        ASSERT_TRUE(vuodet);
        // OK alone, with the dialog's choices untouched, leads to invoice entry.
        Road::answerNextDialog<frmAvaaVuosi>([](frmAvaaVuosi &d) { d.cmdOK->click(); });
        ASSERT_TRUE(road.click(vuodet, QStringLiteral("cmdAvaa")));
        ASSERT_TRUE(road.waitUntil([&] { return lasku(); }, QStringLiteral("the invoice-entry window")));
        frmLasku *w = lasku();
        EXPECT_EQ(LsGlobaalit::UserDataOts1(0, 1).toString(), QStringLiteral("8"));

        // One row: a name, two pieces at 10 euros.
        DataGrid *g = w->grdTuoterivit;
        g->setFocus();
        // The first number is the grid column: 2 takes the name, 3 the quantity and 5 the price.
        // Column 4 is left untyped.
        const struct {
            int sarake;
            const char *teksti;
        } solut[] = {{2, "Konsultointi"}, {3, "2"}, {5, "10"}};
        for (const auto &s : solut) {
            g->moveTo(0, s.sarake);
            // The editor opens with an empty text and the keys go to whichever widget has the
            // focus, so the grid is focused before the loop.
            ASSERT_TRUE(g->openEditor(QString()));
            QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(s.teksti));
            // Each cell is committed before the next moveTo, so no typed text is pending when the
            // position changes.
            ASSERT_TRUE(g->commitEdit());
        }
        Road::answerNextMessageBox(vbYes);  // saved without a buyer
        Road::answerNextMessageBox(vbNo);   // the window is not cleared after the save
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTiedostoTallennaLasku")));
        // Seven stored invoices plus this one make eight; the count is read from storage, not from
        // the screen.
        ASSERT_TRUE(road.waitUntil([&] { return tallennetut().size() == 8; }, QStringLiteral("the saved invoice")));
        EXPECT_EQ(tallennetut().last(), QStringLiteral("8"));
        EXPECT_EQ(Road::takeMessagesShown(), QStringList({QStringLiteral("Laskulla ei ole asiakkaan nimeä. Tallennetaanko silti?"),
                                                          QStringLiteral("Tyhjennetäänkö laskunsyöttöikkuna?")}));

        // A new document takes the next number.
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTiedostoTyhjennaLasku")));
        // Clearing was declined after the save, so the document is renewed by this separate menu
        // choice, and the number must go from 8 to 9.
        ASSERT_TRUE(road.waitUntil([&] { return LsGlobaalit::UserDataOts1(0, 1).toString() == QStringLiteral("9"); },
                                   QStringLiteral("the next number")));

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(frmMDI::ladattuIkkuna()));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    auto db = platform::dao::Database::open(root + QStringLiteral("/esimerkki/esimerkki.qas"));
    // The & operator joins name and quantity as text, so one field checks both: Konsultointi and 2
    // give Konsultointi/2. The invoice number is compared as text.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Nimike & '/' & Määrä FROM Tuoterivit WHERE Laskunnumero = '8'"),
                               platform::dao::dbOpenSnapshot);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields[0].Value().toString(), QStringLiteral("Konsultointi/2"));
}

}  // namespace
