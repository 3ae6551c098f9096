/*
 * Tests start-up from the command line path and the running-copy question through Main to the end
 * of the process. Modal boxes block their caller, so the cases queue the answers in the forms test
 * hook before they call the code; the headless case instead clicks a real box from a timer.
 * Globals, the company list and the application's set-up are shared by the whole test process,
 * which is why the cases tidy up after themselves.
 */
#include "company/company_fixture.h"
#include "app/application_setup.h"
#include "app/frmTietoja.h"
#include "app/frmYritykset.h"
#include "foundation/session_globals.h"
#include "support/laskutus_support.h"
#include "app/program_end.h"
#include "app/single_instance.h"
#include "app/startup.h"
#include "app/startup_password.h"
#include "foundation/data_root.h"
#include "foundation/globals.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/testhook.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMainWindow>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

using namespace QmvAloitus;
namespace hook = platform::forms::testhook;

namespace {

// Adds a lock on a private socket path to the company fixture. SetUp only constructs the lock and
// doesn't take it, so a case can leave the locking to Main or let another copy hold the path
// first.
class Startup : public CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        ASSERT_TRUE(m_socketDir.isValid());
        lukko.emplace(m_socketDir.path() + QStringLiteral("/laskutus.sock"));
    }
    void TearDown() override
    {
        // The company list and the lock go before the base fixture is torn down, so neither
        // outlives the set-up it was opened on.
        frmYritykset::pura();
        lukko.reset();
        CompanyFixture::TearDown();
    }

    QTemporaryDir m_socketDir;
    std::optional<Ajolukko> lukko;
};

}  // namespace

TEST_F(Startup, CommandLinePathMustStayUnderTheDataRoot)
{
    const QString juuri = root + u'/';
    // The temporary QFile closes at the end of the statement and leaves an empty file, which is
    // enough for a check of paths.
    QFile(company + QStringLiteral("laskut.mdb")).open(QIODevice::WriteOnly);
    QTemporaryDir ulkona;
    QFile(ulkona.path() + QStringLiteral("/vieras.mdb")).open(QIODevice::WriteOnly);
    // Both links have names under the data root but lead outside it, one as a directory and one as
    // a file. A check of the path's text alone would accept them.
    QFile::link(ulkona.path(), company + QStringLiteral("linkki"));
    QFile::link(ulkona.path() + QStringLiteral("/vieras.mdb"), company + QStringLiteral("vieras.mdb"));

    EXPECT_EQ(komentorivinTietokanta(juuri, QStringLiteral("Testiyritys/laskut.mdb")),
              company + QStringLiteral("laskut.mdb"));
    // The refused paths climb out directly, climb out through a company folder, pass a linked
    // directory, end in a linked file, name a missing file or are empty. In the second,
    // "Testiyritys/.." is back at the root and the next ".." leaves it.
    for (const QString &pahat : {QStringLiteral("../ulkona.mdb"), QStringLiteral("Testiyritys/../../x/vieras.mdb"),
                                 QStringLiteral("Testiyritys/linkki/vieras.mdb"), QStringLiteral("Testiyritys/vieras.mdb"),
                                 QStringLiteral("Testiyritys/puuttuu.mdb"), QString()})
        EXPECT_TRUE(komentorivinTietokanta(juuri, pahat).isEmpty()) << pahat.toStdString();
    const QString ylos = QStringLiteral("../") + QDir(root).relativeFilePath(ulkona.path() + QStringLiteral("/vieras.mdb"));
    EXPECT_TRUE(komentorivinTietokanta(juuri, ylos).isEmpty());
}

TEST_F(Startup, RunningCopyQuestion)
{
    // This copy takes the same socket path as the fixture's lock and plays the program already
    // running; the fixture's lock is the newcomer that must ask.
    Ajolukko ensimmainen(lukko->nimi());
    ASSERT_TRUE(ensimmainen.lukitse());

    hook::queueMsgBoxAnswer(platform::forms::vbCancel);
    EXPECT_FALSE(ratkaiseAiempiKopio(*lukko));
    EXPECT_EQ(hook::lastShown().title, QStringLiteral("VELMOR LASKUTUS ON JO KÄYNNISSÄ. SIIRRYTÄÄNKÖ SIIHEN? "));
}

