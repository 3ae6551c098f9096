// The ledger main window "Avoimet laskut": its view, totals, layout, commands and stand-ins.
#include "ledger_window_fixture.h"
#include "ledger/ledger_views.h"
#include "recording_printer_fixture.h"

#include "company/frame.h"
#include "foundation/session_globals.h"
#include "foundation/not_in_use.h"
#include "foundation/frmEuroLaskin.h"
#include "ledger/frmAvoimetLaskut.h"
#include "ledger/open_invoices.h"
#include "platform/core/twips.h"
#include "platform/dao/WorkCounters.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/testhook.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>

namespace hook = platform::forms::testhook;
namespace tw = platform::twips;

namespace {

// The tests add ledger rows first and then open the window with the fixture's nayta, because the
// view is built from the ledger when the window opens. Commands are triggered through their menu
// actions, and message boxes and dialogs are answered through the test hook.
class OpenInvoicesWindow : public LedgerWindowFixture {
protected:
    // Finds an action by its object name, so renaming one breaks the tests. An unknown name gives
    // a null pointer.
    static QAction *komento(QWidget *w, const QString &nimi) { return w->findChild<QAction *>(nimi); }
    int riveja(frmAvoimetLaskut *w) { return w->grdAvoimetLaskut->RowCount(); }
};

TEST_F(OpenInvoicesWindow, ShowsTheOpenInvoicesWithTheirTotalsUnderCaptionedColumns)
{
    tila("1", "1", "1.3.2026", 100, 100, "10");
    tila("2", "2", "20.3.2026", 250.5, 50.25, "20");
    tila("3", "3", "1.3.2026", 70, 0, "30");  // paid: not in the view
    frmAvoimetLaskut *w = nayta();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Avoimet laskut");
    EXPECT_TRUE(w->parentWidget()->isMaximized());
    auto *g = w->grdAvoimetLaskut;
    ASSERT_EQ(g->ColumnCount(), 10);
    // The first two columns are in the grid but hidden, so the visible ones start at index 2 and
    // the column numbers used in these tests count the hidden ones too.
    EXPECT_FALSE(g->Columns(0).Visible());
    EXPECT_FALSE(g->Columns(1).Visible());
    QStringList otsikot;
    for (int i = 2; i < 10; ++i)
        otsikot << g->Columns(i).Caption();
    EXPECT_EQ(otsikot, QStringList({"Asiakas", "As.no", "Ls.no", "Laskun pvm", "Eräpäivä", "Laskutettu", "Avoinna",
                                    "Ylipäiviä"}));
    EXPECT_EQ(riveja(w), 2);
    EXPECT_EQ(g->Text(0, 9), "14");  // due 1.3., processed 15.3.
    EXPECT_EQ(g->Text(1, 8).trimmed(), "50,25");
    // The panels add up the rows of the view: 100 + 250.50 invoiced and 100 + 50.25 open. The paid
    // invoice's 70 is in neither of them.
    EXPECT_EQ(w->pnlLaskutettu->text(), "350,50");
    EXPECT_EQ(w->pnlAvoinna->text(), "150,25");
}

TEST_F(OpenInvoicesWindow, AnEmptyViewLeavesThePanelsEmptyAndPrintsNothing)
{
    frmAvoimetLaskut *w = nayta();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->pnlLaskutettu->text(), QString());
    EXPECT_EQ(w->pnlAvoinna->text(), QString());
    // The answer has to be queued before the command runs, since the message box is shown and
    // closed inside trigger().
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    komento(w, "mnuTulostaLuettelo")->trigger();
    EXPECT_EQ(hook::lastShown().text, "Ei tulostettavaa.");
}

