// The print-option dialogs of the company folder: logos, bank barcode and its version, EAN codes on
// rows, totals, copy text, carried sums, the free-text margin and own layouts.
#include "print_settings_fixture.h"

#include "foundation/numbers_money.h"
#include "invoice_print/barcode_dialogs.h"
#include "invoice_print/frmLogo.h"
#include "invoice_print/frmMaaritaViivakoodiLaskunTuoteriville.h"
#include "invoice_print/total_and_copy_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using platform::forms::vbOK;

class PrintOptionDialogsTest : public PrintSettingsFixture {
protected:
    // The picture's format follows from the extension in nimi. The full path is returned because
    // the logo settings store full paths.
    QString kuva(const QString &nimi, int leveys, int korkeus)
    {
        const QString polku = company + nimi;
        QImage img(leveys, korkeus, QImage::Format_RGB32);
        img.fill(Qt::red);
        EXPECT_TRUE(img.save(polku)) << nimi.toStdString();
        return polku;
    }
};

TEST_F(PrintOptionDialogsTest, WithoutFilesEveryDialogAndReaderGivesTheDefaults)
{
    // The barcode dialog takes its greatest height from the current printer, so one has to be
    // installed before the dialog is created.
    printer::installRecordingPrinter();
    frmViivakoodi v;
    EXPECT_FALSE(v.chkViivakoodi->isChecked());
    EXPECT_EQ(v.txtViivakoodiY->text(), "");
    EXPECT_FALSE(frmViivakoodi::asetukset().valittu("chkViivakoodi"));
    frmViivakoodiVersio ver;
    EXPECT_TRUE(ver.optVersio4->isChecked());
    EXPECT_EQ(frmViivakoodiVersio::versio(), 4);
    frmMaaritaViivakoodiLaskunTuoteriville ean;
    EXPECT_TRUE(ean.optHaeViivakoodia[1]->isChecked());
    EXPECT_EQ(ean.cboLaskurivilla->currentText(), "Tuotenumero");
    EXPECT_EQ(ean.cboTuotekortissa->currentText(), "Nimike2");
    EXPECT_TRUE(ean.optRivinAlapuolella->isChecked());
    // An option of a control array is stored under its name with the index in brackets. Without a
    // file the reader still answers as if the defaults had been saved.
    EXPECT_EQ(frmMaaritaViivakoodiLaskunTuoteriville::asetukset().arvo("optHaeViivakoodia(1)"), "True");
    EXPECT_FALSE(frmVapaaReuna::vasemmastaLaidasta());
    frmVapaaReuna vapaa;
    EXPECT_TRUE(vapaa.optNimike->isChecked());
    frmSiirtosummat s;
    EXPECT_FALSE(s.chkSiirtosummiaEiTulosteta->isChecked());
    frmOmalomakkeenAsetukset o;
    // This tick is on by default, unlike the others here, so the reader has to answer "ticked" for
    // a file that does not exist.
    EXPECT_TRUE(o.chkTarjoaTallennusta->isChecked());
    EXPECT_TRUE(frmOmalomakkeenAsetukset::asetukset().valittu("chkTarjoaTallennusta"));
    frmMaaritaKopioteksti k;
    EXPECT_EQ(frmMaaritaKopioteksti::asetukset().arvo("txtKopioteksti"), "");
    frmMaaritaLoppusumma l;
    EXPECT_FALSE(l.chkALV->isChecked());
    frmLoppusummanTulostuminen lt;
    EXPECT_FALSE(lt.chkEiLoppusummaa->isChecked());
}

