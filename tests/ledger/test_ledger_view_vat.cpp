// The VAT commands of the payments window and the open-at-a-date window: the journal per product
// row and in totals on the recording printer and the clipboard, the menus of the account view, the
// breakdown list through the title-and-limit dialog, and empty windows.
#include "ledger_edit_window_fixture.h"
#include "recording_printer_fixture.h"

#include "foundation/session_globals.h"
#include "foundation/settings_files.h"
#include "journals/frmOtsikkoJaRajaus.h"
#include "ledger/frmRsNakyma.h"
#include "ledger/ledger_view_windows.h"
#include "platform/dao/Database.h"
#include "platform/forms/testhook.h"
#include "platform/printer/RecordingBackend.h"
#include "platform/printer/printers.h"
#include "report_engine/print_globals.h"
#include "report_engine/print_start.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace hook = platform::forms::testhook;

namespace {

// Seeds product rows and headers for four invoices, so that a test only adds payments or open
// amounts, opens a window through RsNayta, triggers a menu action by name and reads the outcome.
// Clipboard output comes back through leike(), printed output through tekstit(), which reads the
// recording printer's jobs. The base set-up has to run before the seeding, which uses its
// database, and the printer is taken down before the base.
class LedgerViewVat : public LedgerEditWindowFixture {
protected:
    void SetUp() override
    {
        LedgerEditWindowFixture::SetUp();
        tulostin.asenna(root);
        // Shares the printer's own job list, so jobs printed later in the test show up here
        // without fetching it again.
        jobs = tulostin.jobs;
        // Invoice A: 200,00 of rows 120,00 and 80,00; B has no product rows; C's row has no account.
        tuoterivi("A", "Tavara", "3000", 24, 120);
        tuoterivi("A", "Palvelu", "3010", 24, 80);
        tuoterivi("C", "Tiliton", QVariant(), 24, 40);
        // B gets a header although it has no product rows, so its lack of journal lines comes from
        // the missing rows alone.
        for (const char *id : {"A", "B", "C", "D"})
            otsikko(id, QStringLiteral("Asiakas ") + id);
        // D repeats A's rows, so in the open-at-a-date tests the two differ only in invoice date
        // and open amount.
        tuoterivi("D", "Tavara", "3000", 24, 120);
        tuoterivi("D", "Palvelu", "3010", 24, 80);
    }
    void TearDown() override
    {
        TallennettuTulostin::pura();
        LedgerEditWindowFixture::TearDown();
    }

