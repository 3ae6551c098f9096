// The entry window's layout and keys: the row panel and totals follow the window, the totals stand
// under their columns, the stored positions, the window arrangement, F7 and Shift+Enter, the focus marks.
#include "entry_window_fixture.h"

#include "app/frame/frmMDI.h"
#include "foundation/stand_in_windows.h"
#include "platform/core/twips.h"
#include "platform/forms/geometry.h"
#include "platform/text/textfiles.h"
#include "registers/entry_register_window.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QHeaderView>
#include <QScrollBar>

using namespace LsGlobaalit;
namespace fm = platform::forms;

namespace {

// Checks the geometry and key handling of the entry window by resizing, scrolling, moving the
// focus or sending a key, then reading back what the window did. Expected positions are worked out
// in twips, at 15 to a pixel, from the grid and the area rather than from fixed numbers, so they
// follow the window's real sizes. Stored positions pass through small files in the company folder,
// and the tests write, move away and read back to prove the round trip. The arrangement test
// builds its own window inside the main window, so it also has to dispose of it.
class EntryLayout : public EntryWindowFixture {};

TEST_F(EntryLayout, ShortWindowHidesTheRowsAndTotalsAndGrowingBringsThemBack)
{
    frmLasku &w = open();
    w.show();
    const int ylin = fm::topTwips(w.pnlTuoterivit);
    // The window must already be shown here: Qt sends a visible widget its resize event at once,
    // while a hidden one gets it only when shown, and the heights are read straight after.
    w.alue->resize(700, platform::twips::toPixels(ylin + 300));  // not more than top + 300
    EXPECT_EQ(w.pnlTuoterivit->height(), 0);
    EXPECT_EQ(w.pnlLoppusumma->height(), 0);

    w.alue->resize(900, 600);
    // The height is read back from the area. If the area has all 600 pixels it is 9000 twips,
    // which puts the totals at 8700 and ends the row panel there.
    const int korkeus = fm::scaleHeightTwips(w.alue);
    EXPECT_EQ(fm::heightTwips(w.pnlTuoterivit), korkeus - 300 - ylin);
    EXPECT_EQ(fm::topTwips(w.pnlMaaraYht), korkeus - 300);
    EXPECT_EQ(fm::heightTwips(w.pnlMaaraYht), 270);  // 275 twips, whole pixels
    EXPECT_EQ(w.pnlTuoterivit->width(), 900);
    EXPECT_EQ(w.pnlTuoterivit->x(), 0);
}

TEST_F(EntryLayout, TotalPanelsStandUnderTheirColumnsAlsoWhenScrolled)
{
    frmLasku &w = open();
    w.show();
    w.alue->resize(500, 600);  // narrower than the columns: the grid scrolls
    fm::DataGrid *g = w.grdTuoterivit;
    // Gives a column's left edge in the same coordinates as the total panels.
    // columnViewportPosition already takes off the scrolling, and each call measures anew, so one
    // lambda serves before and after a scroll or a resize.
    auto vasen = [&](int sarake) {
        return fm::leftTwips(w.pnlTuoterivit) + fm::leftTwips(g) +
               platform::twips::fromPixels(g->viewport()->x() + g->columnViewportPosition(sarake));
    };
    const std::pair<QLabel *, int> luukut[] = {{w.pnlMaaraYht, 3}, {w.pnlYhtMkYht, 6}, {w.pnlAleMkYht, 8},
                                               {w.pnlNtoMkYht, 9}, {w.pnlAlvMkYht, 11}, {w.pnlLoppusumma, 12}};
    for (const auto &[luukku, sarake] : luukut) {
        EXPECT_EQ(fm::leftTwips(luukku), vasen(sarake)) << sarake;
        EXPECT_EQ(fm::widthTwips(luukku), g->Columns(sarake).Width()) << sarake;
    }
    // The scroll bar counts whole columns, not pixels, so 3 makes column 3 the leftmost. The
    // assertion stops the test if the grid did not scroll, as the loop below would then prove
    // nothing new.
    g->horizontalScrollBar()->setValue(3);
    ASSERT_EQ(g->LeftCol(), 3);
    for (const auto &[luukku, sarake] : luukut)
        EXPECT_EQ(fm::leftTwips(luukku), vasen(sarake)) << sarake;
    // A column resized by the user moves the panels and is stored.
    g->horizontalHeader()->resizeSection(4, 120);
    EXPECT_EQ(fm::leftTwips(w.pnlLoppusumma), vasen(12));
    // Widths are stored in twips: 120 pixels * 15 = 1800.
    EXPECT_TRUE(platform::text::readLines(company + QStringLiteral("saratruu.oma")).contains(QStringLiteral("LEVEYS4 = 1800")));
}

TEST_F(EntryLayout, RowPanelEdgeMovesAndItsTopIsStoredAndRead)
{
    frmLasku &w = open();
    w.show();
    w.alue->resize(900, 600);
    // The lower edge is the fixed point: moving the top must change the height by the same amount
    // the other way.
    const int alaReuna = fm::topTwips(w.pnlTuoterivit) + fm::heightTwips(w.pnlTuoterivit);
    w.pudotaTuoterivipaneeli(3000);
    EXPECT_EQ(fm::topTwips(w.pnlTuoterivit), 3000);
    EXPECT_EQ(fm::topTwips(w.pnlTuoterivit) + fm::heightTwips(w.pnlTuoterivit), alaReuna);
    w.pudotaTuoterivipaneeli(alaReuna + 15);  // below the lower edge: nothing moves
    EXPECT_EQ(fm::topTwips(w.pnlTuoterivit), 3000);

    LsLaskunSyotto::TuoterivipaneelinPaikkaTallenna();
    EXPECT_EQ(platform::text::readLines(company + QStringLiteral("lstrko.oma")), QStringList({"3000"}));
    // Moved away first, so that only the reading can bring back 3000.
    w.pudotaTuoterivipaneeli(4500);
    LsLaskunSyotto::TuoterivipaneelinPaikkaLue();
    EXPECT_EQ(fm::topTwips(w.pnlTuoterivit), 3000);
    // A stored 0 counts as no position, so reading it leaves the panel where it is.
    writeBytes(company + QStringLiteral("lstrko.oma"), "0\r\n");
    LsLaskunSyotto::TuoterivipaneelinPaikkaLue();
    EXPECT_EQ(fm::topTwips(w.pnlTuoterivit), 3000);
}

TEST_F(EntryLayout, RecommendedArrangementAndTheWindowMenu)
{
    QmvAloitus::gVaihtoKaynnissa = true;  // unloading the main window ends nothing
    frmMDI &m = frmMDI::instance();
    m.show();
    auto *lasku = new frmLasku;
    m.naytaLapsi(lasku);
    m.naytaLapsi(new Sijaisikkuna(QStringLiteral("frmTuote"), QStringLiteral("Tuotteet")));
    m.naytaLapsi(new Sijaisikkuna(QStringLiteral("frmAsiakas"), QStringLiteral("Asiakkaat")));
    // The two heights take both branches: with the whole height usable, 700 pixels are 10500 twips
    // and leave 8500 for the invoice, while 100 pixels are 1500 and give it two thirds, 1000.
    for (int korkeus : {700, 100}) {
        m.mdiArea->setFixedSize(820, korkeus);
        m.resize(900, korkeus + 200);
        // The new sizes take effect through layout events, which have to run before the viewport
        // is measured.
        QCoreApplication::processEvents();
        const QSize sisus = m.mdiArea->viewport()->size();
        // T = H - 2000 twips; under 2000 twips two thirds of H.
        const int h = platform::twips::fromPixels(sisus.height());
        const int t = h - 2000 >= 0 ? h - 2000 : h * 2 / 3;
        const int tp = platform::twips::toPixels(t), w2 = platform::twips::toPixels(platform::twips::fromPixels(sisus.width()) / 2);
        LsAloitus::IkkunatSuositusasetelmaan();
        EXPECT_EQ(lasku->parentWidget()->geometry(), QRect(0, 0, sisus.width(), tp)) << korkeus;
        EXPECT_EQ(m.lapsi(QStringLiteral("frmTuote"))->parentWidget()->geometry(),
                  QRect(0, tp, w2, platform::twips::toPixels(h - t)))
            << korkeus;
        EXPECT_EQ(m.lapsi(QStringLiteral("frmAsiakas"))->parentWidget()->geometry(),
                  QRect(w2, tp, w2, platform::twips::toPixels(h - t)))
            << korkeus;
    }
    lasku->mnuIkkunaSyotto->trigger();
    EXPECT_TRUE(lasku->parentWidget()->isMaximized());
    lasku->mnuIkkunaSuositus->trigger();
    EXPECT_FALSE(lasku->parentWidget()->isMaximized());
    lasku->mnuIkkunatTallenna->trigger();
    EXPECT_TRUE(QFileInfo::exists(company + QStringLiteral("lsmdikk.oma")));
    EXPECT_TRUE(QFileInfo::exists(company + QStringLiteral("lstrko.oma")));
    frmMDI::unload();
    // Deferred deletions wait for an event loop, which the test does not run, so they are carried
    // out here before the fixture is torn down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(EntryLayout, F7FromEveryControlGoesToTheNewRowLine)
{
    for (bool rivit : {false, true}) {
        if (rivit)
            addRows({{"A", QStringLiteral("1")}, {"B", QStringLiteral("2")}});
        frmLasku &w = open();
        w.show();
        QWidget *ohjaimet[] = {w.grdOts1, w.grdOts2,  w.grdOts3,  w.grdOts4,    w.grdLaskOs,
                               w.grdToimOs, w.grdSummat, w.txtAsno, w.txtToimAsno, w.txtAsiakkaanMuistio1,
                               w.optLasku, w.optKuitti, w.optTilaus, w.optLahete, w.grdTuoterivit};
        for (QWidget *o : ohjaimet) {
            // Starts each control from column 3, so a key that does nothing cannot pass on the
            // cell left by the control before it.
            w.grdTuoterivit->moveTo(0, 3);
            o->setFocus();
            key(o, Qt::Key_F7);
            EXPECT_EQ(w.focusWidget(), w.grdTuoterivit) << o->objectName().toStdString();
            // The new row line comes after the existing rows: index 2 after two rows, 0 in an
            // empty grid.
            EXPECT_EQ(w.grdTuoterivit->Row(), rivit ? 2 : 0) << o->objectName().toStdString();
            EXPECT_EQ(w.grdTuoterivit->Col(), 0) << o->objectName().toStdString();
        }
        window.reset();
    }
}

TEST_F(EntryLayout, ShiftEnterWorksOnlyInTheRowGrid)
{
    addRows({{"A", QStringLiteral("1")}});
    frmLasku &w = open();
    w.show();
    w.grdTuoterivit->moveTo(0, 2);
    w.grdOts2->setFocus();
    key(w.grdOts2, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(w.grdTuoterivit->Row(), 0);
    EXPECT_EQ(w.grdTuoterivit->Col(), 2);
    w.grdTuoterivit->setFocus();
    key(w.grdTuoterivit, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(w.grdTuoterivit->Row(), 1);
    EXPECT_EQ(w.grdTuoterivit->Col(), 0);
}

TEST_F(EntryLayout, GridWithTheFocusHasItsPanelRaised)
{
    frmLasku &w = open();
    w.show();
    // Focus events reach only the active window, and the bevels follow them.
    QApplication::setActiveWindow(&w);
    w.grdOts1->setFocus();
    EXPECT_EQ(frmLasku::BevelOuter(w.pnlOts1), 2);
    EXPECT_EQ(frmLasku::BevelOuter(w.pnlTuoterivit), 1);
    w.grdTuoterivit->setFocus();
    EXPECT_EQ(frmLasku::BevelOuter(w.pnlOts1), 1);
    EXPECT_EQ(frmLasku::BevelOuter(w.pnlTuoterivit), 2);
    // A text box is no grid, so the row panel drops back to 1 with no other grid taking the mark.
    w.txtAsno->setFocus();
    EXPECT_EQ(frmLasku::BevelOuter(w.pnlTuoterivit), 1);
}

}  // namespace
