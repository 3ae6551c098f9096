// Backup: the backup window's folder copy of a company with an open database, the target folders,
// the path check, the target guard, files that could not be copied, a target that cannot be made,
// the progress window, the automatic backup and the question on leaving.
#include "company/company_fixture.h"

#include "app/shown_progress.h"
#include "app/backup.h"
#include "app/frmMaaritaAutoVarmuusYhteinen.h"
#include "app/frmMaaritaVarmuus.h"
#include "app/frmVarmuusYhteinen.h"
#include "foundation/session_globals.h"
#include "foundation/frmKayttajakohtainenLevyasema.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/shell/recorder.h"
#include "support/crashed_commit.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <unistd.h>

using namespace platform::forms;
using platform::dao::Database;
namespace hook = platform::forms::testhook;

namespace {

// Runs the backup window and the automatic backup against a small company on disk, then compares
// the resulting folders, message boxes and saved settings with what was there before. The set-up
// builds the company under the data root and puts the backup target beside that root, where the
// guard lets it pass. Most tests call the helper that fills in the path, adjusts the window and
// presses the run button, then look for the copy in today's dated folder. Answers to message boxes
// and modal windows must be queued before the action that opens them, because the click returns
// only when the run is over.
class Backup : public CompanyFixture {
protected:
    void SetUp() override
    {
        // The base goes first, since it provides `root` and `company`, from which every path below
        // is built.
        CompanyFixture::SetUp();
        target = QFileInfo(root).absolutePath() + QStringLiteral("/varmuus");
        // A demo company: settings, two invoicing databases, a layout folder, a lock-file.
        writeBytes(company + QStringLiteral("perus.oma"), "NIMI = Testiyritys Oy\r\nRAHAYKSIKKÖ = EURO\r\n");
        QDir().mkpath(company + QStringLiteral("lomakkeet/vanhat"));
        // With the two databases below, perus.oma and the archive file this makes five files, the
        // total the progress test expects. The archive file has the database suffix but holds
        // plain text, so a copy that treats each .qas as a database would trip over it.
        writeBytes(company + QStringLiteral("lomakkeet/lasku.lom"), "rivi 1\r\n");
        writeBytes(company + QStringLiteral("lomakkeet/vanhat/arkisto.qas"), "ei tietokanta");
        // Each database gets exactly one committed row, so a count of 1 in a copy means the
        // committed state and 2 would mean that an unfinished change had slipped in.
        for (const char *name : {"2025.qas", "2026.qas"}) {
            Database db = Database::create(company + QString::fromLatin1(name));
            db.Execute(QStringLiteral("CREATE TABLE Laskuotsikot (Numero LONG, Nimi TEXT(50))"));
            db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Numero, Nimi) VALUES (?, ?)"), {1, QStringLiteral("Eka")});
            db.Close();
        }
        // The open database is 2026.qas. The choice "this database only" is measured against it:
        // 2026.qas is copied and 2025.qas is not.
        QmvAloitus::gLaskutustietokanta = company + QStringLiteral("2026.qas");
        QmvAloitus::gValittuTietokanta = QmvAloitus::gLaskutustietokanta;
    }

    void TearDown() override
    {
        // Unloaded before the base cleans up, so that an instance loaded in one test is not
        // carried over to the next.
        frmKayttajakohtainenLevyasema::unload();
        CompanyFixture::TearDown();
    }

    // The target the window uses when no other folder choice is made. On 2 March 2026 the base
    // "/y/varmuus" gives "/y/varmuus/20260302/ohjelma/Testiyritys".
    QString dated(const QString &base) const
    {
        return base + u'/' + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("/ohjelma/Testiyritys");
    }

    static int rows(const QString &path)
    {
        // Opening the file through the database layer checks more than its existence: the copy
        // must be a readable database that has the table.
        Database db = Database::open(path);
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Laskuotsikot"));
        return rs.RecordCount();
    }

