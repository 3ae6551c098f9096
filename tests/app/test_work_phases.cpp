// The work-phase starters, the main window and the switches of phase, database and company.
#include "company/company_fixture.h"

#include "company/company_settings.h"
#include "company/currency_routines.h"
#include "company/form_init.h"
#include "app/start/frmAvaaVuosi.h"
#include "app/frame/frmMDI.h"
#include "app/frame/frmVelhoDBnimi.h"
#include "app/session/leave_hook.h"
#include "app/frame/program_end.h"
#include "app/access/single_instance.h"
#include "foundation/stand_in_windows.h"
#include "app/start/startup.h"
#include "app/access/startup_password.h"
#include "app/session/time_stamps.h"
#include "app/frame/wizard_step.h"
#include "app/frame/work_phases.h"
#include "foundation/dates.h"
#include "foundation/settings_files.h"
#include "documents/screen/entry_globals.h"
#include "invoice_entry/window/frmLasku.h"
#include "app/frame/leave_program.h"
#include "documents/saving/save_database.h"
#include "ledger/frmRsPerustiedot.h"
#include "company/ledger_globals.h"
#include "company/ledger_settings.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/testhook.h"
#include "platform/text/textfiles.h"
#include "registers/frmAvaaTaulu.h"
#include "registers/register_databases.h"
#include "registers/register_globals.h"
#include "registers/register_tools.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using platform::dao::Database;
using namespace platform::forms;
using namespace QmvAloitus;

namespace {

// Builds a company with all that the phases open: an invoicing database, basic data, a customer
// register and a product register. The program's end and the list windows are replaced by
// recorders, so the tests can check that these were reached, in what order and in what state of
// the main window.
class WorkPhases : public CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        database = company + QStringLiteral("kausi.qas");
        // The main database is made first and set as the session's open one; several starters take
        // it from this global and not from an argument.
        ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(database));
        gLaskutustietokanta = database;
        // The basic data names the register files, and the phases find the registers through it.
        // The paths must match the files made in the loop below.
        LsPerustiedot::kirjoitaPerustiedot(company + QStringLiteral("perus.oma"),
                                           {{QStringLiteral("NIMI"), QStringLiteral("Testiyritys Oy")},
                                            {QStringLiteral("ASIAKKAAT"), company + QStringLiteral("asiakas.wak")},
                                            {QStringLiteral("TUOTTEET"), company + QStringLiteral("tuote.wtk")},
                                            {QStringLiteral("RAHAYKSIKKÖ"), QStringLiteral("mk")}});
        // LuoUusiTietokanta takes no register kind as an argument: the kind goes into
        // gKortistonLaji, and AsetaSanat has to follow it before the file is made.
        for (const char *laji : {"asiakas", "tuote"}) {
            KoAstuote::gKortistonLaji = QString::fromLatin1(laji);
            KoAstuote::AsetaSanat();
            KoAstuote::LuoUusiTietokanta(company + (KoAstuote::gKortistonLaji == QLatin1String("asiakas")
                                                        ? QStringLiteral("asiakas.wak")
                                                        : QStringLiteral("tuote.wtk")));
        }
        // The loop leaves the product register's settings in the globals. They are cleared so that
        // a test can tell whether a phase took a register into use.
        KoAstuote::resetRegisterGlobals();
        // The worker's name is known, so that the time stamps ask nothing.
        QDir().mkpath(toolsFolder());
        writeBytes(toolsFolder() + QStringLiteral("ttnimi.oma"), "MV\r\n");
        // The end of the program is counted instead of carried out, so the test process lives on.
        setOhjelmanLopetus([this] { ++loppuja; });
        // By position the callbacks show the database list, close it, and show the company list.
        // The two that show a list also note whether the main window was still loaded and how many
        // boxes had come before.
        setLuetteloikkunat({[this] { tapahtumat << tila(QStringLiteral("tietokannat")); },
                            [this] { tapahtumat << QStringLiteral("tietokannat suljettu"); },
                            [this] { tapahtumat << tila(QStringLiteral("yritykset")); }});
    }

    // Takes the windows down before the base fixture goes, then removes the callbacks.
    void TearDown() override
    {
        // The unload is marked as part of a switch with no backup due, so that it is not handled
        // as the user leaving the program.
        gVaihtoKaynnissa = true;
        gVarmuusTarjottava = false;
        frmMDI::unload();
        frmAvaaTaulu::unload();
        // Windows given up with deleteLater are destroyed when this event is delivered; doing it
        // here keeps them from outliving the test's data.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The callbacks hold `this`, so they have to be dropped before the fixture object is
        // destroyed.
        setOhjelmanLopetus({});
        setLuetteloikkunat({});
        CompanyFixture::TearDown();
    }

    // What the lists see when they are shown: whether the main window is still there, and how
    // many boxes had been shown by then.
    QString tila(const QString &nimi) const
    {
        // For example "tietokannat (pääikkuna purettu, 1 ruutua)" means that the main window was
        // already unloaded and one box had been shown when the database list came up.
        return nimi + (frmMDI::loaded() ? QStringLiteral(" (pääikkuna auki, ") : QStringLiteral(" (pääikkuna purettu, "))
               + QString::number(testhook::shown().size()) + QStringLiteral(" ruutua)");
    }

    // Answers the ledger's settings dialog with OK.
    void answerLedgerSettings(QString *kasittely = nullptr, bool *peruutusNakyy = nullptr)
    {
        // The pointers are copied into the handler and written through when the dialog opens, so
        // the caller's variables must still exist then. Null pointers skip the reading.
        testhook::queueModal<frmRsPerustiedot>([=](frmRsPerustiedot &d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("frmRsPerustiedot"));
            if (kasittely)
                *kasittely = d.txtKasittelypaiva->text();
            EXPECT_EQ(d.txtSuoritustenpaiva->text(), d.txtKasittelypaiva->text());
            // isHidden tells whether the button itself was hidden, whatever the state of the
            // windows around it.
            if (peruutusNakyy)
                *peruutusNakyy = !d.cmdPeruuta->isHidden();
            d.cmdOK->click();
        });
    }

    // Chooses the table in the table-choice dialog.
    void answerTable(const QString &taulu, QStringList *lista = nullptr)
    {
        // Queue this before starting the phase. The names offered are copied out in their order
        // before the choice is made, so a test can check what was left out as well.
        testhook::queueModal<frmAvaaTaulu>([=](frmAvaaTaulu &d) {
            if (lista) {
                lista->clear();
                for (int i = 0; i < d.lstTaulut->count(); ++i)
                    *lista << d.lstTaulut->item(i)->text();
            }
            const auto items = d.lstTaulut->findItems(taulu, Qt::MatchExactly);
            // A failed ASSERT leaves the handler alone, not the test, and the dialog is then not
            // accepted by it.
            ASSERT_EQ(items.size(), 1);
            d.lstTaulut->setCurrentItem(items.first());
            d.cmdOK->click();
        });
    }

    // Runs a menu command of the main window as a click does: after the click, from the event loop.
    static void click(QAction *action)
    {
        // The command is only posted by the trigger, so without the second step nothing would have
        // happened yet when the test checks.
        action->trigger();
        QCoreApplication::sendPostedEvents();
    }

    // Gives each child window as "name=title" in the frame's own order, so one comparison covers
    // the windows present, their order and their captions.
    static QStringList captions(const frmMDI &m)
    {
        QStringList result;
        for (const QString &nimi : m.lapset())
            result << nimi + u'=' + m.lapsi(nimi)->windowTitle();
        return result;
    }

    // Destroys the objects that wait for deferred deletion. After a switch the old main window may
    // be merely hidden until this has run.
    static void settleDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // `database` is the invoicing database made in SetUp, `loppuja` counts how often the program
    // would have ended, and `tapahtumat` lists the calls to the list windows in order.
    QString database;
    int loppuja = 0;
    QStringList tapahtumat;
};

