// The preprinted-form caption dialogs, their files and the caption getters that read them.
#include "pdf_reading.h"
#include "print_settings_fixture.h"

#include "invoice_print/frmLomAlku.h"
#include "invoice_print/frmLomAlku2008.h"
#include "report_engine/frmTulostin.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>

using platform::forms::vbOK;

// Checks the two dialogs that edit the captions of preprinted forms, frmLomAlku for the national
// form and frmLomAlku2008 for the other, together with the frmPsLomakePiirto getters that printing
// reads. Each dialog has two tabs, Yo and Ts, whose buttons work on their own tab only. OK writes
// the texts to a settings file, and the getters take them from there, or from the dialog while it
// is loaded, or from the defaults. The national file lies in the data root; the 2008 file is saved
// in the company folder, with a copy in the root as fallback. Caption fields count from 0, but
// getters and printed numbers count from 1.
class FormCaptionDialogsTest : public PrintSettingsFixture {};

TEST_F(FormCaptionDialogsTest, WithoutFilesTheDefaultsShowAndOkWritesThemAll)
{
    {
        frmLomAlku d;
        EXPECT_EQ(d.txtYo[0]->text(), "LASKU FAKTURA");
        EXPECT_EQ(d.txtYo[12]->text(), "VIITENUMERO  REFERENSNUMMER");
        // A caption may be blank by default; its label still shows its number, index 6 being (7).
        EXPECT_EQ(d.txtTs[6]->text(), "");
        EXPECT_EQ(d.lblTs[6]->text(), "(7)");
        EXPECT_EQ(d.txtTs[27]->text(), "BANKEN");
        // The national Ts tab ends at index 27, while the 2008 one goes on to 29.
        EXPECT_FALSE(d.txtTs.exists(28));
        d.cmdOK->click();
    }
    const QStringList r = rivit(root + "/lomalku.oma");
    // Two offsets, 16 Yo captions and 28 Ts captions make 46 lines; blank values are written too,
    // as txtYoAlku shows.
    EXPECT_EQ(r.size(), 2 + 16 + 28);
    EXPECT_TRUE(r.contains("txtYo(0) = LASKU FAKTURA"));
    EXPECT_TRUE(r.contains("txtYoAlku ="));
    {
        frmLomAlku2008 d;
        EXPECT_EQ(d.txtTs[29]->text(), "PANKKI BANKEN");
        EXPECT_EQ(d.txtTs[23]->text(), "");
        d.cmdOK->click();
    }
    // The 2008 form has two Ts captions more, so 48 lines, and they go to the company folder and
    // not to the shared root.
    EXPECT_EQ(rivit(company + "lomalk08.oma").size(), 2 + 16 + 30);
    EXPECT_FALSE(QFile::exists(root + "/lomalk08.oma"));
}

TEST_F(FormCaptionDialogsTest, LanguageSetsOfBothTabsInBothDialogs)
{
    frmLomAlku d;
    frmLomAlku2008 d8;
    d.cmdAsetaSuomiEnglantiYo->click();
    d8.cmdAsetaSuomiEnglantiYo->click();
    EXPECT_EQ(d.txtYo[4]->text(), "Viitteenne  Your reference");
    // The dialogs keep separate language sets: even the capital letter in "Reference" differs.
    EXPECT_EQ(d8.txtYo[4]->text(), "Viitteenne  Your Reference");
    EXPECT_EQ(d.txtYo[12]->text(), "VIITENUMERO  INVOICE REFERENCE NUBER");
    EXPECT_EQ(d.txtTs[2]->text(), "Mottagarens");  // the other tab is untouched

    d.cmdAsetaSuomiEnglantiTs->click();
    d8.cmdAsetaSuomiEnglantiTs->click();
    // The same heading is at index 16 here and at 17 in the 2008 dialog, so Ts indexes cannot be
    // carried from one to the other.
    EXPECT_EQ(d.txtTs[16]->text(), "TILISIIRTO - PAYMENT INSTRUCTION");
    EXPECT_EQ(d.txtTs[19]->text(), "Please refer to your bank for instructions");
    EXPECT_EQ(d8.txtTs[17]->text(), "TILISIIRTO - PAYMENT INSTRUCTION");
    EXPECT_EQ(d8.txtTs[24]->text(), "Maksu välitetään saajalle maksujenvälityksen ehtojen mukaisesti ja vain");

    // A second language set replaces the first completely; no English is left beside the Swedish.
    d.cmdAsetaSuomiRuotsiYo->click();
    d8.cmdAsetaSuomiRuotsiTs->click();
    EXPECT_EQ(d.txtYo[4]->text(), "Viitteenne  Er referens");
    EXPECT_EQ(d8.txtTs[27]->text(), "Betalningen förmedlas till mottagaren enligt villkoren för betalnings-");
}

