// The common dialog: cancel, answers through the hook, filters, and the file dialog as built from the flags.
#include "forms_fixture.h"
#include "platform/core/VbError.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/printer_font_dialog.h"
#include "platform/printer/fonts.h"

#include <QListWidget>

#include <QFileDialog>

using namespace platform::forms;
namespace hook = platform::forms::testhook;

using CommonDialogTest = FormsTest;

// An answer is queued before each Show call that uses it up. Whichever way the cancel comes back,
// as error 32755 or as a false result, FileName must still hold what it held before the dialog.
TEST_F(CommonDialogTest, CancelRaises32755OnlyWithCancelError)
{
    CommonDialog dlg;
    dlg.FileName = "vanha.qas";
    dlg.CancelError = true;
    hook::queueCommonDialogCancel();
    try {
        dlg.ShowOpen();
        // Reached only if ShowOpen returns normally; FAIL leaves the test function by return, so
        // the handler below sees nothing but the dialog's own error.
        FAIL() << "no error";
    } catch (const platform::VbError &e) {
        EXPECT_EQ(e.number(), 32755);
    }
    EXPECT_EQ(dlg.FileName, "vanha.qas");

    dlg.CancelError = false;
    // The handler works on the dialog object itself, so FileName really is "muuttui" when it
    // returns false. ShowSave has to put "vanha.qas" back, not merely skip storing a result.
    hook::queueCommonDialog([](CommonDialog &d) {
        d.FileName = "muuttui";  // typed, then cancelled
        return false;
    });
    EXPECT_FALSE(dlg.ShowSave());
    EXPECT_EQ(dlg.FileName, "vanha.qas");

    // The font dialog has no file name to keep; this checks that CancelError governs it as well as
    // the file dialogs.
    dlg.CancelError = true;
    hook::queueCommonDialogCancel();
    EXPECT_THROW(dlg.ShowFont(), platform::VbError);
}

TEST_F(CommonDialogTest, ChosenFileAndRecordedSettings)
{
    CommonDialog dlg;
    dlg.InitDir = "/data/juuri/";
    dlg.DialogTitle = "Valitse tietokanta";
    dlg.Filter = "Tietokannat (*.qas)|*.qas||";
    dlg.DefaultExt = "qas";
    // 4096 + 4, the value of cdlOFNFileMustExist | cdlOFNHideReadOnly; the hook must report the
    // number unchanged.
    dlg.Flags = 4100;
    hook::queueFileName("/data/juuri/Yritys/lasku.qas");
    EXPECT_TRUE(dlg.ShowOpen());
    EXPECT_EQ(dlg.FileName, "/data/juuri/Yritys/lasku.qas");
    // Set by the dialog from the chosen path: the last part alone, without its folders.
    EXPECT_EQ(dlg.FileTitle, "lasku.qas");
    // Copied, because lastShown() tells of the latest dialog only and ShowColor below replaces it.
    const hook::Shown shown = hook::lastShown();
    EXPECT_EQ(shown.kind, hook::Kind::ShowOpen);
    EXPECT_EQ(shown.title, "Valitse tietokanta");
    EXPECT_EQ(shown.style, 4100);
    EXPECT_EQ(shown.filter, "Tietokannat (*.qas)|*.qas||");
    EXPECT_EQ(shown.initDir, "/data/juuri/");
    EXPECT_EQ(shown.defaultExt, "qas");

    // The handler runs inside ShowColor, not here, so it sees the Color and Flags assigned further
    // down. Returning true accepts the dialog and lets 255 stand.
    hook::queueCommonDialog([](CommonDialog &d) {
        EXPECT_EQ(d.Color, 0xC0C0C0);
        d.Color = 255;
        return true;
    });
    dlg.Color = 0xC0C0C0;
    dlg.Flags = cdlCCRGBInit | cdlCCPreventFullOpen;
    EXPECT_TRUE(dlg.ShowColor());
    EXPECT_EQ(dlg.Color, 255);
    EXPECT_EQ(hook::lastShown().kind, hook::Kind::ShowColor);
}

