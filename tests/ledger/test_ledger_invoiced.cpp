// The invoiced-in-a-period windows (frmLaskutetut) and their dialog "Laskutus jaksolta": rows,
// run-time sum panels, titles, the cells edited into the ledger, printing, and the dialog's dates
// and settings file.
#include "ledger_edit_window_fixture.h"
#include "recording_printer_fixture.h"

#include "foundation/form_values.h"
#include "foundation/frmPulma.h"
#include "foundation/settings_files.h"
#include "report_engine/frmAakkostaRs.h"
#include "ledger/frmAvoimetLaskut.h"
#include "ledger/frmLaskJakso.h"
#include "ledger/frmRsNakyma.h"
#include "ledger/ledger_dates.h"
#include "ledger/ledger_edits.h"
#include "ledger/ledger_invoiced.h"
#include "platform/dao/WorkCounters.h"
#include "platform/forms/CommandLabel.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/testhook.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

namespace hook = platform::forms::testhook;

namespace {

// The tests put invoices in the ledger, open the windows through the same call as the program and
// read grid and panels back. Customer, number and amounts are chosen so that each list and sum can
// be worked out by hand.
class LedgerInvoiced : public LedgerEditWindowFixture {
protected:
    void TearDown() override
    {
        // The dialog, the day set as today and the currency are global and would carry over into
        // the next test. Deleting is harmless when no dialog is loaded.
        delete frmLaskJakso::ladattu();
        RsPaivat::asetaTanaan(QDate());
        QmvAloitus::gRahayksikko = QStringLiteral("EURO");
        LedgerEditWindowFixture::TearDown();
    }
    // An invoice row of the customer, dated and due as given.
    void laskutettu(const QString &id, const QString &tila, const QString &pvm, double summa,
                    const QString &asiakas = QStringLiteral("100"), const QString &erapaiva = QStringLiteral("15.4.2026"))
    {
        // One value serves as invoice id, row id and invoice number, so the number column tells
        // which ledger row a line came from. The open amount equals the invoiced one.
        rivi({{"Laskuntunniste", id}, {"Reskontratunniste", id}, {"Tila", tila}, {"Asiakasnumero", asiakas},
              {"Asiakkaan nimi", QStringLiteral("Asiakas ") + asiakas}, {"Laskunnumero", id}, {"Laskun pvm", pvm},
              {"Eräpäivä", erapaiva}, {"Laskutettu mk", summa}, {"Avoinna mk", summa}});
    }
    static frmRsNakyma *avaa(bool saldot, bool postiennakot = false, const QString &alku = QStringLiteral("1.3.2026"),
                             const QString &loppu = QStringLiteral("31.3.2026"))
    {
        RsNayta::NaytaLaskutetut(alku, loppu, saldot, postiennakot);
        // Lets the pending layout events run, so that panels and columns have their places before
        // a test looks at them. The window returned is the one opened last.
        QApplication::processEvents();
        return frmRsNakyma::ladattu(QStringLiteral("frmLaskutetut"));
    }
    static QAction *komento(QWidget *w, const char *nimi) { return w->findChild<QAction *>(QString::fromLatin1(nimi)); }
    // The panels shown, by their field.
    static QList<int> naytetyt(frmRsNakyma *w)
    {
        // Asks for the panel's own hidden flag. isVisible would also be false whenever a window
        // around the panel is not shown.
        QList<int> k;
        for (size_t i = 0; i < w->pnlSumma.size(); ++i)
            if (!w->pnlSumma[i]->isHidden())
                k << int(i);
        return k;
    }
    // The column as the grid displays it, from the first row to the last, so the order of the rows
    // is checked too.
    static QStringList sarake(frmRsNakyma *w, int c)
    {
        QStringList arvot;
        for (int r = 0; r < w->grd->RowCount(); ++r)
            arvot << w->grd->Text(r, c);
        return arvot;
    }
};

TEST_F(LedgerInvoiced, TwoRunsGiveTwoWindowsEachWithItsPanelUnderLaskutettu)
{
    // Rows 1 and 2 lie on the first and last day of the period, and both days count. The sum is
    // 100 + 250,50 + 0,10 = 350,60; the rows in states 4 and 7 and the one of 1.4. stay out.
    laskutettu("1", "1", "1.3.2026", 100);
    laskutettu("2", "3", "31.3.2026", 250.5, "200");
    laskutettu("3", "2", "10.3.2026", 0.1, "200");
    laskutettu("4", "4", "10.3.2026", 250.5, "200");  // a history copy
    laskutettu("5", "1", "1.4.2026", 70);               // after the period
    laskutettu("6", "7", "5.3.2026", -20);              // an advance
    // Guarded pointers, because one window is closed and destroyed before the test ends.
    QPointer<frmRsNakyma> laskut = avaa(false);
    QPointer<frmRsNakyma> saldot = avaa(true);
    ASSERT_TRUE(laskut && saldot);
    ASSERT_NE(laskut.data(), saldot.data());
    laskut->resize(900, 500);
    saldot->resize(900, 500);
    QApplication::processEvents();

    EXPECT_EQ(laskut->windowTitle(), "Laskutus ajalta 1.3.2026 - 31.3.2026");
    EXPECT_EQ(sarake(laskut, 2), QStringList({"1", "2", "3"}));
    EXPECT_EQ(laskut->grd->Columns(6).Caption(), "Laskutettu euro");
    // Panels are numbered like the grid's columns, so there are seven up to column 6 although just
    // one is shown.
    EXPECT_EQ(laskut->pnlSumma.size(), 7u);
    EXPECT_EQ(naytetyt(laskut), QList<int>({6}));
    EXPECT_EQ(laskut->pnlSumma[6]->text(), "350,60");
    QHeaderView *otsake = laskut->grd->horizontalHeader();
    // The header's position is turned into the central widget's coordinates, the ones the panel's
    // x is in; compared directly, the two would differ by the grid's offset.
    EXPECT_EQ(laskut->pnlSumma[6]->x(),
              otsake->mapTo(laskut->centralWidget(), QPoint(otsake->sectionViewportPosition(6), 0)).x());
    EXPECT_GT(laskut->pnlSumma[6]->y(), laskut->SSPanel1->geometry().bottom());

    EXPECT_EQ(saldot->windowTitle(), "Asiakkailta laskutettu 1.3.2026 - 31.3.2026");
    // Customer 200 has 250,50 + 0,10 = 250,60 and so comes before customer 100 with 100.
    EXPECT_EQ(sarake(saldot, 1), QStringList({"200", "100"}));  // largest first
    EXPECT_EQ(saldot->grd->Columns(2).Caption(), "Laskutettu");
    EXPECT_EQ(naytetyt(saldot), QList<int>({2}));
    EXPECT_EQ(saldot->pnlSumma[2]->text(), "350,60");

    // "Paneelit näkyviin" on a window the dialog opened changes nothing; a hidden column hides its panel.
    komento(laskut, "mnuPnlN")->trigger();
    EXPECT_EQ(laskut->pnlSumma.size(), 7u);
    EXPECT_EQ(laskut->pnlSumma[6]->text(), "350,60");
    laskut->grd->Columns(6).setVisible(false);
    QApplication::processEvents();
    EXPECT_TRUE(naytetyt(laskut).isEmpty());
    komento(laskut, "mnuAvaaSarat")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(naytetyt(laskut), QList<int>({6}));

    // "&Järjestä ..." reads the period's rows again in the chosen order.
    hook::queueModal<frmAakkostaRs>([](frmAakkostaRs &d) {
        // The two lists run side by side: the field name is looked up in lst2 and the row of the
        // same index is chosen in lst.
        for (int i = 0; i < d.lst2->count(); ++i)
            if (d.lst2->item(i)->text() == QLatin1String("Laskutettu mk"))
                d.lst->setCurrentRow(i);
        d.optNouseva->setChecked(true);
        d.cmdOk->click();
    });
    komento(laskut, "mnuJarjesta")->trigger();
    // Ascending by amount: 0,10, then 100, then 250,50.
    EXPECT_EQ(sarake(laskut, 2), QStringList({"3", "1", "2"}));

    // Closing one leaves the other.
    laskut->close();
    // The closed window is destroyed by a deferred delete, which processEvents would not carry out
    // here, so it is delivered by hand before the pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(laskut);
    EXPECT_EQ(saldot->pnlSumma[2]->text(), "350,60");
}

TEST_F(LedgerInvoiced, EmptyPeriodsCashOnDeliveryAndTheLowWindow)
{
    // The due date 31.12.2900 is what puts an invoice among the cash-on-delivery ones. Invoices 1
    // and 3 have it, 40 + 5 = 45.
    laskutettu("1", "1", "2.3.2026", 40, "100", "31.12.2900");
    laskutettu("2", "1", "3.3.2026", 60, "200");
    laskutettu("3", "1", "4.3.2026", 5, "300", "31.12.2900");

    frmRsNakyma *tyhja = avaa(false, false, "1.1.2026", "31.1.2026");
    ASSERT_TRUE(tyhja);
    EXPECT_EQ(tyhja->grd->RowCount(), 0);
    // An empty period shows a zero sum, not a blank panel; a blank one is what a failed summing
    // leaves.
    EXPECT_EQ(tyhja->pnlSumma[6]->text(), "0,00");
    EXPECT_EQ(naytetyt(tyhja), QList<int>({6}));

    frmRsNakyma *pe = avaa(false, true);
    EXPECT_EQ(pe->windowTitle(), "Postiennakot ajalta 1.3.2026 - 31.3.2026");
    EXPECT_EQ(sarake(pe, 2), QStringList({"1", "3"}));
    EXPECT_EQ(pe->pnlSumma[6]->text(), "45,00");
    frmRsNakyma *peSaldot = avaa(true, true);
    EXPECT_EQ(peSaldot->windowTitle(), "Postiennakot ajalta 1.3.2026 - 31.3.2026");
    EXPECT_EQ(sarake(peSaldot, 1), QStringList({"100", "300"}));

    // Lower than the grid's top and the strip: the grid keeps a height of at least zero.
    pe->centralWidget()->resize(600, 5);
    pe->Form_Resize();
    EXPECT_GE(pe->SSPanel1->height(), 0);
}

TEST_F(LedgerInvoiced, RowsThatCannotBePlacedAreToldOnceAndTheOthersShow)
{
    laskutettu("1", "1", "2.3.2026", 40);
    // One invoice without a date and one dated 31 February. Neither can be placed in a period, so
    // the sum is 40 and not 105.
    laskutettu("2", "1", "", 60);
    laskutettu("3", "2", "31.2.2026", 5);
    // Earlier messages are cleared so that the count of one covers this opening alone.
    hook::clearShown();
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    frmRsNakyma *w = avaa(false);
    ASSERT_TRUE(w);
    ASSERT_EQ(hook::shown().size(), 1);
    EXPECT_EQ(hook::lastShown().text, RsLaskutetut::kSijoittamattomatRivit);
    EXPECT_EQ(sarake(w, 2), QStringList({"1"}));
    EXPECT_EQ(w->pnlSumma[6]->text(), "40,00");
}

TEST_F(LedgerInvoiced, ASummingFailureIsReportedAndEmptiesThePanels)
{
    laskutettu("1", "1", "2.3.2026", 40);
    frmRsNakyma *w = avaa(false);
    ASSERT_TRUE(w);
    // The panel must have a sum first; otherwise an empty panel at the end would prove nothing.
    ASSERT_EQ(w->pnlSumma[6]->text(), "40,00");
    // The table goes away through another connection while the window is open, so the next summing
    // has to fail.
    platform::dao::Database::open(database).Execute("DROP TABLE Reskontra");
    int raportit = 0;
    hook::queueModal<frmPulma>([&](frmPulma &d) {
        // Counted because a failure must be reported once, not again for each panel.
        ++raportit;
        d.cmdOK->click();
    });
    komento(w, "mnuLaskeSummat")->trigger();
    EXPECT_EQ(raportit, 1);
    // The old 40,00 must not stay, as it would pass for a fresh sum.
    EXPECT_EQ(w->pnlSumma[6]->text(), QString());
}

TEST_F(LedgerInvoiced, AnEditedCellReachesItsLedgerRowAndTheSumsPerCustomerStayAsTheyAre)
{
    laskutettu("1", "1", "2.3.2026", 40);
    laskutettu("2", "1", "3.3.2026", 60);
    frmRsNakyma *w = avaa(false);
    ASSERT_TRUE(w);
    auto *g = w->grd;
    // Row 1, column 5 is the due date of invoice 2. The check on invoice 1 below shows the edit
    // went to the row it was made on.
    g->moveTo(1, 5);
    ASSERT_TRUE(g->openEditor("9.5.2026"));
    EXPECT_TRUE(g->commitEdit());
    EXPECT_EQ(RsMuokkaa::lueRivi("2").value("Eräpäivä").toString(), "9.5.2026");
    EXPECT_EQ(RsMuokkaa::lueRivi("1").value("Eräpäivä").toString(), "15.4.2026");

    g->moveTo(0, 6);
    // Not a number: the commit brings up a message, and the ledger keeps its 40.
    ASSERT_TRUE(g->openEditor("4x"));
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    g->commitEdit();
    EXPECT_EQ(RsMuokkaa::lueRivi("1").value("Laskutettu mk").toDouble(), 40.0);

    // Changed elsewhere since the list read it: reported, not overwritten.
    platform::dao::Database::open(database).Execute("UPDATE Reskontra SET Viitenumero = '123' WHERE Reskontratunniste = '1'");
    g->moveTo(0, 5);
    ASSERT_TRUE(g->openEditor("1.6.2026"));
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    g->commitEdit();
    EXPECT_EQ(hook::lastShown().text, RsMuokkaa::kRiviMuuttunut);
    EXPECT_EQ(RsMuokkaa::lueRivi("1").value("Eräpäivä").toString(), "15.4.2026");

    frmRsNakyma *saldot = avaa(true);
    saldot->grd->moveTo(0, 0);
    // Customer 100 has two invoices behind this one line, so there is no single ledger row a new
    // name could go to, and the editor does not open.
    EXPECT_FALSE(saldot->grd->openEditor("Toinen"));
    EXPECT_EQ(RsMuokkaa::lueRivi("1").value("Asiakkaan nimi").toString(), "Asiakas 100");
}

TEST_F(LedgerInvoiced, AHundredThousandInvoicesReadOnlyTheFirstScreenAndSumInCents)
{
    {
        platform::dao::Database db = platform::dao::Database::open(database);
        QList<QVariantList> rivit;
        // Odd rows have 0,10 and even rows 2,675, half of the rows each.
        for (int i = 1; i <= 100000; ++i)
            rivit << QVariantList{i, i, QStringLiteral("1"), QStringLiteral("5.3.2026"), i, i % 2 ? 0.1 : 2.675};
        // One transaction around all the inserts, so the rows are committed together and not one
        // by one.
        db.BeginTrans();
        db.ExecuteEach(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, [Laskun pvm], "
                                      "Laskunnumero, [Laskutettu mk]) VALUES (?, ?, ?, ?, ?, ?)"),
                       rivit);
        db.CommitTrans();
    }
    // Reset after the inserts, so that the count covers the opening of the window alone.
    platform::dao::resetWorkCounters();
    frmRsNakyma *w = avaa(false);
    ASSERT_TRUE(w);
    // Room for a screenful of rows, but far too little for fetching the whole list.
    EXPECT_LT(platform::dao::workCounters().rowsRead, 250);
    // 50 000 rows of 0,10 and 50 000 of 2,68 (2.675 to the cent), not the 138 750,00 of the raw doubles.
    EXPECT_EQ(w->pnlSumma[6]->text(), "139 000,00");
}