TEST_F(OpenInvoicesWindow, CommandsNotYetInThisVersionSaySoAndChangeNothing)
{
    tila("1", "1", "1.3.2026", 100, 100);
    frmAvoimetLaskut *w = nayta();
    ASSERT_TRUE(w);
    QStringList nimet;
    // These commands open a window or a view of their own and are left out of the loop below,
    // which expects the not-in-use message.
    QStringList kaytossa = {"mnuNaytaKaikki", "mnuNaytaEraantyneet", "mnuNaytaAsKaikki", "mnuNaytaLaskunTapahtumat"};
    kaytossa << "mnuNaytaAsAvoimet";
    kaytossa << "mnuNaytaAvoimetPerPvm";
    kaytossa << "mnuNaytaSuoritukset" << "mnuNaytaSuorituksetTileittain" << "mnuNaytaMyMaAsJakso";
    kaytossa << "mnuLaskJakso" << "mnuNaytaMyohaiset";
    for (QAction *a : w->mnuNayta->actions())
        if (!a->isSeparator() && !kaytossa.contains(a->objectName()))
            nimet << a->objectName();
    // Separators are counted as well. A new entry changes this number, and unless its name is
    // added to kaytossa the loop expects the not-in-use message from it.
    EXPECT_EQ(w->mnuNayta->actions().size(), 12);
    // A second connection to the window's own work file, for checking the stored view rows apart
    // from what the grid shows.
    auto nakyma = platform::dao::Database::open(RsNayta::nakymatiedosto("rsavdb.tmp"));
    const auto nakymanRivit = [&] { return sarake(nakyma, "SELECT * FROM [Avoimet laskut]", "zLaskuntunniste"); };
    for (const QString &nimi : nimet) {
        QAction *a = komento(w, nimi);
        ASSERT_TRUE(a) << nimi.toStdString();
        // Emptied on every round, so that the count of one below means this command's message and
        // not an earlier one.
        hook::clearShown();
        hook::queueMsgBoxAnswer(platform::forms::vbOK);
        a->trigger();
        ASSERT_EQ(hook::shown().size(), 1) << nimi.toStdString();
        EXPECT_EQ(hook::lastShown().text, QmvAloitus::eiKaytossaTeksti(a->text())) << nimi.toStdString();
        EXPECT_EQ(frmAvoimetLaskut::ladattu(), w);
        EXPECT_EQ(riveja(w), 1);
    }
    EXPECT_EQ(nakymanRivit(), QStringList({"1"}));
    EXPECT_FALSE(komento(w, "mnuEurolaskin")->isVisible());

    // The reminder windows are in use: each opens modal over the window (closed here as it came).
    // So are the payments journal's two commands: each opens its period dialog (cancelled here),
    // and the financing forecast.
    for (const auto &[nimi, ikkuna] : {std::pair{"mnuKarhuEkirje", "frmKarhueKirje"}, {"mnuKarhue1kirje", "frmKarhue1Kirje"},
                                       {"mnuRahoitusennuste", "frmRahoitusennuste"},
                                       {"mnuSuorituspaivakirja", "frmSuoritusPvk"}, {"mnuSuorPvkTileittain", "frmSuoritusPvk"}}) {
        // The handler waits for a dialog of the given name and cancels it. No pending answer after
        // the trigger shows that the right dialog really opened and used it up.
        hook::queueModal([](QDialog &d) { d.reject(); }, QString::fromLatin1(ikkuna));
        komento(w, QString::fromLatin1(nimi))->trigger();
        EXPECT_EQ(hook::pendingAnswers(), 0) << nimi;
    }

    // The printer fonts and the (hidden) euro calculator are in use.
    hook::queueModal([](QDialog &d) { d.reject(); }, QStringLiteral("frmFontit"));
    komento(w, "mnuFontit")->trigger();
    EXPECT_EQ(hook::pendingAnswers(), 0);
    // The action is hidden but still enabled, so triggering it works.
    komento(w, "mnuEurolaskin")->trigger();
    ASSERT_TRUE(frmEuroLaskin::ladattu());
    EXPECT_TRUE(frmEuroLaskin::ladattu()->isVisible());
    // The calculator stays open after the command returns, unlike the modal dialogs above, so it
    // is deleted here and doesn't live on into the next test.
    delete frmEuroLaskin::ladattu();
}

