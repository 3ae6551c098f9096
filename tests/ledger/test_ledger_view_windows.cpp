// The ledger view windows: their totals under the columns, layout, menus without a database, the
// column files, the edits of the all-events windows and their list printouts.
#include "ledger_edit_window_fixture.h"
#include "recording_printer_fixture.h"

#include "foundation/settings_files.h"
#include "documents/search/frmHaku.h"
#include "documents/search/search_source.h"
#include "ledger/frmRsNakyma.h"
#include "ledger/ledger_edits.h"
#include "ledger/ledger_view_windows.h"
#include "platform/core/twips.h"
#include "platform/dao/Database.h"
#include "platform/dao/WorkCounters.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/testhook.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace hook = platform::forms::testhook;
namespace tw = platform::twips;

namespace {

// Opens ledger windows through RsNayta, fetches them by form name and drives them as a user would,
// through grid cells, key events and menu actions. The outcome is checked in the grid and the
// total panels, and for edits in the stored row that RsMuokkaa::lueRivi reads from the database.
// Several tests change the same row behind the window's back to see that a stale view does not
// overwrite it. Answers to message boxes and dialogs are queued before the step that shows them.
class LedgerViewWindows : public LedgerEditWindowFixture {
protected:
    static QAction *komento(QWidget *w, const char *nimi) { return w->findChild<QAction *>(QString::fromLatin1(nimi)); }
    // Null when no such window is loaded; some tests rely on that to see that a window has closed.
    static frmRsNakyma *ikkuna(const char *lomake) { return frmRsNakyma::ladattu(QString::fromLatin1(lomake)); }
    // The x of a column as the grid shows it, in the window's client area.
    static int sarakkeenX(frmRsNakyma *w, int sarake)
    {
        // The viewport position follows the scrolling, and mapping it to the central widget makes
        // it comparable with a panel's x().
        QHeaderView *otsake = w->grd->horizontalHeader();
        return otsake->mapTo(w->centralWidget(), QPoint(otsake->sectionViewportPosition(sarake), 0)).x();
    }
};

TEST_F(LedgerViewWindows, TheOverdueWindowShowsItsTotalsUnderItsColumnsAsShown)
{
    tila("1", "1", "1.3.2026", 100, 100);
    tila("2", "2", "10.3.2026", 250.5, 50.25);
    tila("3", "3", "20.3.2026", 70, 70);  // not yet due
    RsNayta::NaytaEraantyneetLaskut();
    frmRsNakyma *w = ikkuna("frmEraantyneetLaskut");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Erääntyneet laskut");
    EXPECT_EQ(w->grd->RowCount(), 2);
    // 100 + 250,50 invoiced, and below 100 + 50,25 open; the 70 of the third row is in neither
    // sum.
    EXPECT_EQ(w->paneeli("pnlLaskutettu")->text(), "350,50");
    EXPECT_EQ(w->paneeli("pnlAvoinna")->text(), "150,25");
    QStringList otsikot;
    // gridSarake takes the number of a listed column, counted from 0: 0 is Asiakas and 4 is
    // Laskutettu.
    for (int k = 0; k < 9; ++k)
        otsikot << w->grd->Columns(w->gridSarake(k)).Caption();
    EXPECT_EQ(otsikot, QStringList({"Asiakas", "As.no", "Ls.no", "Eräpäivä", "Laskutettu", "Avoinna", "Ylipäiviä",
                                    "Karhuja", "Karhupvm"}));
    EXPECT_FALSE(w->grd->Columns("zLaskuntunniste").Visible());
    w->centralWidget()->resize(700, 400);
    // Called directly so that the layout is computed for the size just set; the pending events
    // then settle the grid before anything is measured.
    w->Form_Resize();
    QApplication::processEvents();
    // Left of the Laskutettu column are 1560 + 660 + 1035 + 1035 twips of columns.
    const int vasen = sarakkeenX(w, w->gridSarake(0));
    EXPECT_EQ(w->paneeli("pnlLaskutettu")->x() - vasen, sarakkeenX(w, w->gridSarake(4)) - vasen);
    // 1560 + 660 + 1035 + 1035 = 4290. The tolerance of 20 twips covers rounding to whole pixels,
    // a pixel being 15 twips at 96 dpi.
    EXPECT_NEAR(tw::fromPixels(w->paneeli("pnlLaskutettu")->x() - vasen), 4290, 20);
    EXPECT_NEAR(tw::fromPixels(w->paneeli("pnlLaskutettu")->width()), 1185, 20);
    // The next panel starts where Laskutettu ends: 4290 + 1185 = 5475.
    EXPECT_NEAR(tw::fromPixels(w->paneeli("pnlAvoinna")->x() - vasen), 5475, 20);
    // Scrolled to column 2 and a column resized: the panel stands under column 4 as shown.
    w->grd->setLeftCol(w->gridSarake(2));
    w->grd->Columns(w->gridSarake(3)).setWidth(1500);
    // No Form_Resize here: scrolling and resizing a column must move the panels by themselves.
    QApplication::processEvents();
    EXPECT_EQ(w->paneeli("pnlLaskutettu")->x(), sarakkeenX(w, w->gridSarake(4)));
    // 300 twips high: the grid keeps its panel, the totals move to the bottom.
    const QRect ennen = w->SSPanel1->geometry();
    w->centralWidget()->resize(700, tw::toPixels(300));
    w->Form_Resize();
    EXPECT_EQ(w->SSPanel1->geometry(), ennen);
    EXPECT_EQ(w->paneeli("pnlAvoinna")->y(), 0);
    // Wider than 32768 twips: the panel is exactly that wide.
    w->centralWidget()->resize(tw::toPixels(40000), 400);
    w->Form_Resize();
    EXPECT_EQ(w->SSPanel1->width(), tw::toPixels(32768));
}

TEST_F(LedgerViewWindows, WithoutAnOpenedDatabaseThePhaseAndCompanyMenusAreHidden)
{
    tila("1", "1", "1.3.2026", 100, 100);
    // Cleared before either window is opened, so both of them load without a database name.
    QmvAloitus::gLaskutustietokanta.clear();
    RsNayta::NaytaEraantyneetLaskut();
    RsNayta::NaytaLaskunTapahtumat("1", "1");
    ASSERT_TRUE(ikkuna("frmEraantyneetLaskut") && ikkuna("frmLaskunTapahtumat"));
    EXPECT_FALSE(ikkuna("frmEraantyneetLaskut")->mnuTyovaihe->menuAction()->isVisible());
    EXPECT_FALSE(ikkuna("frmEraantyneetLaskut")->mnuYritys->menuAction()->isVisible());
    // The same empty name does not hide the phase menu in the window of one invoice's events.
    EXPECT_TRUE(ikkuna("frmLaskunTapahtumat")->mnuTyovaihe->menuAction()->isVisible());
    EXPECT_EQ(ikkuna("frmLaskunTapahtumat")->windowTitle(), "Laskun 1 tapahtumat");
}

TEST_F(LedgerViewWindows, AllRowsWriteTheirColumnFileAndTakeItBackWithTheCurrencyCaptions)
{
    tila("1", "1", "1.3.2026", 100, 100);
    tila("2", "2", "1.3.2026", 100, 100);
    RsNayta::NaytaKaikkiReskontratapahtumat();
    frmRsNakyma *w = ikkuna("frmKaikki");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->grd->Text(0, 1), "2");  // newest invoice first
    // The column is found by its field name, which keeps "mk" while the caption says euro.
    const int laskutettu = w->grd->Columns("Laskutettu mk").ColIndex();
    EXPECT_EQ(w->grd->Columns(laskutettu).Caption(), "Laskutettu euro");
    w->grd->Columns(laskutettu).setWidth(2400);
    w->grd->Columns(3).setVisible(false);
    // The form sits inside an MDI subwindow, and that is what has to be closed. The column file is
    // read only after the pending events have run.
    qobject_cast<QMdiSubWindow *>(w->parentWidget())->close();
    QApplication::processEvents();
    const QString tiedosto = company + "levmrkai.oma";
    // Indexes 0 to 38: each of the 39 columns has a width and a visibility entry, the hidden one
    // too.
    for (int i = 0; i < 39; ++i) {
        EXPECT_FALSE(VareZevYht2::fe_LueAsetus(tiedosto, {}, QStringLiteral("LEVEYS%1").arg(i)).isEmpty()) << i;
        EXPECT_FALSE(VareZevYht2::fe_LueAsetus(tiedosto, {}, QStringLiteral("NÄKYY%1").arg(i)).isEmpty()) << i;
    }
    RsNayta::NaytaKaikkiReskontratapahtumat();
    w = ikkuna("frmKaikki");
    ASSERT_TRUE(w);
    // The column numbers from the first window still apply, since it is the same form opened
    // again. The width went through pixels, hence the tolerance.
    EXPECT_NEAR(w->grd->Columns(laskutettu).Width(), 2400, 20);
    EXPECT_FALSE(w->grd->Columns(3).Visible());
}