TEST_F(PrintOptionDialogsTest, SmallDialogsWriteTheirFilesAndReadersSeeThem)
{
    {
        // Each dialog lives in its own block and is gone before the check, so the values read
        // afterwards come from what OK stored and not from a living control.
        frmMaaritaKopioteksti k;
        k.txtKopioteksti->setText("KOPIO");
        k.cmdOK->click();
    }
    EXPECT_EQ(frmMaaritaKopioteksti::asetukset().arvo("txtKopioteksti"), "KOPIO");
    EXPECT_EQ(rivit(company + "kopiotxt.oma"), QStringList{"txtKopioteksti = KOPIO"});
    {
        frmMaaritaLoppusumma l;
        l.chkALV->setChecked(true);
        l.cmdAsetaALV255->click();
        EXPECT_EQ(l.txtProsentti->text(), "25,5");
        l.cmdOK->click();
    }
    EXPECT_TRUE(frmMaaritaLoppusumma::asetukset().valittu("chkALV"));
    EXPECT_EQ(frmMaaritaLoppusumma::asetukset().arvo("txtProsentti"), "25,5");
    {
        frmSiirtosummat s;
        s.chkSiirtosummiaEiTulosteta->setChecked(true);
        // Cancel must leave the folder untouched even though the tick was changed: no file
        // appears.
        s.cmdPeruuta->click();
    }
    EXPECT_FALSE(QFile::exists(company + "siirsumm.oma"));
    {
        frmOmalomakkeenAsetukset o;
        o.chkTarjoaTallennusta->setChecked(false);
        // Unticked has to be written out as a value here. If it were left out of the file, the
        // reader's default would turn the tick on again.
        o.cmdOK->click();
    }
    EXPECT_FALSE(frmOmalomakkeenAsetukset::asetukset().valittu("chkTarjoaTallennusta"));
    frmOmalomakkeenAsetukset o;
    EXPECT_FALSE(o.chkTarjoaTallennusta->isChecked());
}

TEST_F(PrintOptionDialogsTest, TotalPrintingDialogSetsAndClearsTheCancelFlag)
{
    // The flag starts as true so that the check after OK shows it being cleared, not just left
    // alone.
    QmvAloitus::gPeruutettu = true;
    {
        frmLoppusummanTulostuminen d;
        d.chkEiLoppusummaa->setChecked(true);
        d.cmdOK->click();
    }
    EXPECT_FALSE(QmvAloitus::gPeruutettu);
    EXPECT_TRUE(frmLoppusummanTulostuminen::asetukset().valittu("chkEiLoppusummaa"));
    frmLoppusummanTulostuminen d;
    EXPECT_TRUE(d.chkEiLoppusummaa->isChecked());
    d.cmdPeruuta->click();
    EXPECT_TRUE(QmvAloitus::gPeruutettu);
    EXPECT_TRUE(LsTulosta::gDialogiPeruttu);
}

TEST_F(PrintOptionDialogsTest, FreeTextMarginIsTrueOnlyForExactlyTrue)
{
    // The file holds one bare word without a name, and it is compared letter by letter. Other
    // spellings and an empty line mean the default side.
    const struct {
        const char *rivi;
        bool vasen;
    } tapaukset[] = {{"True", true}, {"true", false}, {"TRUE", false}, {"False", false}, {"", false}};
    for (const auto &t : tapaukset) {
        platform::text::writeLines(company + "vapaa.oma", {t.rivi});
        EXPECT_EQ(frmVapaaReuna::vasemmastaLaidasta(), t.vasen) << t.rivi;
    }
    frmVapaaReuna d;
    d.optVasen->setChecked(true);
    d.cmdOK->click();
    EXPECT_EQ(rivit(company + "vapaa.oma"), QStringList{"True"});
    frmVapaaReuna d2;
    EXPECT_TRUE(d2.optVasen->isChecked());
    d2.optNimike->setChecked(true);
    d2.cmdOK->click();
    EXPECT_EQ(rivit(company + "vapaa.oma"), QStringList{"False"});
}

