// The ledger road: from invoice entry through "Työ&vaihe" → "&Myyntireskontra" to the ledger
// settings, confirmed with OK as every start of the ledger is.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/frame/frmMDI.h"
#include "foundation/dates.h"
#include "ledger/frmRsPerustiedot.h"
#include "platform/forms/MsgBox.h"
#include "platform/text/textfiles.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace platform::forms;

namespace {

// Passes through the settings dialog once and looks at the result from two sides: what the dialog
// proposed, copied into locals while it was open, and what the settings file holds after the
// program has ended. Both are compared with the same date, worked out before the session starts.
class LedgerRoad : public DemoRoad {};

TEST_F(LedgerRoad, TheLedgerStartsWithItsSettingsConfirmed)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QStringLiteral("esimerkki/esimerkki.qas*laskunsyöttö"), *lukko));
    const QString yritys = root + QStringLiteral("/esimerkki/");
    // Counted from the program's own clock and written without leading zeros: on 5 March 2025 this
    // gives "4.3.2025".
    const QString eilen = VareZevYht2::nykyhetki().date().addDays(-1).toString(QStringLiteral("d.M.yyyy"));

    Road road;
    const int tulos = road.run([&] {
        QWidget *paa = road.waitForWindow(QStringLiteral("frmMDI"));
        ASSERT_TRUE(paa);
        // The menu choice belongs to the invoice-entry phase, so its window has to be up first.
        ASSERT_TRUE(road.waitUntil([&] { return lapsiNakyvissa(QStringLiteral("frmLasku")); },
                                   QStringLiteral("the invoice-entry window")));

        QStringList valilehdet;
        QString kasittely, suoritukset;
        // Starts as true, so the later check for a hidden cancel button also fails if the dialog
        // was never answered.
        bool peruutusNakyy = true;
        // The fields are copied out here because the OK click ends the dialog, and the checks come
        // after it.
        Road::answerNextDialog<frmRsPerustiedot>([&](frmRsPerustiedot &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Myyntireskontran perustiedot"));
            for (int i = 0; i < d.SSTab1->count(); ++i)
                valilehdet << d.SSTab1->tabText(i);
            kasittely = d.txtKasittelypaiva->text();
            suoritukset = d.txtSuoritustenpaiva->text();
            peruutusNakyy = d.cmdPeruuta->isVisible();
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(paa, QStringLiteral("mnuTyovaiheMyyntireskontra")));
        ASSERT_TRUE(road.waitUntil([] { return lapsiNakyvissa(QStringLiteral("frmAvoimetLaskut")); },
                                   QStringLiteral("the ledger's open invoices")));
        EXPECT_EQ(valilehdet.size(), 4);
        // value() returns an empty string for an index out of range, so too few tabs give a failed
        // check and not a crash.
        EXPECT_EQ(valilehdet.value(2), QStringLiteral("Pankit (KTL)"));
        EXPECT_EQ(kasittely, eilen);
        EXPECT_EQ(suoritukset, eilen);
        EXPECT_FALSE(peruutusNakyy);
        EXPECT_TRUE(Road::takeMessagesShown().isEmpty());

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(road.waitForWindow(QStringLiteral("frmMDI"))));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    const QStringList rivit = platform::text::readLines(yritys + QStringLiteral("rsperus.oma"));
    EXPECT_EQ(rivit.size(), 49);
    EXPECT_EQ(rivit.value(0), QStringLiteral("KÄSITTELYPÄIVÄ = ") + eilen);
    EXPECT_EQ(rivit.value(2), QStringLiteral("SUORITUSTENPÄIVÄ = ") + eilen);
}

}  // namespace