TEST_F(FormCaptionDialogsTest, ClipboardCopyPastesBackAndShortOrLongTextsFillInOrder)
{
    frmLomAlku d;
    // Numbered captions carry their position, so a paste that shifted the texts by one field would
    // show.
    d.cmdNumeroiTs->click();
    QStringList ennen;
    for (QLineEdit *t : d.txtTs.members())
        ennen << t->text();
    d.cmdLeikepoydalleTs->click();
    // The last line also ends in CR LF, so a paste must cope with a line end after the final
    // caption.
    EXPECT_TRUE(QApplication::clipboard()->text().endsWith(ennen.last() + "\r\n"));
    for (QLineEdit *t : d.txtTs.members())
        t->clear();
    d.cmdLeikepoydaltaTs->click();
    for (int i = 0; i < 28; ++i)
        EXPECT_EQ(d.txtTs[i]->text(), ennen[i]);

    // Fewer lines than fields: the first two are filled and the remaining fields are emptied
    // instead of keeping their defaults.
    QApplication::clipboard()->setText("yksi\r\nkaksi\r\n");
    d.cmdLeikepoydaltaYo->click();
    EXPECT_EQ(d.txtYo[0]->text(), "yksi");
    EXPECT_EQ(d.txtYo[1]->text(), "kaksi");
    EXPECT_EQ(d.txtYo[2]->text(), "");
    EXPECT_EQ(d.txtYo[15]->text(), "");

    QStringList pitka;
    // Twenty lines for 16 fields: the field at index 15 takes "16" and the last four lines are
    // dropped.
    for (int i = 1; i <= 20; ++i)
        pitka << QString::number(i);
    QApplication::clipboard()->setText(pitka.join("\n"));  // a Linux editor's lines
    d.cmdLeikepoydaltaYo->click();
    EXPECT_EQ(d.txtYo[0]->text(), "1");
    EXPECT_EQ(d.txtYo[15]->text(), "16");

    // An empty clipboard leaves the fields alone, unlike a short text, which empties the rest.
    QApplication::clipboard()->clear();
    d.cmdLeikepoydaltaYo->click();
    EXPECT_EQ(d.txtYo[0]->text(), "1");
}

TEST_F(FormCaptionDialogsTest, NumberingTwiceAndRemovingOnce)
{
    frmLomAlku2008 d;
    d.cmdNumeroiYo->click();
    // Numbering does not look for an existing number, so a second press adds another prefix;
    // removing takes off one prefix per press.
    d.cmdNumeroiYo->click();
    EXPECT_EQ(d.txtYo[0]->text(), "(1)(1)LASKU FAKTURA");
    EXPECT_EQ(d.txtYo[15]->text(), "(16)(16)EUR");
    d.cmdPoistaNumerotYo->click();
    EXPECT_EQ(d.txtYo[0]->text(), "(1)LASKU FAKTURA");
    // A parenthesis that is never closed is not a number prefix, so removing must leave the text
    // whole.
    d.txtYo[1]->setText("(ei loppua");
    d.cmdPoistaNumerotYo->click();
    EXPECT_EQ(d.txtYo[1]->text(), "(ei loppua");
    EXPECT_EQ(d.txtTs[0]->text(), "Saajan");
}

TEST_F(FormCaptionDialogsTest, DataRootCopyOf2008SettingsServesUntilTheCompanyHasItsOwn)
{
    // Only the root has a file, so both the dialog and the getters use it; txtTs(5) is what the
    // getter calls caption 6.
    platform::text::writeLines(root + "/lomalk08.oma", {"txtYo(0) = YHTEINEN", "txtTs(5) = Vastaanottaja"});
    {
        frmLomAlku2008 d;
        EXPECT_EQ(d.txtYo[0]->text(), "YHTEINEN");
        // The second argument selects the 2008 captions; without it, as at the end of this test,
        // the getter reads the national ones.
        EXPECT_EQ(frmPsLomakePiirto::TulostaYoTeksti(1, "siirtymävaihe"), "YHTEINEN");
        EXPECT_EQ(frmPsLomakePiirto::TulostaTsTeksti2008(6), "Vastaanottaja");
        d.txtYo[0]->setText("OMA");
        d.cmdOK->click();
    }
    ASSERT_TRUE(QFile::exists(company + "lomalk08.oma"));
    // Once OK has written the company's file, later changes in the root must no longer reach this
    // company.
    platform::text::writeLines(root + "/lomalk08.oma", {"txtYo(0) = MUUTETTU"});
    EXPECT_EQ(frmPsLomakePiirto::TulostaYoTeksti(1, "siirtymävaihe"), "OMA");
    frmLomAlku2008 d;
    EXPECT_EQ(d.txtYo[0]->text(), "OMA");
    // The national dialog's file is another.
    EXPECT_EQ(frmPsLomakePiirto::TulostaYoTeksti(1), "LASKU FAKTURA");
}