TEST_F(Startup, MainOpensTheCompanyListAfterThePasswordCheck)
{
    // The password file holds an empty password and no answer is queued for a password dialog, so
    // Main has to get past the check without one.
    kirjoitaSalasana(paasalasanaTiedosto(), QString());
    const QString temp = VareZevYhteinen::fe_TempHakemisto();
    // Leftover work files are planted so that the checks below show Main deleting them, not just
    // their absence.
    for (const char *nimi : {"/trividb.tmp", "/trividb2.tmp"})
        QFile(temp + QString::fromLatin1(nimi)).open(QIODevice::WriteOnly);

    ASSERT_TRUE(Main(QString(), *lukko));
    EXPECT_TRUE(lukko->lukittu());
    EXPECT_EQ(gQDProjekti, QStringLiteral("QA"));
    EXPECT_EQ(VareZevYht2::gJuurenPolku, root + u'/');
    EXPECT_EQ(gOhjeTiedosto, root + QStringLiteral("/qasohje.hlp"));
    EXPECT_FALSE(QFile::exists(temp + QStringLiteral("/trividb.tmp")));
    EXPECT_FALSE(QFile::exists(temp + QStringLiteral("/trividb2.tmp")));
    EXPECT_FALSE(gVersio.isEmpty());
    EXPECT_EQ(platform::forms::AppTitle(), QStringLiteral("VELMOR LASKUTUS"));
    // A fatal check, because the next line dereferences the pointer.
    ASSERT_NE(frmYritykset::ladattu(), nullptr);
    EXPECT_EQ(frmYritykset::ladattu()->windowTitle(), QStringLiteral("VELMOR LASKUTUS - Yritysluettelo"));
}

TEST_F(Startup, WrongPasswordEndsStartUp)
{
    kirjoitaSalasana(paasalasanaTiedosto(), QStringLiteral("oikea"));
    // Two answers are needed in this case: the dialog gets the wrong password and an OK click,
    // then the message box that refuses the start gets its own OK.
    hook::queueModal<frmSalasana>([](frmSalasana &d) {
        d.txtSalasana->setText(QStringLiteral("väärä"));
        d.cmdOK->click();
    });
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    EXPECT_FALSE(Main(QString(), *lukko));
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Väärä salasana. En voi käynnistää ohjelmaa."));
    EXPECT_EQ(frmYritykset::ladattu(), nullptr);
}

