// The shared file dialogs on a window's common dialog, layout editing, and the shell routines.
#include "foundation/file_dialogs.h"
#include "foundation/shell_routines.h"
#include "platform/forms/CommonDialog.h"
#include "platform/shell/recorder.h"
#include "reporter_fixture.h"

#include <QLineEdit>

using namespace VareZevYht2;
using namespace VareZevYhteinen;
using platform::forms::CommonDialog;
namespace testhook = platform::forms::testhook;

namespace {

// The dialog and the text box stand in for the controls of a window that calls these routines.
class Tiedostodialogit : public ReporterFixture {
protected:
    CommonDialog CommonDialog1;
    QLineEdit txtPolku;
};

TEST_F(Tiedostodialogit, StartTextMarkersFlagsAndFilters)
{
    using Avaus = QString (*)(CommonDialog *, const QString &, const QString &, const QString &, const QString &);
    // The first character of the start text decides how the rest is read. With "?" the path is
    // split into a folder and a file name; with "*" the whole path becomes the name, less its
    // final slash, and no folder is set; without a marker it is just the folder. An extension
    // holding a bar is used as a complete filter, otherwise one is built from the description: exe
    // gives "Ohjelmat (*.exe)|*.exe||".
    const struct {
        const char *name;
        Avaus routine;
        const char *start;
        const char *extension;
        testhook::Kind kind;
        int flags;
        const char *initDir;
        const char *fileName;
        const char *filter;
        const char *defaultExt;
    } rows[] = {
        {"fe_AvaaTiedosto ?", fe_AvaaTiedosto, "?/opt/ohjelmat/muistio", "exe", testhook::Kind::ShowOpen, 4100,
         "/opt/ohjelmat", "muistio", "Ohjelmat (*.exe)|*.exe||", ""},
        {"fe_AvaaTiedosto *", fe_AvaaTiedosto, "*/opt/ohjelmat/", "exe", testhook::Kind::ShowOpen, 4100, "",
         "/opt/ohjelmat", "Ohjelmat (*.exe)|*.exe||", ""},
        {"fe_AvaaTiedosto folder", fe_AvaaTiedosto, "/srv/aineisto", "Kaikki|*.*", testhook::Kind::ShowOpen, 4100,
         "/srv/aineisto", "", "Kaikki|*.*", ""},
        {"fe_TallennaNimella ?", fe_TallennaNimella, "?/tmp/x/lasku.xml", "xml", testhook::Kind::ShowSave, 6, "/tmp/x",
         "lasku.xml", "Ohjelmat (*.xml)|*.xml||", "xml"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        // A new dialog for each row, so that settings left by the previous row can't make a check
        // pass.
        CommonDialog dialog;
        // Plays the user: sets the chosen name and returns true for OK. It has to be queued before
        // the routine shows the dialog.
        testhook::queueCommonDialog([](CommonDialog &d) {
            d.FileName = QStringLiteral("/valittu/polku.TXT");
            return true;
        });
        const QString chosen = r.routine(&dialog, QString::fromUtf8(r.start), QStringLiteral("Otsikko"),
                                         QStringLiteral("Ohjelmat"), QString::fromUtf8(r.extension));
        // The choice comes back unchanged, with its capital letters.
        EXPECT_EQ(chosen, QStringLiteral("/valittu/polku.TXT"));
        const testhook::Shown box = testhook::lastShown();
        EXPECT_EQ(box.kind, r.kind);
        EXPECT_EQ(box.title, QStringLiteral("Otsikko"));
        EXPECT_EQ(box.style, r.flags);
        EXPECT_EQ(box.initDir, QString::fromUtf8(r.initDir));
        EXPECT_EQ(box.defaultText, QString::fromUtf8(r.fileName));
        EXPECT_EQ(box.filter, QString::fromUtf8(r.filter));
        EXPECT_EQ(box.defaultExt, QString::fromUtf8(r.defaultExt));
        // Only the row with a ready-made filter also checks that its first entry is selected.
        if (QString::fromUtf8(r.extension).contains(u'|')) {
            EXPECT_EQ(dialog.FilterIndex, 1);
        }
    }
}

TEST_F(Tiedostodialogit, TextBoxVariantsWriteTheChoiceAndKeepTheBoxOnCancel)
{
    txtPolku.setText(QStringLiteral("/data/Vanha.xml"));
    // A cancelled dialog must not empty the box or write the proposed name into it.
    testhook::queueCommonDialogCancel();
    se_ValitseTiedosto(&CommonDialog1, &txtPolku, root, QStringLiteral("Valitse"), QStringLiteral("XML-tiedostot"),
                       QStringLiteral("xml"));
    EXPECT_EQ(txtPolku.text(), QStringLiteral("/data/Vanha.xml"));
    testhook::Shown box = testhook::lastShown();
    EXPECT_EQ(box.filter, QStringLiteral("XML-tiedostot (*.xml)|*.xml||"));
    // The current text of the box is proposed as the file name, whole path included.
    EXPECT_EQ(box.defaultText, QStringLiteral("/data/Vanha.xml"));
    EXPECT_EQ(box.style, 4100);

    testhook::queueFileName(QStringLiteral("/data/Uusi Lasku.XML"));
    // The saving variant takes a complete filter in place of an extension too, and passes it on
    // untouched.
    se_SyotaTiedosto(&CommonDialog1, &txtPolku, root, QStringLiteral("Tallenna"), QStringLiteral("XML"),
                     QStringLiteral("Kaikki|*.*"));
    EXPECT_EQ(txtPolku.text(), QStringLiteral("/data/Uusi Lasku.XML"));  // as chosen: names keep their case
    box = testhook::lastShown();
    EXPECT_EQ(box.kind, testhook::Kind::ShowSave);
    EXPECT_EQ(box.filter, QStringLiteral("Kaikki|*.*"));
    EXPECT_EQ(box.style, 6);

    testhook::queueFileName(QStringLiteral("/data/lomakkeet/lasku.lom"));
    // The layout variant takes no description or extension: the filter and the default extension
    // lom are its own.
    se_ValitseSovitus(&CommonDialog1, &txtPolku, root, QStringLiteral("Sovitus"));
    EXPECT_EQ(txtPolku.text(), QStringLiteral("/data/lomakkeet/lasku.lom"));
    box = testhook::lastShown();
    EXPECT_EQ(box.filter, QStringLiteral("Lomakesovitukset (*.lom)|*.lom||"));
    EXPECT_EQ(box.defaultExt, QStringLiteral("lom"));
}

TEST_F(Tiedostodialogit, FolderChoiceConfirmsAProposedNameInTheFolder)
{
    txtPolku.setText(QStringLiteral("/srv/aineisto/"));
    // These are variables because the routine writes to them: the caller's filter and extension
    // come back as those for all files.
    QString suodatin = QStringLiteral("XML"), paate = QStringLiteral("xml");
    // The user moves to another folder and accepts the proposed name there.
    testhook::queueFileName(QStringLiteral("/srv/Uusi/kansio.tmp"));
    se_ValitseHakemisto(&CommonDialog1, &txtPolku, root, QStringLiteral("Kansio"), suodatin, paate);
    const testhook::Shown box = testhook::lastShown();
    // The dialog can only return a file, so a made-up name, kansio.tmp, is offered inside the
    // current folder.
    EXPECT_EQ(box.defaultText, QStringLiteral("/srv/aineisto/kansio.tmp"));
    EXPECT_EQ(box.style, 0);
    EXPECT_EQ(box.filter, QStringLiteral("Kaikki tiedostot (*.*)|*.*||"));
    // The file name is dropped and the folder keeps its final slash, ready for a name to be added.
    EXPECT_EQ(txtPolku.text(), QStringLiteral("/srv/Uusi/"));
    EXPECT_EQ(suodatin, QStringLiteral("Kaikki tiedostot"));
    EXPECT_EQ(paate, QStringLiteral("*"));
}

TEST_F(Tiedostodialogit, LayoutEditingOffersToCreateAMissingFile)
{
    QStringList edited;
    // Replaces the editor with a list of the paths it was asked to open.
    setLayoutFileEditor([&](const QString &path) { edited.append(path); });
    const QString lom = root + QStringLiteral("/oma.lom");

    // Answering No must leave the disk as it was and not call the editor.
    testhook::queueMsgBoxAnswer(platform::forms::vbNo);
    se_MuokkaaSovitus(lom);
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Tiedostoa ") + lom + QStringLiteral(" ei löydy.\nLuodaanko sellainen?"));
    EXPECT_EQ(testhook::lastShown().title, QStringLiteral("Sovituksen muokkaaminen"));
    EXPECT_FALSE(QFileInfo::exists(lom));
    EXPECT_TRUE(edited.isEmpty());

    testhook::queueMsgBoxAnswer(platform::forms::vbYes);
    se_MuokkaaSovitus(lom);
    EXPECT_TRUE(QFileInfo(lom).isFile());
    // The new file is empty, and it exists by the time the editor gets its path.
    EXPECT_EQ(QFileInfo(lom).size(), 0);
    EXPECT_EQ(edited, QStringList{lom});
    // The editor refers to a local list, so it is removed before that list goes. The checks above
    // don't stop the test when they fail, so this line is still reached.
    setLayoutFileEditor({});
}

TEST_F(Tiedostodialogit, PhoneCallsAndProgramsGoThroughTheShell)
{
    platform::shell::ShellRecorder shell;

    // Spaces are removed inside the number as well as around it.
    EXPECT_EQ(fe_Soita(QStringLiteral("  040 123 4567 "), QStringLiteral("Matti")), 0);
    EXPECT_EQ(shell.opened, QStringList{QStringLiteral("tel:0401234567")});

    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    // A blank number gives a message and no call, yet returns 0 just like a successful one, so the
    // return value doesn't tell them apart.
    EXPECT_EQ(fe_Soita(QStringLiteral("   "), QStringLiteral("Matti")), 0);
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Sorry, no phone number defined"));
    // Still the one entry from the first call.
    EXPECT_EQ(shell.opened.size(), 1);

    // A program gets the parameter text as one argument, whatever it holds.
    const QString ohjelma = root + QStringLiteral("/editori");
    writeBytes(ohjelma, "#!/bin/sh\n");
    // The file is given the execute permission, as a program would have.
    QFile::setPermissions(ohjelma, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Results above 32 mean success, as with the Windows ShellExecute call.
    EXPECT_GT(fe_AvaaShell(ohjelma, QStringLiteral("/tmp/a b; rm -rf x")), 32);
    // Stops the test here if nothing was started, since the next lines index the first entry.
    ASSERT_EQ(shell.started.size(), 1);
    EXPECT_EQ(shell.started[0].program, ohjelma);
    EXPECT_EQ(shell.started[0].arguments, QStringList{QStringLiteral("/tmp/a b; rm -rf x")});

    // EXPLORER is not started as a program; the folder given as its parameter is opened instead.
    EXPECT_GT(fe_AvaaShell(QStringLiteral("EXPLORER"), root), 32);
    EXPECT_EQ(shell.opened.last(), root);
    // A missing program is told by its return code.
    EXPECT_EQ(fe_AvaaShell(root + QStringLiteral("/puuttuu.exe")), ShellFileNotFound);
    EXPECT_GT(fe_AvaaDokumentti(QStringLiteral("https://example.fi/ohje")), 32);
    EXPECT_EQ(shell.opened.last(), QStringLiteral("https://example.fi/ohje"));
}

}  // namespace