TEST_F(FormCaptionDialogsTest, OffsetsAreCentimetresReadLeniently)
{
    // The files can be edited by hand, so a comma, a point and surrounding spaces are accepted.
    // The getters return millimetres: 1,5 cm gives 15.
    for (const char *arvo : {"1,5", "1.5", " 1,5 "}) {
        platform::text::writeLines(root + "/lomalku.oma", {QString("txtTsAlku = ") + arvo, "txtYoAlku = 2"});
        EXPECT_DOUBLE_EQ(frmPsLomakePiirto::fe_TsAlkuMm(false), 15) << arvo;
        EXPECT_DOUBLE_EQ(frmPsLomakePiirto::fe_YoAlkuMm(false), 20);
    }
    // True selects the 2008 file, which does not exist yet, so the offset is 0 and not the
    // national 15.
    EXPECT_DOUBLE_EQ(frmPsLomakePiirto::fe_TsAlkuMm(true), 0);
    platform::text::writeLines(company + "lomalk08.oma", {"txtTsAlku = 0.7"});
    EXPECT_DOUBLE_EQ(frmPsLomakePiirto::fe_TsAlkuMm(true), 7);
}

TEST_F(FormCaptionDialogsTest, TestPrintDrawsTheTabsPartWithTheNumberedCaptions)
{
    QTemporaryDir kansio;
    printer::setPdfSettings({kansio.path(), {}});
    // The PDF is named after the application title, which is how the test knows the path to look
    // for.
    printer::setApplicationTitle(QStringLiteral("Testituloste"));
    const QString pdf = kansio.filePath(QStringLiteral("Testituloste.pdf"));
    // The print start takes the default printer without asking: the PDF printer.
    platform::text::writeLines(root + "/kysytulo.oma", {"chkKysyTulostin = 0"});
    printer::setDefaultPrinterName(printer::PdfPrinterName);

    struct Tapaus {
        bool sarja2008;
        bool yla;
        const char *odotettu;
    };
    // Each row names the dialog, the tab and a caption expected in the PDF. The numbers count from
    // 1: (17) is index 16, and (30) is the last Ts caption of the 2008 form.
    for (const Tapaus t : {Tapaus{false, true, "(3)Päivämäärä"}, Tapaus{false, false, "(17)TILISIIRTO GIRERING"},
                           Tapaus{true, true, "(13)VIITENUMERO"}, Tapaus{true, false, "(30)PANKKI BANKEN"}}) {
        // The transfer form setting is switched to match the dialog under test.
        asetaPerustiedot({{"TILISIIRTO", t.sarja2008 ? "IBAN" : "kansallinen"}});
        // Removing the previous PDF makes sure that the file found below comes from this round.
        QFile::remove(pdf);
        std::unique_ptr<LomakekehysDialogi> d;
        if (t.sarja2008)
            d = std::make_unique<frmLomAlku2008>();
        else
            d = std::make_unique<frmLomAlku>();
        (t.yla ? d->cmdNumeroiYo : d->cmdNumeroiTs)->click();
        (t.yla ? d->cmdTestaaYo : d->cmdTestitulosteTs)->click();
        ASSERT_TRUE(QFile::exists(pdf)) << t.odotettu;
        EXPECT_TRUE(pdfTeksti(pdf).contains(QString::fromUtf8(t.odotettu))) << t.odotettu;
        // The dialog's unsaved texts are printed only while it is loaded.
        d->cmdPeruuta->click();
        // After Peruuta the getter must be back at the stored or default text, without a number
        // prefix.
        EXPECT_FALSE(frmPsLomakePiirto::TulostaYoTeksti(3).startsWith("("));
    }
    // Cancelled in the printer dialog: nothing is drawn.
    QFile::remove(root + "/kysytulo.oma");
    // The last round left a PDF, which has to go before its absence can prove anything.
    QFile::remove(pdf);
    frmLomAlku d;
    hook::queueModal<frmTulostin>([](frmTulostin &f) { f.cmdPeruuta->click(); });
    d.cmdTestaaYo->click();
    EXPECT_FALSE(QFile::exists(pdf));
    // Cancelling must not leave a started job behind for the next print to continue.
    EXPECT_FALSE(printer::current().jobOpen());
    // The default printer is global, so it is cleared for the tests that follow.
    printer::setDefaultPrinterName(QString());
}

TEST_F(FormCaptionDialogsTest, CancelWritesNothing)
{
    frmLomAlku d;
    d.txtYo[0]->setText("x");
    d.cmdPeruuta->click();
    EXPECT_FALSE(QFile::exists(root + "/lomalku.oma"));
    // The dialog object still exists here, so it is Peruuta itself that stops its texts from being
    // used.
    EXPECT_EQ(frmPsLomakePiirto::TulostaYoTeksti(1), "LASKU FAKTURA");
}