TEST_F(Startup, QtsOwnDialogsSpeakFinnishAndTheFrameNamesLinux)
{
    ASSERT_TRUE(lataaQtnSuomennokset()) << "Qt:n suomennokset (qt6-translations-l10n) puuttuvat";
    QFileDialog tiedostot(nullptr, QStringLiteral("Avaa"));
    // Qt's own widget dialog is needed here, as a native one would have no button box to find
    // among its children.
    tiedostot.setOption(QFileDialog::DontUseNativeDialog);
    tiedostot.setAcceptMode(QFileDialog::AcceptOpen);
    auto *napit = tiedostot.findChild<QDialogButtonBox *>();
    ASSERT_TRUE(napit);
    EXPECT_EQ(napit->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Peru"));
    // The mnemonic mark is removed, so "&Avaa" and "Avaa" both pass.
    EXPECT_EQ(napit->button(QDialogButtonBox::Open)->text().remove(u'&'), QStringLiteral("Avaa"));

    frmTietoja tietoja;
    EXPECT_EQ(tietoja.lblYmparisto->text(), QStringLiteral("Linux-ympäristöön"));
    frmAloitus aloitus;
    EXPECT_EQ(aloitus.lblYmparisto->text(), QStringLiteral("Linux-ympäristöön"));
}

TEST_F(Startup, WindowsCarryTheProgramIconAndOwnerlessDialogsOpenOverTheWorkWindow)
{
    alustaSovellus(*static_cast<QApplication *>(QCoreApplication::instance()));
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
    // QIcon has no equality operator, so the cache keys are compared. Two null icons would also
    // match, with key 0, which is why the next line rules that out.
    EXPECT_EQ(QApplication::windowIcon().cacheKey(), ohjelmanKuvake().cacheKey());
    EXPECT_FALSE(ohjelmanKuvake().isNull());

    QMainWindow tyo;
    tyo.setGeometry(300, 200, 800, 600);
    tyo.show();
    // The dialog has no parent, so Qt isn't told which window it belongs to. Leaving out frame
    // margins, the work window's centre is about (699, 499), so a 200x100 dialog belongs at about
    // (600, 450); the tolerance of 2 allows for rounding.
    QDialog dialogi;
    dialogi.resize(200, 100);
    dialogi.show();
    EXPECT_LE((dialogi.frameGeometry().center() - tyo.frameGeometry().center()).manhattanLength(), 2)
        << dialogi.frameGeometry().x() << "," << dialogi.frameGeometry().y() << " " << tyo.frameGeometry().x() << ","
        << tyo.frameGeometry().y() << " " << tyo.frameGeometry().width() << "x" << tyo.frameGeometry().height();
}

// What the frame's set-up leaves acting by itself goes with the reset of the globals, so that no later
// case of the test program sees a company list brought back by this one's watcher.
TEST_F(Startup, TheResetOfGlobalsTakesTheWindowWatcherAway)
{
    alustaSovellus(*static_cast<QApplication *>(QCoreApplication::instance()));
    // Shows that the watcher was there first; otherwise the check after the reset would prove
    // nothing.
    EXPECT_TRUE(ikkunavahtiAsennettu());
    QmvAloitus::resetGlobals();
    EXPECT_FALSE(ikkunavahtiAsennettu());
}

// The end of the program leaves nothing that would show a window again in an event loop still run
// on the way out.
TEST_F(Startup, TheProgramsEndTakesTheWindowWatcherAway)
{
    alustaSovellus(*static_cast<QApplication *>(QCoreApplication::instance()));
    // The ended state outlasts a case, so it is cleared before, to make the later check speak of
    // this run, and again at the end for the cases that follow.
    nollaaOhjelmanLopetus();
    // The zero timer fires only once exec() is running, so the end is asked for from inside the
    // event loop.
    QTimer::singleShot(0, [] { lopetaOhjelma(); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(ohjelmaLopetettu());
    EXPECT_FALSE(ikkunavahtiAsennettu());
    nollaaOhjelmanLopetus();
}

// An exit() from inside the running program, as Qt's and Xlib's on a lost X display, ends the process
// at once: no static object's destructor or exit handler runs while windows and threads still live.
TEST_F(Startup, AnExitFromInsideTheRunningProgramEndsItAtOnce)
{
    const QString merkki = root + QStringLiteral("/poistumiskasittelija-ajettiin");
    // Static, so the exit handler can use it without a capture, which a plain function pointer
    // can't have. It is also constructed before the handler is registered, so the handler, if it
    // ran, would do so before the destructor.
    static QByteArray polku;
    polku = QFile::encodeName(merkki);
    // The exit happens in a child process, since it would otherwise end the test program itself.
    const pid_t lapsi = fork();
    ASSERT_GE(lapsi, 0);
    if (lapsi == 0) {
        std::atexit([] {
            if (FILE *f = std::fopen(polku.constData(), "w"))
                std::fclose(f);
        });
        setOhjelmaKaynnissa(true);
        std::exit(1);
    }
    int tila = 0;
    // Waiting makes sure the child has ended before its marker file is looked for. The status must
    // be a normal exit with code 1, so a child killed by a signal fails the case.
    ASSERT_EQ(waitpid(lapsi, &tila, 0), lapsi);
    EXPECT_TRUE(WIFEXITED(tila) && WEXITSTATUS(tila) == 1) << tila;
    EXPECT_FALSE(QFileInfo::exists(merkki));
}

// The program run headless (the "offscreen" platform, as here) shows its boxes through the real message
// box, as on a desktop: the forms test hook is switched on only by the test programs, never by the
// platform. Start-up without a password file says so in a real box and ends cleanly.
TEST(StartupHeadless, ShowsARealMessageBoxAndGoesOn)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.filePath(QStringLiteral("juuri"));
    ASSERT_TRUE(QDir().mkpath(root));
    qputenv("HOME", QFile::encodeName(dir.filePath(QStringLiteral("koti"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("asetukset"))));
    VareZevYht2::resetGlobals();
    QmvAloitus::resetGlobals();
    // The root was just created and is empty, so start-up finds no password file there.
    VareZevYht2::setProgramFolder(root);

    QStringList shown;
    QTimer answer;
    // Main blocks inside the box's own event loop, where this timer still fires every 10 ms and
    // clicks OK. Without it Main would never return.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            // Title and text are joined in one string, so the checks below can test the title from
            // its start and the text from its end.
            shown << box->windowTitle() + QStringLiteral(" | ") + box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    answer.start(10);
    bool started = true;
    {
        // The real dialogs last only for this scope; the lock is destroyed first, then the hook is
        // switched on again.
        hook::RealDialogs real;
        EXPECT_FALSE(hook::active());
        Ajolukko lukko(dir.filePath(QStringLiteral("laskutus.sock")));
        started = Main(QString(), lukko);
    }
    answer.stop();
    EXPECT_TRUE(hook::active()) << "the test program's switch is back on";

    EXPECT_FALSE(started);
    // Exactly one box may appear. The check is fatal because the lines after it index the list,
    // and a failure prints every box that was shown.
    ASSERT_EQ(shown.size(), 1) << shown.join(u'\n').toStdString();
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Versio: "))) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].endsWith(QStringLiteral("En löydä tiedostoa 'vewinqmv.oma'. En voi käynnistää ohjelmaa.")));
    EXPECT_EQ(frmYritykset::ladattu(), nullptr);
    VareZevYht2::setProgramFolder(QString());
    VareZevYht2::resetGlobals();
    QmvAloitus::resetGlobals();
}
