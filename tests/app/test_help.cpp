// The help menu: the handbook (local file first, then its web copy), the update from the net
// through the common leave routine, the commands hidden until the installation names their
// addresses, the remote-support program, and the web advice of the problem dialog.
#include "company/company_fixture.h"

#include "app/help/frmTietoja.h"
#include "foundation/session_globals.h"
#include "app/help/help_menu.h"
#include "foundation/installation_settings.h"
#include "app/session/leave_hook.h"
#include "app/help/remote_support.h"
#include "foundation/frmKayttajakohtainenLevyasema.h"
#include "foundation/frmPulma.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/shell/recorder.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

using namespace platform::forms;
namespace hook = platform::forms::testhook;

namespace {

// Runs the help commands against an installation folder and checks what they open, start or ask.
// Tests write the settings they need into asennus.oma, keep a ShellRecorder alive to catch opened
// addresses and started programs, and queue the answer to a message box before calling the command
// that shows it. The leave routine is swapped for one that only adds a line to events, so a
// command that would end the program can be followed to its end.
class Help : public CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        QmvAloitus::setYhteinenLopetus([this] { events.append(QStringLiteral("lopeta")); });
    }

    void TearDown() override
    {
        // The routine set in SetUp holds a pointer to this fixture. It is emptied here, since a
        // call after the fixture is gone would write into a dead list.
        QmvAloitus::setYhteinenLopetus({});
        frmKayttajakohtainenLevyasema::unload();
        CompanyFixture::TearDown();
    }

    // The lines are key = value pairs ending in CR LF. Call this before the command that reads
    // them; a menu already built has to be refreshed with paivitaOhjevalikko afterwards.
    void settings(const QByteArray &lines) { writeBytes(root + QStringLiteral("/asennus.oma"), lines); }

    // Notes of the leave routine in call order; an empty list means the command did not try to
    // leave.
    QStringList events;
};

TEST_F(Help, HandbookOpensTheLocalFileBeforeTheWebCopy)
{
    // The folder has no closing slash, so the command has to add one: .../ohjeet becomes
    // .../ohjeet/ohjeqa.pdf.
    settings("Ohjekirjakansio = https://tuki.example.fi/ohjeet\r\n");
    {
        // The recorder lives only in this block. The second half gets a new one, so its comparison
        // sees only its own opening.
        platform::shell::ShellRecorder shell;
        VareZevYhteinen::se_Nettilinkki(3);
        EXPECT_EQ(shell.opened, QStringList{QStringLiteral("https://tuki.example.fi/ohjeet/ohjeqa.pdf")});
    }
    // The web name is ohjeqa.pdf, but this file is spelt OhjeQA.pdf. The opened path must keep the
    // spelling on disk, because a case-sensitive file system would not find the other.
    writeBytes(root + QStringLiteral("/OhjeQA.pdf"), "%PDF-1.4\n");
    {
        platform::shell::ShellRecorder shell;
        VareZevYhteinen::se_Nettilinkki(3);
        EXPECT_EQ(shell.opened, QStringList{root + QStringLiteral("/OhjeQA.pdf")});
    }
}

TEST_F(Help, HandbookCommandSaysSoWhenThereIsNoHandbookOrNoViewer)
{
    platform::shell::ShellRecorder shell;
    // With neither a local file nor a web folder set, the command can only answer with a box, and
    // the answer has to be waiting before the box appears.
    hook::queueMsgBoxAnswer(vbOK);
    VareZevYhteinen::se_Nettilinkki(3);
    EXPECT_TRUE(shell.opened.isEmpty());
    EXPECT_TRUE(hook::lastShown().text.startsWith(QStringLiteral("Ohjekirjaa ei ole asennettu.")));
    EXPECT_TRUE(hook::lastShown().text.contains(root + QStringLiteral("/"))) << hook::lastShown().text.toStdString();

    writeBytes(root + QStringLiteral("/ohjeqa.pdf"), "%PDF-1.4\n");
    shell.result = false;  // no program for PDF files
    hook::queueMsgBoxAnswer(vbOK);
    VareZevYhteinen::se_Nettilinkki(3);
    // The file exists this time, so the message names its full path and blames the missing viewer,
    // not a missing handbook.
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Ohjekirjaa ") + root
                                          + QStringLiteral("/ohjeqa.pdf ei voitu avata: työpöydällä ei ole PDF-tiedostoille ohjelmaa."));
}

