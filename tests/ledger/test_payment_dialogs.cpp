// Payment entry through its windows: a run from "Kirjaa &suoritus..." of the open-invoices window,
// the next-to-book dialog's number and searches, the payment dialog's split, offsets and refusals,
// and the hand-entered advance.
#include "ledger_window_fixture.h"

#include "company/frame.h"
#include "foundation/session_globals.h"
#include "documents/screen/customer_on_document.h"
#include "ledger/frmAvoimetLaskut.h"
#include "ledger/frmKirjaaEnsu.h"
#include "ledger/frmKirjaaSuoritus.h"
#include "ledger/frmSeuraavaKirjattava.h"
#include "ledger/open_invoices.h"
#include "ledger/payment_run.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/testhook.h"
#include "foundation/frmPulma.h"
#include "documents/ledger_rows/ledger_row_moves.h"
#include "registers/frmKoHakutulos.h"
#include "documents/search/search_source.h"
#include "registers/search_results.h"

#include "platform/text/textfiles.h"

#include <QAction>
#include <QFile>
#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <string_view>

namespace hook = platform::forms::testhook;
using platform::forms::vbOK;

namespace {

// Drives the real windows against the test database. A modal window blocks its caller, so each
// test queues a closure for it, and an answer for each expected message box, before the click or
// command that opens it. The run, the search target, the session date and the test hooks are
// shared statics, which SetUp and TearDown bring back to a known state.
class PaymentDialogs : public LedgerWindowFixture {
protected:
    void SetUp() override
    {
        LedgerWindowFixture::SetUp();
        // The payment dialog proposes this date, so the tests can expect "15.3.2026" whatever the
        // clock of the machine says.
        QmvAloitus::gNykyinenIstunto = "15.3.2026 9:00:00";
        hook::clearShown();
    }
    void TearDown() override
    {
        // The run list and the search target are static and outlive a test, so a run left open
        // here would be seen by the next one.
        RsMuokkaa::SuljeHakutulos();
        LsLaskunSyotto::gHakukohde.clear();
        frmKoHakutulos::sulje();
        // ladattu() may return null when the window is not loaded, and deleting null does nothing,
        // so a test that never opened the dialog passes through here as well.
        delete frmSeuraavaKirjattava::ladattu();
        delete frmKirjaaSuoritus::ladattu();
        LedgerWindowFixture::TearDown();
    }
    // Triggers a menu command by the object name of its action. The open-invoices window must
    // already be loaded by nayta(). A failed ASSERT returns from this helper only, and the test
    // goes on after the call.
    void komento(const QString &nimi)
    {
        frmAvoimetLaskut *w = frmAvoimetLaskut::ladattu();
        ASSERT_TRUE(w);
        auto *a = w->findChild<QAction *>(nimi);
        ASSERT_TRUE(a);
        a->trigger();
    }
    // The run list's rows as "number:paid".
    QStringList ajolista()
    {
        // A closed run gives "<suljettu>" and an open run without payments an empty list, so the
        // tests can tell a run that has ended from one in which nothing was booked.
        QStringList t;
        platform::dao::Recordset rs = RsMuokkaa::aiemminKirjatut();
        if (!rs.isOpen())
            return {"<suljettu>"};
        // In DAO, MoveFirst on a recordset without rows is an error, hence the test for emptiness
        // first.
        if (rs.Bof() && rs.Eof())
            return t;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            t << rs.Fields[0].Value().toString() + u':' + rs.Fields[2].Value().toString();
        return t;
    }
    // "state:open" of the invoice's current row.
    QString avoinna(const QString &laskuntunniste)
    {
        // Leaving out state 4 picks the row in force when an invoice has several. For an invoice
        // of 100 the result goes from "1:100" untouched to "2:20" after a payment of 80 and "3:0"
        // once the rest is paid. The first row is read without a check, so the invoice must have
        // one.
        auto db = platform::dao::Database::open(database);
        auto rs = db.OpenRecordset("SELECT Tila, [Avoinna mk] FROM Reskontra WHERE Laskuntunniste = ? AND Tila <> '4'",
                                   platform::dao::dbOpenSnapshot, {laskuntunniste});
        return rs.Fields[0].Value().toString() + u':' + rs.Fields[1].Value().toString();
    }
    // Qt emits textEdited for a user's typing but not for setText. The dialogs redo their split on
    // that signal, so it is emitted by hand; with setText alone the other boxes would keep their
    // old sums.
    static void kirjoita(QLineEdit *box, const QString &teksti)
    {
        box->setText(teksti);
        emit box->textEdited(teksti);
    }
};

TEST_F(PaymentDialogs, OnAnEmptyViewTheCommandReportsAndStartsNoRun)
{
    ASSERT_TRUE(nayta());
    // The message box appears inside the trigger below, so its answer has to be waiting before the
    // command is given.
    hook::queueMsgBoxAnswer(vbOK);
    komento("mnuMuokkaaKirjaaSuoritus");
    EXPECT_EQ(hook::lastShown().text, "Avoimia laskuja ei ole: kirjattavaa laskua ei voi valita.");
    EXPECT_FALSE(RsMuokkaa::ajoAuki());
    EXPECT_FALSE(frmSeuraavaKirjattava::ladattu());
}

TEST_F(PaymentDialogs, ARunBooksByNumberListsThePaymentsAndEndsWithAnEmptyOk)
{
    // Invoice 1 is open for all of its 100, while invoice 2 is in state 3 with nothing left open
    // and so stays out of the run.
    tila("1", "1", "1.3.2026", 100, 100);
    tila("2", "3", "1.3.2026", 50, 0);
    rivi({{"Laskuntunniste", "3"}, {"Reskontratunniste", "3"}, {"Tila", "1"}, {"Asiakasnumero", "100"},
          {"Laskunnumero", "123"}, {"Laskun pvm", "1.3.2026"}, {"Eräpäivä", "1.3.2026"}, {"Laskutettu mk", 10.0},
          {"Avoinna mk", 10.0}});
    {
        auto db = platform::dao::Database::open(database);
        // Number 123 now exists in state 4 only, so the lookup below has a row to pass over and
        // not merely a number that is unknown.
        db.Execute("UPDATE Reskontra SET Tila = '4' WHERE Reskontratunniste = '3'");
    }
    ASSERT_TRUE(nayta());
    // The next-to-book dialog stays open between payments, so this one closure plays the whole
    // run. Each payment dialog is queued from inside it, just before the OK that opens it.
    hook::queueModal<frmSeuraavaKirjattava>([&](frmSeuraavaKirjattava &d) {
        EXPECT_EQ(d.windowTitle(), "Kirjaa suoritus");
        EXPECT_FALSE(d.txtLsno->text().isEmpty());
        // Only rows in "3" or "4": not found.
        d.txtLsno->setText("123");
        hook::queueMsgBoxAnswer(vbOK);
        d.cmdOK->click();
        EXPECT_EQ(hook::lastShown().text, "Laskua numero 123 ei löytynyt!");
        EXPECT_TRUE(d.isVisible());
        // 80 of 100; the payment date of the run is offered for the next one.
        d.txtLsno->setText("1");
        hook::queueModal<frmKirjaaSuoritus>([&](frmKirjaaSuoritus &p) {
            // The whole open sum is proposed as the payment, so an invoice paid in full needs no
            // typing.
            EXPECT_EQ(p.txtSuoritusMk->text(), "100,00");
            EXPECT_EQ(p.txtMaksupaiva->text(), "15.3.2026");
            EXPECT_TRUE(p.lblKayttamatta->text().isEmpty());
            p.txtMaksupaiva->setText("14.3.2026");
            // 80 against 100 open leaves 20 open and puts nothing in the collection costs.
            kirjoita(p.txtSuoritusMk, "80");
            EXPECT_EQ(p.txtAvoimeksiJaa->text(), "20,00");
            EXPECT_EQ(p.txtPerintakulujaMk->text(), "0,00");
            // 15 as an advance without taking it from the collection costs: red, refused.
            kirjoita(p.txtSuoritusMk, "120");
            kirjoita(p.txtEnnakkosuorJaa, "15");
            EXPECT_FALSE(p.lblKayttamatta->text().isEmpty());
            hook::queueMsgBoxAnswer(vbOK);
            p.cmdOKjatka->click();
            EXPECT_TRUE(hook::lastShown().text.startsWith("Suoritusta ei ole kokonaan jaettu."));
            EXPECT_TRUE(p.isVisible());
            // Typing the sum again redoes the split, so the refused allocation no longer stands in
            // the way and the same dialog can be saved.
            kirjoita(p.txtSuoritusMk, "80");
            p.cmdOKjatka->click();
            EXPECT_FALSE(p.isVisible());
        });
        d.cmdOK->click();
        EXPECT_EQ(ajolista(), QStringList({"1:80"}));
        EXPECT_EQ(avoinna("1"), "2:20");
        // The second payment of the run: the remembered date, the rest paid.
        d.txtLsno->setText("1");
        hook::queueModal<frmKirjaaSuoritus>([&](frmKirjaaSuoritus &p) {
            // The date typed for the first payment is carried over in place of the processing
            // date, and the voucher number has moved on by one.
            EXPECT_EQ(p.txtMaksupaiva->text(), "14.3.2026");
            EXPECT_EQ(p.txtSuoritusMk->text(), "20,00");
            EXPECT_EQ(p.txtTositenumero->text(), "2");
            p.cmdOKjatka->click();
        });
        d.cmdOK->click();
        // Two payments on one invoice are two entries in booking order, not one sum of 100.
        EXPECT_EQ(ajolista(), QStringList({"1:80", "1:20"}));
        // An empty number with OK is the ordinary way to end a run, so the command returns after
        // this click.
        d.txtLsno->clear();
        d.cmdOK->click();
    });
    komento("mnuMuokkaaKirjaaSuoritus");
    QApplication::processEvents();
    EXPECT_FALSE(RsMuokkaa::ajoAuki());
    EXPECT_EQ(avoinna("1"), "3:0");
    frmAvoimetLaskut *w = frmAvoimetLaskut::ladattu();
    ASSERT_TRUE(w);
    // Invoice 1 is now paid, invoice 2 was paid from the start and number 123 is in state 4, so
    // the refreshed view has nothing left to list.
    EXPECT_EQ(w->grdAvoimetLaskut->RowCount(), 0);
}

TEST_F(PaymentDialogs, AnInvoiceOfTodayIsNeverOfferedAPaymentDayBeforeItsOwn)
{
    // The processing date is yesterday (15.3.2026): the invoice of 16.3.2026 is offered its own date.
    rivi({{"Laskuntunniste", "7"}, {"Reskontratunniste", "7"}, {"Tila", "1"}, {"Asiakasnumero", "100"},
          {"Laskunnumero", "7"}, {"Laskun pvm", "16.3.2026"}, {"Eräpäivä", "30.3.2026"}, {"Laskutettu mk", 10.0},
          {"Avoinna mk", 10.0}});
    tila("1", "1", "1.3.2026", 100, 100);
    ASSERT_TRUE(nayta());
    QStringList tarjotut;
    hook::queueModal<frmSeuraavaKirjattava>([&](frmSeuraavaKirjattava &d) {
        // The later of the processing date and the invoice's own date is offered: 16.3. for
        // invoice 7, and 15.3. for invoice 1, dated 1.3. Both dialogs are cancelled, so no date is
        // remembered. Invoice 7 goes first, so its 16.3. would show on invoice 1 if a cancelled
        // dialog passed its date on.
        for (const char *numero : {"7", "1"}) {
            d.txtLsno->setText(QString::fromLatin1(numero));
            hook::queueModal<frmKirjaaSuoritus>([&](frmKirjaaSuoritus &p) {
                tarjotut << p.txtMaksupaiva->text();
                p.cmdPeruutaJatka->click();
            });
            d.cmdOK->click();
        }
        d.txtLsno->clear();
        d.cmdOK->click();
    });
    komento("mnuMuokkaaKirjaaSuoritus");
    QApplication::processEvents();
    EXPECT_EQ(tarjotut, QStringList({"16.3.2026", "15.3.2026"}));
}

// The dialog works from the row as it was read before opening. Saving compares it with the table,
// and when they differ it books nothing, reports, and shows the row anew.
TEST_F(PaymentDialogs, ARowChangedElsewhereKeepsTheDialogOpenWithNothingListed)
{
    tila("1", "1", "1.3.2026", 100, 100);
    // The run is started directly, without the menu command, so that the payment dialog can be
    // tested alone and ajolista() has an open list to read.
    RsMuokkaa::AiemminKirjatutAloita();
    hook::queueModal<frmKirjaaSuoritus>([&](frmKirjaaSuoritus &p) {
        auto db = platform::dao::Database::open(database);
        // Runs while the dialog is already open, so the dialog still holds 100 when the table says
        // 40.
        db.Execute("UPDATE Reskontra SET [Avoinna mk] = 40, Tila = '2' WHERE Reskontratunniste = '1'");
        hook::queueMsgBoxAnswer(vbOK);
        p.cmdOKjatka->click();
        EXPECT_TRUE(hook::lastShown().text.startsWith("Laskun 1 tilanne on muuttunut"));
        EXPECT_TRUE(p.isVisible());
        EXPECT_EQ(p.txtSuoritusMk->text(), "40,00");  // shown afresh
        p.cmdPeruutaJatka->click();
    });
    frmKirjaaSuoritus::nayta(*RsSuoritus::lueKirjattava("1"));
    EXPECT_EQ(ajolista(), QStringList());
    EXPECT_EQ(avoinna("1"), "2:40");
}

TEST_F(PaymentDialogs, AFailureAtAnyWriteIsReportedOnceWithTheDialogOpenAndNothingKept)
{
    tila("1", "2", "1.3.2026", 100, 100);
    RsMuokkaa::AiemminKirjatutAloita();
    // The contents before any attempt. All four rounds must return to exactly this, which shows
    // that writes made before the failing one are undone too.
    const QStringList ennen = sisalto();
    for (const char *kaatuu : {"historia", "jatko", "ensu", "vahvistus"}) {
        SCOPED_TRACE(kaatuu);
        // The booking calls this hook with the name of the step it has reached. Throwing at the
        // named step breaks the booking off there, so each round stops at a different write.
        RsRivit::kirjauksenKoeKoukku = [&](const QString &k) {
            if (k == QLatin1String(kaatuu))
                throw platform::VbError(3022, "kaatui");
        };
        int raportit = 0;
        hook::queueModal<frmKirjaaSuoritus>([&](frmKirjaaSuoritus &p) {
            // 120 against 100 leaves 20 over, which is moved from the collection costs to the
            // advance. The split is then whole, and the booking includes writing an advance, the
            // step named "ensu".
            kirjoita(p.txtSuoritusMk, "120");
            p.txtPerintakulujaMk->clear();
            kirjoita(p.txtEnnakkosuorJaa, "20");
            hook::queueModal<frmPulma>([&](frmPulma &d) {
                ++raportit;
                if (d.isVisible())
                    d.cmdOK->click();
            });
            p.cmdOKjatka->click();
            EXPECT_TRUE(p.isVisible());
            p.cmdPeruutaJatka->click();
        });
        EXPECT_FALSE(frmKirjaaSuoritus::nayta(*RsSuoritus::lueKirjattava("1")));
        // One failure must give one report, not one from the booking and another from the dialog.
        EXPECT_EQ(raportit, 1);
        EXPECT_EQ(sisalto(), ennen);
        EXPECT_EQ(ajolista(), QStringList());
        // The file holds the last voucher number used. Its absence shows that a failed booking
        // uses up no number.
        EXPECT_FALSE(QFile::exists(company + "suortosn.oma"));
    }
    // The hook is static and its closure refers to the loop variable, so it must not outlive the
    // loop.
    RsRivit::kirjauksenKoeKoukku = nullptr;
}

TEST_F(PaymentDialogs, AVoucherNumberBelowTheProposalAsksWithNoPreselected)
{
    tila("1", "1", "1.3.2026", 100, 100);
    // With 30 as the stored number the dialog proposes 31, and the 12 typed below is therefore
    // under the proposal.
    platform::text::writeLines(company + "suortosn.oma", {"30"});
    RsMuokkaa::AiemminKirjatutAloita();
    hook::queueModal<frmKirjaaSuoritus>([&](frmKirjaaSuoritus &p) {
        EXPECT_EQ(p.txtTositenumero->text(), "31");
        p.txtTositenumero->setText("12");
        // Answering no does not stop the payment: nayta() returns true, and the stored number
        // stays at 30 instead of falling back to 12.
        hook::queueMsgBoxAnswer(platform::forms::vbNo);
        p.cmdOKjatka->click();
        // The style also carries the flags for buttons and icon, so the default-button bit is
        // masked out before comparing.
        EXPECT_EQ(hook::lastShown().style & platform::forms::vbDefaultButton2, platform::forms::vbDefaultButton2);
    });
    EXPECT_TRUE(frmKirjaaSuoritus::nayta(*RsSuoritus::lueKirjattava("1")));
    EXPECT_EQ(platform::text::readLines(company + "suortosn.oma"), QStringList({"30"}));
}

TEST_F(PaymentDialogs, TheOpenInvoicesSearchShowsItsHitsAndValitseMovesTheView)
{
    tila("1", "1", "1.3.2026", 100, 100, "100");
    tila("2", "1", "2.3.2026", 50, 50, "200");
    frmAvoimetLaskut *w = nayta();
    ASSERT_TRUE(w);
    // The search works on the globally active recordset, so the window's own must be set there
    // first; moving to a hit then moves the view itself.
    KoRajaus::gAktiivinenRs = w->datAvoimetLaskut.Recordset;
    LsLaskunSyotto::gHakukohde = "avoimet laskut";
    bool siirretty = false;
    // The callback stands for what the caller does after a hit is chosen. It must not run when the
    // results are merely shown, only through valittu() below.
    KoRajaus::naytaReskontranHakutulos(
        KoRajaus::Ehto{{KoRajaus::Termi{"zAsiakasnumero", KoRajaus::Vertailu::Yhtasuuri, "200", false}}},
        Hakutulos::lahteenSiirto([&] { siirretty = true; }));
    frmKoHakutulos *tulos = frmKoHakutulos::ladattu();
    ASSERT_TRUE(tulos);
    ASSERT_EQ(tulos->grdHakutulos->RowCount(), 1);
    // valittu() takes the current row of the grid, so the row is set before the call.
    tulos->grdHakutulos->setRow(0);
    tulos->valittu();
    EXPECT_TRUE(siirretty);
    EXPECT_EQ(w->datAvoimetLaskut.Recordset.Fields["zAsiakasnumero"].Value().toString(), "200");
}

TEST_F(PaymentDialogs, OffsetsAreChosenByDoubleClickAndCheckedAgainstWhatIsAvailable)
{
    tila("1", "1", "1.3.2026", 60, 60);
    tila("2", "1", "1.3.2026", -100, -100);
    RsMuokkaa::AiemminKirjatutAloita();
    hook::queueModal<frmKirjaaSuoritus>([&](frmKirjaaSuoritus &p) {
        // The customer has a credit note but no advance. The button for advances therefore reports
        // that there are none and hides itself, while the one for credit notes still works.
        hook::queueMsgBoxAnswer(vbOK);
        p.cmdEnsulla->click();
        EXPECT_EQ(hook::lastShown().text, "Asiakkaalla ei käyttämättömiä ennakkosuorituksia!");
        EXPECT_FALSE(p.cmdEnsulla->isVisible());
        p.cmdHylalla->click();
        EXPECT_TRUE(p.fraHyla->isVisible());
        // While an offset is being picked the payment cannot be saved; the double-click on a row
        // ends the picking.
        EXPECT_FALSE(p.cmdOKjatka->isVisible());
        ASSERT_EQ(p.grdEnsut->RowCount(), 1);
        p.grdEnsut->setRow(0);
        // The handler is called directly and acts on the grid's current row, set on the line
        // before.
        p.grdEnsut_DblClick();
        EXPECT_TRUE(p.lblKaytetaanEnsua->isVisible());
        EXPECT_TRUE(p.lblKaytetaanEnsua->text().startsWith("Kirjataan laskua suoritetuksi hyvityslaskulla, enintään 100,00"));
        // The invoice has 60 open and the credit note holds 100, so only 60 is proposed.
        EXPECT_EQ(p.txtSuoritusMk->text(), "60,00");
        // More than the credit note holds is refused.
        kirjoita(p.txtSuoritusMk, "120");
        // 60 for the invoice and 60 for costs make up the whole 120. The split check has nothing
        // to object to, and the refusal comes from the limit of 100.
        kirjoita(p.txtPerintakulujaMk, "60");
        hook::queueMsgBoxAnswer(vbOK);
        p.cmdOKjatka->click();
        EXPECT_TRUE(hook::lastShown().text.startsWith("Ennakkosuoritusta on käytettävissä enintään 100,00"));
        kirjoita(p.txtSuoritusMk, "60");
        p.optLuottotappio->setChecked(true);
        p.txtLuottotappioTili->setText("8600");
        p.cmdOKjatka->click();
        EXPECT_FALSE(p.isVisible());
    });
    EXPECT_TRUE(frmKirjaaSuoritus::nayta(*RsSuoritus::lueKirjattava("1")));
    EXPECT_EQ(avoinna("1"), "3:0");
    // The credit note is used up by the amount offset: -100 + 60 = -40, in state 2 like any partly
    // used row.
    EXPECT_EQ(avoinna("2"), "2:-40");
    // A row neither open nor part-paid opens no dialog.
    hook::queueMsgBoxAnswer(vbOK);
    // Invoice 1 is now in state 3, so this gives a message instead of a payment dialog; no dialog
    // closure is queued.
    RsMuokkaa::KirjaaSuoritus("1");
    EXPECT_TRUE(hook::lastShown().text.contains("sille ei voi kirjata suoritusta"));
}

TEST_F(PaymentDialogs, TheFourPrefixesFindTheirRowsAndValitseOpensThePaymentDialog)
{
    // The two rows nearly match each other in sum, name and reference number, so a search that is
    // too loose shows up as one hit too many.
    rivi({{"Laskuntunniste", "1"}, {"Reskontratunniste", "1"}, {"Tila", "1"}, {"Asiakasnumero", "O'1"},
          {"Asiakkaan nimi", "100% Oy_Ab"}, {"Laskunnumero", "11"}, {"Viitenumero", "12345"},
          {"Laskun pvm", "1.3.2026"}, {"Eräpäivä", "1.4.2026"}, {"Laskutettu mk", 120.5}, {"Avoinna mk", 120.5}});
    rivi({{"Laskuntunniste", "2"}, {"Reskontratunniste", "2"}, {"Tila", "1"}, {"Asiakasnumero", "200"},
          {"Asiakkaan nimi", "1000 Oy XAb"}, {"Laskunnumero", "12"}, {"Viitenumero", "99995"},
          {"Laskun pvm", "1.3.2026"}, {"Eräpäivä", "1.4.2026"}, {"Laskutettu mk", 120.0}, {"Avoinna mk", 120.0}});
    ASSERT_TRUE(nayta());
    RsMuokkaa::AiemminKirjatutAloita();
    struct Haku {
        const char *teksti;
        int osumia;
    };
    // "$" matches the exact sum: "$120" finds 120 but not 120,50. The other prefixes search
    // customer number ('), name (") and reference number (+). An apostrophe, "%" and "_" stand for
    // themselves, while "*" matches any run of characters. "+5" finds both references as a part of
    // them; "+_5" finds none, though as a wildcard "_" would fit both 12345 and 99995.
    for (const Haku h : {Haku{"$120,50", 1}, Haku{"$120", 1}, Haku{"'O'1", 1}, Haku{"\"0% Oy_A", 1},
                         Haku{"\"Oy*Ab", 2}, Haku{"+345", 1}, Haku{"+5", 2}, Haku{"+_5", 0}, Haku{"'x", 0}}) {
        SCOPED_TRACE(h.teksti);
        // The result window of the previous round is closed first, so that ladattu() below does
        // not return old hits.
        frmKoHakutulos::sulje();
        QApplication::processEvents();
        hook::queueModal<frmSeuraavaKirjattava>([&](frmSeuraavaKirjattava &d) {
            d.txtLsno->setText(QString::fromUtf8(h.teksti));
            // An answer is queued only when a message is expected. An unused one would stay in the
            // queue, and the test ends by checking that none is left.
            if (h.osumia == 0)
                hook::queueMsgBoxAnswer(vbOK);
            d.cmdOK->click();
            // The dialog closes after a search even without hits, unlike after an unknown invoice
            // number, where it stays open.
            EXPECT_FALSE(d.isVisible());
        });
        frmSeuraavaKirjattava::nayta(QString());
        if (h.osumia == 0) {
            EXPECT_EQ(hook::lastShown().text, "Ei löytyneitä !");
            continue;
        }
        frmKoHakutulos *tulos = frmKoHakutulos::ladattu();
        ASSERT_TRUE(tulos);
        EXPECT_EQ(tulos->grdHakutulos->RowCount(), h.osumia);
        EXPECT_NE(tulos->findChild<QAction *>("mnuPaperille"), nullptr);
    }
    // "Valitse" on the hit of "$120,50" books it; "Tallenna" brings the next-to-book dialog back,
    // whose "&Peruuta" ends the run.
    frmKoHakutulos::sulje();
    QApplication::processEvents();
    hook::queueModal<frmSeuraavaKirjattava>([&](frmSeuraavaKirjattava &d) {
        d.txtLsno->setText("$120,50");
        d.cmdOK->click();
    });
    frmSeuraavaKirjattava::nayta(QString());
    frmKoHakutulos *tulos = frmKoHakutulos::ladattu();
    ASSERT_TRUE(tulos);
    // Choosing the hit opens the payment dialog, and saving that opens the next-to-book dialog.
    // Both closures must be queued before valittu(), as the whole chain runs inside that one call.
    hook::queueModal<frmKirjaaSuoritus>([&](frmKirjaaSuoritus &p) {
        EXPECT_EQ(p.lblLasku->text(), "11");
        p.cmdOKjatka->click();
    });
    hook::queueModal<frmSeuraavaKirjattava>([&](frmSeuraavaKirjattava &d) {
        // The payment is already on the run list when the next dialog opens. The sum is the stored
        // number, with a point and no padding to two decimals.
        EXPECT_EQ(ajolista(), QStringList({"11:120.5"}));
        d.cmdPeruuta->click();
    });
    tulos->grdHakutulos->setRow(0);
    tulos->valittu();
    EXPECT_EQ(avoinna("1"), "3:0");
    EXPECT_FALSE(RsMuokkaa::ajoAuki());
    EXPECT_EQ(hook::pendingAnswers(), 0);
}

TEST_F(PaymentDialogs, PeruutaOfTheSearchResultClosesTheRunList)
{
    tila("1", "1", "1.3.2026", 100, 100);
    ASSERT_TRUE(nayta());
    RsMuokkaa::AiemminKirjatutAloita();
    hook::queueModal<frmSeuraavaKirjattava>([&](frmSeuraavaKirjattava &d) {
        d.txtLsno->setText("'100");
        d.cmdOK->click();
    });
    frmSeuraavaKirjattava::nayta(QString());
    ASSERT_TRUE(frmKoHakutulos::ladattu());
    // The next-to-book dialog has closed, but its run stays open for as long as the user may still
    // choose a hit.
    EXPECT_TRUE(RsMuokkaa::ajoAuki());
    frmKoHakutulos::ladattu()->cmdPeruuta->click();
    EXPECT_FALSE(RsMuokkaa::ajoAuki());
    // Escape in the next-to-book dialog ends a run too.
    RsMuokkaa::AiemminKirjatutAloita();
    // Qt calls reject() when Escape is pressed in a dialog, so calling it takes the same path as
    // the key.
    hook::queueModal<frmSeuraavaKirjattava>([&](frmSeuraavaKirjattava &d) { d.reject(); });
    frmSeuraavaKirjattava::nayta(QString());
    EXPECT_FALSE(RsMuokkaa::ajoAuki());
}

TEST_F(PaymentDialogs, AHandEnteredAdvanceIsAddedAsEnsu)
{
    ASSERT_TRUE(nayta());
    hook::queueModal<frmKirjaaEnsu>([&](frmKirjaaEnsu &d) {
        EXPECT_EQ(d.windowTitle(), "Kirjaa ennakkosuoritus");
        d.txtAsiakasnumero->setText("100");
        d.txtLaskunnumero->setText("999");
        kirjoita(d.txtSuoritusMk, "50");
        // An advance is money owed to the customer, so the open sum follows the typed payment with
        // its sign turned.
        EXPECT_EQ(d.txtAvoinnaMk->text(), "-50");
        // The first OK is refused because the payment day is missing. The dialog keeps what was
        // typed, so filling in the day is enough for the second OK.
        hook::queueMsgBoxAnswer(vbOK);
        d.cmdOK->click();
        EXPECT_EQ(hook::lastShown().text, "Syötä suorituspäivä");
        d.txtSuorituspaiva->setText("12.3.2026");
        d.cmdOK->click();
        EXPECT_FALSE(d.isVisible());
    });
    komento("mnuMuokkaaLisaaEnsu");
    QApplication::processEvents();
    auto db = platform::dao::Database::open(database);
    auto rs = db.OpenRecordset("SELECT Laskunnumero, Tila, [Avoinna mk], [Vapaa teksti] FROM Reskontra",
                               platform::dao::dbOpenSnapshot);
    ASSERT_FALSE(rs.Eof());
    // The typed 999 is not what ends up as the invoice number: the row gets the fixed text "ENSU"
    // and state 7, which mark it as an advance.
    EXPECT_EQ(rs.Fields[0].Value().toString(), "ENSU");
    EXPECT_EQ(rs.Fields[1].Value().toString(), "7");
    EXPECT_EQ(rs.Fields[2].Value().toDouble(), -50);
    EXPECT_EQ(rs.Fields[3].Value().toString(), "-50  käsin");
    ASSERT_TRUE(frmAvoimetLaskut::ladattu());
    EXPECT_EQ(frmAvoimetLaskut::ladattu()->grdAvoimetLaskut->RowCount(), 1);
}

}  // namespace

