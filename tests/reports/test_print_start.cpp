// The print start, the printer dialog and the printer-question dialog.
#include "reports/reports_fixture.h"

#include "foundation/globals.h"
#include "platform/forms/CommonDialog.h"
#include "platform/shell/recorder.h"
#include "platform/text/textfiles.h"
#include "report_engine/frmTulostimenKysyminen.h"
#include "report_engine/frmTulostin.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>

namespace hook = platform::forms::testhook;
using namespace platform::forms;
using VareZevYht2::fe_AloitaTulostus;
using VareZevYht2::gPeruttu;

namespace {

// Runs the print start and its two dialogs against recording printers and checks which printer,
// copy count and settings remain. A test queues a handler before the call that opens the dialog;
// the handler works the controls and closes it, after which the test reads the current printer,
// the cancel flag and the .oma files. Those files carry state from one dialog to the next within a
// test, so the order of the steps matters. This helper lists a combo box's entries in their shown
// order.
QStringList items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

}  // namespace

class PrintStart : public ReportsFixture {
protected:
    // Adds two printers beside Testitulostin: one whose jobs are kept in jobsB, and one that
    // refuses a copy count, which the dialog has to notice by itself.
    void SetUp() override
    {
        ReportsFixture::SetUp();
        jobsB = addRecordingPrinter(QStringLiteral("Tulostin B"));
        addRecordingPrinter(QStringLiteral("Yksi kopio"), [](printer::RecordingBackend &b) { b.setCopiesRefused(true); });
    }

    // Answers the printer dialog with `answer`, then returns the print start's answer.
    bool startWith(std::function<void(frmTulostin &)> answer)
    {
        // The handler must be queued first, because the print start does not return while the
        // dialog is open. For the same reason a handler has to end by pressing OK or Cancel or by
        // closing the window.
        hook::queueModal<frmTulostin>(std::move(answer));
        return fe_AloitaTulostus();
    }

    std::shared_ptr<Jobs> jobsB;
};

