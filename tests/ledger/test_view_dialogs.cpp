// The dialogs of the ledger's views: the main window's order and zero-sum settings, the payment and
// late-paid dialogs with their proposals and kept values, and the payments-journal dialog.
#include "ledger_window_fixture.h"

#include "foundation/files.h"
#include "company/frmJakso.h"
#include "ledger/frmAvointenJarjestys.h"
#include "ledger/frmMaaritaNollasummaisetAvoimiin.h"
#include "ledger/frmMyMaKysy.h"
#include "ledger/frmRsNakyma.h"
#include "ledger/frmSuorJakso.h"
#include "ledger/frmSuorTili.h"
#include "ledger/frmSuoritusPvk.h"
#include "ledger/ledger_dates.h"
#include "ledger/open_invoices.h"
#include "ledger/payments_journal_menu.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/testhook.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace hook = platform::forms::testhook;
using platform::forms::vbOK;

namespace {

// Most tests add ledger rows, show the main window with nayta(), queue a lambda that will operate
// the next modal dialog, and then trigger the menu command. The lambda runs while the command is
// still executing, so it has to be queued first. The results are read from the main grid, from a
// view window looked up by name, or from the bytes of the dialog's settings file.
class ViewDialogs : public LedgerWindowFixture {
protected:
    // Each accessor returns a reference to a kept dialog and makes a new one after a delete, so
    // the next test starts without values left in the boxes. The base class's part comes last
    // because the dialogs still need the company folder.
    void TearDown() override
    {
        // The kept dialogs are unloaded while their company folder is there.
        delete &frmSuorJakso::lomake();
        delete &frmSuorTili::lomake();
        delete &frmMyMaKysy::lomake();
        delete &frmSuoritusPvk::lomake();
        delete &frmJakso::instance();
        // These settings live outside the dialogs and would otherwise carry over: the purpose of
        // the period question, the view's refresh callback and the day a test has set as today.
        LsGlobaalit::gJaksonTarkoitus.clear();
        RsNayta::asetaNakymanUudistus(QStringLiteral("Myöhässä maksetut"), {});
        RsPaivat::asetaTanaan(QDate());
        LedgerWindowFixture::TearDown();
    }
    // Triggers a command of the main window and lets what it left for the event loop run.
    static void valikosta(const char *nimi)
    {
        frmAvoimetLaskut *w = frmAvoimetLaskut::ladattu();
        // A failed ASSERT leaves this helper but not the calling test, which goes on with the
        // failure recorded.
        ASSERT_TRUE(w);
        QAction *a = w->findChild<QAction *>(QString::fromLatin1(nimi));
        ASSERT_TRUE(a) << nimi;
        // trigger() returns after the command has finished, including any modal dialog it opened.
        a->trigger();
        QApplication::processEvents();
    }
    // A column of the main window's rows as shown.
    static QStringList avoimet(int sarake)
    {
        QStringList arvot;
        frmAvoimetLaskut *w = frmAvoimetLaskut::ladattu();
        // Without a main window the loop does not run and the list is empty. Columns count from
        // zero; the tests use 0 for the invoice identifier and 6 for the due date.
        for (int r = 0; w && r < w->grdAvoimetLaskut->RowCount(); ++r)
            arvot << w->grdAvoimetLaskut->Text(r, sarake);
        return arvot;
    }
    // A column of a view window's rows.
    static QStringList nakyma(const char *lomake, const QString &kentta)
    {
        QStringList arvot;
        frmRsNakyma *w = frmRsNakyma::ladattu(QString::fromLatin1(lomake));
        // A missing window gives a marker text, so a test expecting an empty list cannot pass just
        // because no window was opened.
        if (!w)
            return {QStringLiteral("<ei ikkunaa>")};
        // The rows are walked in a clone, not in the recordset the window itself uses.
        auto rs = w->dat.Recordset.Clone();
        // An empty recordset has no first row to move to, so it is answered before MoveFirst().
        if (rs.RecordCount() == 0)
            return arvot;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            arvot << rs.Fields[kentta].Value().toString();
        return arvot;
    }
    // A payment booked on the day, of the customer, to the account.
    void suoritus(const QString &tunniste, const QString &asiakas, const QString &paiva, double summa,
                  const QString &tili)
    {
        // One identifier serves as all three numbers, and the row is fully paid, with nothing left
        // open. The invoice and due dates are fixed, so the tests vary what the payment views
        // select by: customer, payment day and account.
        rivi({{"Laskuntunniste", tunniste}, {"Reskontratunniste", tunniste}, {"Tila", "3"}, {"Asiakasnumero", asiakas},
              {"Laskunnumero", tunniste}, {"Laskun pvm", "1.1.2026"}, {"Eräpäivä", "15.1.2026"},
              {"Laskutettu mk", summa}, {"Avoinna mk", 0.0}, {"Viimeisin suorituspäivä", paiva},
              {"Viimeisin suoritus mk", summa}, {"Suoritusta mk", summa}, {"Pankkitili", tili}});
    }
    static QByteArray tiedostonSisalto(const QString &polku)
    {
        // Raw bytes are returned, without decoding, so that the encoding of a file can be checked
        // too. A file that cannot be opened gives a marker, which differs from an empty file.
        QFile f(polku);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ei tiedostoa>");
    }
    static void jata(QLineEdit *laatikko)
    {
        // Imitates leaving the box with Tab. The handler has run by the time this returns, but the
        // real focus does not move.
        QFocusEvent pois(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(laatikko, &pois);
    }
};

// The proposal runs from the first to the last day of the month before today, and both payment
// dialogs have to agree on it.
TEST_F(ViewDialogs, ThePaymentDialogsProposeThePreviousMonth)
{
    struct Tapaus {
        QDate tanaan;
        const char *alku, *loppu;
    };
    // The cases cover the uneven spots: February in a leap year ends on the 29th, in an ordinary
    // year on the 28th, and January has to step back to December of the year before.
    const Tapaus tapaukset[] = {{QDate(2024, 3, 15), "1.2.2024", "29.2.2024"},
                                {QDate(2023, 3, 15), "1.2.2023", "28.2.2023"},
                                {QDate(2025, 1, 10), "1.12.2024", "31.12.2024"}};
    for (const Tapaus &t : tapaukset) {
        // Today has to be set before the dialogs are built, since they fill in their dates on
        // construction.
        RsPaivat::asetaTanaan(t.tanaan);
        frmSuorJakso jakso;
        EXPECT_EQ(jakso.txtAlku->text(), t.alku) << t.alku;
        EXPECT_EQ(jakso.txtLoppu->text(), t.loppu) << t.alku;
        EXPECT_EQ(jakso.lblEsimAlku->text(), QStringLiteral("esim. ") + t.alku);
        EXPECT_EQ(jakso.lblEsimLoppu->text(), QStringLiteral("esim. ") + t.loppu);
        frmSuorTili tili;
        EXPECT_EQ(tili.txtAlku->text(), t.alku) << t.alku;
        EXPECT_EQ(tili.txtLoppu->text(), t.loppu) << t.alku;
    }
}

// The dialog is opened three times: saved with a new direction, cancelled after changes, and saved
// with a new field. The list and the settings file are checked after each step that could alter
// them.
TEST_F(ViewDialogs, TheOrderDialogOrdersTheMainListAndItsCancelLeavesTheFile)
{
    // Due dates and sums rank the rows differently, so a change of field or direction shows up as
    // a changed order.
    tila("1", "1", "10.3.2026", 100, 100);
    tila("2", "1", "5.1.2026", 300, 300);
    tila("3", "1", "20.2.2026", 200, 200);
    ASSERT_TRUE(nayta());
    // Dates are ordered by time, not as text: as text "10.3.2026" would come first and "5.1.2026"
    // last.
    EXPECT_EQ(avoimet(6), QStringList({"5.1.2026", "20.2.2026", "10.3.2026"}));  // no file: by due date

    // The lambda is stored now and run when the command below opens this dialog. It has to end by
    // closing the dialog, or the command would not return.
    hook::queueModal<frmAvointenJarjestys>([](frmAvointenJarjestys &d) {
        EXPECT_EQ(d.windowTitle(), "Avointen laskujen näyttämisjärjestys myyntireskontrassa");
        ASSERT_EQ(d.lstKentta->count(), 10);
        EXPECT_EQ(d.lstKentta->item(0)->text(), "Laskuntunniste");
        EXPECT_EQ(d.lstKentta->item(9)->text(), "Ylipäiviä");
        EXPECT_EQ(d.lstKentta->currentItem()->text(), "Eräpäivä");
        EXPECT_TRUE(d.optNouseva->isChecked());
        d.optLaskeva->setChecked(true);
        d.cmdOK->click();
    });
    valikosta("mnuMaaritaAvointenJarjestys");
    EXPECT_EQ(avoimet(6), QStringList({"10.3.2026", "20.2.2026", "5.1.2026"}));
    const QByteArray tallennettu = tiedostonSisalto(company + "avjarj.oma");
    // The file holds ä as the single byte E4, so the comparison is made on bytes. When editing the
    // literal, mind that a hex escape swallows any hex digits that follow it.
    EXPECT_TRUE(tallennettu.contains("lstKentta = Er\xe4p\xe4iv\xe4")) << tallennettu.toStdString();
    // Radio buttons are stored as True, whereas the tick boxes in other dialogs' files are stored
    // as 1.
    EXPECT_TRUE(tallennettu.contains("optLaskeva = True"));

    // Reopened with the saved choice; cancelled after a change, the file and the list stay.
    hook::queueModal<frmAvointenJarjestys>([](frmAvointenJarjestys &d) {
        EXPECT_EQ(d.lstKentta->currentItem()->text(), "Eräpäivä");
        EXPECT_TRUE(d.optLaskeva->isChecked());
        // Both the field and the direction are changed before the cancel, so a leak of either
        // would show in the file or in the list.
        d.lstKentta->setCurrentRow(8);
        d.optNouseva->setChecked(true);
        d.cmdPeruuta->click();
    });
    valikosta("mnuMaaritaAvointenJarjestys");
    EXPECT_EQ(tiedostonSisalto(company + "avjarj.oma"), tallennettu);
    EXPECT_EQ(avoimet(6), QStringList({"10.3.2026", "20.2.2026", "5.1.2026"}));

    hook::queueModal<frmAvointenJarjestys>([](frmAvointenJarjestys &d) {
        d.lstKentta->setCurrentRow(8);  // "Avoinna", still descending
        d.cmdOK->click();
    });
    valikosta("mnuMaaritaAvointenJarjestys");
    // Descending by open sum gives 300, 200, 100, that is invoices 2, 3, 1. The list stood at 1,
    // 3, 2 before, so this is a real change.
    EXPECT_EQ(avoimet(0), QStringList({"2", "3", "1"}));
}

TEST_F(ViewDialogs, TheZeroSumDialogListsZeroSumInvoicesOnceTicked)
{
    tila("1", "1", "10.3.2026", 100, 100);
    tila("2", "1", "5.1.2026", 0, 0);
    ASSERT_TRUE(nayta());
    // Without a saved setting the zero-sum invoice is left out of the list.
    EXPECT_EQ(avoimet(0), QStringList({"1"}));
    hook::queueModal<frmMaaritaNollasummaisetAvoimiin>([](frmMaaritaNollasummaisetAvoimiin &d) {
        EXPECT_EQ(d.windowTitle(), "Näytetäänkö nollasummaiset avoimissa?");
        EXPECT_FALSE(d.chkNollasummaisetAvoimiinRuudulle->isChecked());
        d.chkNollasummaisetAvoimiinRuudulle->setChecked(true);
        d.cmdOK->click();
    });
    valikosta("mnuMaaritaNollasummaisetAvoimiin");
    // The added invoice takes its place by due date: 5.1. comes before 10.3.
    EXPECT_EQ(avoimet(0), QStringList({"2", "1"}));
    EXPECT_TRUE(tiedostonSisalto(company + "nollavoi.oma").contains("chkNollasummaisetAvoimiinRuudulle = 1"));

    hook::queueModal<frmMaaritaNollasummaisetAvoimiin>([](frmMaaritaNollasummaisetAvoimiin &d) {
        EXPECT_TRUE(d.chkNollasummaisetAvoimiinRuudulle->isChecked());
        // Clearing the tick has to remove the row again, which shows that the setting works in
        // both directions.
        d.chkNollasummaisetAvoimiinRuudulle->setChecked(false);
        d.cmdOK->click();
    });
    valikosta("mnuMaaritaNollasummaisetAvoimiin");
    EXPECT_EQ(avoimet(0), QStringList({"1"}));
}

// The kept dialog is opened three times, and each round starts from what the previous one left in
// the boxes, so the order of the rounds matters.
TEST_F(ViewDialogs, TheLatePaidDialogChecksItsDatesAndReopensWithItsValues)
{
    rivi({{"Laskuntunniste", "1"}, {"Reskontratunniste", "1"}, {"Tila", "3"}, {"Asiakasnumero", "100"},
          {"Laskunnumero", "1"}, {"Eräpäivä", "1.2.2026"}, {"Laskutettu mk", 100.0}, {"Avoinna mk", 0.0},
          {"Viimeisin suorituspäivä", "11.2.2026"}, {"Suoritusta mk", 100.0}});
    ASSERT_TRUE(nayta());
    hook::queueModal<frmMyMaKysy>([](frmMyMaKysy &d) {
        EXPECT_EQ(d.windowTitle(), "Asiakkaan myöhässä maksetut");
        EXPECT_EQ(d.txtAlku->text(), QString());
        d.txtAsno->setText("100");
        d.txtAlku->setText("1.2.2026");
        // A month name is not a date, so OK answers with a message and leaves the dialog open. The
        // same lambda then corrects the box and clicks again.
        d.txtLoppu->setText("helmikuu");
        hook::queueMsgBoxAnswer(vbOK);
        d.cmdOK->click();
        EXPECT_EQ(hook::lastShown().text, "Anna alkaen- ja päättyen-kohtiin päivämäärät");
        EXPECT_FALSE(d.isHidden());
        d.txtLoppu->setText("28.2.2026");
        d.cmdOK->click();
    });
    valikosta("mnuNaytaMyMaAsJakso");
    EXPECT_FALSE(QmvAloitus::gPeruutettu);
    frmRsNakyma *w = frmRsNakyma::ladattu("frmMyMaAsJakso");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Myöhässä maksetut - asiakas 100");
    // Due on 1.2. and paid on 11.2. makes ten days over.
    EXPECT_EQ(nakyma("frmMyMaAsJakso", "zYlipäiviä"), QStringList({"10"}));

    // Reopened: the customer and the period as left; Peruuta shows nothing new.
    hook::queueModal<frmMyMaKysy>([](frmMyMaKysy &d) {
        EXPECT_EQ(d.txtAsno->text(), "100");
        EXPECT_EQ(d.txtAlku->text(), "1.2.2026");
        EXPECT_EQ(d.txtLoppu->text(), "28.2.2026");
        // Cancelling leaves the view on customer 100, but the dialog itself keeps 999 in its box.
        // The last round depends on that.
        d.txtAsno->setText("999");
        d.cmdPeruuta->click();
    });
    valikosta("mnuNaytaMyMaAsJakso");
    EXPECT_TRUE(QmvAloitus::gPeruutettu);
    EXPECT_EQ(nakyma("frmMyMaAsJakso", "zAsiakasnumero"), QStringList({"100"}));

    // A number no row carries: an empty view.
    hook::queueModal<frmMyMaKysy>([](frmMyMaKysy &d) { d.cmdOK->click(); });
    valikosta("mnuNaytaMyMaAsJakso");
    // An empty list here also means that the window exists, since a missing one would give the
    // marker.
    EXPECT_EQ(nakyma("frmMyMaAsJakso", "zAsiakasnumero"), QStringList());
}

TEST_F(ViewDialogs, TheLatePaidCommandAsksThePeriodAndListsOnlyTheLatePayments)
{
    // Both invoices are paid within February, so the period cannot tell them apart. The first is
    // paid ten days after its due date, the second five days before it, and just the first may be
    // listed.
    rivi({{"Laskuntunniste", "1"}, {"Reskontratunniste", "1"}, {"Tila", "3"}, {"Asiakasnumero", "100"},
          {"Laskunnumero", "1"}, {"Eräpäivä", "1.2.2026"}, {"Laskutettu mk", 100.0}, {"Avoinna mk", 0.0},
          {"Viimeisin suorituspäivä", "11.2.2026"}, {"Suoritusta mk", 100.0}});
    rivi({{"Laskuntunniste", "2"}, {"Reskontratunniste", "2"}, {"Tila", "3"}, {"Asiakasnumero", "200"},
          {"Laskunnumero", "2"}, {"Eräpäivä", "20.2.2026"}, {"Laskutettu mk", 50.0}, {"Avoinna mk", 0.0},
          {"Viimeisin suorituspäivä", "15.2.2026"}, {"Suoritusta mk", 50.0}});
    ASSERT_TRUE(nayta());
    hook::queueModal<frmJakso>([](frmJakso &d) {
        EXPECT_EQ(d.windowTitle(), "Myöhässä maksetut jaksolta");
        EXPECT_EQ(d.txtOtsikko->text(), "Myöhässä maksetut");
        d.txtAlku->setText("1.2.2026");
        d.txtLoppu->setText("28.2.2026");
        // Entering the dates must not alter the proposed heading.
        EXPECT_EQ(d.txtOtsikko->text(), "Myöhässä maksetut");
        d.cmdOK->click();
    });
    valikosta("mnuNaytaMyohaiset");
    ASSERT_TRUE(frmRsNakyma::ladattu("frmMyohassaMaksetut"));
    EXPECT_EQ(nakyma("frmMyohassaMaksetut", "zLaskunnumero"), QStringList({"1"}));
    EXPECT_EQ(nakyma("frmMyohassaMaksetut", "zYlipäiviä"), QStringList({"10"}));

    // Peruuta: the old view is gone and nothing new shows.
    hook::queueModal<frmJakso>([](frmJakso &d) {
        EXPECT_EQ(d.txtAlku->text(), "1.2.2026");
        d.cmdPeruuta->click();
    });
    valikosta("mnuNaytaMyohaiset");
    EXPECT_TRUE(QmvAloitus::gPeruutettu);
    // This command removes its old view even when cancelled, unlike the customer's late-paid view,
    // which stays up after a cancel.
    EXPECT_EQ(frmRsNakyma::ladattu("frmMyohassaMaksetut"), nullptr);
}

TEST_F(ViewDialogs, ThePeriodPaymentsDialogShowsOneCustomerAndKeepsItsChoiceInTheFile)
{
    // With today in March the proposed period is February, which takes in the first two payments
    // and leaves out the one of 2.3.
    RsPaivat::asetaTanaan(QDate(2026, 3, 15));
    suoritus("1", "100", "3.2.2026", 100, "1730");
    suoritus("2", "200", "10.2.2026", 50, "1740");
    suoritus("3", "100", "2.3.2026", 70, "1730");  // after the period
    ASSERT_TRUE(nayta());
    hook::queueModal<frmSuorJakso>([](frmSuorJakso &d) {
        EXPECT_EQ(d.windowTitle(), "Suoritukset jaksolta");
        EXPECT_FALSE(d.chkAsno->isChecked());
        // OK on the untouched dialog uses the proposed dates, and the window title below repeats
        // them.
        d.cmdOK->click();
    });
    valikosta("mnuNaytaSuoritukset");
    EXPECT_EQ(frmRsNakyma::ladattu("frmSuoritukset")->windowTitle(), "Suoritukset 1.2.2026 - 28.2.2026");
    EXPECT_EQ(nakyma("frmSuoritukset", "zReskontratunniste"), QStringList({"1", "2"}));

    hook::queueModal<frmSuorJakso>([](frmSuorJakso &d) {
        d.chkAsno->setChecked(true);
        d.txtAsno->setText("100");
        d.txtLoppu->setText("ei päivä");
        hook::queueMsgBoxAnswer(vbOK);
        d.cmdOK->click();
        EXPECT_EQ(hook::lastShown().text, "Anna alkaen- ja päättyen-kohtiin päivämäärät");
        // The longer period brings in payment 3 of 2.3., while the customer number drops payment
        // 2. The result 1 and 3 therefore needs both choices to work.
        d.txtLoppu->setText("31.3.2026");
        d.cmdOK->click();
    });
    valikosta("mnuNaytaSuoritukset");
    EXPECT_EQ(nakyma("frmSuoritukset", "zReskontratunniste"), QStringList({"1", "3"}));

    // Unloaded, the dialog writes its controls; made again, it restores them and proposes the dates anew.
    delete &frmSuorJakso::lomake();
    const QByteArray tiedosto = tiedostonSisalto(company + "suorjaks.oma");
    EXPECT_TRUE(tiedosto.contains("chkAsno = 1")) << tiedosto.toStdString();
    EXPECT_TRUE(tiedosto.contains("txtAsno = 100"));
    EXPECT_TRUE(tiedosto.contains("txtLoppu = 31.3.2026"));
    frmSuorJakso &uusi = frmSuorJakso::lomake();
    EXPECT_TRUE(uusi.chkAsno->isChecked());
    EXPECT_EQ(uusi.txtAsno->text(), "100");
    // The file holds 31.3.2026 as the end date, yet the new dialog shows the end of the previous
    // month: dates are stored but not restored, unlike the customer choice.
    EXPECT_EQ(uusi.txtLoppu->text(), "28.2.2026");
}

TEST_F(ViewDialogs, AnAccountWithoutPaymentsShowsAnEmptyWindowWithoutTheVatMenus)
{
    RsPaivat::asetaTanaan(QDate(2026, 3, 15));
    suoritus("1", "100", "3.2.2026", 100, "1730");
    suoritus("2", "200", "10.2.2026", 50, "1740");
    ASSERT_TRUE(nayta());
    hook::queueModal<frmSuorTili>([](frmSuorTili &d) {
        // Both payments fall within the proposed period, so the account alone selects payment 2.
        d.txtKpTili->setText("1740");
        d.cmdOK->click();
    });
    valikosta("mnuNaytaSuorituksetTileittain");
    EXPECT_EQ(frmRsNakyma::ladattu("frmSuoritukset")->windowTitle(), "Suoritukset 1.2.2026 - 28.2.2026 tilille 1740");
    EXPECT_EQ(nakyma("frmSuoritukset", "zReskontratunniste"), QStringList({"2"}));

    hook::queueModal<frmSuorTili>([](frmSuorTili &d) {
        EXPECT_EQ(d.txtKpTili->text(), "1740");  // kept while the program runs
        // No row carries this account. The command still has to open its window, with no rows and
        // an empty total panel.
        d.txtKpTili->setText("9999");
        d.cmdOK->click();
    });
    valikosta("mnuNaytaSuorituksetTileittain");
    frmRsNakyma *w = frmRsNakyma::ladattu("frmSuoritukset");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->grd->RowCount(), 0);
    EXPECT_EQ(w->paneeli("pnlMaksettu")->text(), QString());
    // The name may belong to a plain action or to a submenu, so both are looked for. A submenu's
    // place in the menu is shown or hidden through its menuAction().
    for (const char *nimi : {"mnuTulostaALVerittely", "mnuALVpvkYht"}) {
        for (QAction *a : w->findChildren<QAction *>(QString::fromLatin1(nimi)))
            EXPECT_FALSE(a->isVisible()) << nimi;
        if (auto *m = w->findChild<QMenu *>(QString::fromLatin1(nimi)))
            EXPECT_FALSE(m->menuAction()->isVisible()) << nimi;
    }
}

TEST_F(ViewDialogs, TheJournalDialogKeepsDatesEmptiesNonDatesAndAsksForTheStart)
{
    // The dialog is made here and shown later with showModal(), which runs the queued lambda. The
    // values set before that are still in the boxes then.
    frmSuoritusPvk &d = frmSuoritusPvk::lomake();
    EXPECT_EQ(d.windowTitle(), "Suorituspäiväkirja");
    EXPECT_EQ(d.txtPolku->text(), company + "_siirto2.qbp");
    // The label follows the path box at the start and again after each change of text.
    EXPECT_EQ(d.lblPolku->text(), d.txtPolku->text());
    d.txtPolku->setText(company + "pvk.qbp");
    EXPECT_EQ(d.lblPolku->text(), company + "pvk.qbp");

    hook::queueModal<frmSuoritusPvk>([this](frmSuoritusPvk &f) {
        f.txtAlkaen->setText("1.2.2025");
        // Leaving the box accepts the date, and this accepted value is the one put back after the
        // bad text below.
        jata(f.txtAlkaen);
        EXPECT_EQ(f.txtAlkaen->text(), "1.2.2025");
        // No date: refused by name and value, the date before stays.
        f.txtAlkaen->setText("helmikuu");
        hook::queueMsgBoxAnswer(vbOK);
        jata(f.txtAlkaen);
        EXPECT_EQ(hook::lastShown().text, "Kohdan \"alkaen\" arvo \"helmikuu\" ei ole päivämäärä.\n"
                                          "Kohtaan palautettiin edellinen arvo \"1.2.2025\".");
        EXPECT_EQ(f.txtAlkaen->text(), "1.2.2025");
        // Clearing a box without a leave event puts no old value back, so the empty start reaches
        // OK's own check.
        f.txtAlkaen->clear();
        f.txtPaattyen->setText("28.2.2025");
        hook::queueMsgBoxAnswer(vbOK);
        f.cmdOK->click();
        EXPECT_EQ(hook::lastShown().text, "Anna alkaen-päivä");
        EXPECT_FALSE(f.isHidden());
        f.txtAlkaen->setText("1.2.2025");
        f.txtPaattyen->clear();
        hook::queueMsgBoxAnswer(vbOK);
        // With the start filled in, the same click now stops at the missing end date. The start is
        // thus asked for first, and one message appears at a time.
        f.cmdOK->click();
        EXPECT_EQ(hook::lastShown().text, "Anna päättyen-päivä");
        f.txtPaattyen->setText("28.2.2025");
        f.txtTositelaji->setText("SU");
        f.cmdOK->click();
    });
    platform::forms::showModal(d);
    EXPECT_FALSE(QmvAloitus::gPeruutettu);
    EXPECT_TRUE(d.isHidden());
    // The dialog has not been deleted yet, so these settings were written by OK and not by
    // unloading.
    const QByteArray tiedosto = tiedostonSisalto(company + "suorpvk.oma");
    EXPECT_TRUE(tiedosto.contains("txtTositelaji = SU")) << tiedosto.toStdString();

    hook::queueModal<frmSuoritusPvk>([](frmSuoritusPvk &f) { f.cmdPeruuta->click(); });
    platform::forms::showModal(d);
    EXPECT_TRUE(QmvAloitus::gPeruutettu);

    // Made again: the boxes from the file, the path proposed anew.
    delete &d;
    frmSuoritusPvk &uusi = frmSuoritusPvk::lomake();
    EXPECT_EQ(uusi.txtAlkaen->text(), "1.2.2025");
    EXPECT_EQ(uusi.txtTositelaji->text(), "SU");
    // The path typed earlier, pvk.qbp, is not carried over to the new dialog, while the dates and
    // the voucher type are.
    EXPECT_EQ(uusi.txtPolku->text(), company + "_siirto2.qbp");
}

// Both journal commands are run with both ways of cancelling, and after each run the whole company
// folder has to be byte for byte as before.
TEST_F(ViewDialogs, CancellingTheJournalDialogTouchesNoFile)
{
    // Settings saved by an earlier OK, so that a cancel could only spoil them.
    frmSuoritusPvk &d = frmSuoritusPvk::lomake();
    hook::queueModal<frmSuoritusPvk>([](frmSuoritusPvk &f) {
        f.txtAlkaen->setText("1.2.2025");
        f.txtPaattyen->setText("28.2.2025");
        f.txtTositelaji->setText("SU");
        f.cmdOK->click();
    });
    platform::forms::showModal(d);
    ASSERT_FALSE(QmvAloitus::gPeruutettu);

    // Every file of the company folder, hidden ones included, with its bytes.
    const auto kansio = [this] {
        // Maps each file name to its content, so that a file added, removed or changed makes two
        // snapshots differ.
        QMap<QString, QByteArray> t;
        for (const QString &nimi : QDir(company).entryList(QDir::Files | QDir::Hidden | QDir::System))
            t.insert(nimi, tiedostonSisalto(company + nimi));
        return t;
    };
    const auto ennen = kansio();
    // Makes sure that the settings file is part of the snapshot; without it the comparison could
    // not show it being overwritten.
    ASSERT_TRUE(ennen.contains("suorpvk.oma"));

    using Peruutus = void (*)(frmSuoritusPvk &);
    const std::pair<const char *, Peruutus> tavat[] = {
        {"Peruuta", [](frmSuoritusPvk &f) { f.cmdPeruuta->click(); }},
        {"reject", [](frmSuoritusPvk &f) { f.reject(); }},
    };
    // Two commands and two ways of cancelling give four runs, all on the same kept dialog. The
    // boxes are therefore filled anew each time.
    for (void (*komento)() : {&KoRsTulosta::Suorituspaivakirja, &KoRsTulosta::SuorituspaivakirjaTileittain}) {
        for (const auto &tapa : tavat) {
            const char *nimi = tapa.first;
            const Peruutus peruuta = tapa.second;
            // Boxes that OK would have accepted, changed before the cancel.
            hook::queueModal<frmSuoritusPvk>([peruuta](frmSuoritusPvk &f) {
                f.txtAlkaen->setText("1.3.2025");
                f.txtPaattyen->setText("31.3.2025");
                f.txtTositelaji->setText("MUUTETTU");
                // Cancels by the way chosen for this round, after the boxes have been changed, so
                // that saving by mistake would alter the file.
                peruuta(f);
            });
            komento();
            // Nothing left in the queue shows that the command did open the dialog and run the
            // lambda. Otherwise an unchanged folder would prove nothing.
            EXPECT_EQ(hook::pendingAnswers(), 0) << nimi;
            EXPECT_TRUE(QmvAloitus::gPeruutettu) << nimi;
            EXPECT_EQ(kansio(), ennen) << nimi;
            // The journal itself must not have been written to the proposed path either.
            EXPECT_FALSE(QFile::exists(company + "_siirto2.qbp")) << nimi;
        }
    }
}

}  // namespace