TEST_F(WorkPhases, InvoiceEntryOpensItsThreeWindowsAndSetsTheSession)
{
    // The fixed clock makes the session stamp predictable: it becomes "5.3.2024 9:07:03", with the
    // hour unpadded and the minutes and seconds in two digits.
    VareZevYht2::asetaNykyhetki(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)));
    writeBytes(company + QStringLiteral("lsno.oma"), "1041\r\n");
    // Two options are switched on, order and delivery note; the phase chosen from them is
    // "tilaus".
    writeBytes(company + QStringLiteral("ketjunva.oma"),
               "optKuitti = False\r\noptTilaus = True\r\noptLahete = True\r\noptLasku = False\r\n");
    // Set to the opposite of what is expected, so that the check below proves that starting the
    // entry clears it.
    LsGlobaalit::gDokumenttiLevylla = true;

    KaynnistaLaskunSyotto(database);

    ASSERT_TRUE(frmMDI::loaded());
    frmMDI &m = frmMDI::instance();
    EXPECT_EQ(gTyoVaihe, QStringLiteral("ls"));
    EXPECT_EQ(m.windowTitle(), QStringLiteral("VELMOR LASKUTUS - Testiyritys Oy"));
    EXPECT_EQ(AppTitle(), m.windowTitle());
    EXPECT_TRUE(m.isVisible());
    EXPECT_TRUE(m.pnlJatka->isHidden());
    // The empty registers' windows name their files.
    EXPECT_EQ(captions(m), QStringList({"frmLasku=Laskun syöttö", "frmTuote=Tuotteet - " + company + "tuote.wtk",
                                        "frmAsiakas=Asiakkaat - " + company + "asiakas.wak"}));
    // The child is looked up by name, so its type is checked too, and the next check proves that
    // the entry window's own instance pointer means the same window.
    EXPECT_NE(qobject_cast<frmLasku *>(m.lapsi(QStringLiteral("frmLasku"))), nullptr);
    EXPECT_EQ(frmLasku::loadedInstance(), m.lapsi(QStringLiteral("frmLasku")));
    EXPECT_EQ(gNykyinenIstunto, QStringLiteral("5.3.2024 9:07:03"));
    EXPECT_EQ(gLaskutustietokanta, database);
    EXPECT_EQ(LsGlobaalit::gViimeisinLaskunnumero, QStringLiteral("1041"));
    EXPECT_EQ(LsGlobaalit::gNykyinenVaihe, QStringLiteral("tilaus"));
    EXPECT_FALSE(LsGlobaalit::gDokumenttiLevylla);
    EXPECT_EQ(LsGlobaalit::gOletuspaivays, QStringLiteral("5.3.2024"));
    EXPECT_TRUE(QFileInfo::exists(LsLaskunSyotto::tuoteriviApuTietokanta()));
    EXPECT_FALSE(gVaihtoKaynnissa);
    for (const char *nimi : {"mnuTiedostoLopeta", "mnuTyovaiheAk", "mnuTyovaiheTk", "mnuTyovaiheMr", "mnuTyovaiheLs",
                             "mnuTyovaihePikaTasta", "mnuTyovaihePikaValitusta", "mnuYritysVaihdaTietokanta",
                             "mnuYritysVaihdaYritys"})
        EXPECT_NE(m.findChild<QAction *>(QString::fromLatin1(nimi)), nullptr) << nimi;
    VareZevYht2::asetaNykyhetki(QDateTime());
}