TEST_F(PrintOptionDialogsTest, TickingTheBarcodeFillsEmptyPositionsAndKeepsTypedOnes)
{
    printer::installRecordingPrinter();
    {
        // The dialog comes before the height is read: by then the printer is in centimetres, and
        // the limit is the page height less 1.1 cm. The same figure stands in brackets as the hint
        // and is filled in by the tick.
        frmViivakoodi d;
        printer::Printer &p = printer::current();
        const QString ylareuna = VareZevYht2::fe_RahaTekstiksi(p.scaleHeight() - 1.1);
        EXPECT_EQ(p.scaleMode(), printer::ScaleMode::Centimeters);
        EXPECT_EQ(d.lblTop->text(), "(" + ylareuna + ")");
        d.chkViivakoodi->click();
        EXPECT_EQ(d.txtViivakoodiY->text(), ylareuna);
        EXPECT_EQ(d.txtViivakoodiX->text(), "5");
        // Ticking fills empty boxes only. The 7 typed over the suggested 5 has to survive
        // unticking and ticking again.
        d.txtViivakoodiX->setText("7");
        d.chkViivakoodi->click();
        d.chkViivakoodi->click();
        EXPECT_EQ(d.txtViivakoodiX->text(), "7");
        d.cmdOK->click();
    }
    EXPECT_TRUE(frmViivakoodi::asetukset().valittu("chkViivakoodi"));
    EXPECT_EQ(frmViivakoodi::asetukset().arvo("txtViivakoodiX"), "7");
    frmViivakoodi2008 d8;
    EXPECT_EQ(d8.lblLeft->text(), "(2)");
    // Here the height is typed before the first tick, so the click fills in just the left
    // position, which is 2 in this dialog and 5 in the other.
    d8.txtViivakoodiY->setText("20");
    d8.chkViivakoodi->click();
    EXPECT_EQ(d8.txtViivakoodiY->text(), "20");
    EXPECT_EQ(d8.txtViivakoodiX->text(), "2");
    d8.cmdOK->click();
    EXPECT_TRUE(QFile::exists(company + "viivak08.oma"));
    EXPECT_EQ(frmViivakoodi2008::asetukset().arvo("txtViivakoodiY"), "20");
}

TEST_F(PrintOptionDialogsTest, HintShowsWhenTheFirstAccountCannotBeUsed)
{
    printer::installRecordingPrinter();
    asetaPerustiedot({{"PANKKI1", "Nordea 123"}});
    {
        frmViivakoodi d;
        // The dialog is never shown, so isVisible() would be false for the label in either case.
        // isHidden() tells whether the label itself was hidden.
        EXPECT_FALSE(d.lblVinkki->isHidden());
        EXPECT_EQ(d.lblVinkki->text(), frmViivakoodi::vinkki("Nordea 123"));
        EXPECT_TRUE(d.lblVinkki->text().contains("Nykyistä määritystä Nordea 123 ei voi muuntaa konekieliseen muotoon. "));
    }
    asetaPerustiedot({{"PANKKI1", "123456-785"}});
    frmViivakoodi2008 d;
    EXPECT_TRUE(d.lblVinkki->isHidden());
}

TEST_F(PrintOptionDialogsTest, BarcodeVersionChoiceIsSavedAndRead)
{
    frmViivakoodiVersio d;
    d.optVersio5->setChecked(true);
    d.cmdOK->click();
    EXPECT_EQ(frmViivakoodiVersio::versio(), 5);
    frmViivakoodiVersio d2;
    EXPECT_TRUE(d2.optVersio5->isChecked());
    d2.optVersio2->setChecked(true);
    d2.cmdOK->click();
    // The version was already read as 5 above, so this also shows that the reader does not hold on
    // to an earlier answer.
    EXPECT_EQ(frmViivakoodiVersio::versio(), 2);
}