TEST_F(OpenInvoicesWindow, TheGridPanelIsCappedAndALowWindowKeepsItWhileTheTotalsMoveDown)
{
    tila("1", "1", "1.3.2026", 100, 100);
    frmAvoimetLaskut *w = nayta();
    ASSERT_TRUE(w);
    QWidget *alue = w->centralWidget();
    // Wider than the cap of 32768 twips, so the width shows the limit while the height still
    // follows the window.
    alue->resize(tw::toPixels(40000), tw::toPixels(6000));
    w->Form_Resize();
    EXPECT_EQ(w->SSPanel1->width(), tw::toPixels(32768));
    // Each term is turned into pixels on its own, as the layout does it. At 15 twips to a pixel,
    // 325 twips is no whole number of pixels, and converting the difference at once could be a
    // pixel off.
    EXPECT_EQ(w->SSPanel1->height(), tw::toPixels(6000) - tw::toPixels(325));
    EXPECT_EQ(w->pnlAvoinna->y(), tw::toPixels(6000) - tw::toPixels(300));
    EXPECT_EQ(w->pnlAvoinna->height(), tw::toPixels(275));
    const QRect ennen = w->SSPanel1->geometry();
    // Heights in whole pixels: 21 pixels are 315 twips, 22 are 330.
    for (const int pikselia : {21, 13}) {
        alue->resize(tw::toPixels(20000), pikselia);
        w->Form_Resize();
        EXPECT_EQ(w->SSPanel1->geometry(), ennen) << pikselia;
        EXPECT_EQ(w->pnlLaskutettu->y(), pikselia - tw::toPixels(300)) << pikselia;
    }
    // 330 twips leaves 5 for the panel, the first whole-pixel height at which it is laid out
    // again.
    alue->resize(tw::toPixels(20000), 22);
    w->Form_Resize();
    EXPECT_NE(w->SSPanel1->geometry(), ennen);
}

TEST_F(OpenInvoicesWindow, TheTotalsStandUnderTheirColumnsAfterAScrollAndAWidenedColumn)
{
    tila("1", "1", "1.3.2026", 100, 100);
    frmAvoimetLaskut *w = nayta();
    ASSERT_TRUE(w);
    // Narrow enough that the widened columns don't fit, which gives the grid something to scroll.
    w->centralWidget()->resize(600, 400);
    w->Form_Resize();
    auto *g = w->grdAvoimetLaskut;
    for (int i = 2; i < 10; ++i)
        g->Columns(i).setWidth(1800);
    // Lets the pending layout work finish before the scroll, and again before the positions are
    // read below.
    QApplication::processEvents();
    g->setLeftCol(3);
    // A column to the left of the sums grows after the scroll, so both totals have to move without
    // their own columns changing.
    g->Columns(4).setWidth(3000);  // "Ls.no"
    QApplication::processEvents();
    QHeaderView *otsake = g->horizontalHeader();
    for (const auto &[sarake, paneeli] : {std::pair{7, w->pnlLaskutettu}, std::pair{8, w->pnlAvoinna}}) {
        // The header gives the column's place within its own viewport, scroll included; mapping it
        // to the central widget gives the coordinates the panels are placed in.
        const int x = otsake->mapTo(w->centralWidget(), QPoint(otsake->sectionViewportPosition(sarake), 0)).x();
        EXPECT_EQ(paneeli->x(), x) << sarake;
        EXPECT_EQ(paneeli->width(), otsake->sectionSize(sarake)) << sarake;
    }
    // Without a real scroll the checks above would pass without having tested it.
    EXPECT_GT(g->horizontalScrollBar()->value(), 0);
}