// A window in the frame fills its background with the frame's own colour: a field painted anew does
// not paint the frame and its title bar under it again, and the window looks as before.
TEST_F(WorkPhases, ChildWindowsFillTheirBackgroundAsTheFrameDoes)
{
    KaynnistaLaskunSyotto(database);
    ASSERT_TRUE(frmMDI::loaded());
    QWidget *asiakkaat = frmMDI::instance().lapsi(QStringLiteral("frmAsiakas"));
    ASSERT_NE(asiakkaat, nullptr);
    // The frame puts each child inside a QMdiSubWindow, which is the child's parent; that is the
    // widget whose repaints are counted.
    auto *kehys = qobject_cast<QMdiSubWindow *>(asiakkaat->parentWidget());
    ASSERT_NE(kehys, nullptr);
    EXPECT_TRUE(asiakkaat->autoFillBackground());
    // The first paints have to be over before counting starts, or they would be taken for repaints
    // caused by the field.
    QApplication::processEvents();

    struct Maalaukset : QObject {
        int n = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            // The comparison adds 1 for a paint event and 0 for others; returning false lets the
            // event go on to the frame.
            n += e->type() == QEvent::Paint;
            return false;
        }
    } maalaukset;
    kehys->installEventFilter(&maalaukset);
    auto *kentta = asiakkaat->findChild<QLineEdit *>(QStringLiteral("txtAsno"));
    ASSERT_NE(kentta, nullptr);
    // The text must really change, since setting the same text again might paint nothing and prove
    // nothing.
    kentta->setText(kentta->text() + QStringLiteral("1"));
    QApplication::processEvents();
    EXPECT_EQ(maalaukset.n, 0);
    // The filter is a local object, so it is taken off once the counting is done.
    kehys->removeEventFilter(&maalaukset);

    // The same frame is drawn with the child's own fill and then without it, where the frame's
    // background shows through. Equal images mean that the fill changes the cost of painting but
    // not the look.
    const QImage tayttaen = kehys->grab().toImage();
    asiakkaat->setAutoFillBackground(false);
    const QImage kehyksenTausta = kehys->grab().toImage();
    asiakkaat->setAutoFillBackground(true);
    EXPECT_TRUE(tayttaen == kehyksenTausta);
}

TEST_F(WorkPhases, WithoutAnInvoiceNumberFileTheLargestStoredNumberIsTaken)
{
    {
        Database db = Database::open(database);
        // The numbers are compared by value: as text, "57" would come after "102". "900K" is not a
        // plain number and is passed over, which leaves 102.
        for (const char *nro : {"57", "102", "900K"})
            db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskunnumero) VALUES (?)"), {QString::fromLatin1(nro)});
    }
    KaynnistaLaskunSyotto(database);
    EXPECT_EQ(LsGlobaalit::gViimeisinLaskunnumero, QStringLiteral("102"));
    // There is no file of options here either, and the phase then falls to "lasku".
    EXPECT_EQ(LsGlobaalit::gNykyinenVaihe, QStringLiteral("lasku"));
}

TEST_F(WorkPhases, LedgerAsksItsSettingsWithYesterdayAndNoCancel)
{
    // The day before 1.3.2024 is 29.2.2024, so the default date also goes through a leap day.
    VareZevYht2::asetaNykyhetki(QDateTime(QDate(2024, 3, 1), QTime(12, 0)));
    QString kasittely;
    bool peruutusNakyy = true;
    answerLedgerSettings(&kasittely, &peruutusNakyy);
    // The argument is no path at all, yet the ledger ends up on `database`: the phase takes the
    // session's open database and not the text passed in.
    KaynnistaReskontra(QStringLiteral("ei käytetä"));
    VareZevYht2::asetaNykyhetki(QDateTime());

    EXPECT_EQ(kasittely, QStringLiteral("29.2.2024"));
    EXPECT_FALSE(peruutusNakyy);
    frmMDI &m = frmMDI::instance();
    EXPECT_EQ(gTyoVaihe, QStringLiteral("rs"));
    // The maximised child's caption is shown after the main window's own, as MDI frames do.
    EXPECT_EQ(AppTitle(), QStringLiteral("VELMOR MYYNTIRESKONTRA - Testiyritys Oy"));
    // The frame joins its title and the maximised child's caption by Qt's own pattern, which the
    // Finnish translation (loaded by an earlier test of the same process) writes with a dash.
    EXPECT_EQ(m.windowTitle(), QMdiSubWindow::tr("%1 - [%2]").arg(QStringLiteral("VELMOR MYYNTIRESKONTRA - Testiyritys Oy"),
                                                                  QStringLiteral("Avoimet laskut")));
    EXPECT_EQ(captions(m), QStringList({"frmAvoimetLaskut=Avoimet laskut"}));
    EXPECT_EQ(RsYleiset::gReskontranTietokanta, database);
    // OK wrote the whole settings file with the dates confirmed.
    EXPECT_EQ(platform::text::readLines(company + "rsperus.oma").size(), 49);
    // Read back through the ledger's own settings routine, which shows that the confirmed dates
    // were stored under these names.
    EXPECT_EQ(RsTiedosto::RsPerustieto(QStringLiteral("KÄSITTELYPÄIVÄ")), QStringLiteral("29.2.2024"));
    EXPECT_EQ(RsTiedosto::RsPerustieto(QStringLiteral("SUORITUSTENPÄIVÄ")), QStringLiteral("29.2.2024"));
}