TEST_F(Help, F1AndTheOldHelpCommandsOpenTheHandbook)
{
    writeBytes(root + QStringLiteral("/ohjeqa.pdf"), "%PDF-1.4\n");
    // This has to come before the key press, as it ties F1 and the old help call to the handbook
    // command.
    QmvAloitus::asennaOhjeJaMuistio();
    platform::shell::ShellRecorder shell;
    // A plain button knows nothing of help, so an opened handbook shows that F1 works wherever the
    // focus is.
    QPushButton anywhere;
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(&anywhere, &f1);
    QmvGlobaalit::OhjeSisallys(&anywhere);
    // Two equal entries: one from F1 and one from OhjeSisallys. A key press handled twice would
    // make three.
    EXPECT_EQ(shell.opened, QStringList(2, root + QStringLiteral("/ohjeqa.pdf")));
}

TEST_F(Help, UpdateFromTheNetAsksThenOpensTheDownloadPageAndLeaves)
{
    settings("Lataussivu = https://lataus.example.fi/laskutus\r\n");
    platform::shell::ShellRecorder shell;

    // The refusal is tried first: No must neither open the page nor call the leave routine.
    hook::queueMsgBoxAnswer(vbNo);
    VareZevYhteinen::se_Nettilinkki(1);
    EXPECT_EQ(hook::lastShown().text,
              QStringLiteral("Ohjelma sammutetaan, jotta päivitys voidaan asentaa sen tilalle.\nJatketaanko?"));
    EXPECT_EQ(hook::lastShown().title, QStringLiteral("Päivitä ohjelma netistä"));
    EXPECT_TRUE(shell.opened.isEmpty());
    EXPECT_TRUE(events.isEmpty());

    // This routine writes down what had been opened at the moment it was called. If the program
    // left before opening the page, the note would end right after "avattu ", so one string proves
    // both the address and the order.
    QmvAloitus::setYhteinenLopetus([&] { events.append(QStringLiteral("lopeta, avattu ") + shell.opened.join(u',')); });
    hook::queueMsgBoxAnswer(vbYes);
    VareZevYhteinen::se_Nettilinkki(1);
    EXPECT_EQ(events, QStringList{QStringLiteral("lopeta, avattu https://lataus.example.fi/laskutus")});
    EXPECT_TRUE(shell.started.isEmpty());  // nothing downloaded is run
}

TEST_F(Help, CommandsStayHiddenUntilTheirAddressesAreSet)
{
    QMainWindow window;
    QMenu *menu = QmvAloitus::lisaaOhjevalikko(window.menuBar(), &window);
    EXPECT_EQ(menu->title(), QStringLiteral("&Ohje"));
    // Lists names in menu order, so the comparisons check the order of the commands as well as
    // which are shown. It asks the actions themselves, so the window need not be on screen.
    const auto visible = [menu] {
        QStringList names;
        for (QAction *a : menu->actions())
            if (a->isVisible())
                names.append(a->objectName());
        return names;
    };
    // The handbook command stays: it tells when there is no handbook.
    EXPECT_EQ(visible(), (QStringList{QStringLiteral("mnuAvaaOhjekirja"), QStringLiteral("mnuOhjeTietoja")}));

    // The menu was built while no address was set. The same menu object must now show the
    // commands, without being built again.
    settings("Tukisivu = https://www.example.fi/laskutus\r\nLataussivu = https://www.example.fi/lataa\r\n"
             "Etatukiohjelma = etatuki\r\nOhjekirjakansio = https://www.example.fi/ohjeet/\r\n");
    QmvAloitus::paivitaOhjevalikko(menu);
    EXPECT_EQ(visible(), (QStringList{QStringLiteral("mnuOhjeEtatuki"), QStringLiteral("mnuAvaaOhjekirja"),
                                      QStringLiteral("mnuTukisivut"), QStringLiteral("mnuPaivitaOhjelmaNetista"),
                                      QStringLiteral("mnuOhjeTietoja")}));

    platform::shell::ShellRecorder shell;
    // Triggering the menu's own action also checks that it is connected to the right command.
    menu->findChild<QAction *>(QStringLiteral("mnuTukisivut"))->trigger();
    EXPECT_EQ(shell.opened, QStringList{QStringLiteral("https://www.example.fi/laskutus")});

    QmvAloitus::gVersio = QStringLiteral("1.9.2026");
    // The dialog is modal, so its checks are queued before the command is triggered. They run
    // while it is open, and the click on cmdOK at the end lets the trigger return.
    hook::queueModal<frmTietoja>([](frmTietoja &d) {
        // One version line.
        EXPECT_EQ(d.lblVersio->text(), QStringLiteral("Versio 6.0 (1.9.2026)"));
        // Counts every label that mentions Versio, so a second version line anywhere in the dialog
        // fails the test.
        int versiorivit = 0;
        for (const QLabel *l : d.findChildren<QLabel *>())
            versiorivit += l->text().contains(QStringLiteral("Versio")) ? 1 : 0;
        EXPECT_EQ(versiorivit, 1);
        // isVisibleTo asks whether the button would show along with the dialog, whatever the state
        // of the dialog itself. It is shown here because Etatukiohjelma is set.
        EXPECT_TRUE(d.cmdEtatuki->isVisibleTo(&d));
        d.cmdOK->click();
    });
    menu->findChild<QAction *>(QStringLiteral("mnuOhjeTietoja"))->trigger();
}

