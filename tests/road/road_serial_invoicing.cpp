// Serial invoicing on the road: the demo company's invoice entry, "&Sarjalaskuta" > "&Sama summa
// kaikilta...", the demo customer register chosen: one invoice per demo customer, numbered on.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/frmMDI.h"
#include "company/register_paths.h"
#include "invoice_entry/window/frmLasku.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/testhook.h"

using namespace platform::forms;

namespace {

using SerialInvoicingRoad = DemoRoad;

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
        ASSERT_FALSE(kortisto.isEmpty());
        int asiakkaita = 0;
        {
            auto db = platform::dao::Database::open(kortisto, platform::dao::OpenMode::ReadOnly);
            auto rs = db.OpenRecordset(QStringLiteral("SELECT Count(*) FROM Asiakkaat"), platform::dao::dbOpenSnapshot);
            asiakkaita = rs.Fields[0].Value().toInt();
        }
        ASSERT_GT(asiakkaita, 0);

        Road::answerNextMessageBox(vbYes);
        testhook::queueFileName(kortisto);
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTiedostoSarjalaskuta")));
        ASSERT_TRUE(road.waitUntil([&] { return tallennetut().size() == ennen + asiakkaita; },
                                   QStringLiteral("one invoice per customer")));

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(frmMDI::ladattuIkkuna()));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
}

}  // namespace
