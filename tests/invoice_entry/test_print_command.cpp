// The print commands of the entry window: the Print button's old-date question, its guard against
// a second click and its job title, the print items, the free-number proposal and the plant-passport
// marking that the print entry sets for the run.
#include "entry_window_fixture.h"

#include "foundation/frmPulma.h"
#include "invoice_entry/dialogs/entry_option_dialogs.h"
#include "documents/saving/save_connection.h"
#include "invoice_print/print_globals.h"
#include "invoice_print/total_and_copy_dialogs.h"
#include "company/frmJakso.h"
#include "foundation/session_globals.h"
#include "journals/frmOtsikko.h"
#include "journals/invoice_lists.h"
#include "orders/order_tables.h"
#include "platform/forms/MsgBox.h"
#include "platform/printer/printers.h"

#include <QCheckBox>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace LsGlobaalit;
namespace hook = platform::forms::testhook;
using namespace platform::forms;

namespace {

// What the print run saw when the command handed the document over.
struct Ajo {
    // Empty optionals mean that the command did not pass the argument, which the tests tell apart
    // from passing false. The hook fills this struct by position, so the order of the fields has
    // to match the list in SetUp.
    std::optional<bool> silmukassa, viimeinen;
    std::optional<QString> pdf;
    // otsikko is the title the printer sees, laatikoidenOtsikko the one used by message boxes; the
    // Print button changes the former and leaves the latter.
    QString otsikko, laatikoidenOtsikko, numero, vaihe, kasvipassiKentta;
    bool kasvipassi = false;
};

// The print run itself is replaced by a hook that records what it was given and the globals at
// that moment. A test sets up a document, triggers a command and reads the records in ajot, one
// for each run that started.
class PrintCommand : public EntryWindowFixture {
protected:
    void SetUp() override
    {
        EntryWindowFixture::SetUp();
        // The fixed day is what the age of a document's date is counted from.
        VareZevYht2::asetaNykyhetki(QDateTime(QDate(2024, 3, 20), QTime(12, 0)));
        setAppTitle(QStringLiteral("Laskutus"));
        // The hook is static and captures this fixture, so TearDown has to clear it before the
        // fixture object goes away.
        frmLasku::tulostusajoKokeessa = [this](std::optional<bool> s, std::optional<bool> v,
                                               const std::optional<QString> &pdf) {
            // The values are copied while the command is still running, because the job title and
            // the plant-passport mark are put back once the run returns.
            ajot.append({s, v, pdf, printer::applicationTitle(), AppTitle(), UserDataOts1.arvo(0), LsTulosta::gTulostusvaihe,
                         LsTulosta::gKasvipassiKentta, LsTulosta::gKasvipassi});
            // Lets a test act in the middle of a run, for instance by clicking the button again.
            if (ajonAikana)
                ajonAikana();
        };
    }

    void TearDown() override
    {
        frmLasku::tulostusajoKokeessa = {};
        // The print globals belong to the program, not to the window, and would carry the stage
        // and the plant-passport field over to the next test.
        LsTulosta::resetPrintGlobals();
        setAppTitle(QString());
        EntryWindowFixture::TearDown();
    }

    // The window with the document's number, date and buyer.
    frmLasku &asiakirja(const QString &numero = QStringLiteral("1234"), const QString &pvm = QStringLiteral("15.1.2024"))
    {
        frmLasku &w = open();
        UserDataOts1(0, 1) = numero;
        UserDataOts1(1, 1) = pvm;
        UserDataLaskOs(0, 1) = QStringLiteral("Asiakas Oy");
        return w;
    }

    static void vanhuus(bool huomautetaan, const QString &paivia)
    {
        // The setting is made through the dialog's own controls and OK button, so what the print
        // command later reads has been saved the way a user's choice is.
        frmMaaritaLaskunVanhuus d;
        d.chkHuomautetaan->setChecked(huomautetaan);
        d.txtAikaraja->setText(paivia);
        d.cmdOK->click();
    }