    void tuoterivi(const char *id, const char *nimike, const QVariant &tili, double kanta, double brutto)
    {
        // The net is rounded to cents and the VAT is taken as the rest, so the two add up to the
        // gross: 120 at 24 % gives 96,77 net and 23,23 VAT.
        const double netto = std::round(brutto / (1 + kanta / 100) * 100) / 100;
        auto db = platform::dao::Database::open(database);
        db.Execute("INSERT INTO Tuoterivit (Laskuntunniste, Laskunnumero, [Päivämäärä], Asiakasnumero, Nimike, "
                   "[kp-tili], [netto mk], [alv %], [alv mk], [brutto mk]) VALUES (?, ?, '1.3.2026', '100', ?, ?, ?, ?, ?, ?)",
                   {id, id, nimike, tili, netto, kanta, brutto - netto, brutto});
    }
    void otsikko(const char *id, const QString &nimi)
    {
        auto db = platform::dao::Database::open(database);
        db.Execute("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, [Päivämäärä], Asiakasnumero, Laskutusnimi) "
                   "VALUES (?, ?, '1.3.2026', '100', ?)",
                   {id, id, nimi});
    }
    // A payment of the invoice into the account on 10.3.2026.
    void suoritus(const char *id, const char *reskontratunniste, double laskutettu, double suoritusta)
    {
        // The one sum fills both the latest payment and the paid total, so a second call for an
        // invoice is an event of its own: A with 50 and then 30 makes two rows, not one of 80.
        rivi({{"Laskuntunniste", id}, {"Reskontratunniste", reskontratunniste}, {"Tila", "3"},
              {"Asiakasnumero", "100"}, {"Asiakkaan nimi", "Asiakas"}, {"Laskunnumero", id},
              {"Laskun pvm", "1.3.2026"}, {"Laskutettu mk", laskutettu}, {"Viimeisin suorituspäivä", "10.3.2026"},
              {"Viimeisin suoritus mk", suoritusta}, {"Suoritusta mk", suoritusta}, {"Pankkitili", "1910"}});
    }
    // The open-at-a-date window over a fixture table of (id, invoice date, invoiced, open) rows.
    frmRsNakyma *avoimetPerPvm(const QList<std::tuple<const char *, const char *, double, double>> &rivit)
    {
        const QString tiedosto = VareZevYht2::gTilapaisHakemisto + "rsappdb.tmp";
        {
            // The inner scope ends this connection before the window is given the file.
            auto kanta = platform::dao::Database::createWorkFile(tiedosto);
            kanta.Execute("CREATE TABLE [Avoimet-per-pvm] (zTila TEXT (255), zLaskuntunniste TEXT (255), "
                          "zReskontratunniste TEXT (255), [zAsiakkaan nimi] TEXT (255), zAsiakasnumero TEXT (255), "
                          "zLaskunnumero TEXT (255), [zLaskun pvm] TEXT (255), zEräpäivä TEXT (255), "
                          "[zLaskutettu mk] DOUBLE, [zAvoinna mk] DOUBLE, zMaksupäivä TEXT (255), [zMaksu mk] DOUBLE, "
                          "[zKassaAle mk] DOUBLE, [zVapaa teksti] TEXT (255))");
            // The values go in by position, so their order must follow the CREATE TABLE above. The
            // id is used three times: as invoice id, ledger id and invoice number.
            for (const auto &[id, pvm, laskutettu, avoinna] : rivit)
                kanta.Execute("INSERT INTO [Avoimet-per-pvm] VALUES ('1', ?, ?, 'Asiakas', '100', ?, ?, '', ?, ?, '', 0, "
                              "0, '')",
                              {id, id, id, pvm, laskutettu, avoinna});
        }
        RsNayta::NaytaAvoimetPerPvm(tiedosto, "31.3.2026");
        // Null when the window did not load, which is why the callers assert the pointer before
        // using it.
        return frmRsNakyma::ladattu("frmAvoimetPerPvm");
    }
    // The action must exist in the window, as the result of findChild is used unchecked.
    static void valitse(QWidget *w, const char *nimi) { w->findChild<QAction *>(QString::fromLatin1(nimi))->trigger(); }
    static bool nakyvissa(QWidget *w, const char *valikko)
    {
        // The menu's action tells whether the menu is offered; the QMenu widget itself is visible
        // only while it is popped up.
        return w->findChild<QMenu *>(QString::fromLatin1(valikko))->menuAction()->isVisible();
    }
    // The journal's lines on the clipboard: Selite, Debet, Kredit and Summa of each.
    static QStringList leike()
    {
        QStringList rivit;
        for (QString r : QGuiApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts)) {
            // The loop variable is a copy, so removing the carriage return leaves the clipboard
            // alone. Empty fields are kept by this split, or the field numbers below would shift.
            const QStringList k = r.remove(u'\r').split(u'\t');
            // Lines with fewer than ten fields are skipped, as field 9 could not be read from
            // them. A journal line becomes for example "Tavara|1910|3000|30".
            if (k.size() >= 10)
                rivit << QStringList{k[5], k[7], k[8], k[9]}.join(u'|');
        }
        return rivit;
    }
    QStringList tekstit()
    {
        QStringList t;
        // Only the latest job is read, so a text found here was printed by the last command.
        // Without jobs the list is empty.
        if (!jobs->empty())
            for (const printer::Page &p : jobs->back().pages)
                for (const printer::DrawOp &op : p.ops)
                    if (op.kind == printer::DrawOp::Kind::Text)
                        t << op.text;
        return t;
    }
    TallennettuTulostin tulostin;
    std::shared_ptr<printer::RecordingBackend::Jobs> jobs;
};

