// The header road of the demo company, driven by events under the program's running event loop:
// in invoice entry the payment term "#2" typed into the header grid becomes the register's term
// and moves the due date.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/start/frmAvaaVuosi.h"
#include "foundation/dates.h"
#include "documents/screen/entry_document.h"
#include "invoice_entry/window/frmLasku.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"

#include <QRadioButton>
#include <QTimer>

using namespace platform::forms;

namespace {

class HeaderRoad : public DemoRoad {};

TEST_F(HeaderRoad, PaymentTermCodeTypedIntoTheHeaderGridMovesTheDueDate)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    Road road;
    const int tulos = road.run([&] {
        QWidget *paa = avaaLaskunsyotto(road);
        ASSERT_TRUE(paa);
        frmLasku *w = frmLasku::loadedInstance();
        using LsGlobaalit::UserDataOts1;

        // The new invoice has the register's first term and its due date.
        const QDate paiva = VareZevYht2::pvmArvosta(UserDataOts1(1, 1));
        ASSERT_TRUE(paiva.isValid());
        ASSERT_EQ(UserDataOts1.arvo(2), QStringLiteral("14 vrk netto"));
        ASSERT_EQ(VareZevYht2::pvmArvosta(UserDataOts1(3, 1)), paiva.addDays(14));

        // "#2" typed into the payment-term cell, then Enter.
        DataGrid *g = w->grdOts1;
        g->setFocus();
        g->moveTo(2, 1);
        for (int k : {int(Qt::Key_NumberSign), int(Qt::Key_2), int(Qt::Key_Return)})
            ASSERT_TRUE(road.pressKey(paa, k));
        ASSERT_TRUE(road.waitUntil([&] { return UserDataOts1.arvo(2) == QLatin1String("7 vrk netto"); },
                                   QStringLiteral("the term of code 2")));
        ASSERT_TRUE(road.waitUntil([&] { return !g->EditActive(); }, QStringLiteral("the cell stored")));
        EXPECT_EQ(VareZevYht2::pvmArvosta(UserDataOts1(3, 1)), paiva.addDays(7));
        EXPECT_EQ(g->Text(2, 1), QStringLiteral("7 vrk netto"));
        EXPECT_EQ(VareZevYht2::pvmArvosta(g->Text(3, 1)), paiva.addDays(7));

        Road::answerNextMessageBox(vbNo);  // the unsaved document is not saved
        Road::answerNextMessageBox(vbNo);  // no second backup
        ASSERT_TRUE(road.closeWindow(paa));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
}

}  // namespace
