// Opening, creating and rescuing the invoicing databases of a company, and leaving the program.
#include "company/company_fixture.h"

#include "company/company_settings.h"
#include "app/frame/frmMDI.h"
#include "company/frmPerustiedot.h"
#include "app/start/frmYritykset.h"
#include "app/frame/program_end.h"
#include "app/session/time_stamps.h"
#include "foundation/dates.h"
#include "foundation/globals.h"
#include "documents/screen/entry_globals.h"
#include "documents/saving/invoicing_databases.h"
#include "app/frame/leave_program.h"
#include "documents/saving/save_database.h"
#include "platform/dao/Database.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/testhook.h"
#include "registers/register_databases.h"
#include "registers/register_globals.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>

#include <unistd.h>

using platform::dao::Database;
using namespace platform::forms;
using namespace QmvAloitus;

namespace {

// Gives each test a company folder with a current database, kausi.qas, basic settings, and a
// customer and a product register. Dialogs and message boxes get their answers from the testhook
// queue, so a test queues them, in the order the routine will ask, before it calls the LsTiedosto
// routine.
class InvoicingDatabases : public CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        database = company + QStringLiteral("kausi.qas");
        // A fatal failure here also keeps the test body from running, so no test works on a
        // half-made company.
        ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(database));
        gLaskutustietokanta = database;
        writeBasicSettings();
        // The kind is set before AsetaSanat and LuoUusiTietokanta, and it also picks the file
        // name: "asiakas" gives asiakas.wak, "tuote" gives tuote.wtk.
        for (const char *laji : {"asiakas", "tuote"}) {
            KoAstuote::gKortistonLaji = QString::fromLatin1(laji);
            KoAstuote::AsetaSanat();
            KoAstuote::LuoUusiTietokanta(company + (KoAstuote::gKortistonLaji == QLatin1String("asiakas")
                                                        ? QStringLiteral("asiakas.wak")
                                                        : QStringLiteral("tuote.wtk")));
        }
        // The loop leaves the kind at "tuote"; the reset keeps that from leaking into the test.
        KoAstuote::resetRegisterGlobals();
        QDir().mkpath(toolsFolder());
        writeBytes(toolsFolder() + QStringLiteral("ttnimi.oma"), "MV\r\n");
        // Leaving the program only raises a counter here, so Lopeta returns to the test and its
        // calls can be counted.
        setOhjelmanLopetus([this] { ++loppuja; });
    }

    void TearDown() override
    {
        gVaihtoKaynnissa = true;
        gVarmuusTarjottava = false;
        frmMDI::unload();
        frmYritykset::pura();
        // No event loop runs between tests, so windows waiting for deferred deletion are destroyed
        // here, before the base fixture takes down the company they belong to.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The installed function captures this fixture, so it must be gone before the fixture is.
        setOhjelmanLopetus({});
        CompanyFixture::TearDown();
    }

    // The register paths must match the files SetUp creates.
    void writeBasicSettings()
    {
        LsPerustiedot::kirjoitaPerustiedot(company + QStringLiteral("perus.oma"),
                                           {{QStringLiteral("NIMI"), QStringLiteral("Testiyritys Oy")},
                                            {QStringLiteral("ASIAKKAAT"), company + QStringLiteral("asiakas.wak")},
                                            {QStringLiteral("TUOTTEET"), company + QStringLiteral("tuote.wtk")}});
    }

    // Builds only the path; the file need not exist.
    QString other(const char *name) const { return company + QString::fromUtf8(name); }

    // Gives an empty list when the main frame is not loaded, so a missing frame and a frame
    // without children look the same. Tests that care check frmMDI::loaded() as well.
    static QStringList children()
    {
        frmMDI *m = frmMDI::ladattuIkkuna();
        return m ? m->lapset() : QStringList();
    }

    // Counts the invoice headers stored in the file at that path through a connection of its own,
    // whichever database the program has as current.
    static int headers(const QString &path)
    {
        Database db = Database::open(path);
        return db.OpenRecordset(QStringLiteral("SELECT * FROM Laskuotsikot"), platform::dao::dbOpenSnapshot).RecordCount();
    }

    QString database;
    int loppuja = 0;
};