TEST_F(LedgerViewWindows, AllRowsOfAHundredThousandReadOnlyTheFirstScreen)
{
    {
        platform::dao::Database db = platform::dao::Database::open(database);
        QList<QVariantList> rivit;
        // The id also serves as the invoice number, so the last row made is the newest invoice.
        // Customer numbers run from 1000 to 1699 and repeat.
        for (int i = 1; i <= 100000; ++i)
            rivit << QVariantList{i, i, QStringLiteral("3"), QString::number(1000 + i % 700), i, 100.0, 0.0};
        // One transaction around all the inserts, so that they are committed once and not row by
        // row.
        db.BeginTrans();
        db.ExecuteEach(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, Asiakasnumero, "
                                      "Laskunnumero, [Laskutettu mk], [Avoinna mk]) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       rivit);
        db.CommitTrans();
    }
    // Reset after the seeding, so that only the reads of opening the window are counted.
    platform::dao::resetWorkCounters();
    RsNayta::NaytaKaikkiReskontratapahtumat();
    frmRsNakyma *w = ikkuna("frmKaikki");
    ASSERT_TRUE(w);
    // This also shows that the order is numeric: compared as text, "99999" would come before
    // "100000".
    EXPECT_EQ(w->grd->Text(0, 1), "100000");  // newest invoice first
    // A window that read the whole table, for its rows or for sorting them, would count 100000
    // here.
    EXPECT_LT(platform::dao::workCounters().rowsRead, 250);
}

// An amount typed into the grid is read whole with at most two decimals, or refused with the
// cell's message and the row left as it was.
TEST_F(LedgerViewWindows, AnAmountCellIsReadWholeWithTwoDecimalsOrRefused)
{
    // In this order: the row changes only at the two last.
    const struct {
        // The refused texts each fail in their own way: a letter inside the number, two
        // separators, a third decimal, exponents past the range of a double, and 400 digits. None
        // may be cut down to a readable beginning, such as 9 from "9x5,93". The stored 100 stays
        // until "12,34", and "-0" then compares equal to 0.
        QString teksti, viesti;  // viesti empty: stored as `tallennettu`
        double tallennettu;
    } tapaukset[] = {
        {"9x5,93", "Syötä vain numeroita ja , tai .", 100},
        {"1.2.3", "Syötä vain numeroita ja , tai .", 100},
        {"10,005", RsMuokkaa::kEnintaanKaksiDesimaalia, 100},
        {"1e400", "Syötä vain numeroita ja , tai .", 100},
        {QString(400, u'9'), "Luku on liian suuri. Syötä enintään 15 numeroa ennen desimaalipilkkua.", 100},
        {"-1e309", "Syötä vain numeroita ja , tai .", 100},
        {"12,34", "", 12.34},
        {"-0", "", 0},
    };
    tila("1", "1", "1.3.2026", 100, 100);
    RsNayta::NaytaKaikkiReskontratapahtumat();
    frmRsNakyma *w = ikkuna("frmKaikki");
    ASSERT_TRUE(w);
    auto *g = w->grd;
    const int avoinna = g->Columns("Avoinna mk").ColIndex();
    for (const auto &t : tapaukset) {
        // Names the case in a failure message, cut to 20 characters because one text has 400.
        SCOPED_TRACE(t.teksti.left(20).toStdString());
        g->moveTo(0, avoinna);
        ASSERT_TRUE(g->openEditor(t.teksti));
        // Queued only where a message is expected, so that no unused answer is left over for the
        // next case.
        if (!t.viesti.isEmpty())
            hook::queueMsgBoxAnswer(platform::forms::vbOK);
        g->commitEdit();
        if (!t.viesti.isEmpty()) {
            // Only the end is compared, as the message may have a beginning of its own.
            EXPECT_TRUE(hook::lastShown().text.endsWith(t.viesti)) << hook::lastShown().text.toStdString();
        }
        // Read from the database and not from the grid, so a value that only shows in the cell
        // would not pass.
        EXPECT_EQ(RsMuokkaa::lueRivi("1").value("Avoinna mk").toDouble(), t.tallennettu);
    }
}

// "&Näytä tulosjoukko" of a view window's search makes the first row that meets it current.
TEST_F(LedgerViewWindows, TheSearchsOkMovesToTheFoundRow)
{
    tila("1", "1", "1.3.2026", 100, 100);
    tila("2", "2", "5.3.2026", 200, 200);
    tila("3", "1", "9.3.2026", 300, 300);
    RsNayta::NaytaKaikkiReskontratapahtumat();
    frmRsNakyma *w = ikkuna("frmKaikki");
    ASSERT_TRUE(w);
    // Starts on a row that does not match, so ending on row 1 proves that the search moved.
    w->grd->setRow(0);
    // Fills in field, operator and condition as the user would; it runs when the trigger below
    // opens the dialog.
    hook::queueModal<frmHaku>([&](frmHaku &d) {
        d.lstKentta->setCurrentText("Eräpäivä");
        d.lstOperaattori->setCurrentText("=");
        d.txtEhto->setText("5.3.2026");
        d.cmdOK->click();
    });
    komento(w, "mnuEtsi")->trigger();
    EXPECT_EQ(w->grd->Text(w->grd->Row(), w->grd->Columns("Eräpäivä").ColIndex()), "5.3.2026");
    EXPECT_EQ(w->grd->Row(), 1);
    // The search target is global state and would otherwise carry over into the tests that follow.
    LsLaskunSyotto::gHakukohde.clear();
}

TEST_F(LedgerViewWindows, CellEditsAreCheckedStoredAndDittoTakesTheCellAbove)
{
    tila("1", "1", "1.3.2026", 100, 100);
    tila("2", "2", "5.3.2026", 200, 200);
    RsNayta::NaytaKaikkiReskontratapahtumat();
    frmRsNakyma *w = ikkuna("frmKaikki");
    ASSERT_TRUE(w);
    auto *g = w->grd;
    const int erapaiva = g->Columns("Eräpäivä").ColIndex(), avoinna = g->Columns("Avoinna mk").ColIndex();
    // Row 0 is invoice 2, as the newest comes first, so the edit is looked up under id 2.
    g->moveTo(0, erapaiva);
    ASSERT_TRUE(g->openEditor("9.4.2026"));
    EXPECT_TRUE(g->commitEdit());
    EXPECT_EQ(RsMuokkaa::lueRivi("2").value("Eräpäivä").toString(), "9.4.2026");

    g->moveTo(1, erapaiva);
    // A lone full stop stands for the value of the same column one row up, here the 9.4.2026 just
    // stored in row 0.
    ASSERT_TRUE(g->openEditor("."));
    EXPECT_TRUE(g->commitEdit());
    EXPECT_EQ(RsMuokkaa::lueRivi("1").value("Eräpäivä").toString(), "9.4.2026");

    g->moveTo(1, avoinna);
    // A refused text must leave the amount at 100, not store the 12 it begins with.
    ASSERT_TRUE(g->openEditor("12x"));
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    g->commitEdit();
    EXPECT_EQ(RsMuokkaa::lueRivi("1").value("Avoinna mk").toDouble(), 100.0);

    // Typed on the new-row line: a row with the session stamp and the next id, current afterwards.
    g->moveTo(g->RowCount(), erapaiva);
    ASSERT_TRUE(g->openEditor("1.6.2026"));
    g->commitEdit();
    QApplication::processEvents();
    // Ids 1 and 2 are taken, so the new row is found under 3.
    const RsMuokkaa::Rivi uusi = RsMuokkaa::lueRivi("3");
    EXPECT_EQ(uusi.value("Eräpäivä").toString(), "1.6.2026");
    EXPECT_EQ(uusi.value("Istunto").toString(), QmvAloitus::gNykyinenIstunto);
    EXPECT_EQ(w->nykyinenKentta("Reskontratunniste"), "3");

    // A row changed elsewhere since it was read is reported, not overwritten.
    {
        auto db = platform::dao::Database::open(database);
        // Written past the window, whose copy of the row still has 100 open.
        db.Execute("UPDATE Reskontra SET [Avoinna mk] = 40 WHERE Reskontratunniste = '1'");
    }
    // etsiRivi makes the found row current, so Row() is then its place; the new row may have
    // shifted the others.
    g->moveTo(w->etsiRivi("Reskontratunniste", "1") ? g->Row() : 1, erapaiva);
    ASSERT_TRUE(g->openEditor("1.5.2026"));
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    g->commitEdit();
    EXPECT_EQ(hook::lastShown().text, RsMuokkaa::kRiviMuuttunut);
    // The edit touches another column than the outside change and is still refused, so the row is
    // compared as a whole and not just the edited cell.
    EXPECT_EQ(RsMuokkaa::lueRivi("1").value("Eräpäivä").toString(), "9.4.2026");
}

TEST_F(LedgerViewWindows, DeleteAsksOnlyWithWholeRowsSelectedInBothAllEventsWindows)
{
    // Each of the two windows deletes one row for good, so the second one opens on what the first
    // left.
    tila("1", "1", "1.3.2026", 100, 100);
    tila("2", "2", "5.3.2026", 200, 200);
    tila("3", "3", "5.3.2026", 300, 300);
    for (const char *lomake : {"frmKaikki", "frmAsKaikki"}) {
        if (QLatin1String(lomake) == QLatin1String("frmKaikki"))
            RsNayta::NaytaKaikkiReskontratapahtumat();
        else
            RsNayta::NaytaAsKaikki("100");
        frmRsNakyma *w = ikkuna(lomake);
        ASSERT_TRUE(w) << lomake;
        hook::clearShown();
        w->grd->clearSelBookmarks();
        // 46 is the key code of Delete. A current row alone is not enough: with no row selected,
        // nothing may be asked.
        emit w->grd->KeyDown(46, 0);
        EXPECT_TRUE(hook::shown().isEmpty()) << lomake;
        w->grd->setRow(0);
        // The recordset has to stand on row 0 as well, because the bookmark added next is that of
        // its current row.
        w->grd->rowSource()->setCurrentRow(0);
        w->grd->addSelBookmark(w->dat.Recordset.Bookmark());
        hook::queueMsgBoxAnswer(platform::forms::vbNo);
        emit w->grd->KeyDown(46, 0);
        EXPECT_EQ(hook::lastShown().text, "Haluatko poistaa rivin?");
        EXPECT_EQ(hook::lastShown().title, "Rivin poisto");
        // After the answer No the row is still there with its 39 fields; a missing row would come
        // back empty.
        EXPECT_EQ(RsMuokkaa::lueRivi(w->grd->Text(0, 2).trimmed()).size(), 39);
        // Noted before the deletion, since row 0 of the grid may then show another event.
        const QString poistettava = w->grd->Text(0, 2).trimmed();
        hook::queueMsgBoxAnswer(platform::forms::vbYes);
        emit w->grd->KeyDown(46, 0);
        EXPECT_TRUE(RsMuokkaa::lueRivi(poistettava).isEmpty()) << lomake;
    }
}

TEST_F(LedgerViewWindows, DeletingAnEventKeepsARowChangedElsewhereSinceTheViewReadIt)
{
    tila("1", "1", "1.3.2026", 100, 100);
    tila("2", "2", "5.3.2026", 200, 200);
    RsNayta::NaytaKaikkiReskontratapahtumat();
    frmRsNakyma *w = ikkuna("frmKaikki");
    ASSERT_TRUE(w);
    // Makes event 1 current, as the delete command works on the current row.
    ASSERT_TRUE(w->etsiRivi("Reskontratunniste", "1"));
    {
        auto db = platform::dao::Database::open(database);
        db.Execute("UPDATE Reskontra SET [Avoinna mk] = 40 WHERE Reskontratunniste = '1'");
    }
    // Two answers, used in this order: Yes to the question of deletion, then OK to the message
    // that the row has changed.
    hook::queueMsgBoxAnswer(platform::forms::vbYes);
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    komento(w, "mnuMuokkaaPoistaTapahtuma")->trigger();
    EXPECT_EQ(hook::lastShown().text, RsMuokkaa::kRiviMuuttunut);
    // The row survives with the value written from outside.
    EXPECT_EQ(RsMuokkaa::lueRivi("1").value("Avoinna mk").toDouble(), 40.0);

    // Read again, the row is deleted.
    ASSERT_TRUE(w->etsiRivi("Reskontratunniste", "1"));
    // The same command now passes without the message, so only the question needs an answer.
    hook::queueMsgBoxAnswer(platform::forms::vbYes);
    komento(w, "mnuMuokkaaPoistaTapahtuma")->trigger();
    EXPECT_TRUE(RsMuokkaa::lueRivi("1").isEmpty());
    EXPECT_EQ(RsMuokkaa::lueRivi("2").size(), 39);
}

TEST_F(LedgerViewWindows, DeletingAWholeInvoiceAsksAndTheCustomersLatePaidWindowKeepsShowingIt)
{
    // Due 15.1.2026 and paid in full on 1.2.2026, so the invoice counts as late and has nothing
    // open.
    rivi({{"Laskuntunniste", "5"}, {"Reskontratunniste", "5"}, {"Tila", "3"}, {"Asiakasnumero", "100"},
          {"Laskunnumero", "5"}, {"Laskun pvm", "1.1.2026"}, {"Eräpäivä", "15.1.2026"}, {"Laskutettu mk", 100.0},
          {"Avoinna mk", 0.0}, {"Viimeisin suorituspäivä", "1.2.2026"}, {"Suoritusta mk", 100.0},
          {"Viimeisin suoritus mk", 100.0}});
    RsNayta::NaytaMyMaAsJakso("100", "1.1.2026", "31.3.2026");
    frmRsNakyma *w = ikkuna("frmMyMaAsJakso");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Myöhässä maksetut - asiakas 100");
    ASSERT_EQ(w->grd->RowCount(), 1);
    EXPECT_EQ(w->paneeli("pnlSuoritusta")->text(), "100,00");
    // This window totals only what was paid; the panel for the invoiced sum stays blank although
    // the row has 100.
    EXPECT_EQ(w->paneeli("pnlLaskutettu")->text(), "");
    w->grd->setRow(0);
    // Answering No must leave the invoice in the database.
    hook::queueMsgBoxAnswer(platform::forms::vbNo);
    komento(w, "mnuMuokkaaPoistaLasku")->trigger();
    EXPECT_EQ(RsMuokkaa::lueRivi("5").size(), 39);
    hook::queueMsgBoxAnswer(platform::forms::vbYes);
    komento(w, "mnuMuokkaaPoistaLasku")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(RsMuokkaa::lueRivi("5").isEmpty());
    // The same window object is still loaded, not a new one under the same name.
    EXPECT_EQ(ikkuna("frmMyMaAsJakso"), w);
    // The row is gone from the database, yet the window goes on showing what it read when it was
    // opened.
    EXPECT_EQ(w->grd->RowCount(), 1);
}

TEST_F(LedgerViewWindows, TheOpenAtADateWindowShowsAFixtureTableWithItsTotals)
{
    const QString tiedosto = VareZevYht2::gTilapaisHakemisto + "rsappdb.tmp";
    {
        // The scope closes the work file before the window is given it.
        auto kanta = platform::dao::Database::createWorkFile(tiedosto);
        // The rows below are inserted by position, so their thirteen values must follow this
        // column order.
        kanta.Execute("CREATE TABLE [Avoimet-per-pvm] (zTila TEXT (255), zLaskuntunniste TEXT (255), "
                      "zReskontratunniste TEXT (255), [zAsiakkaan nimi] TEXT (255), zAsiakasnumero TEXT (255), "
                      "zLaskunnumero TEXT (255), [zLaskun pvm] TEXT (255), zEräpäivä TEXT (255), [zLaskutettu mk] DOUBLE, "
                      "[zAvoinna mk] DOUBLE, zMaksupäivä TEXT (255), [zMaksu mk] DOUBLE, [zKassa-ale mk] DOUBLE)");
        kanta.Execute("INSERT INTO [Avoimet-per-pvm] VALUES ('1', '1', '1', 'A', '100', '1', '1.1.2026', '15.1.2026', "
                      "100, 60.5, '', 0, 0)");
        kanta.Execute("INSERT INTO [Avoimet-per-pvm] VALUES ('2', '2', '2', 'B', '101', '2', '1.1.2026', '15.1.2026', "
                      "200, 200, '', 0, 0)");
    }
    RsNayta::NaytaAvoimetPerPvm(tiedosto, "31.1.2026");
    frmRsNakyma *w = ikkuna("frmAvoimetPerPvm");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Avoimet laskut per 31.1.2026");
    // 100 + 200 invoiced, and below 60,50 + 200 open.
    EXPECT_EQ(w->paneeli("pnlLaskutettu")->text(), "300,00");
    EXPECT_EQ(w->paneeli("pnlAvoinna")->text(), "260,50");
    EXPECT_EQ(komento(w, "mnuEtsi")->text(), "&Etsi ..");
    // Any ledger change closes it.
    RsNayta::UudistaNakyvatTiedot(QStringLiteral("Avoimet"));
    // The pending events are run first, so that the closing has been carried out when the window
    // is looked up.
    QApplication::processEvents();
    EXPECT_FALSE(ikkuna("frmAvoimetPerPvm"));
}

// Adds the recording printer to the window tests, so that a list printout can be searched page by
// page. The printer is installed after the base set-up and removed before the base tears down.
class LedgerViewLists : public LedgerViewWindows {
protected:
    void SetUp() override
    {
        LedgerViewWindows::SetUp();
        tulostin.asenna(root);
        jobs = tulostin.jobs;
    }
    void TearDown() override
    {
        TallennettuTulostin::pura();
        LedgerViewWindows::TearDown();
    }
    // A text on the page, or its beginning of at least `alku` characters where its column cut it.
    bool tekstia(const printer::Page &sivu, const QString &t, int alku = -1)
    {
        // With the default alku only an exact match counts. With 12, "Laskutettu e" passes for
        // "Laskutettu euro" but "Laskutettu" with its 10 characters does not, so a badly cut
        // heading still fails.
        for (const printer::DrawOp &op : sivu.ops)
            if (op.kind == printer::DrawOp::Kind::Text &&
                (op.text == t || (alku > 0 && op.text.size() >= alku && t.startsWith(op.text))))
                return true;
        return false;
    }
    TallennettuTulostin tulostin;
    // The list is shared with the printer, so it grows as the windows print.
    std::shared_ptr<printer::RecordingBackend::Jobs> jobs;
};

TEST_F(LedgerViewLists, AllRowsPrintTheirSumsAndOneCustomersRowsEmptySums)
{
    tila("1", "1", "1.3.2026", 100, 100);
    tila("2", "2", "1.3.2026", 250.5, 50);
    RsNayta::NaytaKaikkiReskontratapahtumat();
    RsNayta::NaytaAsKaikki("100");
    // Printed in this order, so job 0 is the list of all rows and job 1 that of the customer.
    komento(ikkuna("frmKaikki"), "mnuTulostaLuettelo")->trigger();
    komento(ikkuna("frmAsKaikki"), "mnuTulostaLuettelo")->trigger();
    ASSERT_EQ(jobs->size(), 2u);
    const printer::Page &kaikki = jobs->at(0).pages.at(0), &asiakkaan = jobs->at(1).pages.at(0);
    EXPECT_TRUE(tekstia(kaikki, "Laskutettu euro", 12));
    // 100 + 250,50, the sum of the invoiced column.
    EXPECT_TRUE(tekstia(kaikki, "350,50"));
    EXPECT_TRUE(tekstia(asiakkaan, "Laskutettu euro", 12));
    // The heading is printed there too, but its sum is left out, so the text must not be found
    // anywhere on the page.
    EXPECT_FALSE(tekstia(asiakkaan, "350,50"));
}

TEST_F(LedgerViewLists, AnEmptyWindowPrintsNothing)
{
    // No rows are added first; the window still opens, and only printing is turned down with a
    // message.
    RsNayta::NaytaEraantyneetLaskut();
    ASSERT_TRUE(ikkuna("frmEraantyneetLaskut"));
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    komento(ikkuna("frmEraantyneetLaskut"), "mnuTulostaLuettelo")->trigger();
    EXPECT_EQ(hook::lastShown().text, "Ei tulostettavaa.");
    EXPECT_TRUE(jobs->empty());
}

}  // namespace