TEST_F(Help, RemoteSupportStartsTheNamedProgramElseOpensItsDownloadPage)
{
    // The argument with a space is quoted, so the splitting into arguments can be checked below.
    settings("Etatukiohjelma = /opt/tuki/etatuki\r\nEtatukiargumentit = --tunnus \"Velmor tuki\" -q\r\n"
             "Etatukilataus = https://tuki.example.fi/lataa\r\n");
    {
        // The user sees the path and arguments and may refuse: nothing starts, no page opens.
        platform::shell::ShellRecorder shell;
        hook::queueMsgBoxAnswer(platform::forms::vbNo);
        Remoteus::sremo_KaynnistaAsenna();
        EXPECT_EQ(hook::lastShown().text, QStringLiteral("Käynnistetäänkö etätukiohjelma?\r\n\r\n/opt/tuki/etatuki "
                                                         "--tunnus \"Velmor tuki\" -q"));
        EXPECT_EQ(hook::lastShown().title, QStringLiteral("Etätuki"));
        // The second button, No, is the default, so pressing Enter by habit does not start a
        // program.
        EXPECT_EQ(hook::lastShown().style, platform::forms::vbYesNo + platform::forms::vbQuestion +
                                               platform::forms::vbDefaultButton2);
        EXPECT_TRUE(shell.started.isEmpty());
        EXPECT_TRUE(shell.opened.isEmpty());
    }
    {
        platform::shell::ShellRecorder shell;
        hook::queueMsgBoxAnswer(platform::forms::vbYes);
        Remoteus::sremo_KaynnistaAsenna();
        ASSERT_EQ(shell.started.size(), 1);
        EXPECT_EQ(shell.started[0].program, QStringLiteral("/opt/tuki/etatuki"));
        // The question shows the argument line as written, but the program gets it split: the
        // quotes are gone and "Velmor tuki" stays one argument, three in all.
        EXPECT_EQ(shell.started[0].arguments,
                  (QStringList{QStringLiteral("--tunnus"), QStringLiteral("Velmor tuki"), QStringLiteral("-q")}));
        EXPECT_TRUE(shell.opened.isEmpty());
    }
    {
        platform::shell::ShellRecorder shell;
        // A false result makes the start fail. The command then turns to the address in
        // Etatukilataus, and the recorder still notes that opening.
        shell.result = false;  // the program cannot be started
        hook::queueMsgBoxAnswer(platform::forms::vbYes);
        Remoteus::sremo_KaynnistaAsenna();
        EXPECT_EQ(shell.opened, QStringList{QStringLiteral("https://tuki.example.fi/lataa")});
    }
}

TEST_F(Help, WebAdviceOfTheProblemDialogSearchesTheSupportPages)
{
    settings("Tukihaku = https://tuki.example.fi/haku?\r\n");
    QmvAloitus::gVersio = QStringLiteral("1.9.2026");
    QmvAloitus::asennaOhjeJaMuistio();
    platform::shell::ShellRecorder shell;
    // The query is joined straight to Tukihaku, which already ends in a question mark; the caller
    // and the version follow as further parameters.
    VareZevYhteinen::se_Nettilinkki(2, QStringLiteral("terms=Overflow+virhe;6"));
    ASSERT_EQ(shell.opened.size(), 1);
    // Only the beginning and the end are compared, so the value of kutsuja is left open.
    EXPECT_TRUE(shell.opened[0].startsWith(QStringLiteral("https://tuki.example.fi/haku?terms=Overflow+virhe;6&kutsuja=")));
    EXPECT_TRUE(shell.opened[0].endsWith(QStringLiteral("&versio=1.9.2026")));
}

}  // namespace