TEST_F(InvoicingDatabases, EveryCancelledDialogChangesNothing)
{
    // The routine text only labels a failure. With answeredFirst 1, the rescue gets a source file
    // and is cancelled at the target, so two dialogs are expected instead of one.
    const struct {
        const char *routine;
        void (*run)();
        int answeredFirst;  // dialogs answered with a file before the cancel
    } cases[] = {
        {"AvaaLaskutus", &LsTiedosto::AvaaLaskutus, 0},
        {"UusiLaskutus", &LsTiedosto::UusiLaskutus, 0},
        {"PelastaTietokanta, first dialog", &LsTiedosto::PelastaTietokanta, 0},
        {"PelastaTietokanta, second dialog", &LsTiedosto::PelastaTietokanta, 1},
    };
    // Listed once before the loop, so a file left behind by one case also fails the cases after
    // it.
    const QStringList files = QDir(company).entryList(QDir::Files);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.routine);
        testhook::clearShown();
        for (int i = 0; i < c.answeredFirst; ++i)
            testhook::queueFileName(database);
        // Queued after the file names, so the cancel meets the last dialog. An empty queue after
        // the run proves that the routine got that far.
        testhook::queueCommonDialogCancel();
        c.run();
        EXPECT_EQ(testhook::pendingAnswers(), 0);
        EXPECT_EQ(testhook::shown().size(), c.answeredFirst + 1);
        EXPECT_FALSE(frmMDI::loaded());
        EXPECT_EQ(gLaskutustietokanta, database);
        EXPECT_EQ(QDir(company).entryList(QDir::Files), files);
    }
}

TEST_F(InvoicingDatabases, OpeningAnotherDatabaseStartsInvoiceEntryOnIt)
{
    const QString toinen = other("toinen.qas");
    ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(toinen));
    {
        Database db = Database::open(toinen);
        // As text "57" would sort above "102", and 900 would be the largest if the K were dropped.
        // The expected 102 therefore shows a numeric comparison that passes over numbers ending in
        // K.
        for (const char *nro : {"57", "102", "900K"})
            db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskunnumero) VALUES (?)"), {QString::fromLatin1(nro)});
    }
    // An empty number file: the largest stored invoice number.
    writeBytes(company + QStringLiteral("lsno.oma"), "\r\n");
    // A fixed clock makes the session stamp predictable: 9:07:03 has no leading zero in the hour
    // but keeps it in the minutes.
    VareZevYht2::asetaNykyhetki(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)));

    // The expectations run while the dialog is being answered; returning true accepts it with the
    // file name set here.
    testhook::queueCommonDialog([&](CommonDialog &d) {
        EXPECT_EQ(d.DialogTitle, QStringLiteral("Avaa laskutustietokanta"));
        EXPECT_EQ(d.Filter, QStringLiteral("Laskutustietokanta (*.qas)|*.qas||"));
        EXPECT_EQ(d.Flags, 4100);
        EXPECT_EQ(d.DefaultExt, QStringLiteral("qas"));
        EXPECT_EQ(d.InitDir, VareZevYht2::gJuurenPolku);
        EXPECT_TRUE(d.FileName.isEmpty());
        d.FileName = toinen;
        return true;
    });
    LsTiedosto::AvaaLaskutus();

    EXPECT_EQ(gLaskutustietokanta, toinen);
    EXPECT_EQ(gNykyinenIstunto, QStringLiteral("5.3.2024 9:07:03"));
    EXPECT_EQ(LsGlobaalit::gViimeisinLaskunnumero, QStringLiteral("102"));
    EXPECT_EQ(children(), QStringList({"frmLasku", "frmTuote", "frmAsiakas"}));
    VareZevYht2::asetaNykyhetki(QDateTime());

    // The menu command closes the three windows first; cancelling then leaves them closed.
    ASSERT_TRUE(LsTiedosto::LsPoistaLapsiIkkunat());
    // The closed windows go away through posted deletions, which must be delivered before the list
    // of children is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(children(), QStringList());
}

TEST_F(InvoicingDatabases, NewDatabaseInACompanyWithoutBasicSettingsWritesTheDefaultsAndShowsThem)
{
    // SetUp wrote this file; removing it makes the company one without basic settings.
    QFile::remove(company + QStringLiteral("perus.oma"));
    const QString uusi = other("uusi.qas");
    testhook::queueCommonDialog([&](CommonDialog &d) {
        EXPECT_EQ(d.DialogTitle, QStringLiteral("Luo uusi laskutustietokanta"));
        EXPECT_EQ(d.Flags, 6);
        d.FileName = uusi;
        return true;
    });
    testhook::queueMsgBoxAnswer(vbYes);  // the sample company's defaults
    // Expectations inside the handler would pass unnoticed if the form never opened, so the flag
    // proves that it did.
    bool perustiedotNakyivat = false;
    testhook::queueModal<frmPerustiedot>([&](frmPerustiedot &d) {
        perustiedotNakyivat = true;
        EXPECT_TRUE(frmMDI::loaded());
        // Cancelling the form does not undo the command: the defaults stay on disk and the new
        // database is opened.
        d.cmdPeruuta->click();
    });
    LsTiedosto::UusiLaskutus();

    EXPECT_TRUE(perustiedotNakyivat);
    // Index 0 is the file dialog, so index 1 is the message about the missing settings.
    EXPECT_TRUE(testhook::shown().at(1).text.startsWith(QStringLiteral("Laskuttajan perustiedot puuttuvat.")));
    EXPECT_TRUE(QFileInfo::exists(company + QStringLiteral("perus.oma")));
    EXPECT_EQ(gLaskutustietokanta, uusi);
    EXPECT_EQ(Database::open(uusi).TableDefs.Names(),
              QStringList({"Laskuotsikot", "Tuoterivit", "ALV-erittely uusi", "Reskontra"}));
    EXPECT_EQ(children(), QStringList({"frmLasku", "frmTuote", "frmAsiakas"}));
}