namespace {

// Every amount box of the payment dialog is read whole or refused with the entry's message, the
// dialog open and nothing booked; what is read is booked to the cent.
TEST_F(PaymentDialogs, AnAmountIsReadWholeOrRefusedWithNothingBooked)
{
    // One round: the text typed into the named box and the message expected from saving. An empty
    // message means that the payment is to be booked.
    struct Tapaus {
        const char *laatikko;
        QString teksti;
        QString viesti;  // empty: booked, leaving `avoinna` open
        QString avoinna;
        bool hyvityksella = false;  // offset against the customer's credit note
    };
    const QString vainNumeroita = "Syötä vain numeroita ja , tai .";
    // 1234567890123456 has 16 digits, one over the limit. "1e400" is refused for its letter and
    // never becomes an infinite number. "-0" does read, as zero, and so fails the later test for a
    // positive payment. In the last case 25 is offset: 100 - 25 leaves 75 on the invoice, and -100
    // + 25 leaves -75 on the credit note.
    const Tapaus tapaukset[] = {
        {"txtSuoritusMk", "9x5,93", vainNumeroita, ""},
        {"txtSuoritusMk", "1.2.3", vainNumeroita, ""},
        {"txtSuoritusMk", "5-", vainNumeroita, ""},
        {"txtSuoritusMk", "1234567890123456", "Luku on liian suuri. Syötä enintään 15 numeroa ennen desimaalipilkkua.", ""},
        {"txtSuoritusMk", "1e400", vainNumeroita, ""},
        {"txtSuoritusMk", "", "Suorituksen pitää olla suurempi kuin 0.", ""},
        {"txtSuoritusMk", "-0", "Suorituksen pitää olla suurempi kuin 0.", ""},
        {"txtAvoimeksiJaa", "9x5,93", vainNumeroita, ""},
        {"txtKoroksiKirjataanMk", "1,2,3", vainNumeroita, ""},
        {"txtSuoritusMk", "12,345", "Syötä rahamäärään enintään kaksi desimaalia.", ""},
        {"txtSuoritusMk", "9x5,93", vainNumeroita, "", true},
        {"txtSuoritusMk", "1.2.3", vainNumeroita, "", true},
        {"txtSuoritusMk", "1e400", vainNumeroita, "", true},
        {"txtSuoritusMk", "1234567890123456", "Luku on liian suuri. Syötä enintään 15 numeroa ennen desimaalipilkkua.", "", true},
        {"txtSuoritusMk", "25", "", "2:75", true},
    };
    for (const Tapaus &t : tapaukset) {
        SCOPED_TRACE(std::string(t.laatikko) + " " + t.teksti.toStdString());
        {
            auto db = platform::dao::Database::open(database);
            // The rounds use the same row identifiers, so the rows of the previous round are
            // removed before new ones are added.
            db.Execute("DELETE FROM Reskontra");
        }
        tila("1", "1", "1.3.2026", 100, 100);
        if (t.hyvityksella)
            tila("2", "1", "1.3.2026", -100, -100);
        RsMuokkaa::AiemminKirjatutAloita();
        const QStringList ennen = sisalto();
        hook::queueModal<frmKirjaaSuoritus>([&](frmKirjaaSuoritus &p) {
            if (t.hyvityksella) {
                p.cmdHylalla->click();
                ASSERT_EQ(p.grdEnsut->RowCount(), 1);
                p.grdEnsut->setRow(0);
                p.grdEnsut_DblClick();
            }
            auto *box = p.findChild<QLineEdit *>(t.laatikko);
            ASSERT_TRUE(box);
            // The payment box is typed so that the dialog redoes its split. The other boxes get
            // their text without that signal, leaving it to the save to read and refuse them.
            if (box == p.txtSuoritusMk)
                kirjoita(box, t.teksti);
            else
                box->setText(t.teksti);
            if (!t.viesti.isEmpty())
                hook::queueMsgBoxAnswer(vbOK);
            p.cmdOKjatka->click();
            // A booked payment has already closed the dialog, so there is nothing left to check or
            // cancel here.
            if (t.viesti.isEmpty())
                return;
            EXPECT_EQ(hook::lastShown().text, t.viesti);
            EXPECT_TRUE(p.isVisible());
            p.cmdPeruutaJatka->click();
        });
        frmKirjaaSuoritus::nayta(*RsSuoritus::lueKirjattava("1"));
        if (t.viesti.isEmpty()) {
            EXPECT_EQ(avoinna("1"), t.avoinna);
            if (t.hyvityksella) {
                EXPECT_EQ(avoinna("2"), "2:-75");
            }
        } else {
            EXPECT_EQ(sisalto(), ennen);
            EXPECT_EQ(ajolista(), QStringList());
        }
        // Ends the run of this round, so that the next one starts with an empty run list.
        RsMuokkaa::SuljeHakutulos();
    }
}

}  // namespace