TEST_F(WorkPhases, RegisterPhasesTakeTheRegisterIntoUse)
{
    // Each row gives the phase code, the register's file, its table, the expected window title and
    // the register kind.
    const struct {
        const char *vaihe, *tiedosto, *taulu, *otsikko, *laji;
    } cases[] = {
        {"ak", "asiakas.wak", "Asiakkaat", "VELMOR ASIAKASKORTISTO - Testiyritys Oy", "asiakas"},
        {"tk", "tuote.wtk", "Tuotteet", "VELMOR TUOTEKORTISTO - Testiyritys Oy", "tuote"},
    };
    for (const auto &c : cases) {
        const QString polku = company + QString::fromLatin1(c.tiedosto);
        {
            // A column added to the register must appear in the subset table.
            Database db = Database::open(polku);
            db.Execute(QStringLiteral("ALTER TABLE [") + QString::fromLatin1(c.taulu) + QStringLiteral("] ADD COLUMN Lisa TEXT (255)"));
            // A leftover row in the register's own subset table; neither the table nor the row may
            // survive the start.
            db.Execute(QStringLiteral("INSERT INTO zzRajattu (Koodirivi) VALUES ('vanha')"));
        }
        if (QString::fromLatin1(c.vaihe) == QLatin1String("ak"))
            KaynnistaAsiakaskortisto(polku, false);
        else
            KaynnistaTuotekortisto(polku, false);
        frmMDI &m = frmMDI::instance();
        EXPECT_EQ(gTyoVaihe, QString::fromLatin1(c.vaihe));
        EXPECT_EQ(m.windowTitle(), QString::fromUtf8(c.otsikko));
        EXPECT_EQ(KoAstuote::gKortistonLaji, QString::fromLatin1(c.laji));
        EXPECT_EQ(KoAstuote::gKortistonTietokanta, polku);
        EXPECT_EQ(KoAstuote::gRaporttiKansio, VareZevYht2::gJuurenPolku);
        // The name in the next check can be read only from an open recordset, so a closed one
        // stops the test here.
        ASSERT_TRUE(KoAstuote::gKortistonTietueet.isOpen());
        EXPECT_EQ(KoAstuote::gKortistonTietueet.Name(), QString::fromLatin1(c.taulu));
        EXPECT_EQ(m.lapset(), QStringList({"frmRajattu", "frmSelaustila", "frmRivitila"}));
        EXPECT_TRUE(m.pnlJatka->isHidden());
        // The old table of the file is dropped; the subset is made anew in the work database.
        EXPECT_FALSE(Database::open(polku).TableDefs.Exists(QStringLiteral("zzRajattu")));
        Database db = Database::open(KoAstuote::rajatunTietokanta());
        // The subset table follows the register's present columns, so the column just added comes
        // last.
        EXPECT_EQ(db.TableDefs[QStringLiteral("zzRajattu")].Fields.Names().last(), QStringLiteral("Lisa"));
        EXPECT_EQ(db.OpenRecordset(QStringLiteral("zzRajattu")).RecordCount(), 0);
        // The test's own connection to the work database is closed before the window that uses it
        // is unloaded.
        db.Close();
        // Unloading as a switch lets the loop go on to the next register without the steps of
        // leaving the program.
        gVaihtoKaynnissa = true;
        frmMDI::unload();
        EXPECT_FALSE(KoAstuote::gKortistonTietueet.isOpen()) << "the unload closes the register's rows";
        settleDeletes();
    }
}

TEST_F(WorkPhases, CommandLineStartsOnePhaseOfOneDatabase)
{
    // A main password file in the no-password state lets Main pass the start check without a
    // dialog.
    kirjoitaSalasana(paasalasanaTiedosto(), QString());
    // Each start below gets its own socket name here, so one run's lock cannot stand in the way of
    // the other.
    QTemporaryDir pistokkeet;
    {
        // A database outside the data root is refused with its name; nothing opens.
        Ajolukko lukko(pistokkeet.filePath(QStringLiteral("1.sock")));
        testhook::queueMsgBoxAnswer(vbOK);
        // The command line has the form "database*phase", with the database given relative to the
        // data root; a path that climbs out of the root is refused.
        EXPECT_FALSE(Main(QStringLiteral("../muualla.qas*asiakaskortisto"), lukko));
        EXPECT_EQ(testhook::lastShown().text,
                  QStringLiteral("Tietokantaa ei löydy tietojen juurihakemistosta: ../muualla.qas"));
        EXPECT_FALSE(frmMDI::loaded());
    }
    Ajolukko lukko(pistokkeet.filePath(QStringLiteral("2.sock")));
    // SetUp has already filled these globals. They are emptied so that the values checked below
    // must come from the command line.
    gLaskutustietokanta.clear();
    gTyoHakemisto.clear();
    ASSERT_TRUE(Main(QStringLiteral("Testiyritys/kausi.qas*asiakaskortisto"), lukko));
    ASSERT_TRUE(frmMDI::loaded());
    EXPECT_EQ(gTyoVaihe, QStringLiteral("ak"));
    EXPECT_EQ(gTyoHakemisto, company);
    EXPECT_EQ(gLaskutustietokanta, database);
    EXPECT_EQ(gYrityksenNimi, QStringLiteral("Testiyritys Oy"));
    EXPECT_EQ(KoAstuote::gKortistonTietokanta, company + QStringLiteral("asiakas.wak"));
    EXPECT_EQ(frmMDI::instance().windowTitle(), QStringLiteral("VELMOR ASIAKASKORTISTO - Testiyritys Oy"));
    // The start also writes today's date as the printing date, without leading zeros in day and
    // month.
    EXPECT_EQ(VareZevYht2::fe_LueIni(company + QStringLiteral("tulpvm.oma"), QString(), QStringLiteral("txtTulostuspaiva")),
              QDate::currentDate().toString(QStringLiteral("d.M.yyyy")));
}