TEST_F(PrintStart, WithoutSettingsTheDialogChoosesThePrinterAndCopies)
{
    // A printer other than the default is made current, so that finding Testitulostin selected in
    // the dialog shows the switch back to the default.
    printer::selectPrinter(QStringLiteral("Yksi kopio"));  // the start follows the default first
    const bool ok = startWith([](frmTulostin &f) {
        EXPECT_EQ(f.windowTitle(), "Valitse tulostin");
        const QStringList offered = items(f.lst);
        EXPECT_TRUE(offered.contains("Testitulostin"));
        EXPECT_TRUE(offered.contains("Tulostin B"));
        EXPECT_EQ(offered.last(), "Yksi kopio");  // system printers, the PDF printer, then the rest
        EXPECT_EQ(f.lst->currentText(), "Testitulostin");
        EXPECT_EQ(f.txtKpl->currentText(), "1");
        EXPECT_EQ(f.txtKpl->count(), 100);
        EXPECT_TRUE(f.lblRajattu->isHidden());
        f.lst->setCurrentIndex(f.tulostimenRivi("Tulostin B"));
        EXPECT_EQ(printer::current().deviceName(), "Testitulostin");  // choosing only probes
        // The count is typed as text rather than picked from the 100 entries, so the edited text
        // is what OK must read.
        f.txtKpl->setEditText("3");
        f.cmdOK->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_FALSE(gPeruttu);
    EXPECT_TRUE(VareZevYht2::gTulostusAloitettu);
    printer::Printer &p = printer::current();
    EXPECT_EQ(p.deviceName(), "Tulostin B");
    EXPECT_EQ(p.copies(), 3);
    EXPECT_EQ(p.scaleMode(), printer::ScaleMode::Centimeters);
    EXPECT_TRUE(p.fontTransparent());
    // The count is stored under the control's name when OK is pressed. This is the value that the
    // second dialog below starts from.
    EXPECT_EQ(VareZevYht2::fe_LueAsetus(company + "tulostin.oma", {}, "txtKpl"), "3");
    EXPECT_EQ(VareZevYht2::gHiljennaPdfVirhe, "ei");

    // The next dialog restores the copy count of tulostin.oma.
    startWith([](frmTulostin &f) {
        EXPECT_EQ(f.txtKpl->currentText(), "3");
        f.cmdOK->click();
    });
}

TEST_F(PrintStart, CancelAndCloseBoxLeaveThePreviousPrinterAndAnswerNo)
{
    // Both ways out must act alike. The flag is cleared in each round, or the second round would
    // pass on the value left by the first.
    for (bool closeBox : {false, true}) {
        gPeruttu = false;
        const bool ok = startWith([closeBox](frmTulostin &f) {
            // Another printer is selected before leaving, so the check after the dialog shows that
            // the selection had no effect on the current printer.
            f.lst->setCurrentIndex(f.tulostimenRivi("Tulostin B"));
            if (closeBox)
                f.close();
            else
                f.cmdPeruuta->click();
        });
        EXPECT_FALSE(ok) << closeBox;
        EXPECT_TRUE(gPeruttu);
        EXPECT_EQ(printer::current().deviceName(), "Testitulostin");
    }
}

TEST_F(PrintStart, NeverAskingAndBatchRunsShowNoDialog)
{
    neverAsk();
    // The start moves from Tulostin B to the system's default even though nobody is asked. The
    // batch part below begins from the same printer and expects the opposite.
    printer::selectPrinter(QStringLiteral("Tulostin B"));
    EXPECT_TRUE(fe_AloitaTulostus());  // no dialog queued: none may show
    EXPECT_EQ(printer::current().deviceName(), "Testitulostin");  // the system's default

    // Inside a batch run the printer of the first document stays, whatever the settings say.
    QFile::remove(root + "/kysytulo.oma");
    printer::selectPrinter(QStringLiteral("Tulostin B"));
    // With the settings file gone, this flag alone holds back the dialog. No handler is queued
    // here either.
    VareZevYht2::gEraAjoJatkuu = true;
    EXPECT_TRUE(fe_AloitaTulostus());
    EXPECT_EQ(printer::current().deviceName(), "Tulostin B");
}

TEST_F(PrintStart, RestrictionListOffersOnlyInstalledPrintersUnlessQuick)
{
    const QString list = root + "/tulostimet.oma";
    // The file holds one printer name to a line. The empty line and the name that is not installed
    // are both left out of the offered list, so a single entry remains.
    platform::text::writeLines(list, {"Tulostin B", "", "Ei asennettu"});
    startWith([&](frmTulostin &f) {
        EXPECT_EQ(items(f.lst), QStringList{"Tulostin B"});
        EXPECT_FALSE(f.lblRajattu->isHidden());
        EXPECT_EQ(f.lblRajattu->text(), "(valittavissa olevat tulostimet rajattu, ks " + list + ")");
        EXPECT_TRUE(f.chkPiilotaRedirectPrinters->isHidden());
        f.cmdOK->click();
    });
    EXPECT_EQ(printer::current().deviceName(), "Tulostin B");

    // With PIKA as the first line, the names are offered as written, in file order and without a
    // check that they are installed. PIKA itself is not offered.
    platform::text::writeLines(list, {"PIKA", "Ei asennettu", "Tulostin B"});
    startWith([](frmTulostin &f) {
        EXPECT_EQ(items(f.lst), (QStringList{"Ei asennettu", "Tulostin B"}));
        f.lst->setCurrentIndex(0);
        f.cmdOK->click();  // a name that no printer has keeps the current printer
    });
    // The previous dialog had left Tulostin B current. The start returned to the default before
    // showing this dialog, so that is the printer which the unknown name leaves in place.
    EXPECT_EQ(printer::current().deviceName(), "Testitulostin");

    // The API list bypasses the restriction list.
    VareZevYht2::se_IniKirjoita(root + "/kysytulo.oma", {}, "chkHaeTulostimetAPIlla", "1");
    startWith([](frmTulostin &f) {
        EXPECT_EQ(items(f.lst), VareZevYht2::fe_AsennetutTulostimet());
        f.cmdPeruuta->click();
    });
}

TEST_F(PrintStart, APrinterOfOneCopyAndAPrinterThatCannotBeOpened)
{
    // The printer is listed like the others, but setting it up throws, so the failure first
    // appears when its entry is selected.
    addRecordingPrinter(QStringLiteral("Rikki"), [](printer::RecordingBackend &) {
        throw platform::VbError(482, QStringLiteral("Tulostinvirhe"));
    });
    startWith([](frmTulostin &f) {
        f.lst->setCurrentIndex(f.tulostimenRivi("Yksi kopio"));
        EXPECT_FALSE(f.lblVainYksiKopio->isHidden());
        EXPECT_TRUE(f.txtKpl->isHidden());
        EXPECT_TRUE(f.lblKpl->isHidden());
        f.lst->setCurrentIndex(f.tulostimenRivi(printer::PdfPrinterName));
        EXPECT_FALSE(f.lblVainYksiKopio->isHidden());  // the PDF printer writes one copy

        // Selecting the entry opens the message box at once, inside setCurrentIndex, so the answer
        // has to be waiting before that call.
        hook::queueMsgBoxAnswer(vbOK);
        f.lst->setCurrentIndex(f.tulostimenRivi("Rikki"));
        EXPECT_EQ(hook::lastShown().title, "TULOSTIN EI KÄYTETTÄVISSÄ (lst_Click.1.2)");
        EXPECT_TRUE(hook::lastShown().text.startsWith("Tulostinta 'Rikki' (index: "));

        f.lst->setCurrentIndex(f.tulostimenRivi("Yksi kopio"));
        // The count field is hidden for this printer but still takes text. The 5 must not reach
        // the printer, which ends with one copy.
        f.txtKpl->setEditText("5");
        f.cmdOK->click();
    });
    EXPECT_EQ(printer::current().deviceName(), "Yksi kopio");
    EXPECT_EQ(printer::current().copies(), 1);
}

TEST_F(PrintStart, NoPrinterAtAllIsTold)
{
    // A real printer on the machine would be found and used, and the message expected below would
    // not come up.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has printers";
    neverAsk();
    printer::setDefaultPrinterName(QString());
    hook::queueMsgBoxAnswer(vbOK);
    EXPECT_FALSE(fe_AloitaTulostus());
    EXPECT_EQ(hook::lastShown().text,
              "Pulma: Tulostinta ei löydy. Tarkista kirjoitinasetukset tai vaihda kirjoitinporttia.");
}

TEST_F(PrintStart, PrinterNamesToClipboardAndRestrictionFile)
{
    const QString list = root + "/tulostimet.oma";
    platform::shell::ShellRecorder shell;
    startWith([&](frmTulostin &f) {
        // The click goes through three message boxes and takes the answers in the order they were
        // queued, with Yes for the second. All three must be in place before the click.
        hook::queueMsgBoxAnswer(vbOK);
        hook::queueMsgBoxAnswer(vbYes);
        hook::queueMsgBoxAnswer(vbOK);
        f.cmdTulostimienNimetLeikeP->click();
        f.cmdPeruuta->click();
    });
    const QString names = VareZevYht2::fe_TulostinlistaTekstina(false);
    // Names end with \r\n, and the same text goes to the clipboard and the restriction file, which
    // is then opened through the shell. The recorder catches that opening.
    EXPECT_TRUE(names.contains("Tulostin B\r\n"));
    EXPECT_EQ(QApplication::clipboard()->text(), names);
    EXPECT_EQ(platform::text::readText(list), names);
    EXPECT_EQ(shell.opened, QStringList{list});

    // The restriction label offers to delete the list.
    startWith([&](frmTulostin &f) {
        // Yes accepts the deletion, and OK dismisses the message that reports it. That second box
        // is the one whose title is checked.
        hook::queueMsgBoxAnswer(vbYes);
        hook::queueMsgBoxAnswer(vbOK);
        f.lblRajattu_Click();
        EXPECT_EQ(hook::lastShown().title, "POISTETTU " + list);
        f.cmdPeruuta->click();
    });
    EXPECT_FALSE(QFile::exists(list));
}

TEST_F(PrintStart, PrinterQuestionDialogKeepsItsSettingsAndTheList)
{
    const QString kysytulo = root + "/kysytulo.oma";
    // Both settings begin as 1, so the values read after OK must come from what the dialog wrote:
    // the first turns to 0 and the second reads back empty.
    platform::text::writeLines(kysytulo, {"chkKysyTulostin = 1", "chkHiljennaMicrosoftPrintToPDF482 = 1"});
    platform::shell::ShellRecorder shell;
    hook::queueModal<frmTulostimenKysyminen>([&](frmTulostimenKysyminen &f) {
        EXPECT_TRUE(f.chkKysyTulostin->isChecked());
        f.cmdRajaaTulostimet[1]->click();  // no list yet: made, then shown
        f.chkKysyTulostin->setChecked(false);
        f.cmdOK->click();
    });
    VareZevYht2::se_NaytaTulostimenKysyminen();
    EXPECT_FALSE(gPeruttu);
    EXPECT_EQ(VareZevYht2::fe_LueAsetus(kysytulo, {}, "chkKysyTulostin"), "0");
    EXPECT_EQ(VareZevYht2::fe_LueAsetus(kysytulo, {}, "chkHiljennaMicrosoftPrintToPDF482"), "");
    const QString list = root + "/tulostimet.oma";
    EXPECT_EQ(platform::text::readText(list), VareZevYht2::fe_TulostinlistaTekstina(false));
    EXPECT_EQ(shell.opened, QStringList{list});

    // The list made by the first dialog is still there. Button 2 deletes it at once, so closing
    // the window afterwards sets the cancel flag but does not bring the file back.
    hook::queueModal<frmTulostimenKysyminen>([&](frmTulostimenKysyminen &f) {
        hook::queueMsgBoxAnswer(vbOK);
        f.cmdRajaaTulostimet[2]->click();
        EXPECT_EQ(hook::lastShown().title, "POISTETTU TULOSTIMIEN RAJOITUKSET");
        f.close();  // the close box cancels
    });
    VareZevYht2::se_NaytaTulostimenKysyminen();
    EXPECT_TRUE(gPeruttu);
    EXPECT_FALSE(QFile::exists(list));
}

TEST_F(PrintStart, SwitchingToANamedPrinterAndBack)
{
    // The name is matched without regard to case. The switch also sets the font and the scale, and
    // it leaves text opaque, whereas the print start leaves it transparent.
    VareZevYhteinen::se_ValitseTulostin(QStringLiteral("tulostin b"));
    printer::Printer &p = printer::current();
    EXPECT_EQ(p.deviceName(), "Tulostin B");
    EXPECT_EQ(p.fontName(), "Times New Roman");
    EXPECT_EQ(p.fontSize(), 10);
    EXPECT_EQ(p.scaleMode(), printer::ScaleMode::Centimeters);
    EXPECT_FALSE(p.fontTransparent());
    // An unknown name changes nothing, while an empty name means a return to the default printer.
    VareZevYhteinen::se_ValitseTulostin(QStringLiteral("Ei tällaista"));
    EXPECT_EQ(printer::current().deviceName(), "Tulostin B");
    VareZevYhteinen::se_ValitseTulostin(QString());
    EXPECT_EQ(printer::current().deviceName(), "Testitulostin");
}

TEST_F(PrintStart, RedirectedPrintersCanBeHiddenAndPropertiesShowThePageSetUp)
{
    addRecordingPrinter(QStringLiteral("Laser (redirected 3)"));
    startWith([](frmTulostin &f) {
        EXPECT_FALSE(f.chkPiilotaRedirectPrinters->isHidden());
        EXPECT_TRUE(items(f.lst).contains("Laser (redirected 3)"));
        // The click filters the list right away, while the dialog is open, and the default printer
        // stays selected.
        f.chkPiilotaRedirectPrinters->click();
        EXPECT_FALSE(items(f.lst).contains("Laser (redirected 3)"));
        EXPECT_EQ(f.lst->currentText(), "Testitulostin");

        f.lst->setCurrentIndex(f.tulostimenRivi("Tulostin B"));
        // The handler stands in for the system's printer dialog and sees the name of the entry
        // selected at that moment. Returning true accepts the dialog.
        hook::queueCommonDialog([](platform::forms::CommonDialog &d) {
            EXPECT_EQ(d.PrinterName, "Tulostin B");
            return true;
        });
        f.cmdOminaisuudet->click();
        EXPECT_EQ(hook::lastShown().kind, hook::Kind::ShowPrinter);
        EXPECT_EQ(hook::lastShown().style, 64);
        EXPECT_EQ(f.lst->currentText(), "Testitulostin");  // back to the default printer's entry
        f.cmdOK->click();
    });
    // The checkbox state is saved by OK into the same file as the copy count.
    EXPECT_EQ(VareZevYht2::fe_LueAsetus(company + "tulostin.oma", {}, "chkPiilotaRedirectPrinters"), "1");
}
