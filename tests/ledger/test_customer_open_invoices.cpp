// One customer's open invoices: the view and its caption, the prints for the customer of the
// window's own row, an edit that rebuilds the ledger window while this one keeps its rows, the list
// on paper, and an empty view that reports and changes nothing.
#include "ledger_edit_window_fixture.h"
#include "recording_printer_fixture.h"

#include "foundation/frmPulma.h"
#include "foundation/settings_files.h"
#include "documents/search/frmHaku.h"
#include "documents/screen/customer_on_document.h"
#include "ledger/customer_open_invoices.h"
#include "ledger/frmAsAvoimet.h"
#include "ledger/frmMuutaTietoja.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/testhook.h"
#include "platform/printer/RecordingBackend.h"
#include "platform/printer/printers.h"
#include "platform/text/textfiles.h"
#include "report_engine/print_globals.h"
#include "report_engine/print_start.h"

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>

namespace hook = platform::forms::testhook;

namespace {

// Puts the ledger window and the window of one customer side by side over the same rows, with a
// recording printer in place. The tests set the two windows on different customers to see which of
// them a command listens to.
class CustomerOpenInvoices : public LedgerEditWindowFixture {
protected:
    void SetUp() override
    {
        LedgerEditWindowFixture::SetUp();
        tulostin.asenna(root);
        // The list is shared with the printer, so jobs printed later show up here too.
        jobs = tulostin.jobs;
        // Layouts that name the customer and list the rows.
        QStringList muistutus{"@ASIAKKAANNIMI", "@MUISTUTUSOTSIKOT"}, tiliote{"@TILIOTEOTSIKOT"};
        for (int i = 0; i < 12; ++i) {
            muistutus << "@MUISTUTUSRIVI";
            tiliote << "@TILIOTERIVI";
        }
        // The last line is appended within the call, so only the reminder layout ends with the
        // collection text.
        platform::text::writeLines(company + "muistutus.lom", muistutus << "@PERINTÄTEKSTI");
        platform::text::writeLines(company + "tiliote.lom", tiliote);
        for (int n = 1; n <= 8; ++n) {
            platform::text::writeLines(company + QString("pt%1.lom").arg(n), {"perintäteksti"});
            // Each setting must name the file written just above, so both use the same n.
            asetus(QString("PERINTÄTEKSTI%1").arg(n), QString("pt%1.lom").arg(n));
        }
        asetus("MAKSUMUISTUTUS", "muistutus.lom");
        asetus("TILIOTE", "tiliote.lom");
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the printer first, then the base fixture.
        TallennettuTulostin::pura();
        LedgerEditWindowFixture::TearDown();
    }
    // An unknown name gives null and the callers use the result directly, so the name must be the
    // exact object name of an action.
    static QAction *komento(QWidget *w, const char *nimi) { return w->findChild<QAction *>(QString::fromLatin1(nimi)); }
    // An invoice of the customer, its number 500 + the id.
    void lasku(const QString &tunniste, const QString &asiakas, double laskutettu, double avoinna,
               const QString &erapaiva = "1.3.2026")
    {
        // The base helper takes no invoice number, so it is written into the row afterwards. The
        // number is joined as text: id 1 becomes 501. The sum 500 + id therefore holds for ids of
        // one digit only.
        tila(tunniste, "1", erapaiva, laskutettu, avoinna, asiakas);
        auto db = platform::dao::Database::open(database);
        db.Execute("UPDATE Reskontra SET Laskunnumero = ? WHERE Reskontratunniste = ?", {"50" + tunniste, tunniste});
    }
    frmAsAvoimet *asiakkaan(const QString &asiakas)
    {
        RsNayta::NaytaAsAvoimet(asiakas);
        // Events are run before the loaded window is asked for, so that work left in the queue by
        // the opening is done.
        QApplication::processEvents();
        return frmAsAvoimet::ladattu();
    }
    // The ledger window's rows by their ids: the row of the customer becomes current.
    frmAvoimetLaskut *paaRivilla(const QString &tunniste)
    {
        // Column 1 holds the row id, compared as trimmed text. If no row has the id, the window
        // comes back with the row it already had, so a test that depends on the row has to check
        // it.
        frmAvoimetLaskut *w = nayta();
        for (int rivi = 0; w && rivi < w->grdAvoimetLaskut->RowCount(); ++rivi)
            if (w->grdAvoimetLaskut->Text(rivi, 1).trimmed() == tunniste)
                w->grdAvoimetLaskut->setRow(rivi);
        return w;
    }
    // The texts of a printed job.
    QStringList tulostettu(const printer::Document &d) const
    {
        QStringList t;
        for (const printer::Page &p : d.pages)
            for (const printer::DrawOp &op : p.ops)
                if (op.kind == printer::DrawOp::Kind::Text && !op.text.isEmpty())
                    t << op.text;
        return t;
    }
    TallennettuTulostin tulostin;
    std::shared_ptr<printer::RecordingBackend::Jobs> jobs;
};

TEST_F(CustomerOpenInvoices, ShowsTheCustomersOpenInvoicesUnderItsCaptionAndShorterMenu)
{
    // Rows 1 and 2 make up the view: billed 100 + 250.50 = 350.50 and open 100 + 50.25 = 150.25.
    // Row 3 would raise the billed sum to 420.50 if it slipped in, and row 4 belongs to another
    // customer.
    lasku("1", "1001", 100, 100);
    lasku("2", "1001", 250.5, 50.25, "20.3.2026");
    lasku("3", "1001", 70, 0);  // nothing open: never here
    lasku("4", "1002", 90, 90);
    frmAsAvoimet *w = asiakkaan("1001");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Asiakkaan 1001 avoimet laskut");
    // The maximised state belongs to the sub-window around the view, not to the view itself.
    EXPECT_TRUE(w->parentWidget()->isMaximized());
    auto *g = w->grdAvoimetLaskut;
    ASSERT_EQ(g->RowCount(), 2);
    EXPECT_FALSE(g->Columns(1).Visible());
    EXPECT_EQ(g->Columns(2).Caption(), "Asiakas");
    EXPECT_EQ(g->Text(0, 9), "14");
    EXPECT_EQ(w->pnlLaskutettu->text(), "350,50");
    EXPECT_EQ(w->pnlAvoinna->text(), "150,25");
    QStringList valikot;
    for (QAction *a : w->menuBar()->actions())
        valikot << a->text();
    // The whole list is compared, so an added, missing or moved menu fails here.
    EXPECT_EQ(valikot, QStringList({"&Tiedosto", "&Muokkaa", "T&ulosta", "Työ&vaihe", "&Yritys", "&Ikkuna", "&Ohje"}));
    QStringList tulosteet;
    for (QAction *a : w->findChild<QMenu *>("mnuTulosta")->actions())
        tulosteet << a->text();
    EXPECT_EQ(tulosteet, QStringList({"&Luettelo", "Asiakkaan &maksumuistutus", "Asiakkaan &tiliote"}));
    // The action is hidden and not removed: the lookup must still find it before its visibility
    // can be asked.
    EXPECT_FALSE(komento(w, "mnuEurolaskin")->isVisible());
}

TEST_F(CustomerOpenInvoices, BothPrintsAreForTheCustomerOfThisWindowsRow)
{
    lasku("1", "1001", 100, 100);
    lasku("4", "1002", 90, 90);
    // The ledger window stands on customer 1002, so a print that took its customer from there
    // would show 504 in place of 501.
    frmAvoimetLaskut *paa = paaRivilla("4");
    ASSERT_TRUE(paa);
    frmAsAvoimet *w = asiakkaan("1001");
    ASSERT_TRUE(w);
    // Checks the premise of the test: opening the other window must not have moved the row of this
    // one.
    ASSERT_EQ(paa->nykyinenKentta("zAsiakasnumero"), "1002");
    // One answer is enough for both commands, as the statement asks nothing. The reminder is
    // recorded in spite of the No, hence two jobs.
    hook::queueMsgBoxAnswer(platform::forms::vbNo);  // the reminder not accepted
    komento(w, "mnuTulostaMuistutus")->trigger();
    komento(w, "mnuTulostaTiliote")->trigger();
    ASSERT_EQ(jobs->size(), 2u);
    for (const printer::Document &d : *jobs) {
        const QStringList t = tulostettu(d);
        EXPECT_TRUE(t.contains("501")) << t.join(u'|').toStdString();
        EXPECT_FALSE(t.contains("504")) << t.join(u'|').toStdString();
    }
    // Asked of the first job only, because the statement layout has no line for the customer's
    // name.
    EXPECT_TRUE(tulostettu(jobs->at(0)).contains("Asiakas 1001"));
}

TEST_F(CustomerOpenInvoices, AnEditRebuildsTheLedgerWindowOnTheRowAndColumnWhileThisOneKeepsItsRows)
{
    lasku("1", "1001", 100, 100);
    lasku("2", "1001", 200, 200, "5.3.2026");
    lasku("4", "1002", 90, 90);
    frmAvoimetLaskut *paa = paaRivilla("4");
    ASSERT_TRUE(paa);
    // The ledger window starts on row id 4 and column 6. After the edit it must stand on the
    // edited row, id 2, but still in column 6.
    paa->grdAvoimetLaskut->setCol(6);
    frmAsAvoimet *w = asiakkaan("1001");
    ASSERT_TRUE(w);
    // The dialog is modal and holds up the code that opens it, so what is to be done in it is
    // queued before the double click.
    hook::queueModal<frmMuutaTietoja>([](frmMuutaTietoja &d) {
        d.laatikko("Laskutettu mk")->setText("240");
        d.laatikko("Avoinna mk")->setText("240");
        d.cmdOK->click();
    });
    w->grdAvoimetLaskut->setRow(1);
    emit w->grdAvoimetLaskut->doubleClicked(w->grdAvoimetLaskut->model()->index(1, 4));
    // The rebuild is finished through the event queue, which gets two rounds before the new window
    // is looked up.
    QApplication::processEvents();
    QApplication::processEvents();
    frmAvoimetLaskut *uusi = frmAvoimetLaskut::ladattu();
    ASSERT_TRUE(uusi);
    // The old pointer is only compared here and not followed, since its window has been replaced.
    EXPECT_NE(uusi, paa);
    auto *g = uusi->grdAvoimetLaskut;
    EXPECT_EQ(g->Text(g->Row(), 1).trimmed(), "2");
    EXPECT_EQ(g->Text(g->Row(), 8).trimmed(), "240,00");
    EXPECT_EQ(g->Col(), 6);
    ASSERT_EQ(frmAsAvoimet::ladattu(), w);
    // The database now says 240, but this window keeps what it read when it was opened: 200 in the
    // row and 100 + 200 = 300 in the sum.
    EXPECT_EQ(w->grdAvoimetLaskut->Text(1, 8).trimmed(), "200,00");
    EXPECT_EQ(w->pnlAvoinna->text(), "300,00");
}

TEST_F(CustomerOpenInvoices, ACancelledEditRebuildsNothing)
{
    lasku("1", "1001", 100, 100);
    frmAvoimetLaskut *paa = nayta();
    frmAsAvoimet *w = asiakkaan("1001");
    ASSERT_TRUE(w);
    hook::queueModal<frmMuutaTietoja>([](frmMuutaTietoja &d) { d.cmdPeruuta->click(); });
    emit w->grdAvoimetLaskut->doubleClicked(w->grdAvoimetLaskut->model()->index(0, 4));
    QApplication::processEvents();
    // The same pointer as before means that no new window was built.
    EXPECT_EQ(frmAvoimetLaskut::ladattu(), paa);
}

TEST_F(CustomerOpenInvoices, TheSearchFindsInThisWindowsRows)
{
    lasku("1", "1001", 100, 100);
    lasku("2", "1001", 200, 200, "5.3.2026");
    lasku("4", "1002", 90, 90);
    paaRivilla("4");
    frmAsAvoimet *w = asiakkaan("1001");
    ASSERT_TRUE(w);
    QString kohde;
    hook::queueModal<frmHaku>([&](frmHaku &d) {
        // The search target is a global that the command sets, so it is read while the dialog is
        // open.
        kohde = LsLaskunSyotto::gHakukohde;
        d.lstKentta->setCurrentText("zLaskunnumero");
        d.lstOperaattori->setCurrentText("=");
        d.txtEhto->setText("502");
        // The find button moves the row while the dialog stays open. Closing with cancel
        // afterwards must leave the row where the search put it.
        d.cmdEtsi[0]->click();
        d.cmdPeruuta->click();
    });
    komento(w, "mnuEtsi")->trigger();
    EXPECT_EQ(kohde, "rsasavo");
    EXPECT_EQ(w->grdAvoimetLaskut->Row(), 1);
    EXPECT_EQ(w->nykyinenKentta("zLaskunnumero"), "502");
    // The global outlives the test and is emptied by hand.
    LsLaskunSyotto::gHakukohde.clear();
}

// "&Näytä tulosjoukko" of the window's search moves to the first row that meets the condition; none
// found is told and the row stays.
TEST_F(CustomerOpenInvoices, TheSearchsOkMovesToTheFoundRow)
{
    lasku("1", "1001", 100, 100);
    lasku("2", "1001", 200, 200, "5.3.2026");
    frmAsAvoimet *w = asiakkaan("1001");
    ASSERT_TRUE(w);
    // The order of the cases matters: the first one moves to row 1, and the second, which finds
    // nothing, must stay there. That is why both expect row 1 and invoice 502.
    const struct {
        const char *ehto;
        int rivi;
        QString viesti;
    } tapaukset[] = {{"502", 1, ""}, {"999", 1, "Ei löytyneitä !"}};
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.ehto);
        hook::clearShown();
        hook::queueModal<frmHaku>([&](frmHaku &d) {
            d.lstKentta->setCurrentText("zLaskunnumero");
            d.lstOperaattori->setCurrentText("=");
            d.txtEhto->setText(t.ehto);
            // Queued just before the click that brings the message up, and only in the case that
            // has one, so that no answer is left over for a later box.
            if (!t.viesti.isEmpty())
                hook::queueMsgBoxAnswer(platform::forms::vbOK);
            d.cmdOK->click();
        });
        komento(w, "mnuEtsi")->trigger();
        EXPECT_EQ(w->grdAvoimetLaskut->Row(), t.rivi);
        EXPECT_EQ(w->nykyinenKentta("zLaskunnumero"), "502");
        if (!t.viesti.isEmpty()) {
            EXPECT_EQ(hook::lastShown().text, t.viesti);
        }
    }
    LsLaskunSyotto::gHakukohde.clear();
}