// The panel adds each row's cents, halves away from zero both ways, as the other views do; an empty
// amount counts nothing.
TEST_F(LedgerInvoiced, ThePanelAddsEachRowToTheCent)
{
    laskutettu("1", "1", "2.3.2026", 0.005);
    laskutettu("2", "1", "3.3.2026", 0.005);
    laskutettu("3", "1", "4.3.2026", -1.005);
    laskutettu("4", "1", "5.3.2026", 0);
    // Set by SQL because the helper takes a number and cannot give Null.
    platform::dao::Database::open(database).Execute("UPDATE Reskontra SET [Laskutettu mk] = Null WHERE Reskontratunniste = '4'");
    laskutettu("5", "1", "6.3.2026", 2.675);
    frmRsNakyma *w = avaa(false);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->pnlSumma[6]->text(), "1,69");  // 0,01 + 0,01 - 1,01 + 2,68, not the 1,68 of the doubles
    // Without the 2,68 the sum turns negative, 0,01 + 0,01 - 1,01 = -0,99, which shows how the
    // sign is written.
    platform::dao::Database::open(database).Execute("DELETE FROM Reskontra WHERE Reskontratunniste = '5'");
    platform::dao::Database db = platform::dao::Database::open(database);
    EXPECT_EQ(RsLaskutetut::kyselynSumma(db, "SELECT [Laskutettu mk] FROM Reskontra WHERE Tila = ?", {"1"}, "Laskutettu mk")
                  .teksti(),
              "-0,99");
    // No row is in state 9, and a sum over nothing is still 0,00.
    EXPECT_EQ(RsLaskutetut::kyselynSumma(db, "SELECT [Laskutettu mk] FROM Reskontra WHERE Tila = ?", {"9"}, "Laskutettu mk")
                  .teksti(),
              "0,00");
}