    // The backup window, its path set; the run button pressed.
    void runWindow(const std::function<void(frmVarmuusYhteinen &)> &setup)
    {
        // The window lives only inside this call, so a test that needs its state afterwards, such
        // as its result code, builds its own. `setup` runs after the path is filled in and can
        // therefore still replace it.
        frmVarmuusYhteinen w;
        w.txtVarmuuspuunPolku->setText(target);
        setup(w);
        w.cmdTeeVarmuuskopio->click();
    }

    QString target;  // the backup path typed into the window
};

TEST_F(Backup, CompanyIntoTheDatedFolderWithAnOpenDatabase)
{
    // A workstation is writing to 2026.qas: a row is added but not yet committed.
    Database open = Database::open(company + QStringLiteral("2026.qas"));
    // The transaction stays open over the whole backup and is rolled back only after the window
    // has run. The copy must therefore be taken beside a writer that holds the database.
    open.BeginTrans();
    open.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Numero, Nimi) VALUES (?, ?)"), {2, QStringLiteral("Kesken")});
    // Proves that the writer has really begun to change the file. Without the journal on disk, the
    // later check that no journal is copied would pass for nothing.
    ASSERT_TRUE(QFileInfo::exists(company + QStringLiteral("2026.qas-journal")));

    platform::shell::ShellRecorder shell;
    runWindow([](frmVarmuusYhteinen &) {});
    open.Rollback();

    const QString copy = dated(target);
    EXPECT_EQ(readBytes(copy + QStringLiteral("/perus.oma")), readBytes(company + QStringLiteral("perus.oma")));
    EXPECT_EQ(readBytes(copy + QStringLiteral("/lomakkeet/lasku.lom")), QByteArray("rivi 1\r\n"));
    EXPECT_EQ(readBytes(copy + QStringLiteral("/lomakkeet/vanhat/arkisto.qas")), QByteArray("ei tietokanta"));
    EXPECT_EQ(rows(copy + QStringLiteral("/2026.qas")), 1);  // the committed state
    EXPECT_EQ(rows(copy + QStringLiteral("/2025.qas")), 1);
    // SQLite takes a journal lying beside a database as a sign of an interrupted write and may
    // roll it back on opening, so one copied along could alter the copy.
    EXPECT_FALSE(QFileInfo::exists(copy + QStringLiteral("/2026.qas-journal")));
    // This list is written when something could not be copied, so its absence says that every file
    // went through.
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/loput.bat")));
    EXPECT_TRUE(shell.opened.isEmpty());
    EXPECT_TRUE(hook::shown().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/varmuusi.oma")));  // the window's values were saved
}

TEST_F(Backup, ATargetThatCannotBeMadeSaysSoAndTheWindowStaysOpen)
{
    // A file stands where a folder of the target must be made (root may write anywhere else).
    writeBytes(target, "tiedosto, ei kansio");
    frmVarmuusYhteinen w;
    w.txtVarmuuspuunPolku->setText(target);
    // The straight choice puts no date folder in between, so the folder to be made is
    // `target`/ohjelma/Testiyritys, directly under the plain file.
    w.optHakeSuoraan->setChecked(true);
    // Read before the click, so that the message can be compared with the very target the window
    // was about to use.
    const QString kohde = w.valittuKohde();
    hook::queueMsgBoxAnswer(vbOK);
    w.cmdTeeVarmuuskopio->click();
    ASSERT_EQ(hook::shown().size(), 1);
    // Only the start and the end of the message are compared. The part in brackets between them
    // gives the reason and is left open.
    EXPECT_TRUE(hook::lastShown().text.startsWith(QStringLiteral("Kansioon ") + kohde + QStringLiteral(" ei voi kirjoittaa (")))
        << hook::lastShown().text.toStdString();
    EXPECT_TRUE(hook::lastShown().text.endsWith(QStringLiteral("). Varmuuskopiota ei tehty."))) << hook::lastShown().text.toStdString();
    // A successful run would accept the dialog. Any other result leaves the window open for the
    // user to correct the path.
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/varmuusi.oma"))) << "the values of a run that made no backup";
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/loput.bat")));
}