namespace {

// The hand-entered advance: each amount box read whole or refused with the entry's message, the
// focus on it and nothing booked.
TEST_F(PaymentDialogs, AnAdvanceAmountIsReadWholeOrRefused)
{
    struct Tapaus {
        const char *laatikko;
        QString teksti;
        QString viesti;  // empty: booked, open as `avoinna`
        double avoinna;
    };
    const QString vainNumeroita = "Syötä vain numeroita ja , tai .";
    const QString liianSuuri = "Luku on liian suuri. Syötä enintään 15 numeroa ennen desimaalipilkkua.";
    // 400 nines would overflow a double, but the digit limit catches them and gives the same
    // message as for 16 digits. The last case is booked, and 12,5 becomes an open sum of -12.5.
    const Tapaus tapaukset[] = {
        {"txtSuoritusMk", "9x5,93", vainNumeroita, 0},
        {"txtSuoritusMk", "1.2.3", vainNumeroita, 0},
        {"txtSuoritusMk", "1e400", vainNumeroita, 0},
        {"txtSuoritusMk", QString(400, u'9'), liianSuuri, 0},
        {"txtSuoritusMk", "1234567890123456", liianSuuri, 0},
        {"txtLaskutettuMk", "-1e309", vainNumeroita, 0},
        {"txtSuoritusMk", "12,5", "", -12.5},
    };
    ASSERT_TRUE(nayta());
    for (const Tapaus &t : tapaukset) {
        // Only the first 20 characters go into the trace, which keeps the 400 digits out of the
        // failure output.
        SCOPED_TRACE(std::string(t.laatikko) + " " + t.teksti.left(20).toStdString());
        platform::dao::Database::open(database).Execute("DELETE FROM Reskontra");
        hook::queueModal<frmKirjaaEnsu>([&](frmKirjaaEnsu &d) {
            d.txtAsiakasnumero->setText("100");
            d.txtSuorituspaiva->setText("12.3.2026");
            // Customer, day and sum are valid beforehand, so the text under test is the only
            // reason for a refusal, also when it goes into another box.
            kirjoita(d.txtSuoritusMk, "50");
            auto *box = d.findChild<QLineEdit *>(t.laatikko);
            ASSERT_TRUE(box);
            if (box == d.txtSuoritusMk)
                kirjoita(box, t.teksti);
            else
                box->setText(t.teksti);
            if (!t.viesti.isEmpty())
                hook::queueMsgBoxAnswer(vbOK);
            d.cmdOK->click();
            if (t.viesti.isEmpty())
                return;
            EXPECT_EQ(hook::lastShown().text, t.viesti);
            EXPECT_TRUE(d.isVisible());
            // The refused text is selected whole, so the user's next key replaces it.
            EXPECT_EQ(box->selectedText(), box->text());
            d.cmdPeruuta->click();
        });
        komento("mnuMuokkaaLisaaEnsu");
        QApplication::processEvents();
        const QList<QVariantList> rivit =
            platform::dao::Database::open(database).ReadRows("SELECT [Avoinna mk] FROM Reskontra");
        if (t.viesti.isEmpty()) {
            ASSERT_EQ(rivit.size(), 1);
            EXPECT_EQ(rivit.at(0).value(0).toDouble(), t.avoinna);
        } else {
            EXPECT_TRUE(rivit.isEmpty());
        }
    }
}

}  // namespace