TEST_F(CustomerOpenInvoices, TheListPrintsWithItsOwnWidthsUnderTheWindowsCaption)
{
    lasku("1", "1001", 100, 100);
    lasku("2", "1001", 250.5, 50.25, "20.3.2026");
    frmAsAvoimet *w = asiakkaan("1001");
    ASSERT_TRUE(w);
    w->grdAvoimetLaskut->setRow(1);
    komento(w, "mnuTulostaLuettelo")->trigger();
    ASSERT_EQ(jobs->size(), 1u);
    const printer::Page &sivu = jobs->back().pages.at(0);
    // Gives the left edge of the first text that equals t exactly, or -1 if the page has no such
    // text. A result of 0 or more therefore means printed, and a negative one not printed.
    const auto x = [&](const QString &t) {
        for (const printer::DrawOp &op : sivu.ops)
            if (op.kind == printer::DrawOp::Kind::Text && op.text == t)
                return op.scaledAt.x();
        return -1.0;
    };
    EXPECT_GE(x("Asiakkaan 1001 avoimet laskut"), 0);
    // Left edge 1.5 cm, gaps of 0.2 cm: the name 3.7 cm, the customer number 1 cm, the invoice number 1.2 cm.
    EXPECT_NEAR(x("As.no"), 1.5 + 3.7 + 0.2, 1e-6);
    // Added up, the three columns start at 5.4, 6.6 and 8.0 cm.
    EXPECT_NEAR(x("Ls.no"), 1.5 + 3.7 + 0.2 + 1 + 0.2, 1e-6);
    EXPECT_NEAR(x("Laskun pvm"), 1.5 + 3.7 + 0.2 + 1 + 0.2 + 1.2 + 0.2, 1e-6);
    EXPECT_GE(x("350,50"), 0);
    EXPECT_GE(x("150,25"), 0);
    // The caption of the id column must not appear on paper.
    EXPECT_LT(x("Laskuntunniste"), 0);
    // Printing goes through the rows but must leave the current one as it was.
    EXPECT_EQ(w->grdAvoimetLaskut->Row(), 1);
}