TEST_F(OpenInvoicesWindow, RefreshReadsTheViewAsItIsAndOnlyARebuildReadsTheLedger)
{
    tila("1", "1", "1.3.2026", 100, 100);
    tila("2", "1", "2.3.2026", 100, 100);
    frmAvoimetLaskut *w = nayta();
    ASSERT_TRUE(w);
    // Added after the view was built, so it is in the ledger but not in the work table.
    tila("3", "1", "3.3.2026", 100, 100);  // another workstation's invoice
    komento(w, "mnuVirkista")->trigger();
    // Refresh reads the work table again, and that still has two rows.
    EXPECT_EQ(riveja(w), 2);
    EXPECT_EQ(w->grdAvoimetLaskut->Row(), 1);
    EXPECT_EQ(w->grdAvoimetLaskut->Columns(2).Caption(), "Asiakas");
    RsNayta::UudistaNakyvatTiedot("Avoimet");
    QApplication::processEvents();
    // The window is asked for again instead of using w, so the check doesn't depend on the rebuild
    // keeping the same window object.
    EXPECT_EQ(riveja(frmAvoimetLaskut::ladattu()), 3);
}

TEST_F(OpenInvoicesWindow, RebuildRunsTheAskingWindowsRefreshAndClosesTheOpenAtADateWindow)
{
    QStringList ajetut;
    // Stands in for the windows that would register a refresh of their own; each callback just
    // notes its view's name.
    for (const char *nimi : {"Kaikki", "Erääntyneet", "Myöhässä maksetut"})
        RsNayta::asetaNakymanUudistus(nimi, [&ajetut, nimi] { ajetut << nimi; });
    // The last three names have no callback registered here, and a rebuild asked for by them must
    // still close the open-at-a-date window and leave the main one open.
    for (const char *nimi : {"Kaikki", "Erääntyneet", "Myöhässä maksetut", "MyMaAsJakso", "Avoimet", "muu"}) {
        // A bare widget will do, because the window is looked up among the main window's children
        // by its object name.
        auto *perPvm = new QWidget;
        perPvm->setObjectName("frmAvoimetPerPvm");
        Kehys::naytaLapsi(perPvm);
        RsNayta::UudistaNakyvatTiedot(nimi);
        QApplication::processEvents();
        EXPECT_FALSE(Kehys::paaikkunanLapsi("frmAvoimetPerPvm")) << nimi;
        EXPECT_TRUE(frmAvoimetLaskut::ladattu()) << nimi;
    }
    // The callbacks hold a reference to the local list ajetut and would outlive it if they stayed
    // registered.
    for (const char *nimi : {"Kaikki", "Erääntyneet", "Myöhässä maksetut"})
        RsNayta::asetaNakymanUudistus(nimi, {});
    EXPECT_EQ(ajetut, QStringList({"Kaikki", "Erääntyneet", "Myöhässä maksetut"}));
}

TEST_F(OpenInvoicesWindow, WithoutAnOpenedDatabaseThePhaseAndCompanyMenusAreHidden)
{
    // Emptied before the window is opened, so that it finds no database while it sets up its
    // menus.
    QmvAloitus::gLaskutustietokanta.clear();
    frmAvoimetLaskut *w = nayta();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->mnuTyovaihe->menuAction()->isVisible());
    // A menu's place in the menu bar is shown or hidden through its action, so that is what is
    // asked here.
    EXPECT_FALSE(w->mnuYritys->menuAction()->isVisible());
    EXPECT_TRUE(w->mnuTulosta->menuAction()->isVisible());
}

TEST_F(OpenInvoicesWindow, ClosingWritesTheColumnFileInTheCompanyFolder)
{
    tila("1", "1", "1.3.2026", 100, 100);
    frmAvoimetLaskut *w = nayta();
    ASSERT_TRUE(w);
    w->grdAvoimetLaskut->Columns(3).setWidth(2100);
    // The parent is the MDI subwindow around the form. Closing it takes the same way as the user's
    // own close, which writes the file.
    w->parentWidget()->close();
    QApplication::processEvents();
    // The key ends with the column's index, hidden columns counted, and the value is the width as
    // it was set.
    EXPECT_EQ(VareZevYht2::fe_LueAsetus(company + "rsavoin", {}, "LEVEYS3"), "2100");
}