TEST_F(Backup, TheFolderCopyShowsItsProgress)
{
    // Must exist before the run: it sets the show delay to 0, so that even a copy of five small
    // files shows its window, and it catches the show events. The comparison below also demands
    // that exactly one window appeared.
    ShownProgress edistyminen;
    runWindow([](frmVarmuusYhteinen &) {});
    EXPECT_TRUE(QFileInfo::exists(dated(target) + QStringLiteral("/2026.qas")));
    // The copy's files counted first: the company's five.
    EXPECT_EQ(edistyminen.shown, QStringList{QStringLiteral("Varmuuskopiointi: 0 / 5")});
}

TEST_F(Backup, ThisDatabaseOnlyLeavesOutTheOtherDatabasesOfTheTopFolder)
{
    runWindow([](frmVarmuusYhteinen &w) {
        // `setChecked` does not emit `clicked`, so the target panels are refreshed by hand after
        // the two choices.
        w.optTamaTilikausi->setChecked(true);
        w.optHakeSuoraan->setChecked(true);
        w.PaivitaHakePaneelit();
    });
    const QString copy = target + QStringLiteral("/ohjelma/Testiyritys");
    EXPECT_TRUE(QFileInfo::exists(copy + QStringLiteral("/2026.qas")));
    EXPECT_FALSE(QFileInfo::exists(copy + QStringLiteral("/2025.qas")));
    EXPECT_TRUE(QFileInfo::exists(copy + QStringLiteral("/perus.oma")));
    // This file ends in .qas too and is not the open database, yet it is copied: the choice
    // filters the company's top folder and leaves the subfolders whole.
    EXPECT_TRUE(QFileInfo::exists(copy + QStringLiteral("/lomakkeet/vanhat/arkisto.qas")));
}

TEST_F(Backup, TargetPanels)
{
    frmVarmuusYhteinen w;
    // The folder need not exist, since the panels are only composed as text and nothing is run. On
    // 2 March 2026 the day panel shows 02, the month panel 03, the full date 20260302 and the
    // month with day 0302.
    w.txtVarmuuspuunPolku->setText(QStringLiteral("/y/varmuus"));
    const QDate d = QDate::currentDate();
    const QString r = QStringLiteral("/ohjelma/Testiyritys");
    EXPECT_EQ(w.pnlHakeSuoraan->text(), QStringLiteral("/y/varmuus") + r);
    EXPECT_EQ(w.pnlHakePP->text(), QStringLiteral("/y/varmuus/") + d.toString(QStringLiteral("dd")) + r);
    EXPECT_EQ(w.pnlHakeKK->text(), QStringLiteral("/y/varmuus/") + d.toString(QStringLiteral("MM")) + r);
    EXPECT_EQ(w.pnlHakeVVVVKKPP->text(), QStringLiteral("/y/varmuus/") + d.toString(QStringLiteral("yyyyMMdd")) + r);
    EXPECT_EQ(w.pnlHakeKKPP->text(), QStringLiteral("/y/varmuus/") + d.toString(QStringLiteral("MMdd")) + r);
    // With all companies chosen, the source is the whole data root, so the company's own folder
    // drops off the end of each target.
    w.optKaikkiYritykset->click();
    EXPECT_EQ(w.pnlHakeSuoraan->text(), QStringLiteral("/y/varmuus/ohjelma"));
    // No date choice was touched, so this also fixes the year-month-day folder as the window's
    // default.
    EXPECT_EQ(w.valittuKohde(), QStringLiteral("/y/varmuus/") + d.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("/ohjelma"));
}

