// The settings road: the demo company started straight into invoice entry, a setting changed
// through the entry window's "&Määritä" menu, and the same dialog opened again to see it kept.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/frame/frmMDI.h"
#include "invoice_entry/dialogs/entry_option_dialogs.h"
#include "invoice_entry/dialogs/vat_option_dialogs.h"
#include "platform/forms/MsgBox.h"
#include "platform/text/textfiles.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

using namespace platform::forms;

namespace {

class SettingsRoad : public DemoRoad {};

TEST_F(SettingsRoad, ASettingChangedFromTheEntryWindowsMenuStaysChanged)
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

        // The exchange rate changed and accepted.
        Road::answerNextDialog<frmValuuttakurssi>([](frmValuuttakurssi &d) {
            EXPECT_EQ(d.txtValuuttakurssi->text(), QStringLiteral("1"));
            d.txtValuuttakurssi->setText(QStringLiteral("1,0825"));
            d.txtKotivaluutta->setText(QStringLiteral("USD"));
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(paa, QStringLiteral("mnuValuuttakurssi")));
        ASSERT_TRUE(road.waitUntil([] { return platform::forms::testhook::pendingAnswers() == 0; },
                                   QStringLiteral("the exchange-rate dialog")));

        // Opened again, it shows what was accepted; cancelled, it stays so.
        QString kurssi, valuutta;
        Road::answerNextDialog<frmValuuttakurssi>([&](frmValuuttakurssi &d) {
            kurssi = d.txtValuuttakurssi->text();
            valuutta = d.txtKotivaluutta->text();
            d.cmdPeruuta->click();
        });
        ASSERT_TRUE(road.chooseMenu(paa, QStringLiteral("mnuValuuttakurssi")));
        ASSERT_TRUE(road.waitUntil([] { return platform::forms::testhook::pendingAnswers() == 0; },
                                   QStringLiteral("the exchange-rate dialog again")));
        EXPECT_EQ(kurssi, QStringLiteral("1,0825"));
        EXPECT_EQ(valuutta, QStringLiteral("USD"));

        // A setting the row arithmetic reads: free-text rows take the default VAT from now on.
        Road::answerNextDialog<frmALVkayttaytyminen>([](frmALVkayttaytyminen &d) {
            d.optUusiTuote->setChecked(true);
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(paa, QStringLiteral("mnuALVkayttaytyminen")));
        ASSERT_TRUE(road.waitUntil([] { return !frmALVkayttaytyminen::tekstiriviNollaAlv(); },
                                   QStringLiteral("the free-text VAT setting")));
        EXPECT_TRUE(Road::takeMessagesShown().isEmpty());

        // Leaving from the main window's close box: backup, question, end.
        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(paa));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    EXPECT_TRUE(platform::text::readLines(yritys + QStringLiteral("valuutta.oma"))
                    .contains(QStringLiteral("txtValuuttakurssi = 1,0825")));
}

}  // namespace