TEST_F(CustomerOpenInvoices, AnEmptyViewReportsEachCommandAndChangesNothing)
{
    // The ledger does have a row, so the view is empty because of the customer and not because of
    // the database.
    lasku("1", "1001", 100, 100);
    frmAsAvoimet *w = asiakkaan("1003");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Asiakkaan 1003 avoimet laskut");
    EXPECT_EQ(w->grdAvoimetLaskut->RowCount(), 0);
    // With no rows the sum is an empty text, not 0,00.
    EXPECT_EQ(w->pnlLaskutettu->text(), QString());
    const QStringList ennen = sisalto();
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    komento(w, "mnuTulostaLuettelo")->trigger();
    EXPECT_EQ(hook::lastShown().text, "Ei tulostettavaa.");
    QStringList raportit;
    // Each queued handler serves one dialog, so this is called again before every command. It
    // keeps the report's text and closes the dialog.
    const auto raportti = [&] {
        hook::queueModal<frmPulma>([&](frmPulma &d) {
            raportit << d.lblPulma->text();
            d.cmdOK->click();
        });
    };
    for (const char *nimi : {"mnuTulostaMuistutus", "mnuTulostaTiliote"}) {
        raportti();
        komento(w, nimi)->trigger();
    }
    raportti();
    // An invalid index stands for a double click that hits no row.
    emit w->grdAvoimetLaskut->doubleClicked(QModelIndex());
    QApplication::processEvents();
    // Asserted before the list is indexed below. Three reports mean that each of the three actions
    // brought up its own.
    ASSERT_EQ(raportit.size(), 3);
    EXPECT_TRUE(raportit[0].contains("asiakasta ei voi valita")) << raportit[0].toStdString();
    EXPECT_TRUE(raportit[2].contains("riviä ei voi valita")) << raportit[2].toStdString();
    // Nothing left in the queue shows that the list command really asked for its OK.
    EXPECT_EQ(hook::pendingAnswers(), 0);
    EXPECT_TRUE(jobs->empty());
    EXPECT_EQ(sisalto(), ennen);
    EXPECT_EQ(frmAsAvoimet::ladattu(), w);
}

}  // namespace