TEST_F(WorkPhases, QuickRegisterOffersTheTablesOfTheOpenDatabase)
{
    // The title of the quick register shows the currency unit, so it is set before the phase
    // starts.
    gRahayksikko = QStringLiteral("EURO");
    {
        Database db = Database::open(database);
        // Both tables begin with "zz" and must be missing from the list offered. zzRajattu is also
        // removed from the database when the phase starts.
        db.Execute(QStringLiteral("CREATE TABLE zzVanha (A TEXT (255))"));
        db.Execute(QStringLiteral("CREATE TABLE zzRajattu (A TEXT (255))"));
    }
    QStringList lista;
    answerTable(QStringLiteral("Reskontra"), &lista);
    KaynnistaPikakortistoTasta();

    // The list was copied while the dialog was open; it holds the database's four proper tables in
    // their order.
    EXPECT_EQ(lista, QStringList({"Laskuotsikot", "Tuoterivit", "ALV-erittely uusi", "Reskontra"}));
    frmMDI &m = frmMDI::instance();
    EXPECT_EQ(gTyoVaihe, QStringLiteral("pk"));
    EXPECT_EQ(m.windowTitle(), QStringLiteral("VELMOR KORTISTO - Testiyritys Oy - EURO"));
    EXPECT_EQ(KoAstuote::gKortistonTaulu, QStringLiteral("Reskontra"));
    EXPECT_EQ(KoAstuote::gKortistonTietokanta, database);
    EXPECT_EQ(m.lapset(), QStringList({"frmRajattu", "frmSelaustila", "frmRivitila"}));
    EXPECT_FALSE(Database::open(database).TableDefs.Exists(QStringLiteral("zzRajattu")));
    Database db = Database::open(KoAstuote::rajatunTietokanta());
    EXPECT_EQ(db.TableDefs[QStringLiteral("zzRajattu")].Fields.Count(), 39);
}

TEST_F(WorkPhases, QuickRegisterOnADatabaseWithoutTablesOpensNothing)
{
    const QString tyhja = company + QStringLiteral("tyhja.qas");
    {
        Database db = Database::create(tyhja);
        // One table of each kind that is not offered, "zz" and "MSys". The database is therefore
        // not empty, yet nothing in it can be chosen.
        db.Execute(QStringLiteral("CREATE TABLE zzTyo (A TEXT (255))"));
        db.Execute(QStringLiteral("CREATE TABLE MSysJotain (A TEXT (255))"));
    }
    gLaskutustietokanta = tyhja;
    testhook::queueMsgBoxAnswer(vbOK);
    KaynnistaPikakortistoTasta();
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("En voi avata. Tietokannassa ei tauluja."));
    // The refusal comes before the register is taken into use: no database is set and no window is
    // opened.
    EXPECT_TRUE(KoAstuote::gKortistonTietokanta.isEmpty());
    EXPECT_TRUE(frmMDI::instance().lapset().isEmpty());
}

TEST_F(WorkPhases, QuickRegisterOnAChosenDatabaseAsksForTheFile)
{
    KaynnistaLaskunSyotto(database);
    // The file is asked for first and the table after it, so both answers must be ready before the
    // click.
    testhook::queueFileName(company + QStringLiteral("asiakas.wak"));
    answerTable(QStringLiteral("Asiakkaat"));
    click(frmMDI::instance().mnuTyovaihePikaValitusta);

    // The table choice is shown last, which puts the file dialog second from the end.
    const testhook::Shown avaus = testhook::shown().at(testhook::shown().size() - 2);
    EXPECT_EQ(avaus.title, QStringLiteral("Avaa kortisto"));
    EXPECT_EQ(avaus.filter, QStringLiteral("kortisto (*.wak;*.wtk;*.qas)|*.wak;*.wtk;*.qas||"));
    EXPECT_EQ(gTyoVaihe, QStringLiteral("pk"));
    EXPECT_EQ(KoAstuote::gKortistonTietokanta, company + QStringLiteral("asiakas.wak"));
    EXPECT_EQ(frmMDI::instance().lapset(), QStringList({"frmRajattu", "frmSelaustila", "frmRivitila"}));
}

