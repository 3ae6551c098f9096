// The bank's reference-payment file fetched through the multibank program on the road: the program's
// location chosen from the company list, then the ledger's "&Kirjaa KTL..." asks the fetch, shows the
// wait window while the (stand-in) program works, and the fetched demo file is shown as read.
#include "road/demo_road.h"
#include "road/road.h"

#include "bank_files/fake_multibank.h"
#include "bank_files/frmKTLpoisto.h"
#include "bank_files/frmKTLtiedosto.h"
#include "bank_files/frmMonipankinOdotusviesti.h"
#include "bank_files/frmMonipankkiNouto.h"
#include "bank_files/frmVelmorMonipankinSijainti.h"
#include "ledger/frmAvoimetLaskut.h"
#include "ledger/frmRsPerustiedot.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/DataGrid.h"
#include "platform/shell/processes.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace platform::forms;

namespace {

// The test sets up a fake bank program with a prepared answer, points the application at it, and
// lets the ledger fetch and show the file. Dialog handlers copy what they see into variables
// declared outside road.run, because the dialogs are gone when the checks at the end compare them
// with the calls the fake recorded. Answers are queued before the step that opens their dialog.
class LedgerMultibankRoad : public DemoRoad {};

TEST_F(LedgerMultibankRoad, TheFetchedDemoFileIsShownAsRead)
{
    FakeMultibank monipankki(home + QStringLiteral("/vodozeri"));
    QFile demo(root + QStringLiteral("/esimerkki/pankki/viitemaksut.ktl"));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    // The demo file's bytes become the fake's reply to "nouto", so the rows shown later come from
    // this content.
    monipankki.answer("nouto", demo.readAll());
    platform::shell::TestSeconds sekunnit(20);
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    QString sijainti, kohde, odotuksenKutsu, luettuOtsikko;
    int luettuja = 0, poistot = 0;
    Road road;
    const int tulos = road.run([&] {
        QWidget *luettelo = road.waitForWindow(QStringLiteral("frmYritykset"));
        ASSERT_TRUE(luettelo);
        // Queued before the location dialog's handler, whose click on cmdSelaa opens the file
        // dialog that takes this answer.
        testhook::queueCommonDialog([&](CommonDialog &d) {
            d.FileName = monipankki.program();
            return true;
        });
        Road::answerNextDialog<frmVelmorMonipankinSijainti>([&](frmVelmorMonipankinSijainti &d) {
            d.cmdSelaa->click();
            // Read back from the box before OK, to show that the browsed path reached the dialog.
            sijainti = d.txtPolkuNimi->text();
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(luettelo, QStringLiteral("mnuMaaritaVelmorMonipankinSijainti")));
        ASSERT_TRUE(road.waitUntil([&] { return !sijainti.isEmpty(); }, QStringLiteral("the program's location")));

        QWidget *paa = avaaLaskunsyotto(road);
        ASSERT_TRUE(paa);
        Road::answerNextDialog<frmRsPerustiedot>([](frmRsPerustiedot &d) { d.cmdOK->click(); });
        ASSERT_TRUE(road.chooseMenu(paa, QStringLiteral("mnuTyovaiheMyyntireskontra")));
        ASSERT_TRUE(road.waitUntil([] { return lapsiNakyvissa(QStringLiteral("frmAvoimetLaskut")); },
                                   QStringLiteral("the ledger's open invoices")));
        auto *w = frmAvoimetLaskut::ladattu();
        ASSERT_TRUE(w);

        // The wait window is seen from the event loop while the program works.
        QTimer katsoja;
        // Each tick looks the window up again, as it exists only for a while; when it is absent
        // the cast gives null and the last text seen is kept.
        QObject::connect(&katsoja, &QTimer::timeout, [&] {
            if (auto *odotus = dynamic_cast<frmMonipankinOdotusviesti *>(Road::window(QStringLiteral("frmMonipankinOdotusviesti"))))
                odotuksenKutsu = odotus->lblParametrit->text();
        });
        Road::answerNextDialog<frmMonipankkiNoutoYksiYritys>([&](frmMonipankkiNoutoYksiYritys &d) {
            kohde = d.txtTiedostonimi->text();
            // Started before the click, since the fetch begins with OK and a later start could
            // miss the wait window.
            katsoja.start(1);
            d.cmdOK->click();
        });
        Road::answerNextDialog<frmKTLtiedosto>([&](frmKTLtiedosto &d) {
            katsoja.stop();
            luettuOtsikko = d.windowTitle();
            luettuja = d.grdKTLtiedosto->RowCount();
            // Stopping here books nothing, yet the run still goes on to the disposal dialog, which
            // the next handler answers.
            d.cmdKeskeyta->click();
        });
        Road::answerNextDialog<frmKTLpoisto>([&](frmKTLpoisto &d) {
            ++poistot;
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTiedostoKTL")));
        ASSERT_TRUE(road.waitUntil([&] { return poistot == 1; }, QStringLiteral("the disposal of the file")));
        // An answer left over would mean that an expected dialog never opened.
        EXPECT_EQ(testhook::pendingAnswers(), 0);
        // The notepad window may or may not be there, so its absence is no failure.
        if (QWidget *muistio = Road::window(QStringLiteral("frmMuistio")))
            muistio->close();
        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(road.waitForWindow(QStringLiteral("frmMDI"))));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    EXPECT_EQ(sijainti, monipankki.program());
    // Only the start of the name is fixed here; the ending is left open.
    EXPECT_TRUE(kohde.startsWith(monipankki.folder() + QStringLiteral("noudetut/~1234567-1_ktl_"))) << kohde.toStdString();
    EXPECT_EQ(monipankki.calls().size(), 1);
    // value(0) gives an empty string if nothing was called, so a missing call fails the check
    // without reading past the list.
    EXPECT_EQ(odotuksenKutsu, monipankki.calls().value(0));
    // The title must end with the very name the fetch dialog proposed, which ties the file shown
    // to the file fetched.
    EXPECT_EQ(luettuOtsikko, QStringLiteral("Esimerkki Oy - Alkuperäinen KTL - ") + kohde);
    EXPECT_EQ(luettuja, 7);
}

}  // namespace