    QList<Ajo> ajot;
    std::function<void()> ajonAikana;
};

TEST_F(PrintCommand, OldDateAsksBeyondTheLimitAndNoPrintsNothing)
{
    // Counted from 20.3.2024: with a limit of 10 days, 10.3. is exactly ten days old and prints at
    // once, while 9.3. is eleven days old and asks. With a limit of 0 today's date passes and
    // yesterday's asks, in a wording that leaves out the number of days.
    const struct {
        const char *paivia, *pvm;
        int vastaus;  // 0: no question
        bool tulostuu;
        const char *kysymys;
    } tapaukset[] = {
        {"10", "10.3.2024", 0, true, nullptr},  // exactly N days old
        {"10", "9.3.2024", vbNo, false,
         "Päivämäärä 9.3.2024 on enemmän kuin 10 päivää vanhempi kuin koneen kalenterin päivämäärä. Tulostatko silti?"},
        {"10", "9.3.2024", vbYes, true, nullptr},
        {"0", "20.3.2024", 0, true, nullptr},
        {"0", "19.3.2024", vbNo, false,
         "Päivämäärä 19.3.2024 on vanhempi kuin koneen kalenterin päivämäärä. Tulostatko silti?"},
    };
    frmLasku &w = asiakirja();
    for (const auto &t : tapaukset) {
        vanhuus(true, QString::fromLatin1(t.paivia));
        UserDataOts1(1, 1) = QString::fromLatin1(t.pvm);
        ajot.clear();
        // Emptied for each case, so that the number of boxes counted below is this case's own and
        // a case without a question can demand zero.
        hook::clearShown();
        if (t.vastaus)
            hook::queueMsgBoxAnswer(t.vastaus);
        w.cmdTulosta->click();
        EXPECT_EQ(ajot.size(), t.tulostuu ? 1 : 0) << t.paivia << " " << t.pvm;
        EXPECT_EQ(hook::shown().size(), t.vastaus ? 1 : 0) << t.paivia << " " << t.pvm;
        if (t.kysymys) {
            EXPECT_EQ(hook::lastShown().text, QString::fromUtf8(t.kysymys));
            EXPECT_EQ(hook::lastShown().title, QStringLiteral("VANHA PÄIVÄMÄÄRÄ"));
        }
        // The running mark must be down after a No as well as after a print, or the button would
        // stay dead.
        EXPECT_FALSE(w.gLsTulostusKaynnissa);
    }

    // Switched off, any date prints; switched on, a date that is no date ends the command with a report.
    vanhuus(false, QStringLiteral("0"));
    UserDataOts1(1, 1) = QStringLiteral("1.1.2000");
    ajot.clear();
    w.cmdTulosta->click();
    EXPECT_EQ(ajot.size(), 1);
    vanhuus(true, QStringLiteral("5"));
    // Neither the day nor the month exists, so the age cannot be counted. The command stops with a
    // report that names its handler, and no run starts.
    UserDataOts1(1, 1) = QStringLiteral("32.13.2024");
    ajot.clear();
    expectReport();
    w.cmdTulosta->click();
    EXPECT_TRUE(ajot.isEmpty());
    EXPECT_TRUE(VareZevYht2::viimeisinRaportti().problemText.contains(QStringLiteral("cmdTulosta_Click")));
}

TEST_F(PrintCommand, TwoQuickClicksUnderARunningEventLoopPrintOnce)
{
    frmLasku &w = asiakirja();
    w.show();
    // A click queued as the event loop delivers it (the mouse's route depends on what other windows
    // of the test program hold).
    auto klikkaa = [&] { QMetaObject::invokeMethod(w.cmdTulosta, &QPushButton::click, Qt::QueuedConnection); };
    // The steps run from the application's own event loop, ended when its events have run. A quit
    // that a window closed by an earlier test left in the queue is taken out first.
    auto aja = [&](const std::function<void()> &alku) {
        QCoreApplication::sendPostedEvents(qApp, QEvent::Quit);
        // The steps start once the loop is running, and the exit comes 200 ms later, which leaves
        // time for the clicks they queue. Without the exit, exec() would not return.
        QTimer::singleShot(0, qApp, alku);
        QTimer::singleShot(200, qApp, [] { QCoreApplication::exit(0); });
        QApplication::exec();
    };
    // Both clicks are queued before the first is handled: the second arrives while the first prints.
    aja([&] {
        klikkaa();
        klikkaa();
    });
    // The second click is dropped, not kept for later: by the time the loop has ended there is
    // still one run.
    EXPECT_EQ(ajot.size(), 1);
    EXPECT_FALSE(w.gLsTulostusKaynnissa);

    // A click that comes while the run itself lets events run is turned away as well; one after the
    // print prints again.
    ajonAikana = [&] {
        ajonAikana = {};
        klikkaa();
        // Delivers the queued click while the run is still on the stack, so it meets the guard of
        // a print that has not finished.
        QCoreApplication::processEvents();
    };
    aja([&] { klikkaa(); });
    // The list is not emptied between the rounds, so the counts add up: 1 from before, 2 after the
    // run with a click inside it, 3 after the free click that follows.
    EXPECT_EQ(ajot.size(), 2);
    aja([&] { klikkaa(); });
    EXPECT_EQ(ajot.size(), 3);
    EXPECT_FALSE(w.gLsTulostusKaynnissa);
}

TEST_F(PrintCommand, PrintButtonNamesTheJobAndPutsTheTitleBack)
{
    // By default the name is date, number and company. "20240115_1234_" takes 14 characters and
    // "Pohjolan Rautaa" 15, so the cut at 30 falls on the blank after it and 29 remain. With the
    // setting at True the name is kind, number and buyer, and these are longer than 30 characters
    // without being cut.
    const struct {
        const char *nimi;      // the company's NIMI
        const char *aihe;      // optAiheNroSaaja of perus2.oma
        const char *laji;      // the kind's option button set on screen
        const char *numero, *odotettu;
    } tapaukset[] = {
        {"Testiyritys Oy", nullptr, "lasku", "1234", "20240115_1234_Testiyritys Oy"},
        // Cut to 30 characters, the blank at the cut trimmed.
        {"Pohjolan Rautaa Kauppa Oy", "False", "lasku", "1234", "20240115_1234_Pohjolan Rautaa"},
        {"Pohjolan Rautaa Kauppa Oy", "True", "lasku", "1234",
         "Lasku_1234_Asiakas Oy jolla on hyvin pitkä nimi ja vielä jatkoa"},
        {"Testiyritys Oy", "True", "kuitti", "58K", "Kuitti_58K_Asiakas Oy jolla on hyvin pitkä nimi ja vielä jatkoa"},
        {"Testiyritys Oy", "True", "lähete", "7", "Lähete_7_Asiakas Oy jolla on hyvin pitkä nimi ja vielä jatkoa"},
    };
    for (const auto &t : tapaukset) {
        // The company name is part of the job title in the first two cases, so the basic data file
        // is written anew for each.
        LsPerustiedot::kirjoitaPerustiedot(company + QStringLiteral("perus.oma"),
                                           {{QStringLiteral("NIMI"), QString::fromUtf8(t.nimi)},
                                            {QStringLiteral("ASIAKKAAT"), company + QStringLiteral("asiakas.wak")}});
        // Removed first, so that a case with a null setting runs without the file instead of
        // inheriting the previous case's value.
        QFile::remove(company + QStringLiteral("perus2.oma"));
        if (t.aihe)
            writeBytes(company + QStringLiteral("perus2.oma"), QByteArray("optAiheNroSaaja = ") + t.aihe + "\r\n");
        frmLasku &w = asiakirja(QString::fromLatin1(t.numero));
        // The option button that is set names the kind.
        const QString laji = QString::fromUtf8(t.laji);
        (laji == QLatin1String("kuitti")   ? w.optKuitti
         : laji == QLatin1String("lasku") ? w.optLasku
                                          : w.optLahete)
            ->setChecked(true);
        // Has to come after asiakirja, which puts its own short buyer name in the same place.
        UserDataLaskOs(0, 1) = QStringLiteral("Asiakas Oy jolla on hyvin pitkä nimi ja vielä jatkoa");
        ajot.clear();
        w.cmdTulosta->click();
        ASSERT_EQ(ajot.size(), 1) << t.odotettu;
        EXPECT_EQ(ajot[0].otsikko, QString::fromUtf8(t.odotettu));
        // The job is named so; the boxes of the print keep the program's title.
        EXPECT_EQ(ajot[0].laatikoidenOtsikko, QStringLiteral("Laskutus"));
        // After the command has returned both titles are the program's again, including the
        // printer's, which carried the job name during the run.
        EXPECT_EQ(AppTitle(), QStringLiteral("Laskutus"));
        EXPECT_EQ(printer::applicationTitle(), QStringLiteral("Laskutus"));
    }
}

TEST_F(PrintCommand, MenuItemsPrintUnderTheProgramsTitle)
{
    frmLasku &w = asiakirja();
    // Two separate actions, one in the file menu and one in the print menu, that must behave
    // alike: no job name is made and no argument is passed on.
    w.mnuTiedostoTulostaLasku->trigger();
    w.mnuTulostaLasku->trigger();
    ASSERT_EQ(ajot.size(), 2);
    for (const Ajo &a : ajot) {
        EXPECT_EQ(a.otsikko, QStringLiteral("Laskutus"));
        // The stage mark as it stands when the run takes over. The same text is found in the error
        // report when the run fails.
        EXPECT_EQ(a.vaihe, QStringLiteral("ipv2"));
        EXPECT_FALSE(a.silmukassa.has_value());
        EXPECT_FALSE(a.viimeinen.has_value());
        EXPECT_FALSE(a.pdf.has_value());
    }

    // The batch and e-mail runs' arguments go through to the run.
    ajot.clear();
    // Here the optionals have to arrive filled, in the order loop, last of the loop, PDF name.
    w.TulostaLasku(true, true, QStringLiteral("Lasku 1234 Asiakas Oy"));
    ASSERT_EQ(ajot.size(), 1);
    EXPECT_EQ(ajot[0].silmukassa, true);
    EXPECT_EQ(ajot[0].viimeinen, true);
    EXPECT_EQ(ajot[0].pdf, QStringLiteral("Lasku 1234 Asiakas Oy"));
}

TEST_F(PrintCommand, AnErrorOfTheRunIsReportedWithHowFarThePrintGot)
{
    frmLasku &w = asiakirja();
    // Replaces the recording hook for the rest of this test, so nothing is added to ajot; TearDown
    // removes it.
    frmLasku::tulostusajoKokeessa = [](auto, auto, const auto &) {
        throw platform::VbError(482, QStringLiteral("Printer error"));
    };
    expectReport();
    w.mnuTulostaLasku->trigger();
    // The report joins the handler's name and the stage mark, which tells that the failure came
    // once the run had taken over.
    EXPECT_TRUE(VareZevYht2::viimeisinRaportti().problemText.contains(QStringLiteral("mnuTulostaLasku_Click ipv2")));

    // The button's guard is down and the title back after a failed print.
    expectReport();
    w.cmdTulosta->click();
    EXPECT_TRUE(VareZevYht2::viimeisinRaportti().problemText.contains(QStringLiteral("cmdTulosta_Click")));
    // The exception leaves the run midway, so the mark, the title and the plant-passport flag have
    // to be put back on the error path too; otherwise the next click would be turned away.
    EXPECT_FALSE(w.gLsTulostusKaynnissa);
    EXPECT_EQ(AppTitle(), QStringLiteral("Laskutus"));
    EXPECT_FALSE(LsTulosta::gKasvipassi);
}

TEST_F(PrintCommand, FreeNumberIsProposedOnlyForANewDocumentOutsideALoop)
{
    // Another workstation is saving invoice 1234.
    writeBytes(company + QStringLiteral("kesken_laskuntallennus_1.tmp"), "1234\r\ntoinenkone 4711\r\n");
    // Number 1234 is taken by the other workstation's unfinished save, so a search has to move on
    // to 1235. That happens in the first case alone; each of the others changes one condition that
    // rules the search out.
    const struct {
        bool etsi, levylla, silmukassa;
        const char *odotettu;
    } tapaukset[] = {
        {true, false, false, "1235"},
        {true, true, false, "1234"},   // a stored document keeps its number
        {true, false, true, "1234"},   // one of a loop
        {false, false, false, "1234"},  // the search is off
    };
    frmLasku &w = asiakirja();
    for (const auto &t : tapaukset) {
        writeBytes(company + QStringLiteral("vapaanum.oma"),
                   QByteArray("chkEtsiLaskunnumero = ") + (t.etsi ? "1" : "False") + "\r\n");
        // Set again for each case, because the first one leaves 1235 in the document.
        UserDataOts1(0, 1) = QStringLiteral("1234");
        gDokumenttiLevylla = t.levylla;
        ajot.clear();
        if (t.silmukassa)
            w.TulostaLasku(true);
        else
            w.mnuTiedostoTulostaLasku->trigger();
        ASSERT_EQ(ajot.size(), 1);
        EXPECT_EQ(ajot[0].numero, QString::fromLatin1(t.odotettu)) << t.etsi << t.levylla << t.silmukassa;
        // The new number is in the document's own data too, not just on the print, so a save after
        // the print uses the same number.
        EXPECT_EQ(UserDataOts1.arvo(0), QString::fromLatin1(t.odotettu));
    }
    // A global of the program: the order part below needs a document that is not stored, and so
    // may later tests.
    gDokumenttiLevylla = false;

    // An order's number search moves the order's number past the stored orders before it prints.
    writeBytes(company + QStringLiteral("vapaanum.oma"), "chkEtsiTilausnumero = 1\r\n");
    {
        // The order tables are created here, and an order with id 3 is stored, so an order that
        // proposes 3 has to move on to 4. The settings file written just before replaces the
        // earlier one and turns on the order search alone.
        auto db = platform::dao::Database::open(database);
        Tilaus::luoTilaustaulut(db);
        db.Execute(QStringLiteral("INSERT INTO Tilausotsikot (Laskuntunniste) VALUES ('3')"));
    }
    // The stage decides which search is made: with "tilaus" the number is looked up among the
    // orders, not among the invoices.
    gNykyinenVaihe = QStringLiteral("tilaus");
    UserDataOts1(0, 1) = QStringLiteral("3");
    ajot.clear();
    hook::clearShown();
    w.TulostaLasku();
    EXPECT_TRUE(hook::shown().isEmpty());
    ASSERT_EQ(ajot.size(), 1);
    EXPECT_EQ(ajot[0].numero, QStringLiteral("4"));

    // A search that fails says so once and leaves the number as it was, never 0.
    UserDataOts1(0, 1) = QStringLiteral("3");
    writeBytes(database, "ei tietokanta");
    // The open connection is closed so that the search has to open the file again and meet its
    // broken content.
    LsLaskunSyotto::suljeTallennusyhteys();
    ajot.clear();
    expectReport();
    w.TulostaLasku();
    EXPECT_EQ(hook::pendingAnswers(), 0);
    EXPECT_TRUE(logText().contains(QStringLiteral("VerkossakinVapaaTilausnumero")));
    // A failed search gives no usable number, so the document keeps 3, and the print still goes
    // ahead with it.
    EXPECT_EQ(UserDataOts1.arvo(0), QStringLiteral("3"));
    ASSERT_EQ(ajot.size(), 1);
    EXPECT_EQ(ajot[0].numero, QStringLiteral("3"));
}

TEST_F(PrintCommand, PlantPassportMarkingLastsForOnePrint)
{
    frmLasku &w = asiakirja();
    // With the mark off the field name stays empty. With it on, the field named in the settings is
    // used, and a name of nothing but blanks falls back to selite2.
    const struct {
        const char *tiedosto;
        bool kasvipassi;
        const char *kentta;
    } tapaukset[] = {
        {"chkKasvipassi = 0\r\n", false, ""},
        {"chkKasvipassi = 1\r\ncboKasvipassiBCDkentassa = Selite3\r\n", true, "Selite3"},
        {"chkKasvipassi = 1\r\ncboKasvipassiBCDkentassa =   \r\n", true, "selite2"},
    };
    for (const auto &t : tapaukset) {
        writeBytes(company + QStringLiteral("eanlaskuun.oma"), t.tiedosto);
        ajot.clear();
        w.TulostaLasku();
        ASSERT_EQ(ajot.size(), 1);
        EXPECT_EQ(ajot[0].kasvipassi, t.kasvipassi) << t.tiedosto;
        EXPECT_EQ(ajot[0].kasvipassiKentta, QString::fromLatin1(t.kentta)) << t.tiedosto;
        // The run saw the flag as the table says, and here it is down again, so a following print
        // without the marking does not inherit it.
        EXPECT_FALSE(LsTulosta::gKasvipassi);
    }
}

TEST_F(PrintCommand, PrintMenusHoldTheirItemsAndTheUnbuiltOnesSaySo)
{
    frmLasku &w = asiakirja();
    QMenu *tulosta = w.menuBar->findChild<QMenu *>(QStringLiteral("mnuTulosta"));
    // An ASSERT, since the title and the actions below are read through this pointer.
    ASSERT_TRUE(tulosta);
    EXPECT_EQ(tulosta->title(), QStringLiteral("T&ulosta"));
    QStringList kohdat;
    // Separators have neither a name nor a text worth comparing; what is left is checked for both
    // content and order.
    for (QAction *a : tulosta->actions())
        if (!a->isSeparator())
            kohdat << a->objectName() + u'=' + a->text();
    EXPECT_EQ(kohdat, (QStringList{"mnuTulostaLasku=&Lasku/kuitti/tilaus/lähete", "mnuLaskuVastarahassa=Lasku &vastarahassa",
                                   "mnuTulostaOmalomake=&Omalomake...",
                                   "mnuTulostaLaskuTxt=Lasku t&ekstitiedostoon...",
                                   "mnuLaskutuspaivakirja=Laskutus&päiväkirja...",
                                   "mnuTulostaAsiakkaanViimeaikaisetOstot=Asiakkaan viimeaikaiset ostot...",
                                   "mnuLsPvkBrutto=Laskutuspäiväkirja &bruttosummin...",
                                   "mnuLsPvkTileittain=Laskutuspäiväkirja t&ileittäin...",
                                   "mnuLaskutuslista=La&skutuslista", "mnuKateismyyntilista=&Käteismyyntilista",
                                   "mnuAlvErittelylista=&ALV-erittelylista",
                                   "mnPostitustarrat=Postit&ustarrat",
                                   "mnuTulostaTilauskanta=&Tilauskanta...",
                                   "mnuPaivitaMenossaKpl=Päivitä 'Menossa kpl' tilauskannan mukaiseksi...",
                                   "mnuLahetekanta=L&ähetekanta...", "mnuEraAjo=Eräajo (kesken)",
                                   "mnuOmalomakkeenAsetukset=Omalomakkeen asetukset..."}));
    QMenu *tiedosto = w.menuBar->findChild<QMenu *>(QStringLiteral("mnuTiedosto"));
    ASSERT_TRUE(tiedosto);
    // The file menu and the print menu each have their own action for printing; the print menu's
    // must not turn up in the file menu as well.
    EXPECT_TRUE(tiedosto->actions().contains(w.mnuTiedostoTulostaLasku));
    EXPECT_FALSE(tiedosto->actions().contains(w.mnuTulostaLasku));
    EXPECT_EQ(w.mnuTiedostoTulostaLasku->text(), QStringLiteral("Tul&osta"));

    // "Eräajo (kesken)" is in use: it starts with the heading of the session's list, and a cancel
    // there ends the whole run.
    hook::clearShown();
    // Queued before the trigger, because the dialog is modal: trigger() does not return until
    // something has closed it.
    hook::queueModal<frmOtsikko>([](frmOtsikko &d) { d.cmdPeruuta->click(); });
    w.mnuEraAjo->trigger();
    for (const hook::Shown &s : hook::shown())
        EXPECT_FALSE(s.text.contains(QStringLiteral("ei ole vielä käytössä"))) << s.text.toStdString();
    EXPECT_TRUE(ajot.isEmpty());

    // The rebuild of "Menossa kpl" asks first, No preselected; No does nothing more.
    hook::clearShown();
    hook::queueMsgBoxAnswer(vbNo);
    w.mnuPaivitaMenossaKpl->trigger();
    ASSERT_EQ(hook::shown().size(), 1);
    EXPECT_EQ(hook::lastShown().text,
              QStringLiteral("Päivitetäänkö tuotekortiston Menossa kpl sen mukaiseksi kuin on tilauskanta?"));
    // The style is checked because the second button as default makes a bare Enter mean No.
    EXPECT_EQ(hook::lastShown().style, vbYesNo + vbQuestion + vbDefaultButton2);

    // The own-layout settings open from the print menu and keep what OK saves.
    hook::queueModal<frmOmalomakkeenAsetukset>([](frmOmalomakkeenAsetukset &d) {
        // The box starts ticked, so unticking it is a real change that the reading after the
        // dialog can tell from the default.
        EXPECT_TRUE(d.chkTarjoaTallennusta->isChecked());
        d.chkTarjoaTallennusta->setChecked(false);
        d.cmdOK->click();
    });
    w.mnuOmalomakkeenAsetukset->trigger();
    // Read back through the form's settings, not from the closed dialog, so OK must have stored
    // the choice.
    EXPECT_FALSE(frmOmalomakkeenAsetukset::asetukset().valittu(QStringLiteral("chkTarjoaTallennusta")));
}

}  // namespace