namespace {

// Leaving a box by Tab: the focus event its window gets, and the event loop's next turn.
void jataTabilla(QLineEdit *laatikko)
{
    // The event is sent straight to the box, so the focus does not really move and the window need
    // not be active. sendEvent delivers at once and does not take ownership, so the event can live
    // on the stack. processEvents then runs what the handler has put off, such as a message or the
    // return of the focus.
    QFocusEvent pois(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(laatikko, &pois);
    QApplication::processEvents();
}

// The texts of the message boxes shown since the hook's list was cleared.
QStringList viestit()
{
    QStringList t;
    // The hook's list holds other kinds of windows too, so only message boxes are picked.
    for (const hook::Shown &s : hook::shown())
        if (s.kind == hook::Kind::MsgBox)
            t << s.text;
    return t;
}

// Leaves the box by Tab, or saves: `viesti` must be shown (none when empty), the focus then back
// in the box, its text selected. True when the dialog is left to close (saved or refused on Tab).
bool jataTaiTallenna(QLineEdit *box, QAbstractButton *tallenna, bool tabilla, const QString &viesti)
{
    if (!viesti.isEmpty())
        hook::queueMsgBoxAnswer(vbOK);
    if (tabilla)
        jataTabilla(box);
    else
        tallenna->click();
    // A readable text gives no message on either path. After Tab the dialog is still open and the
    // caller must cancel it (true); after saving it has closed by itself (false).
    if (viesti.isEmpty()) {
        EXPECT_EQ(viestit(), QStringList());
        return tabilla;
    }
    EXPECT_EQ(hook::lastShown().text, viesti);
    // The window's own focus widget is asked for, since QApplication::focusWidget() knows only the
    // active window, which a test run need not have.
    EXPECT_EQ(box->window()->focusWidget(), box);
    EXPECT_EQ(box->selectedText(), box->text());
    return true;
}

// Every money box of the payment dialog and of the hand-entered advance: "12,345" and "9x5,93" are
// refused with the box's message when the box is left by Tab and when saved, the focus back in the
// box and nothing booked; "12,34" is taken on leaving without a word and booked to the cent. While
// a box does not read, the split and the unallocated label stay empty.
TEST_F(PaymentDialogs, EveryMoneyBoxReadsWholeOrRefusesOnLeavingAndOnSaving)
{
    const QString kaksi = "Syötä rahamäärään enintään kaksi desimaalia.";
    const QString vainNumeroita = "Syötä vain numeroita ja , tai .";
    struct Teksti {
        QString teksti, viesti;  // viesti empty: read
    };
    const Teksti tekstit[] = {{"12,345", kaksi}, {"9x5,93", vainNumeroita}, {"12,34", ""}};
    struct Laatikko {
        const char *nimi;
        QList<std::pair<const char *, const char *>> ennen;  // typed first, so that 12,34 splits the payment whole
        const char *sarake, *ehto;                           // what 12,34 books: a column of the rows of the condition
        QString kirjattu;
    };
    // The sums split an invoice of 100. A payment of 12,34 leaves 87.66 open. 87,66 with 12,34
    // left open or taken as cash discount makes 100. 112,34 is 100 plus 12,34 as costs, interest
    // or advance; for the last two the costs are set to 0 first, as the excess would otherwise be
    // counted there as well.
    const Laatikko laatikot[] = {
        {"txtSuoritusMk", {}, "Avoinna mk", "Laskuntunniste = '1' AND Tila = '2'", "87.66"},
        {"txtAvoimeksiJaa", {{"txtSuoritusMk", "87,66"}}, "Avoinna mk", "Laskuntunniste = '1' AND Tila = '2'", "12.34"},
        {"txtKassaAleaMk", {{"txtSuoritusMk", "87,66"}, {"txtAvoimeksiJaa", "0"}}, "Kassa-alea mk",
         "Laskuntunniste = '1' AND Tila = '3'", "12.34"},
        {"txtPerintakulujaMk", {{"txtSuoritusMk", "112,34"}}, "Viimeisin suoritus mk",
         "Laskuntunniste = '1' AND Tila = '3'", "112.34"},
        {"txtKoroksiKirjataanMk", {{"txtSuoritusMk", "112,34"}, {"txtPerintakulujaMk", "0"}}, "Ylikorkoa mk",
         "Laskuntunniste = '1' AND Tila = '3'", "12.34"},
        {"txtEnnakkosuorJaa", {{"txtSuoritusMk", "112,34"}, {"txtPerintakulujaMk", "0"}}, "Avoinna mk",
         "Tila = '7'", "-12.34"},
    };
    for (const Laatikko &l : laatikot) {
        for (const Teksti &t : tekstit) {
            for (const bool tabilla : {true, false}) {
                SCOPED_TRACE(std::string(l.nimi) + " " + t.teksti.toStdString() + (tabilla ? " Tab" : " Tallenna"));
                platform::dao::Database::open(database).Execute("DELETE FROM Reskontra");
                tila("1", "1", "1.3.2026", 100, 100);
                const QStringList ennen = sisalto();
                // Cleared in every round, because viestit() must list only the messages of this
                // one.
                hook::clearShown();
                hook::queueModal<frmKirjaaSuoritus>([&](frmKirjaaSuoritus &p) {
                    // The order counts: typing the payment rewrites the split, so it comes before
                    // the boxes that adjust it.
                    for (const auto &[nimi, teksti] : l.ennen)
                        kirjoita(p.findChild<QLineEdit *>(nimi), teksti);
                    auto *box = p.findChild<QLineEdit *>(l.nimi);
                    ASSERT_TRUE(box);
                    kirjoita(box, t.teksti);
                    // A text that cannot be read leaves no sum to divide, and the results are
                    // emptied rather than left showing the previous split.
                    if (!t.viesti.isEmpty()) {
                        EXPECT_EQ(p.lblKayttamatta->text(), "");
                        if (box == p.txtSuoritusMk)
                            EXPECT_EQ(p.txtAvoimeksiJaa->text() + p.txtPerintakulujaMk->text(), "");
                    }
                    if (jataTaiTallenna(box, p.cmdOKjatka, tabilla, t.viesti))
                        p.cmdPeruutaJatka->click();
                });
                frmKirjaaSuoritus::nayta(*RsSuoritus::lueKirjattava("1"));
                // A queued answer is used up by a message box, so an empty queue confirms that the
                // expected one was really shown.
                EXPECT_EQ(hook::pendingAnswers(), 0);
                // Only a readable text that was saved may change the table. After Tab the dialog
                // was cancelled, so even "12,34" leaves it as it was.
                if (!tabilla && t.viesti.isEmpty()) {
                    const QList<QVariantList> rivit = platform::dao::Database::open(database).ReadRows(
                        QStringLiteral("SELECT [%1] FROM Reskontra WHERE %2").arg(l.sarake, l.ehto));
                    ASSERT_EQ(rivit.size(), 1);
                    // Compared as text, so that a sum off by less than a cent would fail as well.
                    EXPECT_EQ(rivit.at(0).value(0).toString(), l.kirjattu);
                } else {
                    EXPECT_EQ(sisalto(), ennen);
                }
            }
        }
    }

    // The hand-entered advance's three boxes; its open amount is the sum negated.
    ASSERT_TRUE(nayta());
    for (const char *nimi : {"txtLaskutettuMk", "txtSuoritusMk", "txtAvoinnaMk"}) {
        // Taken as a copy, because the sign added below must not change the table for the other
        // boxes.
        for (Teksti t : tekstit) {
            // An advance has a negative open sum, so "12,34" becomes "-12,34" and "12,345" becomes
            // "-12,345". "9x5,93" is unreadable with or without a sign and stays as it is.
            if (std::string_view(nimi) == "txtAvoinnaMk" && t.teksti.startsWith(u'1'))
                t.teksti.prepend(u'-');
            for (const bool tabilla : {true, false}) {
                SCOPED_TRACE(std::string(nimi) + " " + t.teksti.toStdString() + (tabilla ? " Tab" : " OK"));
                platform::dao::Database::open(database).Execute("DELETE FROM Reskontra");
                hook::clearShown();
                hook::queueModal<frmKirjaaEnsu>([&](frmKirjaaEnsu &d) {
                    d.txtAsiakasnumero->setText("100");
                    d.txtSuorituspaiva->setText("12.3.2026");
                    auto *box = d.findChild<QLineEdit *>(nimi);
                    ASSERT_TRUE(box);
                    // The other two boxes are tested on top of a valid payment of 12,34, which is
                    // why the same -12.34 is expected below whichever box is under test.
                    if (box != d.txtSuoritusMk)
                        kirjoita(d.txtSuoritusMk, "12,34");
                    kirjoita(box, t.teksti);
                    // The open sum is derived from the payment, so it is emptied when the payment
                    // cannot be read.
                    if (box == d.txtSuoritusMk && !t.viesti.isEmpty())
                        EXPECT_EQ(d.txtAvoinnaMk->text(), "");
                    if (jataTaiTallenna(box, d.cmdOK, tabilla, t.viesti))
                        d.cmdPeruuta->click();
                });
                komento("mnuMuokkaaLisaaEnsu");
                QApplication::processEvents();
                EXPECT_EQ(hook::pendingAnswers(), 0);
                const QList<QVariantList> rivit = platform::dao::Database::open(database).ReadRows(
                    "SELECT [Avoinna mk], [Laskutettu mk] FROM Reskontra");
                if (!tabilla && t.viesti.isEmpty()) {
                    ASSERT_EQ(rivit.size(), 1);
                    EXPECT_EQ(rivit.at(0).value(0).toDouble(), -12.34);
                } else {
                    EXPECT_TRUE(rivit.isEmpty());
                }
            }
        }
    }
}

// "Peruuta" closes the payment dialog without a word, whatever a box holds.
TEST_F(PaymentDialogs, CancelClosesWithoutAWordWhateverABoxHolds)
{
    tila("1", "1", "1.3.2026", 100, 100);
    hook::clearShown();
    hook::queueModal<frmKirjaaSuoritus>([&](frmKirjaaSuoritus &p) {
        // QApplication::focusWidget() follows the active window, so without this the focus checks
        // below would have nothing to find.
        QApplication::setActiveWindow(&p);
        p.txtKassaAleaMk->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), p.txtKassaAleaMk);
        kirjoita(p.txtKassaAleaMk, "9x5,93");
        // click() does not move the focus, so it is moved first, with the reason a mouse press
        // would give. The box then really loses the focus while holding a text that Tab would have
        // refused.
        p.cmdPeruutaJatka->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), p.cmdPeruutaJatka);
        p.cmdPeruutaJatka->click();
    });
    EXPECT_FALSE(frmKirjaaSuoritus::nayta(*RsSuoritus::lueKirjattava("1")));
    EXPECT_EQ(viestit(), QStringList());
    EXPECT_EQ(avoinna("1"), "1:100");
}

}  // namespace