TEST_F(PrintOptionDialogsTest, EanChoicesSavedAndShownAgainWithTheProductRegisterFields)
{
    luoTuotekortisto();
    {
        frmMaaritaViivakoodiLaskunTuoteriville d;
        EXPECT_EQ(d.cboTuotekortissa->count(), 4);
        EXPECT_EQ(d.cboTuotekortissa->currentText(), "Nimike2");
        d.chkLaskuun->setChecked(true);
        d.chkLahetteeseen->setChecked(true);
        // Choosing option 3 releases the default option 1, since radio buttons in one group
        // exclude each other. Both are checked after reopening.
        d.optHaeViivakoodia[3]->setChecked(true);
        d.cboLaskurivilla->setCurrentText("Nimikkeen lopussa");
        d.cboTuotekortissa->setCurrentText("Viivakoodi");
        d.OptRivinLoppuun->setChecked(true);
        d.chkKasvipassi->setChecked(true);
        d.cmdTallenna->click();
        EXPECT_TRUE(d.isHidden());
    }
    frmMaaritaViivakoodiLaskunTuoteriville d;
    EXPECT_TRUE(d.chkLaskuun->isChecked());
    EXPECT_FALSE(d.chkKuittiin->isChecked());
    EXPECT_TRUE(d.chkLahetteeseen->isChecked());
    EXPECT_TRUE(d.optHaeViivakoodia[3]->isChecked());
    EXPECT_FALSE(d.optHaeViivakoodia[1]->isChecked());
    EXPECT_EQ(d.cboLaskurivilla->currentText(), "Nimikkeen lopussa");
    EXPECT_EQ(d.cboTuotekortissa->currentText(), "Viivakoodi");
    EXPECT_TRUE(d.OptRivinLoppuun->isChecked());
    Lomakeasetukset &a = frmMaaritaViivakoodiLaskunTuoteriville::asetukset();
    EXPECT_EQ(a.arvo("cboTuotekortissa"), "Viivakoodi");
    EXPECT_TRUE(a.valittu("chkKasvipassi"));
    // The place under the row is the default, so its unticked state must come from the file; a
    // missing value would bring the default back.
    EXPECT_FALSE(a.valittu("optRivinAlapuolella"));
}

TEST_F(PrintOptionDialogsTest, LogoPreviewOnlyForAReadablePicture)
{
    const QString png = kuva("logo.png", 40, 20);
    platform::text::writeLines(company + "logot.oma",
                               {"LOGO0 = " + png, "LEVEYS0 = 4", "LOGO1 = " + company + "puuttuu.png"});
    frmLogo d;
    EXPECT_EQ(d.txtLogo[0]->text(), png);
    EXPECT_EQ(d.txtLeveys[0]->text(), "4");
    EXPECT_FALSE(d.picLogo[0]->pixmap().isNull());
    // A path to a missing file is kept and just has no preview, so a logo on a drive that is away
    // for the moment is not forgotten. A file that exists but is no picture has its path emptied,
    // as below.
    EXPECT_EQ(d.txtLogo[1]->text(), company + "puuttuu.png");
    EXPECT_TRUE(d.picLogo[1]->pixmap().isNull());

    // A metafile or any file that is no picture: the advice, and the path emptied.
    const QString wmf = company + "Logo.WMF";
    writeBytes(wmf, QByteArray("\xD7\xCD\xC6\x9A not really a picture", 24));
    // The answer is queued before the path is set, because setText itself runs the check and
    // brings up the message.
    hook::queueMsgBoxAnswer(vbOK);
    d.txtLogo[2]->setText(wmf);
    EXPECT_EQ(hook::lastShown().title, "Kuvan muoto ei kelpaa");
    EXPECT_TRUE(hook::lastShown().text.startsWith("Valittu kuva ei kelpaa."));
    EXPECT_TRUE(hook::lastShown().text.contains("*.wmf kuvan tulee olla 'Aldus placeable Format' muotoinen metafile"));
    EXPECT_EQ(d.txtLogo[2]->text(), "");
    EXPECT_TRUE(d.picLogo[2]->pixmap().isNull());
}

