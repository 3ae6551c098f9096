// The per-user drive dialog: its defaults, its settings file "divuveza.oma", its buttons and the
// cloud mode.
#include "foundation/data_root.h"
#include "foundation/environment_checks.h"
#include "foundation/frmKayttajakohtainenLevyasema.h"
#include "platform/forms/modal.h"
#include "platform/shell/recorder.h"
#include "reporter_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace VareZevYht2;
using namespace platform::forms;

namespace {

// The dialog is one shared instance that reads its settings when it loads. A test therefore has to
// write its files before the first instance() call, and the instance must be dropped after each
// test or the next one would see old values.
class Kayttajakohtainenlevyasema : public ReporterFixture {
protected:
    void TearDown() override
    {
        // The dialog goes first, while the fixture it was loaded under is still in force.
        frmKayttajakohtainenLevyasema::unload();
        ReporterFixture::TearDown();
    }
    QString settings() const { return root + QStringLiteral("/divuveza.oma"); }
    // The settings file is in the ANSI code page, so it is decoded that way before it is compared.
    QString settingsText() const { return platform::text::decode(readBytes(settings()), platform::text::Codec::Ansi); }
};

// With no settings file the dialog falls back to its defaults, and fe_LokaaliLevyasema must then
// agree with the default user folder.
TEST_F(Kayttajakohtainenlevyasema, WithoutSettingsTheDefaultFolderAndTheDesktopEditor)
{
    frmKayttajakohtainenLevyasema &d = frmKayttajakohtainenLevyasema::instance();
    EXPECT_TRUE(d.optC->isChecked());
    EXPECT_TRUE(d.optNotepad->isChecked());
    EXPECT_FALSE(d.optEiValittu->isChecked());
    EXPECT_EQ(d.lstLevyasema->currentText(), QStringLiteral("O"));
    // The box keeps the unexpanded template, while the label below shows the same path with the
    // variable filled in.
    EXPECT_EQ(d.cboHakemistopolku->currentText(), QStringLiteral("%USERPROFILE%/Documents"));
    EXPECT_EQ(d.lblHakemistopolku->text(), home + QStringLiteral("/Documents"));
    EXPECT_EQ(d.chkKaytaChromea->text(), QStringLiteral("Käytä Chromium-pohjaista selainta oletusselaimen sijaan"));
    // The dialog is never shown here, so isVisible() would be false for all its widgets;
    // isHidden() tells whether a widget was hidden on purpose.
    EXPECT_TRUE(d.optMuu->isHidden());
    EXPECT_TRUE(d.cmdAsetaZVPilvi->isHidden());
    // This file belongs to the cloud mode, and loading without that mode must not create it.
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/varmuus.oma")));
    EXPECT_EQ(fe_LokaaliLevyasema(), defaultUserFolder());
}

// One pass through the life of the settings: load a file, change it through OK, then try a change
// that Cancel throws away. The folder function is asked along the way, because it has to follow
// the saved choice.
TEST_F(Kayttajakohtainenlevyasema, LoadsAnOldFileSavesOnOkAndTheFolderApplies)
{
    // The check box is stored as 1 while the radio buttons use True and False, and the path has
    // backslashes. Loading must accept both forms; the box shows the path as saved and the label
    // shows it with forward slashes.
    writeBytes(settings(), "optC = False\r\noptMuu = False\r\nlstLevyasema = O\r\noptHakemistopolku = True\r\n"
                           "cboHakemistopolku = %USERPROFILE%\\Asetukset\r\noptNotepad = False\r\n"
                           "optVelmorMuistio2 = False\r\noptVelmorMuistioinen = False\r\n"
                           "optMuistionSijaanOhjelma = True\r\ntxtMuistionSijaanOhjelma = /usr/bin/kate\r\n"
                           "optEiValittu = False\r\nchkKaytaChromea = 1\r\n");
    frmKayttajakohtainenLevyasema &d = frmKayttajakohtainenLevyasema::instance();
    EXPECT_TRUE(d.optHakemistopolku->isChecked());
    EXPECT_EQ(d.cboHakemistopolku->currentText(), QStringLiteral("%USERPROFILE%\\Asetukset"));
    EXPECT_EQ(d.lblHakemistopolku->text(), home + QStringLiteral("/Asetukset"));
    EXPECT_TRUE(d.optMuistionSijaanOhjelma->isChecked());
    EXPECT_FALSE(d.optNotepad->isChecked());
    EXPECT_EQ(d.txtMuistionSijaanOhjelma->text(), QStringLiteral("/usr/bin/kate"));
    EXPECT_TRUE(d.chkKaytaChromea->isChecked());
    EXPECT_EQ(fe_LokaaliLevyasema(), home + QStringLiteral("/Asetukset"));

    testhook::queueModal<frmKayttajakohtainenLevyasema>([](frmKayttajakohtainenLevyasema &dlg) {
        dlg.cboHakemistopolku->setEditText(QStringLiteral("%USERPROFILE%/omat"));
        // The editor options exclude each other, so ticking this one clears
        // optMuistionSijaanOhjelma, which the saved file must then show as False.
        dlg.optVelmorMuistioinen->setChecked(true);
        dlg.cmdOK->click();
    });
    frmKayttajakohtainenLevyasema::naytaModaalisena();
    // OK unloads the dialog. The folder asked for below therefore has to come from the saved file
    // and not from widgets still in memory.
    EXPECT_FALSE(frmKayttajakohtainenLevyasema::loaded());
    const QString text = settingsText();
    // The line breaks on both sides make the match cover a whole line, so a longer key or value
    // can't pass.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\ncboHakemistopolku = %USERPROFILE%/omat\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\r\noptVelmorMuistioinen = True\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\noptMuistionSijaanOhjelma = False\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nlstLevyasema = O\r\n")));
    EXPECT_EQ(fe_LokaaliLevyasema(), home + QStringLiteral("/omat"));

    // Cancel leaves the file as OK wrote it; the next reader loads the saved values again.
    const QByteArray saved = readBytes(settings());
    testhook::queueModal<frmKayttajakohtainenLevyasema>([](frmKayttajakohtainenLevyasema &dlg) {
        // This choice is lost with Cancel: the file keeps its bytes, and the reloaded dialog has
        // optHakemistopolku ticked again.
        dlg.optC->setChecked(true);
        dlg.cmdPeruuta->click();
    });
    frmKayttajakohtainenLevyasema::naytaModaalisena();
    EXPECT_EQ(readBytes(settings()), saved);
    EXPECT_TRUE(frmKayttajakohtainenLevyasema::instance().optHakemistopolku->isChecked());
}

// The three buttons work on the text in the fields as it stands, without saving first.
TEST_F(Kayttajakohtainenlevyasema, TestButtonBrowseAndStartTheEditor)
{
    frmKayttajakohtainenLevyasema &d = frmKayttajakohtainenLevyasema::instance();
    d.cboHakemistopolku->setEditText(QStringLiteral("%USERPROFILE%/eiole"));
    // Only the missing folder opens a box. The second press, with the home folder, has no answer
    // queued and just marks the label OK.
    testhook::queueMsgBoxAnswer(vbOK);
    d.cmdTestaaHakemistoPolku->click();
    EXPECT_EQ(d.lblHakemistopolku->text(), home + QStringLiteral("/eiole <<== EI OLE!"));
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Määrittämääsi hakemistoa ei löytynyt. Tarkista!"));
    d.cboHakemistopolku->setEditText(QStringLiteral("%USERPROFILE%"));
    d.cmdTestaaHakemistoPolku->click();
    EXPECT_EQ(d.lblHakemistopolku->text(), home + QStringLiteral(" <<== OK"));

    const QString editori = root + QStringLiteral("/bin/editori");
    QDir().mkpath(root + QStringLiteral("/bin"));
    writeBytes(editori, "#!/bin/sh\n");
    // The owner's execute right makes this file a program and not just a text file.
    QFile::setPermissions(editori, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The path already in the field seeds the file dialog: its folder becomes the starting folder
    // and its last part, "vanha", the suggested name. That file is never created, so the split
    // works on the text alone.
    d.txtMuistionSijaanOhjelma->setText(root + QStringLiteral("/bin/vanha"));
    testhook::queueFileName(editori);
    d.cmdSelaaSijaanOhjelma->click();
    const testhook::Shown box = testhook::lastShown();
    EXPECT_EQ(box.title, QStringLiteral("Valitse Muistion sijaan avattava ohjelma"));
    EXPECT_EQ(box.initDir, root + QStringLiteral("/bin"));
    EXPECT_EQ(box.defaultText, QStringLiteral("vanha"));
    EXPECT_EQ(box.style, 4100);
    EXPECT_EQ(d.txtMuistionSijaanOhjelma->text(), editori);

    // The recorder has to exist before the click, as it collects the start that the button asks
    // for.
    platform::shell::ShellRecorder shell;
    d.cmdKäynnistäSijaanOhjelma->click();
    ASSERT_EQ(shell.started.size(), 1);
    EXPECT_EQ(shell.started[0].program, editori);
    // The editor is started bare, with no document to open.
    EXPECT_TRUE(shell.started[0].arguments.isEmpty());
}

// The saved file asks for the opposite of the cloud values, so each override can be seen: optC
// gives way to optMuu, O to Z, and the unticked browser box is ticked.
TEST_F(Kayttajakohtainenlevyasema, CloudModeOverridesTheSavedChoices)
{
    QDir().mkpath(root + QStringLiteral("/divuveza"));
    // This file switches the cloud mode on, so it must be there before the dialog loads.
    writeBytes(root + QStringLiteral("/divuveza/pilvi.oma"), "zv\r\n");
    writeBytes(settings(), "optC = True\r\nlstLevyasema = O\r\nchkKaytaChromea = 0\r\n");
    frmKayttajakohtainenLevyasema &d = frmKayttajakohtainenLevyasema::instance();
    EXPECT_TRUE(d.optMuu->isChecked());
    EXPECT_EQ(d.lstLevyasema->currentText(), QStringLiteral("Z"));
    EXPECT_TRUE(d.chkKaytaChromea->isChecked());
    EXPECT_FALSE(d.cmdAsetaZVPilvi->isHidden());
    // The button is shown but disabled, and its text tells which cloud is already set.
    EXPECT_FALSE(d.cmdAsetaZVPilvi->isEnabled());
    EXPECT_TRUE(d.cmdAsetaZVPilvi->text().startsWith(QStringLiteral("Pilveksi asetettu ZV Pilvi\n")));
    // Loading in cloud mode writes this file as a side effect, without OK being pressed.
    EXPECT_EQ(readBytes(root + QStringLiteral("/varmuus.oma")), QByteArray("ei\r\n"));
}

TEST_F(Kayttajakohtainenlevyasema, InstallPathWarningAndEnvironmentReport)
{
    // The lines come in a fixed order, not that of the path: in the second row the space is near
    // the end but is listed first. Single backslashes, as in the first row, give no line; only a
    // double one does.
    const struct {
        const char *path;
        const char *lines;  // the collected lines, or "" for no warning
    } rows[] = {
        {"C:\\Program Files\\Laskutus", "   välilyönti\n"},
        {"\\\\palvelin\\[a]'b c", "   välilyönti\n   \\\\\n   [\n   ]\n   heittomerkki '\n"},
        {"/opt/velmor-laskutus/", ""},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.path);
        const QString warning = asennuspolunVaroitus(QString::fromUtf8(r.path));
        // An empty string marks a path that must give no warning at all, so the comparison below
        // is skipped.
        if (!*r.lines) {
            EXPECT_TRUE(warning.isEmpty());
            continue;
        }
        EXPECT_TRUE(warning.startsWith(QStringLiteral("Ohjelma on asennettu polkuun, jossa on seuraavia merkkejä:\n")
                                       + QString::fromUtf8(r.lines)
                                       + QStringLiteral("Ne voivat aiheuttaa pulmaa ohjelman toiminnassa.\n")))
            << warning.toStdString();
    }
    EXPECT_EQ(VareZevYhteinen::fe_WindowsVersio(), QStringLiteral("0"));
    EXPECT_FALSE(VareZevYhteinen::fe_Onko16BittinenWindows());

    // The report ends by offering a copy to the clipboard, and the answer No declines it.
    testhook::queueMsgBoxAnswer(vbNo);
    VareZevVemu::se_NaytaMaaAsetukset();
    const testhook::Shown box = testhook::lastShown();
    EXPECT_EQ(box.title, QStringLiteral("MAA -ASETUKSIA JA YMPÄRISTÖMUUTTUJIA"));
    // The text begins with the current time and changes from run to run, so only fixed parts of it
    // are compared.
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("Pvm ja klo: ")));
    // The root folder is reported with its closing slash, which the fixture's own path lacks.
    EXPECT_TRUE(box.text.contains(QStringLiteral("\r\ngJuurenPolku = ") + root + QStringLiteral("/\r\n")));
    EXPECT_TRUE(box.text.contains(QStringLiteral("\r\n%USERPROFILE%: ") + home + QStringLiteral("\r\n")));
    EXPECT_TRUE(box.text.endsWith(QStringLiteral("\n\nKopioidaanko leikepöydälle?")));
}

}  // namespace
