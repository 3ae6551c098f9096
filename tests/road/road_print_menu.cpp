// The print menu road: the demo company started straight into invoice entry, the entry window's
// "T&ulosta" menu opened with the mouse, "Omalomakkeen asetukset..." chosen from it, a setting
// changed and accepted, and the program left.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/frmMDI.h"
#include "invoice_entry/window/frmLasku.h"
#include "invoice_print/total_and_copy_dialogs.h"
#include "platform/forms/MsgBox.h"
#include "platform/text/textfiles.h"

#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace platform::forms;

namespace {

class PrintMenuRoad : public DemoRoad {};

// A left click at the point of the widget, delivered from the event loop.
void klikkaaMyohemmin(QWidget *w, QPoint kohta)
{
    QPointer<QWidget> kohde(w);
    QTimer::singleShot(0, w, [kohde, kohta] {
        if (kohde)
            QTest::mouseClick(kohde, Qt::LeftButton, Qt::NoModifier, kohta);
    });
}

TEST_F(PrintMenuRoad, OwnLayoutSettingsOpenFromThePrintMenu)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QStringLiteral("esimerkki/esimerkki.qas*laskunsyöttö"), *lukko));
    const QString yritys = root + QStringLiteral("/esimerkki/");

    Road road;
    const int tulos = road.run([&] {
        QWidget *paa = road.waitForWindow(QStringLiteral("frmMDI"));
        ASSERT_TRUE(paa);
        ASSERT_TRUE(road.waitUntil([&] { return lapsiNakyvissa(QStringLiteral("frmLasku")); },
                                   QStringLiteral("the invoice-entry window")));
        auto *lasku = qobject_cast<frmLasku *>(lapsiNakyvissa(QStringLiteral("frmLasku")));
        ASSERT_TRUE(lasku);
        QMenu *tulosta = lasku->mnuTulosta;
        ASSERT_TRUE(tulosta);

        // The menu's title in the window's menu bar, clicked: the menu drops down.
        klikkaaMyohemmin(lasku->menuBar, lasku->menuBar->actionGeometry(tulosta->menuAction()).center());
        ASSERT_TRUE(road.waitUntil([&] { return tulosta->isVisible(); }, QStringLiteral("the print menu")));

        // Its item clicked: the dialog shows with the saved value, is changed and accepted.
        bool tarjottiin = false;
        Road::answerNextDialog<frmOmalomakkeenAsetukset>([&](frmOmalomakkeenAsetukset &d) {
            tarjottiin = d.chkTarjoaTallennusta->isChecked();
            d.chkTarjoaTallennusta->setChecked(false);
            d.cmdOK->click();
        });
        klikkaaMyohemmin(tulosta, tulosta->actionGeometry(lasku->mnuOmalomakkeenAsetukset).center());
        ASSERT_TRUE(road.waitUntil([] { return platform::forms::testhook::pendingAnswers() == 0; },
                                   QStringLiteral("the own-layout settings dialog")));
        ASSERT_TRUE(road.waitUntil([&] { return !tulosta->isVisible(); }, QStringLiteral("the menu closed")));
        EXPECT_TRUE(tarjottiin);
        EXPECT_TRUE(Road::takeMessagesShown().isEmpty());

        // Leaving from the main window's close box: backup, question, end.
        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(paa));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    EXPECT_TRUE(platform::text::readLines(yritys + QStringLiteral("omalomas.oma"))
                    .contains(QStringLiteral("chkTarjoaTallennusta = 0")));
}

}  // namespace
