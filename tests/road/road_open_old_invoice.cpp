// Stored invoices on the road: the demo company's invoice entry, "Avaa &vanha lasku...", the list
// sorted by date, a quick search, "&Avaa korjattavaksi", and the invoice is on the screen; then
// "&Poista vanha lasku..." deletes another one.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/frame/frmMDI.h"
#include "documents/screen/entry_document.h"
#include "documents/screen/entry_globals.h"
#include "invoice_entry/window/frmLasku.h"
#include "invoice_entry/dialogs/frmPoistaLasku.h"
#include "invoice_entry/dialogs/frmVanhatLaskut.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace platform::forms;

namespace {

class OpenOldInvoiceRoad : public DemoRoad {};

TEST_F(OpenOldInvoiceRoad, InvoiceFoundInTheListOpensForCorrecting)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    Road road;
    const int tulos = road.run([&] {
        ASSERT_TRUE(avaaLaskunsyotto(road));
        frmLasku *w = lasku();
        EXPECT_EQ(LsGlobaalit::UserDataOts1(0, 1).toString(), QStringLiteral("8"));

        QStringList jarjestys;
        QString ensin, toinen, loydetty;
        Road::answerNextDialog<frmVanhatLaskut>([&](frmVanhatLaskut &d) {
            d.lstJarjKentta->setCurrentText(QStringLiteral("Päivämäärä"));
            d.optDesc->click();
            for (int r = 0; r < d.grdLaskut->RowCount(); ++r)
                jarjestys << d.grdLaskut->Text(r, 2);
            // From today's invoice on top: the next match, then the ones after it.
            d.txtEtsi->setText(QStringLiteral("toinen tmi"));
            d.cmdPikahaku->click();
            ensin = d.grdLaskut->Text(d.grdLaskut->Row(), 2);
            d.cmdPikahaku->click();
            toinen = d.grdLaskut->Text(d.grdLaskut->Row(), 2);
            d.cmdPikahaku->click();
            loydetty = d.grdLaskut->Text(d.grdLaskut->Row(), 2);
            d.cmdAvaaLasku->click();
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTiedostoAvaaLasku")));
        ASSERT_TRUE(road.waitUntil([&] { return LsGlobaalit::UserDataOts1(0, 1).toString() == QStringLiteral("2"); },
                                   QStringLiteral("the stored invoice on the screen")));
        // The demo month's credit note (24.3.) and discounted invoice (17.3.) come before the fourth.
        EXPECT_EQ(jarjestys, QStringList({"5", "7", "6", "4", "3", "2", "1"}));
        EXPECT_EQ(ensin, QStringLiteral("7"));
        EXPECT_EQ(toinen, QStringLiteral("4"));
        EXPECT_EQ(loydetty, QStringLiteral("2"));
        EXPECT_EQ(LsGlobaalit::UserDataLaskOs(0, 1).toString(), QStringLiteral("Toinen Tmi"));
        EXPECT_TRUE(LsGlobaalit::gAvattuKorjattavaksi);
        EXPECT_TRUE(LsGlobaalit::gDokumenttiLevylla);
        EXPECT_TRUE(Road::takeMessagesShown().isEmpty());

        // "&Poista vanha lasku...": invoice 3 chosen in the list, the confirmation answered Yes.
        QString poistettava;
        Road::answerNextDialog<frmPoistaLasku>([&](frmPoistaLasku &d) {
            for (int r = 0; r < d.grdLaskut->RowCount(); ++r)
                if (d.grdLaskut->Text(r, 2) == QLatin1String("3"))
                    d.grdLaskut->moveTo(r, 2);
            poistettava = d.grdLaskut->Text(d.grdLaskut->Row(), 2);
            Road::answerNextMessageBox(vbYes);
            d.cmdPoistaLasku->click();
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTiedostoPoista")));
        ASSERT_TRUE(road.waitUntil([&] { return tallennetut().size() == 6; }, QStringLiteral("the deleted invoice")));
        EXPECT_EQ(poistettava, QStringLiteral("3"));
        EXPECT_EQ(tallennetut(), QStringList({"1", "2", "4", "5", "6", "7"}));
        const QStringList viestit = Road::takeMessagesShown();
        ASSERT_EQ(viestit.size(), 1);
        EXPECT_TRUE(viestit.first().startsWith(QStringLiteral("Haluatko varmasti poistaa laskun 3 / ")));

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(frmMDI::ladattuIkkuna()));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
}

}  // namespace