// Replaces the printer with one that records its jobs, so a test can read back the text that would
// have gone on paper.
class LedgerInvoicedPrints : public LedgerInvoiced {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the recorder is installed under its root directory.
        // In TearDown the order is reversed.
        LedgerInvoiced::SetUp();
        tulostin.asenna(root);
        jobs = tulostin.jobs;
    }
    void TearDown() override
    {
        TallennettuTulostin::pura();
        LedgerInvoiced::TearDown();
    }
    // The texts of one job over its pages, in the order drawn. Asking for a job that was not
    // printed throws, so the number of jobs is checked first.
    QStringList tekstit(size_t tyo)
    {
        QStringList t;
        for (const printer::Page &sivu : jobs->at(tyo).pages)
            for (const printer::DrawOp &op : sivu.ops)
                if (op.kind == printer::DrawOp::Kind::Text)
                    t << op.text;
        return t;
    }
    TallennettuTulostin tulostin;
    std::shared_ptr<printer::RecordingBackend::Jobs> jobs;
};

TEST_F(LedgerInvoicedPrints, PaperHasEuroCaptionsOnlyInAEuroCompanyAndTheClipboardEveryRow)
{
    laskutettu("1", "1", "2.3.2026", 40);
    komento(avaa(false), "mnuPaperille")->trigger();
    // Changed between the two printings, and the second window is opened after the change. The
    // first job is therefore the euro company's and the second the other's.
    QmvAloitus::gRahayksikko = QStringLiteral("mk");
    komento(avaa(false), "mnuPaperille")->trigger();
    ASSERT_EQ(jobs->size(), 2u);
    const QStringList euro = tekstit(0), markka = tekstit(1);
    EXPECT_TRUE(euro.contains("Laskutus ajalta 1.3.2026 - 31.3.2026"));
    // A part of the heading is looked for, and exactly one match means it was printed once.
    EXPECT_TRUE(euro.filter("Laskutettu eu").size() == 1);
    EXPECT_TRUE(markka.filter("Laskutettu eu").isEmpty());
    EXPECT_FALSE(markka.filter("Laskutettu").isEmpty());

    // "&Leikepöydälle": every row of the list.
    komento(frmRsNakyma::ladattu("frmLaskutetut"), "mnuLeikepoydalle")->trigger();
    // Columns are parted by tabs, and an empty one stays as two tabs in a row, so the columns
    // after it keep their places.
    const QString leikepoyta = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(leikepoyta.startsWith("Asiakas 100\t100\t1\t\t2.3.2026\t15.4.2026\t40")) << leikepoyta.toStdString();
}