TEST_F(InvoicingDatabases, NewDatabaseReplacesAnOldFileOnlyWhenItCanBeMadeWhole)
{
    const QString vanha = other("vanha.qas");
    ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(vanha));
    {
        Database db = Database::open(vanha);
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskunnumero) VALUES ('5')"));
    }
    {
        // Another workstation is writing into it: the creation fails and the file stays.
        Database toinenTyoasema = Database::open(vanha);
        // Holds the write lock from a second connection without changing anything, which is enough
        // to make the creation fail.
        toinenTyoasema.BeginImmediate();
        testhook::queueFileName(vanha);
        expectReport();
        LsTiedosto::UusiLaskutus();
        // Ends the lock, so the same command can succeed on the second try below.
        toinenTyoasema.Rollback();
    }
    EXPECT_TRUE(logText().contains(QStringLiteral("LuoSaveTietokanta")));
    // The single row inserted above is still there, so the failed attempt neither emptied nor
    // replaced the file.
    EXPECT_EQ(headers(vanha), 1);
    EXPECT_FALSE(frmMDI::loaded());
    EXPECT_EQ(gLaskutustietokanta, database);

    // Free again: the new, empty database takes its place.
    testhook::queueFileName(vanha);
    testhook::queueModal<frmPerustiedot>([](frmPerustiedot &d) { d.cmdPeruuta->click(); });
    LsTiedosto::UusiLaskutus();
    EXPECT_EQ(headers(vanha), 0);
    EXPECT_EQ(gLaskutustietokanta, vanha);
}

TEST_F(InvoicingDatabases, NewDatabaseOverOneThisProgramHasOpenIsRefused)
{
    {
        Database db = Database::open(database);
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskunnumero) VALUES ('5')"));
    }
    // Three names are refused: the current database, the same name in another letter case, and the
    // customer register, which is not an invoicing database at all.
    for (const QString &nimi : {database, company + QStringLiteral("KAUSI.qas"), company + QStringLiteral("asiakas.wak")}) {
        SCOPED_TRACE(nimi.toStdString());
        testhook::queueFileName(nimi);
        testhook::queueMsgBoxAnswer(vbOK);
        LsTiedosto::UusiLaskutus();
        EXPECT_TRUE(testhook::lastShown().text.contains(QStringLiteral("on tässä ohjelmassa käytössä")));
    }
    EXPECT_EQ(headers(database), 1);
    EXPECT_FALSE(frmMDI::loaded());
    // The differently cased name did not become a file of its own beside kausi.qas.
    EXPECT_FALSE(QFileInfo::exists(company + QStringLiteral("KAUSI.qas")));
}

TEST_F(InvoicingDatabases, RescueCopiesTheChosenDatabaseIntoANewFile)
{
    {
        Database db = Database::open(database);
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskunnumero, Laskuntunniste) VALUES ('5', '1')"));
        // An extra table that the rescue should leave behind; the list of names at the end has
        // just the four invoicing tables.
        db.Execute(QStringLiteral("CREATE TABLE zzTyo (A TEXT(5))"));
    }
    const QString uusi = other("pelastettu.qas");
    // The first dialog asks for the damaged source and the second for the target, so the handlers
    // are queued in that order.
    testhook::queueCommonDialog([&](CommonDialog &d) {
        EXPECT_EQ(d.DialogTitle, QStringLiteral("Anna pelastettavan tietokannan nimi"));
        EXPECT_EQ(d.Filter, QStringLiteral("Laskutustietokannat (*.qas)|*.qas||"));
        EXPECT_EQ(d.Flags, 4100);
        d.FileName = database;
        return true;
    });
    testhook::queueCommonDialog([&](CommonDialog &d) {
        EXPECT_EQ(d.DialogTitle, QStringLiteral("Minkänimiseksi pelastettu tietokanta talletetaan?"));
        EXPECT_EQ(d.Flags, 6);
        d.FileName = uusi;
        return true;
    });
    LsTiedosto::PelastaTietokanta();
    EXPECT_EQ(testhook::shown().size(), 2);  // no message after a whole copy
    EXPECT_EQ(headers(uusi), 1);
    EXPECT_EQ(Database::open(uusi).TableDefs.Names(),
              QStringList({"Laskuotsikot", "Tuoterivit", "ALV-erittely uusi", "Reskontra"}));
}