// The old text is a run of description|patterns pairs, and Qt wants one "description (patterns)"
// string for each pair.
TEST(FileFilter, ParsesTheOldFilterText)
{
    struct Case {
        QString filter;
        QStringList nameFilters;
    };
    // A description already showing its pattern is not given it twice, while "Kuvat|*.bmp;*.jpg"
    // becomes "Kuvat (*.bmp *.jpg)", with blanks for semicolons. "*.*" turns into "*", which also
    // matches names without a dot. Closing bars add no entry, a text without bars serves as its
    // own filter, and empty texts give an empty list.
    const Case cases[] = {
        {"XML-tiedostot (*.xml)|*.xml||", {"XML-tiedostot (*.xml)"}},
        {"ohjelmat (*.exe)|*.exe||", {"ohjelmat (*.exe)"}},
        {"asiakas 6-kortisto (*.kto)|*.kto|12-kortisto (*.kt2)|*.kt2||",
         {"asiakas 6-kortisto (*.kto)", "12-kortisto (*.kt2)"}},
        {"Excelin  csv luetteloerotin (*.csv)|*.csv|kaikki (*.*)|*.*||",
         {"Excelin  csv luetteloerotin (*.csv)", "kaikki (*)"}},
        {"Kuvat|*.bmp;*.jpg", {"Kuvat (*.bmp *.jpg)"}},
        {"Kaikki|*.*", {"Kaikki (*)"}},
        {"*.qas", {"*.qas"}},
        {"", {}},
        {"||", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(nameFilters(c.filter), c.nameFilters) << c.filter.toStdString();

    // The parsed form before it is joined for Qt: the blank after the semicolon is trimmed, the
    // case of "*.JPG" is kept, and "*.*" becomes "*" in the patterns but stays in the description.
    const QList<FileFilter> parsed = parseFilter("Kuvat|*.bmp; *.JPG|Kaikki tiedostot (*.*)|*.*||");
    // Fatal on a wrong size, since the checks below index both entries.
    ASSERT_EQ(parsed.size(), 2);
    EXPECT_EQ(parsed[0].description, "Kuvat");
    EXPECT_EQ(parsed[0].patterns, QStringList({"*.bmp", "*.JPG"}));
    EXPECT_EQ(parsed[1].description, "Kaikki tiedostot (*.*)");
    EXPECT_EQ(parsed[1].patterns, QStringList({"*"}));
}

// The dialogs are built but never shown, so no answer is queued and the plain TEST does without
// the hook.
TEST(CommonDialogBuild, FileDialogFollowsTheFlags)
{
    CommonDialog dlg;
    dlg.Filter = "6-kortisto (*.kto)|*.kto|12-kortisto (*.kt2)|*.kt2||";
    // Counted from 1: 2 selects the second pair, "12-kortisto (*.kt2)".
    dlg.FilterIndex = 2;
    dlg.DefaultExt = "kto";
    dlg.Flags = cdlOFNFileMustExist | cdlOFNHideReadOnly;  // 4100
    auto open = dlg.buildFileDialog(CommonDialog::FileDialogKind::Open);
    EXPECT_EQ(open->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(open->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(open->nameFilters(), QStringList({"6-kortisto (*.kto)", "12-kortisto (*.kt2)"}));
    EXPECT_EQ(open->selectedNameFilter(), "12-kortisto (*.kt2)");
    EXPECT_EQ(open->defaultSuffix(), "kto");
    // DialogTitle was left empty, so the title is the default one for opening.
    EXPECT_EQ(open->windowTitle(), "Avaa");

    dlg.Flags = 0;  // the folder chooser's open dialog: the proposed name need not exist
    EXPECT_EQ(dlg.buildFileDialog(CommonDialog::FileDialogKind::Open)->fileMode(), QFileDialog::AnyFile);

    dlg.Flags = cdlOFNOverwritePrompt | cdlOFNHideReadOnly;  // 6
    auto save = dlg.buildFileDialog(CommonDialog::FileDialogKind::Save);
    EXPECT_EQ(save->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_FALSE(save->testOption(QFileDialog::DontConfirmOverwrite));
    // Qt's option is the reverse of the old flag: without cdlOFNOverwritePrompt,
    // DontConfirmOverwrite must be on.
    dlg.Flags = cdlOFNHideReadOnly;
    EXPECT_TRUE(dlg.buildFileDialog(CommonDialog::FileDialogKind::Save)->testOption(QFileDialog::DontConfirmOverwrite));

    EXPECT_EQ(dlg.buildFileDialog(CommonDialog::FileDialogKind::Folder)->fileMode(), QFileDialog::Directory);
}

// A known name selects its row and leaves the list equal to printerFontNames(); an unknown one
// gets a row of its own at the top, so a stored font is not silently exchanged for another.
TEST(PrinterFontDialogTest, OffersThePrintersFontsAndOpensOnTheGivenOne)
{
    PrinterFontDialog dlg(QStringLiteral("arial"), 11.5, true, false);
    QStringList nimet;
    for (int i = 0; i < dlg.lstFontit->count(); ++i)
        nimet << dlg.lstFontit->item(i)->text();
    EXPECT_EQ(nimet, printer::printerFontNames());
    EXPECT_EQ(dlg.fontName(), QStringLiteral("Arial"));  // found ignoring case
    EXPECT_DOUBLE_EQ(dlg.fontSize(), 11.5);
    EXPECT_TRUE(dlg.bold());
    EXPECT_FALSE(dlg.italic());

    PrinterFontDialog outo(QStringLiteral("Ei Tällaista"), 0, false, true);
    EXPECT_EQ(outo.fontName(), QStringLiteral("Ei Tällaista"));  // kept on top of the list
    EXPECT_EQ(outo.lstFontit->item(0)->text(), QStringLiteral("Ei Tällaista"));
    // A size of 0 comes back as given, with no default put in its place.
    EXPECT_DOUBLE_EQ(outo.fontSize(), 0);
    EXPECT_TRUE(outo.italic());
}

TEST(PrinterFontNames, TheLayoutsNamesFirstThenTheFamilies)
{
    // Not const, because removeDuplicates() edits the list; it returns how many entries it
    // removed, so 0 means that the families do not repeat the three leading names.
    QStringList nimet = printer::printerFontNames();
    ASSERT_GE(nimet.size(), 3);
    EXPECT_EQ(nimet.mid(0, 3), QStringList({"Arial", "Courier New", "Times New Roman"}));
    EXPECT_EQ(nimet.removeDuplicates(), 0);
}