TEST_F(OpenInvoicesWindow, OnAHundredThousandInvoicesTheGridReadsOnlyItsFirstScreen)
{
    {
        auto db = platform::dao::Database::open(database);
        QList<QVariantList> rivit;
        for (int i = 1; i <= 100; ++i) {
            const QString id = QString::number(i);
            // The days and months run at different lengths, and only i = 84, divisible by both 28
            // and 12, gives 1.1.2026. Every third row has 40 open instead of 100.
            rivit << QVariantList{id, id, QStringLiteral("1"), QStringLiteral("%1.%2.2026").arg(i % 28 + 1).arg(i % 12 + 1),
                                  100.0, i % 3 ? 100.0 : 40.0};
        }
        // One transaction around all the inserts, so they are committed together and the window
        // sees either none or all of the rows.
        db.BeginTrans();
        db.ExecuteEach("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, Eräpäivä, [Laskutettu mk], "
                       "[Avoinna mk]) VALUES (?, ?, ?, ?, ?, ?)",
                       rivit);
        // Each round doubles the table: 100 x 2^10 = 102400. The ids repeat, which the totals
        // don't mind.
        for (int kerta = 0; kerta < 10; ++kerta)  // 102,400 rows
            db.Execute("INSERT INTO Reskontra SELECT * FROM Reskontra");
        db.CommitTrans();
    }
    frmAvoimetLaskut *w = nayta();
    ASSERT_TRUE(w);
    const platform::dao::Recordset &rs = w->datAvoimetLaskut.Recordset;
    // The recordset must not have been read to its end just to show the window, yet the totals
    // below cover all the rows. They can't come from walking through the grid's records.
    EXPECT_FALSE(rs.AllRead());
    EXPECT_LT(rs.RecordsRead(), 500);
    EXPECT_EQ(w->pnlLaskutettu->text(), "10 240 000,00");
    // In each hundred rows 67 have 100 open and 33 have 40, 8020 in all, and 8020 x 1024 =
    // 8212480.
    EXPECT_EQ(w->pnlAvoinna->text(), "8 212 480,00");
    // The earliest due date is on the first row although few rows are read, so the ordering is
    // done by the query and not in the grid.
    EXPECT_EQ(w->grdAvoimetLaskut->Text(0, 6), "1.1.2026");
}

}  // namespace

#include "invoice_print/pdf_reading.h"
#include "platform/printer/PdfBackend.h"
#include "platform/printer/printers.h"
#include "report_engine/print_globals.h"
#include "report_engine/print_start.h"

#include <QDir>

