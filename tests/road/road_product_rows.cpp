// Product rows on the road: in the demo company's invoice entry a typed product number fills its
// row, F8 in the name column lists the products whose name holds the text and one is taken into
// the row, and "Muokkaa" deletes a row.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/start/frmAvaaVuosi.h"
#include "app/frame/frmMDI.h"
#include "documents/screen/entry_document.h"
#include "invoice_entry/window/frmLasku.h"
#include "invoice_entry/dialogs/frmLsHakutulos.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace platform::forms;

namespace {

class ProductRowsRoad : public DemoRoad {};

TEST_F(ProductRowsRoad, TypedNumberFillsTheRowF8ListsProductsAndTheEditMenuDeletes)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    Road road;
    const int tulos = road.run([&] {
        QWidget *paa = avaaLaskunsyotto(road);
        ASSERT_TRUE(paa);
        frmLasku *w = frmLasku::loadedInstance();
        DataGrid *g = w->grdTuoterivit;

        auto nappaile = [&](const QString &teksti, int lopuksi) { DemoRoad::nappaile(road, paa, teksti, lopuksi); };

        // F7 to the new-row line, a product number and Enter: the row is the product's.
        w->txtAsno->setFocus();
        ASSERT_TRUE(road.pressKey(paa, Qt::Key_F7));
        ASSERT_TRUE(road.waitUntil([&] { return paa->focusWidget() == g && g->Row() == g->RowCount() && g->Col() == 0; },
                                   QStringLiteral("the new-row line")));
        nappaile(QStringLiteral("200"), Qt::Key_Return);
        ASSERT_TRUE(road.waitUntil([&] { return !g->EditActive() && g->Col() == 3; }, QStringLiteral("the quantity")));
        EXPECT_EQ(rivit({"Tuotenumero", "Nimike", "Yksikkö", "a-hinta"}), QStringList({"200/Ruuvipakkaus 5x50/pkt/9.9"}));

        // F8 in the name column of the new-row line: the products whose name holds the text.
        ASSERT_TRUE(road.pressKey(paa, Qt::Key_F7));
        ASSERT_TRUE(road.waitUntil([&] { return g->Row() == 1 && g->Col() == 0; }, QStringLiteral("the next line")));
        g->moveTo(1, 2);
        nappaile(QStringLiteral("asennus"), Qt::Key_F8);
        ASSERT_TRUE(road.waitUntil([] { return frmLsHakutulos::loadedInstance() != nullptr; },
                                   QStringLiteral("the search result")));
        frmLsHakutulos *tulos = frmLsHakutulos::loadedInstance();
        ASSERT_EQ(tulos->grdHakutulos->RowCount(), 2);
        EXPECT_EQ(tulos->grdHakutulos->Text(0, 3), QStringLiteral("Asennustyö"));
        EXPECT_EQ(tulos->grdHakutulos->Text(1, 3), QStringLiteral("Asennusopas"));
        ASSERT_TRUE(road.waitUntil([&] { return paa->focusWidget() == tulos->grdHakutulos; },
                                   QStringLiteral("the search result's focus")));
        // Ctrl+B picks the second product (from the event loop: the pick closes the window the key
        // was pressed in, which the key tool cannot follow).
        QMetaObject::invokeMethod(tulos, [tulos] { tulos->valitsePikanappaimella(1); }, Qt::QueuedConnection);
        ASSERT_TRUE(road.waitUntil([] { return frmLsHakutulos::loadedInstance() == nullptr; },
                                   QStringLiteral("the search result taken")));
        ASSERT_TRUE(road.waitUntil([&] { return rivit({"Tuotenumero"}).size() == 2; }, QStringLiteral("the row")));
        EXPECT_EQ(rivit({"Järjestys", "Tuotenumero", "Nimike"}),
                  QStringList({"1/200/Ruuvipakkaus 5x50", "2/300/Asennusopas"}));
        EXPECT_EQ(rivit({"Määrä"}).value(1), QStringLiteral("1"));
        EXPECT_EQ(g->Row(), 1);
        EXPECT_EQ(g->Col(), 3);

        // "Muokkaa|Poista tuoterivi" on the first row.
        g->setFocus();
        g->moveTo(0, 2);
        ASSERT_TRUE(road.chooseMenu(paa, QStringLiteral("mnuMuokkaaPoistaTuoterivi")));
        ASSERT_TRUE(road.waitUntil([&] { return rivit({"Tuotenumero"}) == QStringList({"300"}); },
                                   QStringLiteral("the row deleted")));
        EXPECT_EQ(w->lblRivi->text(), QStringLiteral(" rivi: 1 / 1 "));

        Road::answerNextMessageBox(vbNo);  // the changed document is not saved
        Road::answerNextMessageBox(vbNo);  // no second backup
        ASSERT_TRUE(road.closeWindow(paa));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
}

}  // namespace