TEST_F(LedgerViewVat, PaymentsJournalScalesEachPaymentPerRowAndSumsPerAccount)
{
    suoritus("A", "1", 200, 50);
    suoritus("A", "2", 200, 30);  // a second payment: a second set of lines
    suoritus("B", "3", 10, 10);   // entered by hand: no product rows, no lines
    suoritus("C", "4", 40, 40);
    RsNayta::NaytaSuoritukset("1.3.2026", "31.3.2026");
    frmRsNakyma *w = frmRsNakyma::ladattu("frmSuoritukset");
    ASSERT_TRUE(w);
    EXPECT_TRUE(nakyvissa(w, "mnuTulostaALVerittely"));
    EXPECT_FALSE(w->findChild<QAction *>("mnuALVerittely"));  // the breakdown is the open-at window's

    // The period covers 10.3.2026, the day suoritus() gives to the payments.
    valitse(w, "mnuTulostaALVpvkLeike");
    QStringList rivit = leike();
    // Sorted so that the comparison does not depend on the order in which the journal lists the
    // payments.
    rivit.sort();
    // Each product row is scaled by the paid share of the invoice. 50 of 200 turns 120 and 80 into
    // 30 and 20, and 30 of 200 turns them into 18 and 12. C is paid in full, so its 40 stays
    // whole, with an empty Kredit.
    EXPECT_EQ(rivit, QStringList({"Palvelu|1910|3010|12", "Palvelu|1910|3010|20", "Tavara|1910|3000|18",
                                  "Tavara|1910|3000|30", "Tiliton|1910||40"}));

    valitse(w, "mnuTulostaALVyhtLeike");
    rivit = leike();
    rivit.sort();
    // The row without an account is in the bank's total only.
    EXPECT_EQ(rivit, QStringList({"|****|3000|48", "|****|3010|32", "|1910|****|120"}));

    valitse(w, "mnuTulostaALVpvkPap");
    EXPECT_TRUE(tekstit().contains("ALV-päiväkirja / Suoritukset 1.3.2026 - 31.3.2026"));
    EXPECT_TRUE(tekstit().contains("Tavara"));
    valitse(w, "mnuTulostaALVyhtPap");
    EXPECT_TRUE(tekstit().contains("ALV-päiväkirja yhteissummin / Suoritukset 1.3.2026 - 31.3.2026"));
    // Two jobs for four commands: the clipboard commands add none.
    EXPECT_EQ(jobs->size(), 2u);
}

TEST_F(LedgerViewVat, TheAccountViewHidesTheJournalMenusAndThePeriodViewShowsThemAgain)
{
    suoritus("A", "1", 200, 50);
    // The fourth argument narrows the window to one account, which also shows in its title.
    RsNayta::NaytaSuoritukset("1.3.2026", "31.3.2026", QString(), QStringLiteral("1910"));
    frmRsNakyma *w = frmRsNakyma::ladattu("frmSuoritukset");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Suoritukset 1.3.2026 - 31.3.2026 tilille 1910");
    EXPECT_FALSE(nakyvissa(w, "mnuTulostaALVerittely"));
    EXPECT_FALSE(nakyvissa(w, "mnuALVpvkYht"));
    RsNayta::NaytaSuoritukset("1.3.2026", "31.3.2026");
    // Looked up again instead of reusing w, so the checks concern the window that now carries the
    // name.
    w = frmRsNakyma::ladattu("frmSuoritukset");
    EXPECT_TRUE(nakyvissa(w, "mnuTulostaALVerittely"));
    EXPECT_TRUE(nakyvissa(w, "mnuALVpvkYht"));
}

TEST_F(LedgerViewVat, OpenAtJournalScalesToWhatIsOpen)
{
    frmRsNakyma *w = avoimetPerPvm({{"A", "1.12.2004", 200, 50}, {"D", "15.1.2005", 200, 200}});
    ASSERT_TRUE(w);
    valitse(w, "mnuTulostaALVpvkLeike");
    // A quarter of A is open, so 120 and 80 become 30 and 20, while D is wholly open and keeps its
    // amounts. Debet and Kredit both hold the product's account. The list is not sorted here, so
    // the order of invoices and rows is checked too.
    EXPECT_EQ(leike(), QStringList({"Tavara|3000|3000|30", "Palvelu|3010|3010|20", "Tavara|3000|3000|120",
                                    "Palvelu|3010|3010|80"}));
    valitse(w, "mnuTulostaALVyhtPap");
    EXPECT_TRUE(tekstit().contains("ALV-päiväkirja yhteissummin / Avoimet laskut per 31.3.2026"));
}

