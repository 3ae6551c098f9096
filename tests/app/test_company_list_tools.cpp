// The company list's file tools and small tools: deleting the row buffer, stripping "_1" from file
// names, the screen font of the grids and starting another program.
#include "company_list_fixture.h"

#include "app/maintenance/file_name_repair.h"
#include "app/maintenance/frmPoistaAlaviiva1.h"
#include "app/start/frmYritykset.h"
#include "foundation/data_root.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/shell/recorder.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

using namespace platform::forms;
namespace hook = platform::forms::testhook;

namespace {

using CompanyListTools = CompanyListFixture;

// trigger() runs the menu command to its end before returning, so each answer must be queued
// before it. The three rounds build on each other: No leaves the file for the second round, Yes
// deletes it, and the third round needs it gone.
TEST_F(CompanyListTools, RowBufferIsDeletedOnYesOnly)
{
    frmYritykset *f = frmYritykset::lataa();
    const QString folder = VareZevYhteinen::fe_TempHakemisto();
    const QString buffer = folder + QStringLiteral("trividb.tmp");
    // The test writes and deletes a real file, so the temporary folder has to lie inside the
    // fixture's private folder.
    EXPECT_TRUE(folder.startsWith(privateFolder()));
    writeBytes(buffer, "x");

    hook::queueMsgBoxAnswer(vbNo);
    f->mnuPoistaTriviDB->trigger();
    // lastShown() is the newest box. After No it is still the question, so no report followed it.
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Poistetaanko tiedosto ") + buffer);
    EXPECT_EQ(hook::lastShown().style, vbQuestion + vbYesNo);
    EXPECT_TRUE(QFileInfo::exists(buffer));

    // Two answers are needed here: Yes for the question and OK for the report that comes after it.
    // The checks below read the report, since it was shown last.
    hook::queueMsgBoxAnswer(vbYes);
    hook::queueMsgBoxAnswer(vbOK);
    f->mnuPoistaTriviDB->trigger();
    EXPECT_FALSE(QFileInfo::exists(buffer));
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Poistettu ") + buffer);
    EXPECT_EQ(hook::lastShown().title, QStringLiteral("Poisto onnistui"));
    EXPECT_EQ(hook::lastShown().style, vbInformation);

    // One OK is enough this time, because a missing buffer is only reported.
    hook::queueMsgBoxAnswer(vbOK);
    f->mnuPoistaTriviDB->trigger();
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Tiedostoa ") + buffer + QStringLiteral(" ei ollut levyllä"));
    EXPECT_EQ(hook::lastShown().title, QStringLiteral("Poisto ei tarpeen"));
    EXPECT_EQ(hook::lastShown().style, vbInformation);
}

TEST(FileNames, OnlyTheUnderscoreOnesThatEndTheNameGo)
{
    // The end of the name is the part before the last dot. "lasku_1_1" loses both endings,
    // "lasku_10" and "a__11" end in other numbers, and "a_1b_1" keeps its inner "_1". In
    // "arkisto.tar_1.gz" the suffix is "gz", so "_1" goes from before it, while in "lasku.xml_1"
    // it belongs to the suffix and stays. "_1.xml" stays because nothing would be left before the
    // dot.
    const struct {
        const char *in, *out;
    } cases[] = {
        {"lasku_1.xml", "lasku.xml"},   {"lasku_1_1.xml", "lasku.xml"}, {"lasku_10.xml", "lasku_10.xml"},
        {"a__11.txt", "a__11.txt"},     {"a_1b_1.txt", "a_1b.txt"},     {"loki_1", "loki"},
        {"_1.xml", "_1.xml"},           {"arkisto.tar_1.gz", "arkisto.tar.gz"}, {"lasku.xml_1", "lasku.xml_1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tiedostonimet::ilmanAlaviiva1(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// Builds a folder with one entry for each way a name can fare: renamed, not matching, blocked by
// an existing file, a directory and a symbolic link. The tests act through open() and compare
// names() with the expected list.
class StripUnderscoreOne : public CompanyListFixture {
protected:
    void SetUp() override
    {
        CompanyListFixture::SetUp();
        folder = home + QStringLiteral("/ilmoitukset");
        // One mkpath() makes both the folder and its subfolder. The subfolder ends in "_1" to show
        // that directories keep their names.
        QDir().mkpath(folder + QStringLiteral("/kansio_1"));
        // Each file contains its own first name, so after a rename the content still tells which
        // file it was. kuva_1.png cannot lose its ending, as kuva.png is already there.
        for (const char *name : {"lasku_1_1.xml", "lasku_10.xml", "a__11.txt", "kuva_1.png", "kuva.png"})
            writeBytes(folder + u'/' + QString::fromLatin1(name), name);
        // The name linkki.png is free, so no clash explains why the link keeps its name.
        QFile::link(folder + QStringLiteral("/kuva.png"), folder + QStringLiteral("/linkki_1.png"));
    }

    // The System filter also lists a link whose target has gone. Sorting by name alone places the
    // directory among the files and gives a fixed order to compare.
    QStringList names() const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    }

    // Opens the dialog from the company list; `play` plays the user in it.
    void open(const std::function<void(frmPoistaAlaviiva1 &)> &play)
    {
        frmYritykset *f = frmYritykset::lataa();
        bool seen = false;
        // Queued before the trigger, since the dialog runs inside it. That also lets the callback
        // use the local variables by reference.
        hook::queueModal<frmPoistaAlaviiva1>([&](frmPoistaAlaviiva1 &d) {
            seen = true;
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Poista tiedostonimistä _1"));
            play(d);
            // `play` has to end the dialog itself, through OK or Cancel.
            EXPECT_FALSE(d.isVisible());
        });
        f->mnuPoistaAlaviiva1->trigger();
        // Without this flag a menu command that opens no dialog would pass, because none of the
        // checks in the callback would run.
        EXPECT_TRUE(seen);
    }

    QString folder;
    // In the order of names(): "." sorts before "_", so kuva.png precedes kuva_1.png, and "0"
    // sorts before "_", so lasku_10.xml precedes lasku_1_1.xml.
    const QStringList original = {"a__11.txt", "kansio_1", "kuva.png", "kuva_1.png", "lasku_10.xml", "lasku_1_1.xml",
                                  "linkki_1.png"};
};

TEST_F(StripUnderscoreOne, YesRenamesWithoutReplacingAndNamesWhatWasLeft)
{
    open([&](frmPoistaAlaviiva1 &d) {
        d.txtKansio->setText(folder);
        // Yes answers the confirmation and OK the closing report.
        hook::queueMsgBoxAnswer(vbYes);
        hook::queueMsgBoxAnswer(vbOK);
        d.cmdOK->click();
    });
    // The boxes are counted from the end: the last is the report and the one before it the
    // confirmation. The size is asserted first so that the index cannot go below zero.
    const QList<hook::Shown> boxes = hook::shown();
    ASSERT_GE(boxes.size(), 2);
    EXPECT_EQ(boxes[boxes.size() - 2].text, QStringLiteral("Poistetaan kansiossa ") + folder
                                                + QStringLiteral("/ olevien tiedostojen nimistä _1\nOletko varma?"));
    // The second button is the default, so pressing Enter by accident means No.
    EXPECT_EQ(boxes[boxes.size() - 2].style, vbYesNo + vbDefaultButton2);
    EXPECT_TRUE(boxes.last().text.endsWith(QStringLiteral("\nkuva_1.png"))) << boxes.last().text.toStdString();
    EXPECT_EQ(names(), QStringList({"a__11.txt", "kansio_1", "kuva.png", "kuva_1.png", "lasku.xml", "lasku_10.xml",
                                    "linkki_1.png"}));
    // The contents show what the names cannot: kuva.png was not overwritten by kuva_1.png, and
    // lasku.xml is the former lasku_1_1.xml.
    EXPECT_EQ(readBytes(folder + QStringLiteral("/kuva.png")), QByteArray("kuva.png"));
    EXPECT_EQ(readBytes(folder + QStringLiteral("/lasku.xml")), QByteArray("lasku_1_1.xml"));
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/linkki_1.png")).isSymLink());
}

TEST_F(StripUnderscoreOne, NoAndCancelChangeNothingAndBrowseFillsTheFolder)
{
    open([&](frmPoistaAlaviiva1 &d) {
        // The file dialog stands in for a folder dialog: the callback returns a file that does not
        // exist in the folder, and only the path up to the last slash reaches the text field.
        hook::queueCommonDialog([&](CommonDialog &c) {
            EXPECT_EQ(c.DialogTitle, QStringLiteral("Hakemisto, jonka tiedostonimistä poistetaan _1"));
            c.FileName = folder + QStringLiteral("/kansio.tmp");
            return true;
        });
        d.cmdSelaa->click();
        EXPECT_EQ(d.txtKansio->text(), folder + u'/');
        // No at the confirmation also closes the dialog, which open() checks after this callback.
        hook::queueMsgBoxAnswer(vbNo);
        d.cmdOK->click();
    });
    EXPECT_EQ(names(), original);

    open([&](frmPoistaAlaviiva1 &d) {
        d.txtKansio->setText(folder);
        d.cmdPeruuta->click();
    });
    EXPECT_EQ(names(), original);
}

TEST_F(CompanyListTools, ScreenFontStartsFromTheDefaultsAndWritesTheFourFiles)
{
    frmYritykset *f = frmYritykset::lataa();
    // The callback plays the user: it first checks what the dialog was preset with, then sets the
    // choice. Returning true means OK, false means Cancel.
    hook::queueCommonDialog([](CommonDialog &d) {
        EXPECT_EQ(d.Flags, 1);
        EXPECT_EQ(d.FontName, QStringLiteral("MS Sans Serif"));
        EXPECT_EQ(d.FontSize, 8.0);
        EXPECT_FALSE(d.FontBold);
        EXPECT_FALSE(d.FontItalic);
        d.FontName = QStringLiteral("DejaVu Sans");
        d.FontSize = 10.5;
        d.FontBold = true;
        d.FontItalic = true;
        return true;
    });
    f->mnuMaaritaTaulukoidenFontti->trigger();
    const auto file = [this](const char *name) { return readBytes(root + u'/' + QString::fromLatin1(name)); };
    EXPECT_EQ(file("fontname.oma"), QByteArray("DejaVu Sans\r\n"));
    // The size is written with a decimal comma, 10.5 as "10,5", and the next round must read it
    // back as 10.5.
    EXPECT_EQ(file("fontsize.oma"), QByteArray("10,5\r\n"));
    EXPECT_EQ(file("fontbold.oma"), QByteArray("True\r\n"));
    EXPECT_EQ(file("fontital.oma"), QByteArray("True\r\n"));
    // The open grid takes the new font at once, without the window being loaded again.
    EXPECT_TRUE(f->grdYritykset->font().bold());
    EXPECT_EQ(f->grdYritykset->font().pointSizeF(), 10.5);

    // Cancel: the dialog starts from the files, which stay as they were.
    hook::queueCommonDialog([](CommonDialog &d) {
        EXPECT_EQ(d.FontName, QStringLiteral("DejaVu Sans"));
        EXPECT_EQ(d.FontSize, 10.5);
        EXPECT_TRUE(d.FontBold && d.FontItalic);
        // A changed name followed by Cancel shows that the edit is dropped and not written to the
        // file.
        d.FontName = QStringLiteral("Muu");
        return false;
    });
    f->mnuMaaritaTaulukoidenFontti->trigger();
    EXPECT_EQ(file("fontname.oma"), QByteArray("DejaVu Sans\r\n"));
    EXPECT_EQ(file("fontsize.oma"), QByteArray("10,5\r\n"));
    EXPECT_EQ(file("fontbold.oma"), QByteArray("True\r\n"));
    EXPECT_EQ(file("fontital.oma"), QByteArray("True\r\n"));
}

TEST_F(CompanyListTools, AnotherProgramStartsByItsNameAloneAndNeverThroughAShell)
{
    const QString program = home + QStringLiteral("/ohjelma");
    writeBytes(program, "#!/bin/sh\n");
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    frmYritykset *f = frmYritykset::lataa();
    // Created before the first trigger so that it records each start. Program and arguments are
    // kept apart, which shows whether the answer was split.
    platform::shell::ShellRecorder shell;

    hook::queueInputBoxAnswer(program);
    f->mnuTutkiShell->trigger();
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Anna käynnistettävän Windows-ohjelman nimi"));
    ASSERT_EQ(shell.started.size(), 1);
    EXPECT_EQ(shell.started[0].program, program);
    EXPECT_TRUE(shell.started[0].arguments.isEmpty());

    // Through a shell the first answer would run the program and then create x in the home folder.
    // Taken whole, neither answer names a program.
    for (const QString &answer : {program + QStringLiteral(" ; touch ") + home + QStringLiteral("/x"),
                                  QStringLiteral("ls; touch x")}) {
        hook::queueInputBoxAnswer(answer);
        f->mnuTutkiShell->trigger();
    }
    hook::queueInputBoxCancel();
    f->mnuTutkiShell->trigger();
    // The single start is the one from the first answer: the two command lines and the cancelled
    // input box added none.
    EXPECT_EQ(shell.started.size(), 1);
    EXPECT_TRUE(shell.opened.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/x")));
}

}  // namespace