TEST_F(WorkPhases, PhaseSwitchUnloadsTheMainWindowAndStartsAFreshOne)
{
    VareZevYht2::asetaNykyhetki(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
    KaynnistaLaskunSyotto(database);
    const QString ensimmainenIstunto = gNykyinenIstunto;
    // A QPointer turns null when its window is destroyed, so the test can follow the old windows
    // past their end.
    QPointer<frmMDI> vanha = &frmMDI::instance();
    QPointer<QWidget> lasku = vanha->lapsi(QStringLiteral("frmLasku"));
    // A leftover work file in the company's folder; the switch must clear it away.
    writeBytes(company + QStringLiteral("~reskau1.tmp"), "tyo");

    click(vanha->mnuTyovaiheTk);

    ASSERT_TRUE(frmMDI::loaded());
    // The switch makes a new frame and does not reuse the old one. The old frame may still exist
    // at this point but must be hidden; after settleDeletes it and its entry window must be gone.
    EXPECT_NE(&frmMDI::instance(), vanha.data());
    EXPECT_TRUE(vanha.isNull() || vanha->isHidden());
    settleDeletes();
    EXPECT_TRUE(vanha.isNull());
    EXPECT_TRUE(lasku.isNull());
    EXPECT_EQ(gTyoVaihe, QStringLiteral("tk"));
    EXPECT_EQ(frmMDI::instance().windowTitle(), QStringLiteral("VELMOR TUOTEKORTISTO - Testiyritys Oy"));
    EXPECT_FALSE(gVaihtoKaynnissa);
    EXPECT_FALSE(QFileInfo::exists(company + QStringLiteral("~reskau1.tmp")));
    // No backup offered, no time stamp written, the program goes on.
    EXPECT_TRUE(testhook::shown().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(company + QStringLiteral("aikleima.oma")));
    EXPECT_EQ(loppuja, 0);

    // And back: a new session stamp in another fresh main window.
    VareZevYht2::asetaNykyhetki(QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
    QPointer<frmMDI> toinen = &frmMDI::instance();
    click(toinen->mnuTyovaiheLs);
    settleDeletes();
    VareZevYht2::asetaNykyhetki(QDateTime());
    EXPECT_TRUE(toinen.isNull());
    EXPECT_EQ(gTyoVaihe, QStringLiteral("ls"));
    EXPECT_NE(gNykyinenIstunto, ensimmainenIstunto);
    EXPECT_EQ(gNykyinenIstunto, QStringLiteral("5.3.2024 9:30:00"));

    // The old main window is gone before the next phase's first window opens.
    QPointer<frmMDI> kolmas = &frmMDI::instance();
    bool vanhaPoissa = false;
    testhook::queueModal<frmRsPerustiedot>([&](frmRsPerustiedot &d) {
        // The settings dialog comes up in the middle of the switch, which is the moment to look:
        // the loaded window must no longer be the old one, and the old one must be hidden or
        // destroyed.
        vanhaPoissa = frmMDI::ladattuIkkuna() != kolmas.data() && (kolmas.isNull() || kolmas->isHidden());
        d.cmdOK->click();
    });
    click(kolmas->mnuTyovaiheMr);
    EXPECT_TRUE(vanhaPoissa);
    EXPECT_EQ(gTyoVaihe, QStringLiteral("rs"));
}

TEST_F(WorkPhases, DatabaseSwitchOffersTheBackupThenShowsTheDatabaseList)
{
    KaynnistaLaskunSyotto(database);
    // No to the backup question lets the switch go on; the box still counts in the list's note.
    testhook::queueMsgBoxAnswer(vbNo);
    click(frmMDI::instance().mnuYritysVaihdaTietokanta);

    EXPECT_TRUE(testhook::lastShown().text.contains(QStringLiteral("Tallennetaanko")));  // the backup question
    // One box and an unloaded main window together prove the order: the backup question, then the
    // unload, then the database list.
    EXPECT_EQ(tapahtumat, QStringList({"tietokannat (pääikkuna purettu, 1 ruutua)"}));
    EXPECT_FALSE(frmMDI::loaded());
    // The offer is used up, so the same backup is not asked about again.
    EXPECT_FALSE(gVarmuusTarjottava);
    EXPECT_EQ(loppuja, 0);
    EXPECT_FALSE(QFileInfo::exists(company + QStringLiteral("aikleima.oma")));
}

TEST_F(WorkPhases, CompanySwitchWritesTheEndStampClosesEverythingAndShowsTheCompanyList)
{
    // The end stamp needs a row started in this process, so the start stamp is written before the
    // phase opens.
    VareZevYht2::se_Aikaleima(gYrityksenNimi, company, QStringLiteral("alkoi"));
    KaynnistaLaskunSyotto(database);
    testhook::queueMsgBoxAnswer(vbNo);
    click(frmMDI::instance().mnuYritysVaihdaYritys);

    // The database list is closed before the company list is shown, so the two are not open
    // together.
    EXPECT_EQ(tapahtumat, QStringList({"tietokannat suljettu", "yritykset (pääikkuna purettu, 1 ruutua)"}));
    EXPECT_FALSE(frmMDI::loaded());
    EXPECT_EQ(loppuja, 0);
    // Drops what the stamps keep in the process before the test reads the file itself.
    VareZevYht2::resetAikaleima();
    Database db = Database::open(company + QStringLiteral("aikleima.oma"));
    auto rs = db.OpenRecordset(QStringLiteral("Aikaleima"), platform::dao::dbOpenSnapshot);
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_FALSE(rs.Fields["Päättyi"].isNull());
}

TEST_F(WorkPhases, EntryWindowsOwnCompanySwitchAsksAboutUnsavedChangesFirst)
{
    KaynnistaLaskunSyotto(database);
    frmLasku *w = frmLasku::loadedInstance();
    ASSERT_TRUE(w);
    // Marks the invoice as changed, which brings up the question about saving ahead of the one
    // about the backup.
    LsGlobaalit::gLaskuMuuttunut = true;
    testhook::queueMsgBoxAnswer(vbNo);  // the changes are not saved
    testhook::queueMsgBoxAnswer(vbNo);  // no backup
    click(w->mnuYritysVaihdaYritys);

    // Exactly two boxes: the unsaved invoice first and the backup second. Answering No to both
    // still lets the company change.
    ASSERT_EQ(testhook::shown().size(), 2);
    EXPECT_EQ(testhook::shown().first().text, QStringLiteral("Laskua ei ole tallennettu viimeisimpien muutosten "
                                                             "jälkeen. Tallennetaanko ennen poistumista?"));
    EXPECT_EQ(tapahtumat, QStringList({"tietokannat suljettu", "yritykset (pääikkuna purettu, 2 ruutua)"}));
    EXPECT_FALSE(frmMDI::loaded());
}

TEST_F(WorkPhases, LeavingWritesTheEndStampOffersTheBackupAndEndsTheProgram)
{
    // Connects the common leave routine called at the end of this test; without it the program's
    // end would not be reached that way.
    LsTiedosto::asennaLopetus();
    VareZevYht2::se_Aikaleima(gYrityksenNimi, company, QStringLiteral("alkoi"));
    KaynnistaLaskunSyotto(database);
    testhook::queueMsgBoxAnswer(vbNo);
    // Closing the main window from its title bar goes the same way as "&Lopeta".
    frmMDI::instance().close();
    // The leaving runs partly from the event loop, so the posted events have to be delivered
    // before the end can be counted.
    QCoreApplication::sendPostedEvents();

    EXPECT_EQ(loppuja, 1);
    EXPECT_FALSE(frmMDI::loaded());
    EXPECT_TRUE(testhook::lastShown().text.contains(QStringLiteral("Tallennetaanko")));  // the backup question
    VareZevYht2::resetAikaleima();
    {
        Database db = Database::open(company + QStringLiteral("aikleima.oma"));
        auto rs = db.OpenRecordset(QStringLiteral("Aikaleima"), platform::dao::dbOpenSnapshot);
        EXPECT_FALSE(rs.Fields["Päättyi"].isNull());
    }
    // The frame's own leave commands reach the same routine.
    lopetaYhteisesti();
    // The second call raises the count from 1 to 2, although the main window is already gone.
    EXPECT_EQ(loppuja, 2);
}

TEST_F(WorkPhases, ReducedRightsRefuseTheLedgerAndTheQuickRegister)
{
    // The tests set the rights directly, without going through the password check.
    gTaydetOikeudet = false;
    testhook::queueMsgBoxAnswer(vbOK);
    KaynnistaReskontra(database);
    EXPECT_FALSE(frmMDI::loaded());
    // A refused phase must not leave its code behind, or later routines would take it for the open
    // one.
    EXPECT_TRUE(gTyoVaihe.isEmpty());
    EXPECT_EQ(testhook::lastShown().style & vbExclamation, vbExclamation);

    KaynnistaLaskunSyotto(database);
    frmMDI &m = frmMDI::instance();
    EXPECT_FALSE(m.mnuTyovaiheMr->isVisible());
    EXPECT_FALSE(m.mnuTyovaihePika->menuAction()->isVisible());
    EXPECT_TRUE(m.mnuTyovaiheTk->isVisible());

    // A switch to a refused phase leaves the open phase as it was.
    QPointer<frmMDI> auki = &m;
    // One answer for each refusal; the first goes through the general switch and the second
    // through the one for a chosen database.
    testhook::queueMsgBoxAnswer(vbOK);
    VaihdaTyovaihe(QStringLiteral("pk"));
    testhook::queueMsgBoxAnswer(vbOK);
    VaihdaPikakortistoValitusta();
    // The same window object is still loaded, so the refusal came before the unload and nothing
    // had to be restored.
    EXPECT_EQ(frmMDI::ladattuIkkuna(), auki.data());
    EXPECT_EQ(gTyoVaihe, QStringLiteral("ls"));

    frmAvaaVuosi dialogi;
    // The dialog is never shown, so isVisible would be false for all its buttons; isHidden tells
    // which ones were hidden on purpose.
    EXPECT_TRUE(dialogi.optReskontra->isHidden());
    EXPECT_TRUE(dialogi.optPikakortisto->isHidden());
    EXPECT_FALSE(dialogi.optTuotekortisto->isHidden());

    // The statistics menu of a window goes with gTilastotNakyvat.
    QWidget ikkuna;
    auto *tilasto = new QAction(&ikkuna);
    // The routine is given the window alone, so it has to find the action among the window's
    // children by this name.
    tilasto->setObjectName(QStringLiteral("mnuTilasto"));
    PaaseekoTilastoihinJaReskontraan(&ikkuna);
    EXPECT_TRUE(tilasto->isVisible());
    gTilastotNakyvat = false;
    PaaseekoTilastoihinJaReskontraan(&ikkuna);
    EXPECT_FALSE(tilasto->isVisible());
}

TEST_F(WorkPhases, PhaseDialogClosesTheDatabaseListAndStartsTheChosenPhase)
{
    // The dialog is used without being shown: its constructor sets the title and the default
    // choice, and the click on OK does the rest.
    frmAvaaVuosi dialogi;
    EXPECT_EQ(dialogi.windowTitle(), QStringLiteral("Avaa laskutus"));
    EXPECT_TRUE(dialogi.optLaskunSyotto->isChecked());
    dialogi.optTuotekortisto->setChecked(true);
    dialogi.cmdOK->click();

    EXPECT_EQ(tapahtumat, QStringList({"tietokannat suljettu"}));
    // The currency unit comes from the company's basic data, which says "mk".
    EXPECT_EQ(gRahayksikko, QStringLiteral("mk"));
    EXPECT_EQ(gTyoVaihe, QStringLiteral("tk"));
    EXPECT_EQ(KoAstuote::gKortistonTietokanta, company + QStringLiteral("tuote.wtk"));
    EXPECT_EQ(dialogi.result(), QDialog::Accepted);
}

TEST_F(WorkPhases, WizardContinuesFromCustomersToProductsToANewDatabase)
{
    // The customer register is taken away so that the wizard has to create it.
    QFile::remove(company + QStringLiteral("asiakas.wak"));
    KaynnistaAsiakaskortistoVelhosta();
    ASSERT_TRUE(QFileInfo::exists(company + QStringLiteral("asiakas.wak")));
    EXPECT_EQ(gTyoVaihe, QStringLiteral("ak"));
    EXPECT_FALSE(frmMDI::instance().pnlJatka->isHidden());

    // The step dialog opens from the continue button, so its answer is queued before the click.
    // The wizard then goes from the customer phase to the product phase.
    testhook::queueModal<frmVelhoTuote>([](frmVelhoTuote &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("VELMOR LASKUTUS - Testiyritys Oy"));
        d.cmdOK->click();
    });
    frmMDI::instance().cmdJatka->click();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(gTyoVaihe, QStringLiteral("tk"));
    EXPECT_FALSE(gPeruutettu);
    EXPECT_FALSE(frmMDI::instance().pnlJatka->isHidden());

    // An empty or taken name is told and the step stays open; the existing database is untouched.
    const QByteArray kausi = readBytes(database);
    QStringList auki;
    // Three boxes are expected, one for each refused name; the fourth name is accepted.
    testhook::queueMsgBoxAnswer(vbOK);
    testhook::queueMsgBoxAnswer(vbOK);
    testhook::queueMsgBoxAnswer(vbOK);
    testhook::queueModal<frmVelhoDBnimi>([&](frmVelhoDBnimi &d) {
        EXPECT_EQ(d.lblFirmanPolku->text(), company);
        // Blanks count as an empty name. "../Testiyritys/KAUSI.qas" loses its folder part, and the
        // rest clashes with "kausi.qas" because the case of letters is ignored.
        for (const char *nimi : {"  ", "kausi.qas", "../Testiyritys/KAUSI.qas", "velmor.qas"}) {
            d.txtDBnimi->setText(QString::fromLatin1(nimi));
            d.cmdOK->click();
            // The accepted name closes the dialog, so the last round adds no message to the list.
            if (d.isVisible())
                auki << testhook::lastShown().text;
        }
    });
    frmMDI::instance().cmdJatka->click();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(auki, QStringList({"Syötä laskutustietokannan nimi.",
                                 "Tiedosto '" + company + "kausi.qas' on jo olemassa. Syötä jokin muu nimi.",
                                 "Tiedosto '" + company + "KAUSI.qas' on jo olemassa. Syötä jokin muu nimi."}));
    EXPECT_EQ(readBytes(database), kausi);
    EXPECT_EQ(gLaskutustietokanta, company + QStringLiteral("velmor.qas"));
    EXPECT_TRUE(QFileInfo::exists(gLaskutustietokanta));
    // With the database made, the wizard is over: the phase menus come into use and the continue
    // panel disappears.
    EXPECT_TRUE(gTyoVaiheValikot);
    EXPECT_EQ(gTyoVaihe, QStringLiteral("ls"));
    EXPECT_TRUE(frmMDI::instance().pnlJatka->isHidden());
    EXPECT_EQ(tapahtumat, QStringList({"tietokannat suljettu"}));
}

TEST_F(WorkPhases, CancellingAWizardStepReturnsToTheDatabaseList)
{
    const struct {
        const char *vaihe;
        bool sulkuruutu;  // closed by the title bar instead of "&Peruuta"
    } cases[] = {{"ak", false}, {"tk", false}, {"tk", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.vaihe);
        // The rounds share the fixture, so the record and the cancel flag are reset before each
        // one.
        tapahtumat.clear();
        gPeruutettu = false;
        if (QString::fromLatin1(c.vaihe) == QLatin1String("ak"))
            KaynnistaAsiakaskortistoVelhosta();
        else
            KaynnistaTuotekortistoVelhosta();
        const int ruutuja = testhook::shown().size();
        // The step's class differs between rounds, so the dialog is picked by its object name and
        // handled through the common base VelhoVaihe.
        testhook::queueModal([&](QDialog &d) {
            auto &vaihe = dynamic_cast<VelhoVaihe &>(d);
            // close() returns a bool and click() nothing; the cast gives both branches of the
            // conditional the same type.
            c.sulkuruutu ? (void)vaihe.close() : vaihe.cmdPeruuta->click();
        }, QString::fromLatin1(c.vaihe) == QLatin1String("ak") ? QStringLiteral("frmVelhoTuote")
                                                                 : QStringLiteral("frmVelhoDBnimi"));
        frmMDI::instance().cmdJatka->click();
        QCoreApplication::sendPostedEvents();
        settleDeletes();
        EXPECT_TRUE(gPeruutettu);
        // One more box than before the click: the step dialog itself. Cancelling thus raises no
        // backup question.
        EXPECT_EQ(tapahtumat, QStringList({"tietokannat (pääikkuna purettu, " + QString::number(ruutuja + 1) + " ruutua)"}));
        EXPECT_FALSE(frmMDI::loaded());
        // A cancelled step leaves no new database in the folder, and the session's open database
        // stays the same.
        EXPECT_EQ(QDir(company).entryList({QStringLiteral("*.qas")}), QStringList({"kausi.qas"}));
        EXPECT_EQ(gLaskutustietokanta, database);
    }
}

TEST_F(WorkPhases, DatabaseThatCannotBeMadeIsNotOpened)
{
    // Another workstation takes the name between the step's check and the creation.
    KaynnistaTuotekortistoVelhosta();
    testhook::queueModal<frmVelhoDBnimi>([&](frmVelhoDBnimi &d) {
        d.txtDBnimi->setText(QStringLiteral("uusi.qas"));
        d.cmdOK->click();
        // Written after OK has accepted the name but before the dialog's caller goes on to create
        // the file, which is the gap the test needs.
        writeBytes(company + QStringLiteral("uusi.qas"), "toisen tietokanta");
    });
    // The failed creation raises an error report, which has to be announced beforehand.
    expectReport();
    frmMDI::instance().cmdJatka->click();
    QCoreApplication::sendPostedEvents();

    EXPECT_EQ(readBytes(company + QStringLiteral("uusi.qas")), QByteArray("toisen tietokanta"));
    EXPECT_TRUE(logText().contains(QStringLiteral("LuoSaveTietokanta")));
    EXPECT_FALSE(frmMDI::loaded());
    // The database list had already been closed, so it is shown again. The two boxes are the step
    // dialog and the error report.
    EXPECT_EQ(tapahtumat, QStringList({"tietokannat suljettu", "tietokannat (pääikkuna purettu, 2 ruutua)"}));
}

TEST_F(WorkPhases, OtherCurrencyAmounts)
{
    // The result is in the other currency, rounded to two decimals: 594,573 mk / 5.94573 = 100,00,
    // and 100 EURO * 5.94573 = 594,57. An empty amount counts as zero.
    const struct {
        const char *yksikko, *summa, *vastarahana;
    } cases[] = {{"mk", "594,573", "100,00"}, {"EURO", "100", "594,57"}, {"EURO", "", "0,00"}};
    for (const auto &c : cases) {
        gRahayksikko = QString::fromLatin1(c.yksikko);
        EXPECT_EQ(VareZevYht2::fe_VastaRahana(QString::fromLatin1(c.summa)), QString::fromLatin1(c.vastarahana)) << c.yksikko;
    }
    // A factor of zero is treated as not set, and the fixed rate is used instead.
    gEuroKerroin = 0;
    EXPECT_DOUBLE_EQ(VareZevYht2::fe_EuroKerroin(), 5.94573);
    gRahayksikko = QStringLiteral("mk");
    // Each call changes to the other unit, so two calls bring back the first one.
    VareZevYhteinen::se_VaihdaRahayksikko();
    EXPECT_EQ(gRahayksikko, QStringLiteral("EURO"));
    VareZevYhteinen::se_VaihdaRahayksikko();
    EXPECT_EQ(gRahayksikko, QStringLiteral("mk"));
}

}  // namespace
