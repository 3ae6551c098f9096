// The manual-edit commands of the ledger main window: the whole-invoice deletion and its question,
// adding and correcting a row and coming back to it in the rebuilt window.
#include "ledger_edit_window_fixture.h"

#include "ledger/frmMuutaTietoja.h"
#include "ledger/ledger_edits.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/testhook.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace hook = platform::forms::testhook;

namespace {

// Runs the commands through the window's own menu actions. A command that changes the ledger
// replaces the window, so a test must go on with the pointer uudistettu returns and drop the old
// one.
class LedgerEditCommands : public LedgerEditWindowFixture {
protected:
    // The command runs within this call, so the answers and dialog handlers it needs must be
    // queued beforehand.
    static void komento(QWidget *w, const char *nimi) { w->findChild<QAction *>(QString::fromLatin1(nimi))->trigger(); }
    // The window after the rebuild a command started.
    frmAvoimetLaskut *uudistettu()
    {
        // Two rounds of events, because the command itself returns before the new window is in
        // place.
        QApplication::processEvents();
        QApplication::processEvents();
        return frmAvoimetLaskut::ladattu();
    }
    // The id in column 1 identifies a row across a rebuild, which a row index does not.
    QString nykyinenRivi(frmAvoimetLaskut *w) { return w->grdAvoimetLaskut->Text(w->grdAvoimetLaskut->Row(), 1).trimmed(); }
};

TEST_F(LedgerEditCommands, DeletingTheWholeInvoiceAsksFirstAndNoChangesNothing)
{
    tila("1", "1", "1.3.2026", 100, 100);
    tila("2", "2", "5.3.2026", 200, 200);
    frmAvoimetLaskut *w = nayta();
    ASSERT_TRUE(w);
    w->grdAvoimetLaskut->setRow(0);
    hook::queueMsgBoxAnswer(platform::forms::vbNo);
    komento(w, "mnuMuokkaaPoistaLasku");
    EXPECT_EQ(hook::lastShown().text, "Haluatko varmasti poistaa koko laskun?");
    // After No the very same window is still loaded, so it can be used again for the second
    // attempt below.
    EXPECT_EQ(uudistettu(), w);
    EXPECT_EQ(w->grdAvoimetLaskut->RowCount(), 2);

    hook::queueMsgBoxAnswer(platform::forms::vbYes);
    komento(w, "mnuMuokkaaPoistaLasku");
    frmAvoimetLaskut *uusi = uudistettu();
    ASSERT_TRUE(uusi);
    EXPECT_EQ(uusi->grdAvoimetLaskut->RowCount(), 1);
    // Reading an id that is gone gives an empty row, not an error.
    EXPECT_EQ(RsMuokkaa::lueRivi("1").size(), 0);
}

TEST_F(LedgerEditCommands, OnAnEmptyViewTheDeletionAsksNothing)
{
    frmAvoimetLaskut *w = nayta();
    ASSERT_TRUE(w);
    // Messages of earlier commands are dropped first, so that an empty list can only mean this one
    // asked nothing. No answer is queued either.
    hook::clearShown();
    komento(w, "mnuMuokkaaPoistaLasku");
    EXPECT_TRUE(hook::shown().isEmpty());
}

TEST_F(LedgerEditCommands, AnAddedRowIsCurrentInItsColumnAfterTheRebuild)
{
    tila("1", "1", "1.3.2026", 100, 100);
    frmAvoimetLaskut *w = nayta();
    ASSERT_TRUE(w);
    w->grdAvoimetLaskut->setRow(0);
    // The column is set to 5 so that the check after the rebuild can tell a kept column from a
    // default one.
    w->grdAvoimetLaskut->setCol(5);
    hook::queueModal<frmMuutaTietoja>([](frmMuutaTietoja &d) {
        EXPECT_EQ(d.windowTitle(), "Lisää reskontratapahtuma");
        d.laatikko("Tila")->setText("1");
        d.laatikko("Laskun pvm")->setText("2.3.2026");
        d.laatikko("Eräpäivä")->setText("20.3.2026");
        d.laatikko("Laskutettu mk")->setText("50");
        d.laatikko("Avoinna mk")->setText("50");
        d.cmdOK->click();
    });
    komento(w, "mnuMuokkaaLisaaTapahtuma");
    frmAvoimetLaskut *uusi = uudistettu();
    ASSERT_TRUE(uusi);
    ASSERT_EQ(uusi->grdAvoimetLaskut->RowCount(), 2);
    // The new row follows id 1 and becomes 2. It must be the current one, although row 1 was
    // current when the command started.
    EXPECT_EQ(nykyinenRivi(uusi), "2");
    EXPECT_EQ(uusi->grdAvoimetLaskut->Col(), 5);
}

TEST_F(LedgerEditCommands, ACorrectedRowIsCurrentAgainFromTheMenuAndByDoubleClick)
{
    tila("1", "1", "1.3.2026", 100, 100);
    tila("2", "2", "5.3.2026", 200, 200);
    frmAvoimetLaskut *w = nayta();
    ASSERT_TRUE(w);
    // The first round goes through the menu and the second by double click, each starting from the
    // window the round before left.
    for (int kerta = 0; kerta < 2; ++kerta) {
        w->grdAvoimetLaskut->setRow(1);
        w->grdAvoimetLaskut->setCol(6);
        // Read anew each round, since the changed due date may have moved the rows and index 1 can
        // then be another invoice.
        const QString tunniste = nykyinenRivi(w);
        hook::queueModal<frmMuutaTietoja>([&](frmMuutaTietoja &d) {
            EXPECT_EQ(d.windowTitle(), "Korjaa reskontratapahtumaa");
            // A different date each round, so that the second save can be told from the first.
            d.laatikko("Eräpäivä")->setText(kerta == 0 ? "1.2.2026" : "2.2.2026");
            d.cmdOK->click();
        });
        if (kerta == 0)
            komento(w, "mnuMuokkaaKorjaaTapahtumaa");
        else
            emit w->grdAvoimetLaskut->doubleClicked(w->grdAvoimetLaskut->model()->index(1, 6));
        w = uudistettu();
        ASSERT_TRUE(w);
        EXPECT_EQ(nykyinenRivi(w), tunniste);
        EXPECT_EQ(w->grdAvoimetLaskut->Col(), 6);
        EXPECT_EQ(RsMuokkaa::lueRivi(tunniste).value("Eräpäivä").toString(), kerta == 0 ? "1.2.2026" : "2.2.2026");
    }
}

}  // namespace