TEST_F(LedgerInvoiced, TheDialogProposesThePreviousMonthChecksItsDatesAndKeepsCashOnDelivery)
{
    laskutettu("1", "1", "2.2.2026", 40, "100", "31.12.2900");
    laskutettu("2", "1", "3.2.2026", 60, "200");
    // A fixed day, as the proposed dates depend on today. From 15.3.2026 the previous month is
    // 1.2. to 28.2.2026.
    RsPaivat::asetaTanaan(QDate(2026, 3, 15));
    frmAvoimetLaskut *paa = nayta();
    ASSERT_TRUE(paa);
    QAction *laskutus = komento(paa, "mnuLaskJakso");
    ASSERT_TRUE(laskutus);

    // The checks run inside the handler, while the dialog is open, because the dates and buttons
    // can only be tried there.
    hook::queueModal<frmLaskJakso>([](frmLaskJakso &d) {
        EXPECT_EQ(d.windowTitle(), "Laskutus jaksolta");
        EXPECT_EQ(d.txtAlku->text(), "1.2.2026");
        EXPECT_EQ(d.txtLoppu->text(), "28.2.2026");
        d.txtLoppu->setText("kesä");
        hook::queueMsgBoxAnswer(platform::forms::vbOK);
        d.cmdOK->click();
        EXPECT_EQ(hook::lastShown().text, "Anna alkaen- ja päättyen-kohtiin päivämäärät");
        // After the message the dialog stays open with its fields, so the date can be put right
        // and OK pressed again.
        EXPECT_TRUE(d.isVisible());
        d.txtLoppu->setText("28.2.2026");
        d.cmdOK->click();
    });
    laskutus->trigger();
    QApplication::processEvents();
    frmRsNakyma *laskut = frmRsNakyma::ladattu("frmLaskutetut");
    ASSERT_TRUE(laskut);
    EXPECT_EQ(laskut->windowTitle(), "Laskutus ajalta 1.2.2026 - 28.2.2026");
    // With the box unchecked, cash-on-delivery invoices are counted like the others: 40 + 60.
    EXPECT_EQ(laskut->pnlSumma[6]->text(), "100,00");

    hook::queueModal<frmLaskJakso>([](frmLaskJakso &d) {
        // The check box and the sums button work together: sums per customer, from
        // cash-on-delivery invoices alone. Only customer 100 has one, hence the single row.
        d.chkPE->setChecked(true);
        d.cmdVainSaldo->click();
    });
    laskutus->trigger();
    QApplication::processEvents();
    frmRsNakyma *saldot = frmRsNakyma::ladattu("frmLaskutetut");
    ASSERT_NE(saldot, laskut);
    EXPECT_EQ(saldot->windowTitle(), "Postiennakot ajalta 1.2.2026 - 28.2.2026");
    EXPECT_EQ(saldot->grd->RowCount(), 1);

    hook::queueModal<frmLaskJakso>([](frmLaskJakso &d) { d.cmdPeruuta->click(); });
    laskutus->trigger();
    // Cancelling opens no window, so the last one is still the one from the round before.
    EXPECT_EQ(frmRsNakyma::ladattu("frmLaskutetut"), saldot);

    // Unloaded, the dialog keeps "Vain postiennakot" for its next load; the dates are proposed anew.
    delete frmLaskJakso::ladattu();
    // Read straight from the company's settings file, to show the choice was saved there and not
    // just kept in memory.
    EXPECT_TRUE(VareZevYht2::fe_ValintaruutuValittu(
        VareZevYht2::fe_LueAsetus(company + "laskjaks.oma", QString(), "chkPE")));
    // In January the previous month falls in the year before, so the proposal has to go back to
    // December 2025.
    RsPaivat::asetaTanaan(QDate(2026, 1, 10));
    frmLaskJakso &d = frmLaskJakso::lomake();
    EXPECT_TRUE(d.chkPE->isChecked());
    EXPECT_EQ(d.txtAlku->text(), "1.12.2025");
    EXPECT_EQ(d.txtLoppu->text(), "31.12.2025");
}

}  // namespace