// The invoice-list commands: which dialog each asks, the title it passes and the selection it
// makes; a cancelled dialog starts no list.
TEST_F(PrintCommand, InvoiceListCommandsAskTheirDialogAndSelectTheirRows)
{
    using V = LsTulosta::Listavalinta;
    using L = frmLasku::Listalaji;
    // One record for each list the commands start, taken by the hook in place of the list itself.
    struct Lista {
        L laji;
        QString otsikko;
        V valinta;
        QString listanLaji;  // what the daily totals caption by
    };
    QList<Lista> listat;
    frmLasku::listaKokeessa = [&](L l, const QString &o, const V &v) {
        // The purpose is a global that other commands change, so its value is copied at the moment
        // the list would start.
        listat.append({l, o, v, LsGlobaalit::gJaksonTarkoitus});
    };
    // The session lists select by this stamp, and their default titles end in it, so a fixed value
    // makes both predictable.
    QmvAloitus::gNykyinenIstunto = QStringLiteral("20.3.2024 11:59:00");
    frmLasku &w = asiakirja();
    const QDate tanaan(2024, 3, 20), alku(2024, 2, 1), loppu(2024, 2, 29);

    enum class Dialogi { Ei, Otsikko, Jakso };
    const struct {
        // Each row gives a menu action, the dialog it must open and the selection expected from
        // it. The three flags choose the limit: the session stamp, the period from the dialog, or
        // today at both ends.
        QAction *komento;
        Dialogi dialogi;
        const char *kuvateksti;  // the dialog's caption
        L laji;
        const char *otsikko;     // the title the list gets
        V::Tilat tilat;
        bool istunto, jakso, tanaanJakso;
        V::Kuitit kuitit;
    } tapaukset[] = {
        {w.mnuTulostaListaIstunto, Dialogi::Otsikko, "Laskutuslista nyt laskutetuista", L::Laskut,
         "Laskutuslista 20.3.2024 11:59:00", V::Tilat::Laskut, true, false, false, V::Kuitit::Molemmat},
        {w.mnuTulostaTanaanLaskutetut, Dialogi::Ei, nullptr, L::Laskut, "Laskutetut 20.3.2024", V::Tilat::Laskut,
         false, false, true, V::Kuitit::EiKuitteja},
        {w.mnuTulostaListaJakso, Dialogi::Jakso, "Laskutuslista valitulta jaksolta", L::Laskut,
         "Laskutuslista 1.2.2024 - 29.2.2024", V::Tilat::Laskut, false, true, false, V::Kuitit::EiKuitteja},
        {w.mnuValitultaJaksoltaRuudulle, Dialogi::Jakso, "Laskutuslista valitulta jaksolta ruudulle", L::Ruudulle, "",
         V::Tilat::Laskut, false, true, false, V::Kuitit::EiKuitteja},
        {w.mnuTulostaListaIstuntoAf, Dialogi::Ei, nullptr, L::LaskutAf, "Laskutetut 20.3.2024", V::Tilat::Kaikki, false,
         false, true, V::Kuitit::EiKuitteja},
        {w.mnuTulostaListaJaksoAf, Dialogi::Jakso, "Laskutuslista (viitteemme) valitulta jaksolta", L::LaskutAf,
         "Laskutuslista 1.2.2024 - 29.2.2024", V::Tilat::Kaikki, false, true, false, V::Kuitit::EiKuitteja},
        {w.mnuLaskutuslistaPaivittain, Dialogi::Jakso, "Laskutuslista päivittäin valitulta jaksolta", L::Paivittain,
         "Päivittäin", V::Tilat::Laskut, false, true, false, V::Kuitit::EiKuitteja},
        {w.mnuTulostaKateislistaIstunto, Dialogi::Otsikko, "Lista tämänkertaisista käteismyynneistä", L::Kateis,
         "Käteismyyntilista 20.3.2024 11:59:00", V::Tilat::Kuitit, true, false, false, V::Kuitit::VainKuitit},
        {w.mnuTulostaKateislistaJakso, Dialogi::Jakso, "Käteismyyntilista valitulta jaksolta", L::Kateis,
         "Käteismyyntilista 1.2.2024 - 29.2.2024", V::Tilat::Kuitit, false, true, false, V::Kuitit::VainKuitit},
        {w.mnuKateisPaivittain, Dialogi::Jakso, "Käteismyyntilista päivittäin valitulta jaksolta", L::Paivittain,
         "Päivittäin", V::Tilat::Kuitit, false, true, false, V::Kuitit::VainKuitit},
        {w.mnuTulostaALVlaskutIstunto, Dialogi::Otsikko, "ALV-erittely nyt laskutetuista", L::Alv,
         "ALV-erittely, laskutetut 20.3.2024 11:59:00", V::Tilat::Kaikki, true, false, false, V::Kuitit::EiKuitteja},
        {w.mnuTulostaALVlaskutJakso, Dialogi::Jakso, "Laskutettujen ALV-erittely valitulta jaksolta", L::Alv,
         "Laskujen ALV-erittely 1.2.2024 - 29.2.2024", V::Tilat::Kaikki, false, true, false, V::Kuitit::EiKuitteja},
        {w.mnuTulostaALVkateisIstunto, Dialogi::Otsikko, "ALV-erittely tämänkertaisista käteismyynneistä", L::Alv,
         "ALV-erittely, käteismyynnit 20.3.2024 11:59:00", V::Tilat::Kaikki, true, false, false, V::Kuitit::VainKuitit},
        {w.mnuTulostaALVkateisJakso, Dialogi::Jakso, "Käteismyynnin ALV-erittely valitulta jaksolta", L::Alv,
         "Käteismyynnin ALV-erittely 1.2.2024 - 29.2.2024", V::Tilat::Kaikki, false, true, false, V::Kuitit::VainKuitit},
        {w.mnPostitustarratIstunto, Dialogi::Ei, nullptr, L::Tarrat, "", V::Tilat::Kaikki, true, false, false,
         V::Kuitit::Molemmat},
        {w.mnPostitustarratJakso, Dialogi::Jakso, "Postitustarrat valitulta jaksolta", L::Tarrat, "", V::Tilat::Laskut,
         false, true, false, V::Kuitit::EiKuitteja},
    };
    for (const auto &t : tapaukset) {
        const QString nimi = t.komento->objectName();
        // The cancel comes first, then the OK, so a list started by a cancelled dialog cannot be
        // hidden by one that is expected. Commands without a dialog have nothing to cancel and run
        // once.
        for (const bool peruutetaan : {true, false}) {
            if (t.dialogi == Dialogi::Ei && peruutetaan)
                continue;
            listat.clear();
            QString kuvateksti;
            // The handler runs inside trigger(), while the caption and the loop variable it
            // captures by reference are still alive.
            if (t.dialogi == Dialogi::Otsikko)
                hook::queueModal<frmOtsikko>([&](frmOtsikko &d) {
                    kuvateksti = d.windowTitle();
                    (peruutetaan ? d.cmdPeruuta : d.cmdOK)->click();
                });
            if (t.dialogi == Dialogi::Jakso)
                hook::queueModal<frmJakso>([&](frmJakso &d) {
                    kuvateksti = d.windowTitle();
                    // Both ends are written over whatever the dialog proposes, so the expected
                    // period does not depend on the clock.
                    d.txtAlku->setText(QStringLiteral("1.2.2024"));
                    d.txtLoppu->setText(QStringLiteral("29.2.2024"));
                    // The title the list kind proposes; a kind without one is typed.
                    d.txtOtsikko->setText(d.oletusotsikko().isEmpty() ? QStringLiteral("Päivittäin") : d.oletusotsikko());
                    (peruutetaan ? d.cmdPeruuta : d.cmdOK)->click();
                });
            t.komento->trigger();
            // A handler still in the queue would mean that the command never opened its dialog,
            // and it would then answer a dialog of a later case.
            EXPECT_EQ(hook::pendingAnswers(), 0) << nimi.toStdString();
            if (t.kuvateksti)
                EXPECT_EQ(kuvateksti, QString::fromUtf8(t.kuvateksti)) << nimi.toStdString();
            if (peruutetaan) {
                EXPECT_TRUE(listat.isEmpty()) << nimi.toStdString();
                continue;
            }
            ASSERT_EQ(listat.size(), 1) << nimi.toStdString();
            const Lista &l = listat[0];
            EXPECT_EQ(l.laji, t.laji) << nimi.toStdString();
            // The daily list of invoices and that of cash sales share one list kind, so the
            // purpose global is what separates them.
            if (l.laji == L::Paivittain)
                EXPECT_EQ(l.listanLaji, (t.kuitit == V::Kuitit::VainKuitit ? QStringLiteral("KateisPaivittain")
                                                                    : QStringLiteral("LaskutusPaivittain"))) << nimi.toStdString();
            EXPECT_EQ(l.otsikko, QString::fromUtf8(t.otsikko)) << nimi.toStdString();
            EXPECT_EQ(l.valinta.tilat, t.tilat) << nimi.toStdString();
            EXPECT_EQ(l.valinta.kuitit, t.kuitit) << nimi.toStdString();
            // A list that is not tied to the session must have no stamp at all, not an empty one,
            // so nullopt is expected there.
            EXPECT_EQ(l.valinta.istunto, t.istunto ? std::optional(QmvAloitus::gNykyinenIstunto) : std::nullopt)
                << nimi.toStdString();
            // The period from the dialog gives 1.2. and 29.2.2024, today's lists give 20.3.2024
            // twice, and a session list has no dates.
            const std::optional<QDate> a = t.jakso ? std::optional(alku) : t.tanaanJakso ? std::optional(tanaan) : std::nullopt;
            const std::optional<QDate> b = t.jakso ? std::optional(loppu) : t.tanaanJakso ? std::optional(tanaan) : std::nullopt;
            EXPECT_EQ(l.valinta.alku, a) << nimi.toStdString();
            EXPECT_EQ(l.valinta.loppu, b) << nimi.toStdString();
        }
    }

    // The label period starts from today at both ends.
    QString esitetty;
    hook::queueModal<frmJakso>([&](frmJakso &d) {
        // Read before anything is typed, so these are the dates the command itself put in, not the
        // previous month that the dialog opens on by default.
        esitetty = d.txtAlku->text() + u'|' + d.txtLoppu->text();
        d.cmdPeruuta->click();
    });
    w.mnPostitustarratJakso->trigger();
    EXPECT_EQ(esitetty, QStringLiteral("20.3.2024|20.3.2024"));

    // The hook holds references to this test's local list, so it has to be removed before the
    // function ends.
    frmLasku::listaKokeessa = {};
    // The session stamp is a global too, and is emptied so that later tests do not select by it.
    QmvAloitus::gNykyinenIstunto.clear();
}