TEST_F(LedgerViewVat, TheBreakdownListTakesTheWindowsInvoicesUpToTheLimitAndTheDialogKeepsIt)
{
    frmRsNakyma *w = avoimetPerPvm({{"A", "1.12.2004", 200, 50}, {"D", "15.1.2005", 200, 200}});
    ASSERT_TRUE(w);
    // Queued before the command is triggered, because the dialog opens and is answered during the
    // trigger.
    hook::queueModal<frmOtsikkoJaRajaus>([](frmOtsikkoJaRajaus &d) {
        EXPECT_EQ(d.windowTitle(), "Avoimet laskut per 31.3.2026");
        EXPECT_EQ(d.txtOtsikko->text(), "Avoimet laskut per 31.3.2026");
        EXPECT_EQ(d.txtLsPvmViimeistaan->text(), "");
        // The typed title must replace the proposed one on the printout.
        d.txtOtsikko->setText("Avoimien ALV");
        d.cmdOK->click();
    });
    valitse(w, "mnuALVerittely");
    EXPECT_FALSE(QmvAloitus::gPeruutettu);
    QStringList t = tekstit();
    EXPECT_TRUE(t.contains("Avoimien ALV"));
    EXPECT_TRUE(t.contains("Asiakas A"));
    EXPECT_TRUE(t.contains("Asiakas D"));
    EXPECT_TRUE(t.contains("Yhteissummat"));
    EXPECT_TRUE(t.contains("250,00"));  // 50,00 open of A and all 200,00 of D

    hook::queueModal<frmOtsikkoJaRajaus>([](frmOtsikkoJaRajaus &d) {
        // The title typed last time is not kept; the window's own is proposed again.
        EXPECT_EQ(d.txtOtsikko->text(), "Avoimet laskut per 31.3.2026");
        // A of 1.12.2004 is within the limit, D of 15.1.2005 is past it.
        d.txtLsPvmViimeistaan->setText("31.12.2004");
        d.cmdOK->click();
    });
    valitse(w, "mnuALVerittely");
    t = tekstit();
    // A second job exists, so the texts just read belong to the limited list and not to the first
    // one.
    EXPECT_EQ(jobs->size(), 2u);
    EXPECT_TRUE(t.contains("Asiakas A"));
    EXPECT_FALSE(t.contains("Asiakas D"));

    // Kept loaded and hidden with its texts; cancelling prints nothing.
    frmOtsikkoJaRajaus &d = frmOtsikkoJaRajaus::lomake();
    EXPECT_TRUE(d.isHidden());
    QStringList selitteet;
    for (const QLabel *l : d.findChildren<QLabel *>())
        selitteet << l->text();
    EXPECT_TRUE(selitteet.contains("Lisärajaus: laskunpäivä viimeistään"));
    EXPECT_TRUE(selitteet.contains("Vinkki 1: Jätä tyhjäksi niin lisärajausta ei käytetä."));
    EXPECT_TRUE(selitteet.contains("Vinkki 2: Syötä 12 kk vanha päiväys niin saat maksuperusteisen alv:n yhteyteen "
                                   "ikivanhat laskut, jotta voit kirjata niistä alv:n. "));
    EXPECT_EQ(d.txtLsPvmViimeistaan->text(), "31.12.2004");
    hook::queueModal<frmOtsikkoJaRajaus>([](frmOtsikkoJaRajaus &d) {
        // Unlike the title, the limit survives from one showing to the next.
        EXPECT_EQ(d.txtLsPvmViimeistaan->text(), "31.12.2004");
        d.cmdPeruuta->click();
    });
    valitse(w, "mnuALVerittely");
    EXPECT_TRUE(QmvAloitus::gPeruutettu);
    EXPECT_EQ(jobs->size(), 2u);
}

TEST_F(LedgerViewVat, AWindowWithoutRowsPrintsAndCopiesNothing)
{
    frmRsNakyma *w = avoimetPerPvm({});
    ASSERT_TRUE(w);
    // A marker text: if a command wrote to the clipboard, even an empty text, the last check would
    // fail.
    QGuiApplication::clipboard()->setText("ennallaan");
    for (const char *komento : {"mnuTulostaALVpvkPap", "mnuTulostaALVpvkLeike", "mnuTulostaALVyhtPap",
                                "mnuTulostaALVyhtLeike", "mnuALVerittely"}) {
        // Cleared for each command, so that the count of one below concerns this command alone.
        hook::clearShown();
        // The answer has to wait in the queue before the trigger, since the message is shown
        // during it.
        hook::queueMsgBoxAnswer(platform::forms::vbOK);
        valitse(w, komento);
        ASSERT_EQ(hook::shown().size(), 1) << komento;  // no dialog, only the message
        EXPECT_EQ(hook::lastShown().text, "Ei tulostettavaa.") << komento;
    }
    EXPECT_TRUE(jobs->empty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "ennallaan");
}

}  // namespace