TEST_F(PrintOptionDialogsTest, TiffLogosAreReadAndChosenPathsKeepTheirCase)
{
    ASSERT_TRUE(QImageReader::supportedImageFormats().contains("tiff"))
        << "the image-format plugins (qt6-image-formats-plugins) are missing";
    // QImage::save does not create folders, so the subfolder has to exist first.
    QDir().mkpath(company + "Logot");
    const QString polku = kuva("Logot/Yritys.tif", 30, 30);
    frmLogo d;
    hook::queueFileName(polku);
    d.cmdValitse[3]->click();
    // The controls count from 0 and the titles from 1, so index 3 asks for logo 4.
    EXPECT_EQ(hook::lastShown().title, "Valitse logo 4");
    EXPECT_EQ(d.txtLogo[3]->text(), polku);
    EXPECT_FALSE(d.picLogo[3]->pixmap().isNull());
    d.cmdOK->click();
    // The empty settings are written as well: twelve lines although one logo was chosen.
    EXPECT_EQ(rivit(company + "logot.oma").size(), 12);
    EXPECT_EQ(lueLogoasetus(3).polku, polku);
    EXPECT_EQ(lueLogoasetus(0).polku, "");
}

TEST_F(PrintOptionDialogsTest, LogoSizeKeepsProportionsWithOneSide)
{
    const QSizeF oma(5, 2.5);  // twice as wide as high
    // The arguments are the picture's own size, the width and the height. One given side sets the
    // other by the picture's proportions: height 2 gives width 2 x 5 / 2.5 = 4. With both given
    // the picture is stretched to 3 x 3, and with neither it keeps its own size.
    EXPECT_EQ(logonKokoCm(oma, "", "2"), QSizeF(4, 2));
    EXPECT_EQ(logonKokoCm(oma, "3", ""), QSizeF(3, 1.5));
    EXPECT_EQ(logonKokoCm(oma, "3", "3"), QSizeF(3, 3));
    EXPECT_EQ(logonKokoCm(oma, "", ""), oma);
    EXPECT_EQ(logonKokoCm(oma, "0,5", ""), QSizeF(0.5, 0.25));
}

TEST_F(PrintOptionDialogsTest, LogoPrintsInItsSizeAtThePrintPosition)
{
    auto &rec = printer::installRecordingPrinter();
    QImage img(200, 100, QImage::Format_RGB32);
    img.fill(Qt::blue);
    img.save(company + "l.png");
    platform::text::writeLines(company + "logot.oma", {"LOGO1 = " + company + "l.png", "KORKEUS1 = 2"});
    printer::Printer &p = printer::current();
    // The caller works in millimetres while logo sizes are in centimetres, so the routine has to
    // cope with both units.
    p.setScaleMode(printer::ScaleMode::Millimeters);
    p.setCurrentX(10);
    p.setCurrentY(20);
    // The number is the one used in the file, counted from 0, so 1 prints LOGO1.
    se_TulostaLogo(1);
    se_TulostaLogo(2);  // no logo: nothing
    // The recorder lists a document once it has been ended, so this comes before the checks.
    p.endDoc();
    ASSERT_EQ(rec.documents().size(), 1u);
    const auto &ops = rec.documents()[0].pages.at(0).ops;
    ASSERT_EQ(ops.size(), 1u);
    // Recorded coordinates are in twips, 1440 to the inch. The picture is twice as wide as high,
    // so a height of 2 cm makes it 4 cm wide, about 2268 twips. It starts at 10 mm, about 567
    // twips.
    EXPECT_NEAR(ops[0].to.x() - ops[0].at.x(), 4 * 1440 / 2.54, 1);
    EXPECT_NEAR(ops[0].at.x(), 10 * 1440 / 25.4, 1);
    // The scale the caller had set must be in force again, or later positions in millimetres would
    // be read in another unit.
    EXPECT_EQ(p.scaleMode(), printer::ScaleMode::Millimeters);
}