TEST_F(InvoicingDatabases, RescueOntoTheSameFileIsRefused)
{
    const QString linkki = other("linkki.qas");
    // A hard link is a second name for the same file, so comparing paths, even without regard to
    // case, would not reveal that source and target are one.
    ASSERT_EQ(::link(QFile::encodeName(database).constData(), QFile::encodeName(linkki).constData()), 0);
    // The bytes are taken after the link is made and compared at the end, so any write into the
    // source through either name would show.
    const QByteArray ennen = readBytes(database);
    for (const QString &kohde : {company + QStringLiteral("KAUSI.QAS"), linkki}) {
        SCOPED_TRACE(kohde.toStdString());
        testhook::queueFileName(database);
        testhook::queueFileName(kohde);
        testhook::queueMsgBoxAnswer(vbOK);
        LsTiedosto::PelastaTietokanta();
        EXPECT_EQ(testhook::lastShown().text,
                  QStringLiteral("En voi tehdä uutta tietokantaa samannimiseksi kuin alkuperäinen tietokanta.\n"
                                 "Syötä jokin muu nimi uudelle tietokannalle."));
    }
    EXPECT_FALSE(QFileInfo::exists(company + QStringLiteral("KAUSI.QAS")));
    EXPECT_EQ(readBytes(database), ennen);
}

TEST_F(InvoicingDatabases, LeavingWritesTheEndStampUnlessTheCompanyListIsActive)
{
    // Opens the stamp database afresh at each call, so it sees what Lopeta has just written. It
    // reads the end field of the first record.
    auto paattyi = [&] {
        Database db = Database::open(company + QStringLiteral("aikleima.oma"));
        auto rs = db.OpenRecordset(QStringLiteral("Aikaleima"), platform::dao::dbOpenSnapshot);
        return !rs.Fields["Päättyi"].isNull();
    };
    // The start stamp creates the record whose end field the test watches.
    VareZevYht2::se_Aikaleima(gYrityksenNimi, company, QStringLiteral("alkoi"));
    frmYritykset *luettelo = frmYritykset::nayta();
    luettelo->activateWindow();
    QApplication::setActiveWindow(luettelo);
    // The first half means something only if the company list really is the active window, so the
    // test stops here otherwise.
    ASSERT_EQ(QApplication::activeWindow(), luettelo);
    LsTiedosto::Lopeta();
    // The program end is reached in both halves; only the end stamp differs.
    EXPECT_EQ(loppuja, 1);
    EXPECT_FALSE(paattyi());

    frmYritykset::pura();
    // The list must be truly gone, not just waiting for deletion, before Lopeta is called again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    LsTiedosto::Lopeta();
    EXPECT_EQ(loppuja, 2);
    EXPECT_TRUE(paattyi());
    VareZevYht2::resetAikaleima();
}

TEST_F(InvoicingDatabases, FileMenuGetsTheTwoCommandsBeforeLeaving)
{
    QMenu tiedosto;
    QAction *lopeta = tiedosto.addAction(QStringLiteral("&Lopeta"));
    LsTiedosto::lisaaLaskutusvalinnat(&tiedosto, lopeta);
    QStringList tekstit;
    // The leave action was added without an object name, so its entry starts with a bare equals
    // sign.
    for (QAction *a : tiedosto.actions())
        tekstit << a->objectName() + u'=' + a->text();
    EXPECT_EQ(tekstit, QStringList({"mnuTiedostoAvaaLaskutus=&Avaa laskutus...",
                                    "mnuTiedostoUusiLaskutus=&Uusi laskutus...", "=&Lopeta"}));
    // Run from the event loop: a cancelled dialog leaves everything as it was.
    testhook::queueCommonDialogCancel();
    tiedosto.actions().at(0)->trigger();
    // The answer is still waiting after the trigger: the command has only been posted, and the
    // dialog opens when the events are delivered below.
    EXPECT_EQ(testhook::pendingAnswers(), 1);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(testhook::pendingAnswers(), 0);
    EXPECT_EQ(gLaskutustietokanta, database);
}

}  // namespace