namespace {

// Runs the list print against a recording printer, whose jobs keep the drawing operations of each
// page. The two invoices are those of the totals test, so the same sums are expected on paper.
class OpenInvoicesList : public OpenInvoicesWindow {
protected:
    void SetUp() override
    {
        // The base comes first, as the ledger and the root folder have to exist before the printer
        // is installed and rows are added.
        OpenInvoicesWindow::SetUp();
        tulostin.asenna(root);
        jobs = tulostin.jobs;
        tila("1", "1", "1.3.2026", 100, 100, "10");
        tila("2", "2", "20.3.2026", 250.5, 50.25, "20");
    }
    void TearDown() override
    {
        // The PDF settings and the installed printer are shared by the whole program, so both are
        // undone before the base clears up.
        printer::setPdfSettings({});
        TallennettuTulostin::pura();
        OpenInvoicesWindow::TearDown();
    }
    // Finds the first text drawn that equals t as a whole, so a cut or joined text isn't found.
    // The pointer leads into the recorded page and holds only as long as that page is kept.
    static const printer::DrawOp *teksti(const printer::Page &sivu, const QString &t)
    {
        for (const printer::DrawOp &op : sivu.ops)
            if (op.kind == printer::DrawOp::Kind::Text && op.text == t)
                return &op;
        return nullptr;
    }
    TallennettuTulostin tulostin;
    std::shared_ptr<printer::RecordingBackend::Jobs> jobs;
};

TEST_F(OpenInvoicesList, PrintsTheShownRowsWithTheListsWidthsSumsAndCaptions)
{
    frmAvoimetLaskut *w = nayta();
    ASSERT_TRUE(w);
    // Moved off the first row, so that the last check can tell whether printing has changed the
    // grid's current row.
    w->grdAvoimetLaskut->setRow(1);
    komento(w, "mnuTulostaLuettelo")->trigger();
    ASSERT_EQ(jobs->size(), 1u);
    const printer::Page &sivu = jobs->back().pages.at(0);
    EXPECT_TRUE(teksti(sivu, "Avoimet laskut 15.3.2026"));
    for (const char *otsikko : {"Asiakas", "As.no", "Ls.no", "Laskun pvm", "Eräpäivä", "Laskutettu", "Avoinna"})
        EXPECT_TRUE(teksti(sivu, QString::fromUtf8(otsikko))) << otsikko;
    // "Ylipäiviä" cut to its 1 cm column.
    EXPECT_TRUE(std::any_of(sivu.ops.begin(), sivu.ops.end(), [](const printer::DrawOp &op) {
        // The cut depends on the font's width, so the test asks just for a beginning of the
        // caption and not for a fixed number of letters.
        return op.text.startsWith("Yli") && QString("Ylipäiviä").startsWith(op.text);
    }));
    EXPECT_FALSE(teksti(sivu, "Laskuntunniste"));
    EXPECT_FALSE(teksti(sivu, "Reskontratunniste"));
    // Left edge 1.5 cm, the name 3.4 cm and a gap of 0.2 cm before the customer number.
    ASSERT_TRUE(teksti(sivu, "As.no"));
    EXPECT_NEAR(teksti(sivu, "As.no")->scaledAt.x(), 1.5 + 3.4 + 0.2, 1e-6);
    // The sums end at the right edges of their 2 cm columns.
    printer::Printer &p = printer::current();
    // Five columns of 10.1 cm together and five gaps come before the invoiced sum, so its right
    // edge is 1.5 + 10.1 + 1.0 + 2 = 14.6 cm. The open sum ends a gap and a column later, at 16.8
    // cm.
    for (const auto &[summa, oikea] : {std::pair{"350,50", 1.5 + 10.1 + 5 * 0.2 + 2}, std::pair{"150,25", 14.6 + 0.2 + 2}}) {
        const printer::DrawOp *op = teksti(sivu, summa);
        ASSERT_TRUE(op) << summa;
        // The width is measured with the current font, so the one the sum was drawn in has to be
        // set first.
        p.setFont(op->font);
        EXPECT_NEAR(op->scaledAt.x() + p.textWidth(summa), oikea, 1e-6) << summa;
    }
    EXPECT_EQ(w->grdAvoimetLaskut->Row(), 1);
}

TEST_F(OpenInvoicesList, PrintsToThePdfPrinter)
{
    if (!pdfTyokalut())
        GTEST_SKIP() << "pdftotext missing";
    const QString kansio = company + "pdf";
    QDir().mkpath(kansio);
    // The folder is set before the printer is chosen, and it starts empty, so the single file
    // found afterwards is this print's.
    printer::setPdfSettings({kansio, {}});
    // Takes the place of the recording printer from SetUp: this job goes through the PDF backend
    // into a real file.
    printer::setDefaultPrinterName(printer::PdfPrinterName);
    printer::selectDefaultPrinter();
    frmAvoimetLaskut *w = nayta();
    ASSERT_TRUE(w);
    komento(w, "mnuTulostaLuettelo")->trigger();
    const QStringList tiedostot = QDir(kansio).entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(tiedostot.size(), 1);
    const QString sisalto = pdfTeksti(kansio + u'/' + tiedostot.first());
    // Read back as plain text, the file shows that the Finnish captions and the sums can be found
    // in it, but nothing about their places on the page.
    for (const char *t : {"Avoimet laskut 15.3.2026", "Asiakas 10", "Laskutettu", "350,50", "150,25"})
        EXPECT_TRUE(sisalto.contains(QString::fromUtf8(t))) << t << "\n" << sisalto.toStdString();
}

}  // namespace
