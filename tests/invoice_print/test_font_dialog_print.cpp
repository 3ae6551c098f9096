// The printer-font dialog of the "&Fontit..." commands: a row chosen from the printer's fonts and
// saved shows in the printed invoice; a cancelled choice and a cancelled dialog change nothing.
#include "print_run_fixture.h"

#include "foundation/frmFontit.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/vbconstants.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace platform::forms;

namespace {

class FontDialogPrint : public PrintRunFixture {};

TEST_F(FontDialogPrint, ARowChosenAndSavedShowsInThePrintedInvoice)
{
    frmLasku &w = asiakirja({{"Kahvi", 2, 10, 24}});
    hook::queueModal<frmFontit>([](frmFontit &d) {
        EXPECT_EQ(d.windowTitle(), "Fontin määrittäminen");
        EXPECT_EQ(d.lblSelite[0]->text(), "Otsikot");
        EXPECT_EQ(d.lblSelite[7]->text(), "@...[6]");
        // The normal text: the chooser opens on the row and offers the printer's fonts.
        d.txtFontName[1]->setText("Times New Roman");
        hook::queueCommonDialog([](CommonDialog &c) {
            EXPECT_EQ(c.FontName, "Times New Roman");
            EXPECT_EQ(c.FontSize, 0);
            EXPECT_TRUE(c.Flags & cdlCFPrinterFonts);
            c.FontName = "Courier New";
            c.FontSize = 12;
            c.FontItalic = true;
            return true;
        });
        d.cmdValitse[1]->click();
        EXPECT_EQ(d.txtFontName[1]->text(), "Courier New");
        EXPECT_EQ(d.txtFontSize[1]->text(), "12");
        EXPECT_TRUE(d.chkFontItalic[1]->isChecked());
        // Font number 1 of the layouts; its choice cancelled keeps the row.
        d.txtFontName[2]->setText("Arial");
        d.chkFontBold[2]->setChecked(true);
        hook::queueCommonDialogCancel();
        d.cmdValitse[2]->click();
        EXPECT_EQ(d.txtFontName[2]->text(), "Arial");
        EXPECT_TRUE(d.chkFontBold[2]->isChecked());
        d.cmdOK->click();
    });
    w.findChild<QAction *>("mnuFontit")->trigger();
    const QByteArray tallennettu = readBytes(company + "fontit.oma");
    EXPECT_TRUE(tallennettu.contains("txtFontName(1) = Courier New\r\n"));
    EXPECT_TRUE(tallennettu.contains("chkFontBold(2) = 1\r\n"));

    sovitus({"Otsikko[otsikko]", "@LASKUNNUMERO[1]", "@RIVIOTSIKOT", "@TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI",
             "@TUOTERIVI", "Yhteensä                                                          #LOPPUSUMMA"});
    hook::queueMsgBoxAnswer(vbNo);
    w.TulostaLasku2();
    ASSERT_EQ(jobs->size(), 1u);
    const printer::Page &sivu = jobs->at(0).pages.at(0);
    ASSERT_TRUE(teksti(sivu, "Otsikko"));
    EXPECT_EQ(teksti(sivu, "Otsikko")->font.name, "Courier New");  // headings keep 14 pt bold on the base
    EXPECT_EQ(teksti(sivu, "Otsikko")->font.size, 14);
    ASSERT_TRUE(teksti(sivu, "1001"));
    EXPECT_EQ(teksti(sivu, "1001")->font.name, "Arial");
    EXPECT_TRUE(teksti(sivu, "1001")->font.bold);
    ASSERT_TRUE(teksti(sivu, "Kahvi"));
    EXPECT_EQ(teksti(sivu, "Kahvi")->font.name, "Courier New");
    EXPECT_EQ(teksti(sivu, "Kahvi")->font.size, 12);
    EXPECT_TRUE(teksti(sivu, "Kahvi")->font.italic);

    // Peruuta keeps the file.
    hook::queueModal<frmFontit>([](frmFontit &d) {
        EXPECT_EQ(d.txtFontName[1]->text(), "Courier New");
        d.txtFontName[1]->setText("Arial");
        d.cmdPeruuta->click();
    });
    w.findChild<QAction *>("mnuFontit")->trigger();
    EXPECT_EQ(readBytes(company + "fontit.oma"), tallennettu);
}

}  // namespace
