// Two routines no command calls: a text box's background chosen in the colour dialog, and the
// current printer's settings written into a file and opened in the editor.
#include "company/company_fixture.h"
#include "foundation/colour_chooser.h"
#include "foundation/printer_settings_dump.h"
#include "platform/forms/CommonDialog.h"
#include "platform/printer/printers.h"
#include "platform/shell/recorder.h"
#include "platform/text/textfiles.h"

#include <QLineEdit>

namespace {

namespace hook = platform::forms::testhook;

// Each test sets up its hook before calling the routine: a queued callback plays the user in the
// colour dialog, and a recording printer and shell catch what the dump does. The results are then
// read back from the palette of the text box, or from the written file and the list of opened
// paths.
class ColourAndPrinterDump : public CompanyFixture {};

TEST_F(ColourAndPrinterDump, TheChosenColourBecomesTheBackgroundACancelChangesNothing)
{
    QLineEdit ruutu;
    QPalette p = ruutu.palette();
    p.setColor(QPalette::Base, QColor(0x10, 0x20, 0x30));
    ruutu.setPalette(p);
    platform::forms::CommonDialog dialogi;
    hook::queueCommonDialog([](platform::forms::CommonDialog &d) {
        // The colour number holds red in its lowest byte, so red 0x10, green 0x20, blue 0x30 reads
        // 0x302010, and the 0x0000FF set below is pure red.
        EXPECT_EQ(d.Color, 0x302010);
        EXPECT_EQ(d.Flags, 5);
        d.Color = 0x0000FF;
        return true;
    });
    VareZevYhteinen::se_ValitseVari(dialogi, &ruutu);
    EXPECT_EQ(ruutu.palette().color(QPalette::Base), QColor(Qt::red));

    // The box is still red from the first choice, so a cancel that wrote the dialog's colour or
    // restored the old one would show.
    hook::queueCommonDialogCancel();
    VareZevYhteinen::se_ValitseVari(dialogi, &ruutu);  // no report
    EXPECT_EQ(ruutu.palette().color(QPalette::Base), QColor(Qt::red));
}

TEST_F(ColourAndPrinterDump, ThePrinterSettingsInTheirOrderAndOpened)
{
    printer::installRecordingPrinter();
    printer::current().setFontName(QStringLiteral("Arial"));
    printer::current().setFontSize(11.5);
    printer::current().setFontBold(true);
    const QString polku = company + QStringLiteral("tulostin.txt");
    // The recorder has to exist before the call, as it catches the opening of the file.
    platform::shell::ShellRecorder shell;
    QmvGlobaalit::se_TulostimenAsetuksetTiedostoon(polku);
    EXPECT_EQ(shell.opened, QStringList{polku});
    const QStringList rivit = platform::text::readLines(polku);
    ASSERT_FALSE(rivit.isEmpty());
    EXPECT_EQ(rivit.first(), "Printer.Copies = 1");
    EXPECT_TRUE(rivit.last().startsWith("Printer.width = "));
    // The size set as 11.5 is written with a decimal comma.
    for (const char *rivi : {"Printer.DeviceName = Testitulostin", "Printer.FontName = Arial", "Printer.FontSize = 11,5",
                             "Printer.FontBold = True", "Printer.FontItalic = False", "Printer.ScaleMode = 1"})
        EXPECT_TRUE(rivit.contains(QString::fromUtf8(rivi))) << rivi;
    EXPECT_LT(rivit.indexOf("Printer.DeviceName = Testitulostin"), rivit.indexOf("Printer.FontName = Arial"));
    for (const QString &r : rivit)
        EXPECT_FALSE(r.startsWith("Printer.ColorMode") || r.startsWith("Printer.hdc")) << r.toStdString();
}

}  // namespace
