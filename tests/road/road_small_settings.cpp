// The small settings and tools on the road: the printer fonts accepted from the entry window's
// "&Fontit...", a favourite that runs an entry-window command by its keys, the ledger's
// "&Myöhässä maksetut..." over a period; and the error log read from the company list.
#include "road/ledger_road.h"

#include "app/frame/frmMDI.h"
#include "foundation/error_reporter.h"
#include "foundation/frmFontit.h"
#include "foundation/frmVirheLokinTarkastelu.h"
#include "company/frmJakso.h"
#include "invoice_entry/dialogs/frmJarjTrivi.h"
#include "platform/forms/MsgBox.h"
#include "platform/text/codepages.h"
#include "platform/text/textfiles.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace platform::forms;

namespace {

class SmallSettingsRoad : public DemoLedgerRoad {};

TEST_F(SmallSettingsRoad, FontsAFavouriteAndTheLatePaidView)
{
    const QString yritys = root + QStringLiteral("/esimerkki/");
    // The text before the equals sign becomes the menu caption and the rest is the keys it sends.
    // The file must exist before Main for the test to find the favourite in the menu.
    platform::text::writeLines(yritys + QStringLiteral("suosikit.oma"), {QStringLiteral("&Järjestä rivit=%mj")});
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QStringLiteral("esimerkki/esimerkki.qas*laskunsyöttö"), *lukko));

    Road road;
    const int tulos = road.run([&] {
        QWidget *paa = road.waitForWindow(QStringLiteral("frmMDI"));
        // A failed ASSERT returns from this lambda only, not from the test body around road.run.
        ASSERT_TRUE(paa);
        ASSERT_TRUE(road.waitUntil([&] { return lapsiNakyvissa(QStringLiteral("frmLasku")); },
                                   QStringLiteral("the invoice-entry window")));

        // "&Fontit..." accepted as it opens.
        Road::answerNextDialog<frmFontit>([](frmFontit &d) { d.cmdOK->click(); });
        ASSERT_TRUE(road.chooseMenu(paa, QStringLiteral("mnuFontit")));
        // The saved file is the sign that the dialog was accepted, so this relies on the demo
        // company starting without one.
        ASSERT_TRUE(road.waitUntil([&] { return QFile::exists(yritys + QStringLiteral("fontit.oma")); },
                                   QStringLiteral("the printer fonts saved")));

        // The company's favourite: Alt+M and J open "&Järjestä tuoterivit..." of the entry window.
        QAction *suosikki = paa->findChild<QAction *>(QStringLiteral("mnuSuosikki(1)"));
        ASSERT_TRUE(suosikki);
        EXPECT_EQ(suosikki->text(), QStringLiteral("&Järjestä rivit"));
        // The sort dialog is cancelled and leaves nothing behind; this flag is the only evidence
        // that the favourite's keys reached the command.
        bool jarjestetty = false;
        Road::answerNextDialog<frmJarjTrivi>([&](frmJarjTrivi &d) {
            jarjestetty = true;
            d.cmdPeruuta->click();
        });
        ASSERT_TRUE(road.chooseMenu(paa, QStringLiteral("mnuSuosikki(1)")));
        ASSERT_TRUE(road.waitUntil([&] { return jarjestetty; }, QStringLiteral("the favourite's command")));

        // The ledger's late-paid invoices of a period.
        frmAvoimetLaskut *w = reskontraan(road);
        ASSERT_TRUE(w);
        Road::answerNextDialog<frmJakso>([](frmJakso &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Myöhässä maksetut jaksolta"));
            EXPECT_EQ(d.txtOtsikko->text(), QStringLiteral("Myöhässä maksetut"));
            // A century-wide period, 1.1.2000 to 31.12.2099, keeps the result independent of the
            // day the test runs.
            d.txtAlku->setText(QStringLiteral("1.1.2000"));
            d.txtLoppu->setText(QStringLiteral("31.12.2099"));
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuNaytaMyohaiset")));
        ASSERT_TRUE(road.waitUntil([] { return lapsiNakyvissa(QStringLiteral("frmMyohassaMaksetut")); },
                                   QStringLiteral("the late-paid window")));
        EXPECT_TRUE(Road::takeMessagesShown().isEmpty());

        // The phase switch loaded a new main window.
        QWidget *reskontranPaa = road.waitForWindow(QStringLiteral("frmMDI"));
        // The pointer paa belongs to the entry phase, so the main window is looked up again before
        // it is closed.
        ASSERT_TRUE(reskontranPaa);
        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(reskontranPaa));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
}

TEST_F(SmallSettingsRoad, TheErrorLogFromTheCompanyList)
{
    QString loki;
    // Entry n carries its number in the message, the line and the routine name, for example
    // "Tiedostoa 3 ei löydy" with Rutiini3, so the viewer's order can be told from the text. Entry
    // 1 is written first and is thus the oldest.
    for (int n = 1; n <= 3; ++n)
        loki += VareZevYht2::virhelokinMerkinta(VareZevYht2::fe_VirheraportinOtsake(),
                                                VareZevYht2::pulmaTeksti(53, QStringLiteral("Tiedostoa %1 ei löydy").arg(n),
                                                                         n, QStringLiteral("Moduuli"),
                                                                         QStringLiteral("Rutiini%1").arg(n)));
    // The messages contain ö, so the encoding matters: the bytes are written in the Ansi code
    // page, not as UTF-8.
    writeBytes(logPath(), platform::text::encode(loki, platform::text::Codec::Ansi));
    lukko.emplace();
    // With no company or phase in the start string the program opens at the company list.
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));

    Road road;
    const int tulos = road.run([&] {
        QWidget *luettelo = road.waitForWindow(QStringLiteral("frmYritykset"));
        ASSERT_TRUE(luettelo);
        int listalla = 0;
        QStringList uusimmat;
        bool suljettu = false;
        Road::answerNextDialog<frmVirheLokinTarkastelu>([&](frmVirheLokinTarkastelu &d) {
            // Count and text are copied into locals while the dialog is open, because the checks
            // run after it has closed.
            listalla = d.lst->count();
            d.Command2->click();
            uusimmat = d.Text1->toPlainText().split(u'\n');
            d.cmdSulje->click();
            // Also the wait condition below: if the close button left the viewer visible, the wait
            // would fail.
            suljettu = !d.isVisible();
        });
        ASSERT_TRUE(road.chooseMenu(luettelo, QStringLiteral("mnuVirheLoki")));
        ASSERT_TRUE(road.waitUntil([&] { return suljettu; }, QStringLiteral("the error log viewer")));
        EXPECT_EQ(listalla, 3);
        // Must be an ASSERT, since indexes 1 and 3 are read next. Of the four lines, index 1 holds
        // entry 3 and index 3 holds entry 1, so the newest comes first.
        ASSERT_EQ(uusimmat.size(), 4);
        EXPECT_TRUE(uusimmat[1].contains(QStringLiteral("Tiedostoa 3 ei löydy (virhe 53)")));
        EXPECT_TRUE(uusimmat[3].contains(QStringLiteral("Rutiini1")));
        EXPECT_TRUE(Road::takeMessagesShown().isEmpty());

        // Leaving from the company list needs no message box answer, unlike closing the main
        // window in the test above.
        ASSERT_TRUE(road.chooseMenu(luettelo, QStringLiteral("mnuTiedostoLopeta")));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
}

}  // namespace