TEST_F(Backup, TheGuardRefusesTargetsInsideOrAroundTheSource)
{
    const QString refused = QStringLiteral(
        "En voi tehdä varmuuskopiota niihin kansioihin, joissa itse ohjelma ja/tai alkuperäinen aineisto on. Muuta "
        "'Kopioimalla hakemistoon'-kohdassa olevaa polkumääritystä tai aseta pallukka muuhun kohtaan kuin 'suoraan "
        "ylläolevan polun alle'.");
    // The folder that holds the data root. Typed as a straight target it leads back to the source
    // itself: the window adds /ohjelma/Testiyritys to it, which is the company folder.
    const QString parent = QFileInfo(root).absolutePath();
    struct Case {
        const char *what;
        QString path;
        bool straight;
        bool allCompanies;
        QString message;  // empty: passes
    };
    // What counts as the source depends on the choice of companies. The folder "varmuus" under the
    // data root is refused when all companies are copied, because it lies inside the source, but
    // it passes for one company, whose folder is only its neighbour.
    const QList<Case> cases = {
        {"the company itself", parent, true, false, refused},
        {"the same path into a date folder", parent, false, false, QString()},
        {"inside the company folder", company + QStringLiteral("varmuus"), false, false, refused},
        {"the data root itself, all companies", parent, true, true, refused},
        {"inside the data root, all companies", root + QStringLiteral("/varmuus"), false, true, refused},
        {"inside the data root, this company", root + QStringLiteral("/varmuus"), false, false, QString()},
        {"no path", QStringLiteral("  "), false, false, QStringLiteral("Syötä hakemisto, jonka alle varmuuskopio tehdään.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new window for each case, so that no choice made for the previous one remains.
        frmVarmuusYhteinen w;
        w.txtVarmuuspuunPolku->setText(c.path);
        (c.straight ? w.optHakeSuoraan : w.optHakeVVVVKKPP)->setChecked(true);
        (c.allCompanies ? w.optKaikkiYritykset : w.optTamaYritys)->click();
        // Shown boxes pile up over the loop. Clearing them lets a passing case prove that it asked
        // nothing.
        hook::clearShown();
        if (!c.message.isEmpty())
            hook::queueMsgBoxAnswer(vbOK);
        // True means that the copy may go on. The cases without a message are exactly those that
        // must return it.
        EXPECT_EQ(w.SaakoKopioidaEtteiMeneItsensaPaalle(), c.message.isEmpty());
        if (!c.message.isEmpty())
            EXPECT_EQ(hook::lastShown().text, c.message);
        else
            EXPECT_TRUE(hook::shown().isEmpty());
    }
    // A link that leads into the company folder is seen through.
    ASSERT_TRUE(QFile::link(company, parent + QStringLiteral("/linkki")));
    // The last folders of this path do not exist yet, so the link has to be resolved from the part
    // that does.
    EXPECT_TRUE(VareZevYht2::kansiotSisakkain(company, parent + QStringLiteral("/linkki/varmuus/x")));
    // The inner folder is given first here and second above: nesting counts in both directions.
    EXPECT_TRUE(VareZevYht2::kansiotSisakkain(company + QStringLiteral("lomakkeet"), root));
    // "Testiyritys2" begins with the company's folder name without being inside it, so whole
    // folder names must be compared and not just the leading characters.
    EXPECT_FALSE(VareZevYht2::kansiotSisakkain(company, root + QStringLiteral("/Testiyritys2")));
}

TEST_F(Backup, RefusedRunCopiesNothing)
{
    hook::queueMsgBoxAnswer(vbOK);
    // Set before the run because the helper types `target` into the window. The refusal must come
    // before any folder is made, so not even the top folder may appear.
    target = company + QStringLiteral("sisalla");
    runWindow([](frmVarmuusYhteinen &) {});
    EXPECT_FALSE(QFileInfo::exists(company + QStringLiteral("sisalla")));
}

TEST_F(Backup, PathCheck)
{
    // `result` is empty when the path can be used as it is, "muutettu" when it was corrected and
    // "korjaa" when the user has to fix it. `after` is the text left in the field.
    struct Case {
        QString path;
        QList<int> answers;
        QString result;
        QString after;
    };
    // Outer spaces and extra slashes at the end are removed without asking, while a space inside
    // the path is removed only after a yes. A relative path and one with a drive letter are
    // reported and left as typed.
    const QList<Case> cases = {
        {QStringLiteral("/tmp/varmuus"), {}, QString(), QStringLiteral("/tmp/varmuus")},
        {QStringLiteral(" /tmp/varmuus//"), {}, QStringLiteral("muutettu"), QStringLiteral("/tmp/varmuus")},
        {QStringLiteral("/tmp/var muus"), {vbYes}, QStringLiteral("muutettu"), QStringLiteral("/tmp/varmuus")},
        {QStringLiteral("/tmp/var muus"), {vbNo}, QString(), QStringLiteral("/tmp/var muus")},
        {QStringLiteral("varmuus"), {vbOK}, QStringLiteral("korjaa"), QStringLiteral("varmuus")},
        {QStringLiteral("c:\\varmuus"), {vbOK}, QStringLiteral("korjaa"), QStringLiteral("c:\\varmuus")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        frmVarmuusYhteinen w;
        w.txtVarmuuspuunPolku->setText(c.path);
        for (int a : c.answers)
            hook::queueMsgBoxAnswer(a);
        EXPECT_EQ(w.m_TarkistaHakemisto(0), c.result);
        EXPECT_EQ(w.txtVarmuuspuunPolku->text(), c.after);
        // With the check switched off the answer is empty even for paths that were refused a
        // moment ago, such as "varmuus".
        w.chkAlaTarkistaHakemistopolkua->setChecked(true);
        EXPECT_EQ(w.m_TarkistaHakemisto(0), QString());
    }
    // A changed path stops the run button with a request to press again.
    hook::queueMsgBoxAnswer(vbOK);
    // The added slash is enough to make the check correct the path. The run then stops at its
    // notice, and nothing is made under the target until the button is pressed again.
    target += u'/';
    runWindow([](frmVarmuusYhteinen &) {});
    EXPECT_EQ(hook::lastShown().title, QStringLiteral("Hakemistopolkua korjattu"));
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(Backup, FilesThatCouldNotBeCopiedAreListedAndShown)
{
    // The obstacles are laid in the dated folder before the run, so the path must be the one the
    // window will choose by itself.
    const QString copy = dated(target);
    // A folder in the place of perus.oma and a file in the place of the layout folder; a folder
    // that is a link is not followed.
    QDir().mkpath(copy + QStringLiteral("/perus.oma"));
    writeBytes(copy + QStringLiteral("/lomakkeet"), "este");
    // The link points to a folder inside the same company. Following it would copy the layout
    // folder a second time under another name.
    ASSERT_TRUE(QFile::link(company + QStringLiteral("lomakkeet"), company + QStringLiteral("linkki")));
    platform::shell::ShellRecorder shell;
    runWindow([](frmVarmuusYhteinen &) {});

    EXPECT_EQ(rows(copy + QStringLiteral("/2026.qas")), 1);  // the rest was copied
    const QString list = root + QStringLiteral("/loput.bat");
    EXPECT_EQ(shell.opened, QStringList{list});  // shown in the user's editor
    // Four heading lines come first, the last of them naming the list file, and then one line for
    // each item left out. Dropping empty parts keeps the final line end from counting as a line.
    const QStringList lines = QString::fromLatin1(readBytes(list)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 7) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines[3], QStringLiteral("# ") + list);
    EXPECT_TRUE(lines[4].contains(QStringLiteral("cp -pR -- '") + company + QStringLiteral("linkki'/.")));
    EXPECT_FALSE(QFileInfo::exists(copy + QStringLiteral("/linkki")));
    // The line for a folder first makes the folder and then copies its contents, so it can be run
    // as a command once the obstacle is gone. The line for a single file, below, needs only the
    // copy and ends with the reason as a shell comment.
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("mkdir -p -- '") + copy + QStringLiteral("/lomakkeet' && cp -pR -- '")
                                    + company + QStringLiteral("lomakkeet'/. '")))
        << lines[5].toStdString();
    EXPECT_TRUE(lines[6].startsWith(QStringLiteral("cp -p -- '") + company + QStringLiteral("perus.oma' '") + copy
                                    + QStringLiteral("/perus.oma'   # ")))
        << lines[6].toStdString();
    // The link, the layout folder and perus.oma. The blocked folder counts once, although two
    // files lie under it.
    EXPECT_EQ(VareZevYht2::loputListattuja(), 3);
}

TEST_F(Backup, UnreadableFileIsListed)
{
    // The superuser is not bound by file permissions, so removing them would make nothing fail.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    // An empty set of permissions takes reading away from the owner too. The rights are given back
    // right after the run.
    QFile::setPermissions(company + QStringLiteral("perus.oma"), QFileDevice::Permissions());
    platform::shell::ShellRecorder shell;
    runWindow([](frmVarmuusYhteinen &) {});
    QFile::setPermissions(company + QStringLiteral("perus.oma"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_TRUE(QString::fromLatin1(readBytes(root + QStringLiteral("/loput.bat"))).contains(QStringLiteral("perus.oma")));
    EXPECT_EQ(shell.opened.size(), 1);
}

TEST_F(Backup, AutomaticBackupTargetsTheMonthThenTheDay)
{
    const QString base = home + QStringLiteral("/vv");
    const QString first = VareZevYht2::automaattisenVarmuuskopionKohde(base, QDate(2026, 3, 2));
    EXPECT_EQ(first, base + QStringLiteral("/202603/ohjelma/Testiyritys"));
    // The choice depends on whether the month's folder exists, so the test makes it by hand. The
    // first backup of March goes to 202603, and on the 5th, with that folder present, the target
    // is 05.
    QDir().mkpath(first);
    EXPECT_EQ(VareZevYht2::automaattisenVarmuuskopionKohde(base, QDate(2026, 3, 5)),
              base + QStringLiteral("/05/ohjelma/Testiyritys"));
}

TEST_F(Backup, LeavingOnAFreshInstallationBacksUpAndAsksForASecondCopy)
{
    // Answers the question about a second copy. The automatic copy is made without a question of
    // its own.
    hook::queueMsgBoxAnswer(vbNo);
    QmvAloitus::TarjoaVarmuus();
    const QString copy = home + QStringLiteral("/velmorvarmuus/") + QDate::currentDate().toString(QStringLiteral("yyyyMM"))
                         + QStringLiteral("/ohjelma/Testiyritys");
    EXPECT_EQ(rows(copy + QStringLiteral("/2026.qas")), 1);
    EXPECT_TRUE(QFileInfo::exists(copy + QStringLiteral("/lomakkeet/lasku.lom")));
    const hook::Shown asked = hook::lastShown();
    // The question names the automatic copy's folder and says what the second one is.
    EXPECT_EQ(asked.text, QmvAloitus::toisenVarmuuskopionKysymys(copy));
    EXPECT_TRUE(asked.text.contains(copy));
    EXPECT_TRUE(asked.text.contains(QStringLiteral("erillinen kopio samoista tiedoista toisessa paikassa")));
    // The second button, No, is the default, so pressing Enter makes no second copy.
    EXPECT_EQ(asked.style, vbYesNo + vbDefaultButton2);

    // Yes opens the backup window for the open database.
    QmvAloitus::gValittuTietokanta.clear();
    hook::queueMsgBoxAnswer(vbYes);
    // The window is closed at once. What matters is that it opens; the second copy itself is not
    // made here.
    hook::queueModal<frmVarmuusYhteinen>([](frmVarmuusYhteinen &w) { w.cmdPoistu->click(); });
    QmvAloitus::TarjoaVarmuus();
    EXPECT_EQ(QmvAloitus::gValittuTietokanta, QmvAloitus::gLaskutustietokanta);
    // The first leaving made this month's folder, so the second automatic copy goes to the folder
    // of the day.
    EXPECT_TRUE(QFileInfo::exists(home + QStringLiteral("/velmorvarmuus/")
                                  + QDate::currentDate().toString(QStringLiteral("dd")) + QStringLiteral("/ohjelma/Testiyritys/perus.oma")));
}

TEST_F(Backup, SettingsDialogsSwitchTheAutomaticBackupAndTheQuestion)
{
    {
        // The values before anything is saved: automatic backup on, into a folder under the user's
        // home. Pressing OK stores the change, which the next leaving reads.
        frmMaaritaAutoVarmuusYhteinen d;
        EXPECT_TRUE(d.chkTeeAutomaattinenVarmuuskopio->isChecked());
        EXPECT_EQ(d.txtHakemistoon->text(), home + QStringLiteral("/velmorvarmuus"));
        d.chkTeeAutomaattinenVarmuuskopio->setChecked(false);
        d.cmdOK->click();
    }
    hook::queueMsgBoxAnswer(vbNo);
    QmvAloitus::TarjoaVarmuus();
    // With no automatic copy to name, the question is the short one.
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Tallennetaanko varmuuskopio ?"));
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/velmorvarmuus")));
    {
        frmMaaritaVarmuus d;
        EXPECT_TRUE(d.chkKysyVarmuus->isChecked());
        d.chkKysyVarmuus->setChecked(false);
        d.cmdOK->click();
    }
    EXPECT_EQ(readBytes(root + QStringLiteral("/varmuus.oma")), QByteArray("ei\r\n"));
    // The earlier question is still in the list and would otherwise be taken for a new one.
    hook::clearShown();
    QmvAloitus::TarjoaVarmuus();  // asks nothing
    EXPECT_TRUE(hook::shown().isEmpty());
}

TEST_F(Backup, AutomaticBackupIntoTheCompanyItselfIsRefused)
{
    {
        // The dialog takes this path without objection; the refusal comes when the backup is run.
        frmMaaritaAutoVarmuusYhteinen d;
        d.txtHakemistoon->setText(company + QStringLiteral("auto"));
        d.cmdOK->click();
    }
    hook::queueMsgBoxAnswer(vbOK);
    VareZevYht2::VarmuuskopiointiAutomaattisesti();
    EXPECT_TRUE(hook::lastShown().text.startsWith(QStringLiteral("Varmuuskopiota ei tehty")));
    EXPECT_FALSE(QFileInfo::exists(company + QStringLiteral("auto")));
}

// Same company and target as its base, for tests that start from what an interrupted commit leaves
// on disk.
class BackupAfterCrash : public Backup {};

TEST_F(BackupAfterCrash, ADatabaseLeftInTheMiddleOfACommitIsCopiedRolledBackAndNoSuperJournal)
{
    const QString kausi = company + QStringLiteral("2027.qas");
    // An empty string means that the interrupted commit was set up. Any other answer is printed by
    // the assertion and ends the test. Two files take part in the commit, which is when SQLite
    // uses a super-journal.
    ASSERT_EQ(testsupport::leaveCrashedCommit(kausi, company + QStringLiteral("asiakas.wak")), QString());
    platform::shell::ShellRecorder shell;
    runWindow([](frmVarmuusYhteinen &) {});

    const QString copy = dated(target);
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/loput.bat")));
    Database db = Database::open(copy + QStringLiteral("/2027.qas"));
    // One row remains: the copy shows the state before the interrupted commit.
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("SELECT * FROM Laskuotsikot")).RecordCount(), 1);
    EXPECT_TRUE(QDir(copy).entryList({QStringLiteral("*-mj*"), QStringLiteral("*-journal")}, QDir::Files).isEmpty());
    EXPECT_TRUE(hook::shown().isEmpty());
}

TEST_F(BackupAfterCrash, AnOrphanSuperJournalIsNotCopied)
{
    // The content has the form of a super-journal, a journal path closed by a zero byte. No commit
    // is under way here, so the file is only a leftover beside a sound database.
    writeBytes(company + QStringLiteral("2026.qas-mj0A1B2C93F"), QByteArray("/muualla/2026.qas-journal") + '\0');
    platform::shell::ShellRecorder shell;
    runWindow([](frmVarmuusYhteinen &) {});
    const QString copy = dated(target);
    EXPECT_TRUE(QFileInfo::exists(copy + QStringLiteral("/2026.qas")));
    EXPECT_FALSE(QFileInfo::exists(copy + QStringLiteral("/2026.qas-mj0A1B2C93F")));
}

}  // namespace
