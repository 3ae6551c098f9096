// The demo company's eight-row invoice printed through the shipped layout to the PDF printer, read
// back as a reader and a bank's scanner read it: its text, and its bank barcode from a 600 dpi raster.
#include "pdf_reading.h"
#include "print_run_fixture.h"

#include "app/demo/demo_company.h"
#include "company/company_settings.h"
#include "foundation/error_reporter.h"
#include "foundation/numbers_money.h"
#include "foundation/reference_numbers.h"
#include "documents/stored/stored_documents.h"
#include "invoice_print/document_variables.h"
#include "invoice_print/invoice_barcodes.h"
#include "platform/forms/vbconstants.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace LsGlobaalit;
using namespace platform::forms;

namespace {

class DemoInvoicePdf : public PrintRunFixture {
protected:
    // The demo root with the shipped layouts, the entry window on the demo company's eight-row
    // invoice (or the stored document the condition picks) opened for correcting.
    frmLasku &demolasku(const QString &ehto = QStringLiteral("Laskunnumero = '4'"))
    {
        const QString lom = QStringLiteral(VELMOR_SOURCE_DIR "/data/lom/");
        for (const QString &nimi : QDir(lom).entryList({QStringLiteral("*.lom")}, QDir::Files))
            QFile::copy(lom + nimi, root + u'/' + nimi);
        EXPECT_TRUE(luoyritys::luoEsittelyaineisto(root));
        QmvAloitus::gLaskutustietokanta = QmvAloitus::gTyoHakemisto + QStringLiteral("esimerkki.qas");
        frmLasku &w = open();
        auto db = platform::dao::Database::open(QmvAloitus::gLaskutustietokanta);
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Laskuntunniste, Laskunnumero, Loppusumma, Viitenumero "
                                                  "FROM Laskuotsikot WHERE ")
                                       + ehto,
                                   platform::dao::dbOpenSnapshot);
        tunniste = rs.Fields[0].Value().toString();
        numero = rs.Fields[1].Value().toString();
        loppusumma = rs.Fields[2].Value().toDouble();
        viite = rs.Fields[3].Value().toString();
        auto rivit = db.OpenRecordset(QStringLiteral("SELECT [alv %], Sum([alv mk]) FROM Tuoterivit WHERE "
                                                     "Laskuntunniste = ? GROUP BY [alv %]"),
                                      platform::dao::dbOpenSnapshot, {tunniste});
        for (; !rivit.Eof(); rivit.MoveNext())
            verot << rivit.Fields[1].Value().toDouble();
        rs.Close();
        rivit.Close();
        db.Close();
        LsTiedosto::PohjaksiVanhaLasku(tunniste, true);
        return w;
    }

    // Prints the document on the window to the PDF printer under the title, answering the
    // acceptance question with `hyvaksy`; the PDF.
    QString tulosta(frmLasku &w, const QString &otsikko, int hyvaksy)
    {
        printer::setPdfSettings({kansio.path(), {}});
        printer::setDefaultPrinterName(printer::PdfPrinterName);
        printer::setApplicationTitle(otsikko);
        hook::queueMsgBoxAnswer(hyvaksy);
        w.TulostaLasku2();
        EXPECT_EQ(hook::lastShown().text, "Hyväksytäänkö lasku?");
        return kansio.filePath(otsikko + QStringLiteral(".pdf"));
    }

    QTemporaryDir kansio;
    QString tunniste, numero, viite;
    double loppusumma = 0;
    QList<double> verot;
};

TEST_F(DemoInvoicePdf, ThePdfReadsAndItsBarcodeScans)
{
    if (!pdfTyokalut())
        GTEST_SKIP() << "poppler-utils and zbar-tools are needed (scripts/install-deps.sh)";
    frmLasku &w = demolasku();
    ASSERT_EQ(ruudunRiveja(), 8);
    ASSERT_EQ(verot.size(), 2);
    LsTulosta::RuudunAsiakirja ruudulla(w);
    const QString virtuaalinen = LsTulosta::ViivakoodiVirtuaalinenAsiakirjasta(ruudulla);
    ASSERT_EQ(virtuaalinen.size(), 54);

    const QString pdf = tulosta(w, QStringLiteral("Lasku_") + numero + QStringLiteral("_Toinen Tmi"), vbYes);
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(ruudunRiveja(), 0);  // accepted and saved: the screen is cleared

    // What a reader finds.
    const QString teksti = pdfTeksti(pdf);
    // The reference the demo formed for its customer, printed in groups of five.
    EXPECT_TRUE(VareZevYhteinen::fe_OnkoViiteOK(viite)) << viite.toStdString();
    QStringList odotetut{QStringLiteral("Toinen Tmi"), LsTulosta::ryhmiteltyRaha(loppusumma),
                         LsPerustiedot::Perustieto(QStringLiteral("IBAN1")), SEPA::rf_ViiteRyhmina(viite).trimmed()};
    for (double vero : verot)
        odotetut << VareZevYht2::fe_RahaTekstiksi(vero);
    odotetut << QStringLiteral("Virtuaaliviivakoodi ") + virtuaalinen;
    for (const QString &o : odotetut)
        EXPECT_TRUE(teksti.contains(o)) << o.toStdString() << "\n" << teksti.toStdString();
    // The billing name stands in the address and again in the transfer form's payer block.
    EXPECT_GE(teksti.count(QStringLiteral("Toinen Tmi")), 2) << teksti.toStdString();
    // Every amount in one form: none of four digits or more without its thousands apart, the
    // final sum grouped as "Maksettava", and the VAT breakdown one rate a line.
    EXPECT_GE(loppusumma, 1000);
    EXPECT_FALSE(teksti.contains(QRegularExpression(QStringLiteral("(?<![0-9])[0-9]{4,},[0-9]{2}"))))
        << teksti.toStdString();
    EXPECT_TRUE(teksti.contains(QRegularExpression(QStringLiteral("Maksettava +")
                                                   + QRegularExpression::escape(LsTulosta::ryhmiteltyRaha(loppusumma))
                                                   + QStringLiteral(" EURO"))))
        << teksti.toStdString();
    const QRegularExpression kantarivi(QStringLiteral("^ +ALV [0-9,]+ % +[0-9 ]+,[0-9]{2} +[0-9 ]+,[0-9]{2} +[0-9 ]+,[0-9]{2} *$"),
                                       QRegularExpression::MultilineOption);
    EXPECT_EQ(teksti.count(kantarivi), 2)
        << teksti.toStdString();
    EXPECT_FALSE(teksti.contains(QStringLiteral(" + "))) << teksti.toStdString();  // no run-on line

    // What a scanner finds: the lower part of the sheet at 600 dpi.
    const QString kuva = alaosanKuva(pdf, QDir(kansio.path()));
    ASSERT_FALSE(kuva.isEmpty());
    EXPECT_EQ(luettuViivakoodi(kuva), virtuaalinen);

    // A scan line through the bars, thresholded at half grey: every bar and gap whole modules.
    QImage ala(kuva);
    ASSERT_FALSE(ala.isNull());
    ala = ala.convertToFormat(QImage::Format_Grayscale8);
    // The barcode's top is 27,75 cm below the printable area's (a margin of 100 pixels at 600 dpi);
    // the line 40 pixels lower, from the left edge of the sheet to 3300 pixels, crosses only bars.
    const int rivi = qRound(27.75 / 2.54 * 600) + 100 - 5600 + 40;
    ASSERT_LT(rivi, ala.height());
    const uchar *r = ala.constScanLine(rivi);
    int x = 0;
    while (x < 3300 && r[x] >= 128)
        ++x;
    EXPECT_NEAR(x, qRound(2 / 2.54 * 600) + 100, 1);
    int loppu = 3300;
    while (loppu > x && r[loppu] >= 128)
        --loppu;
    int moduuleja = 0;
    for (int alku = x; alku <= loppu;) {
        const bool musta = r[alku] < 128;
        int pituus = 0;
        while (alku + pituus <= loppu && (r[alku + pituus] < 128) == musta)
            ++pituus;
        EXPECT_EQ(pituus % 7, 0) << "run at " << alku << " of " << pituus << " pixels";
        moduuleja += pituus / 7;
        alku += pituus;
    }
    // Start, 27 digit pairs, check and stop: 332 modules from the first bar to the last.
    EXPECT_EQ(moduuleja, 332);
}

TEST_F(DemoInvoicePdf, TheDemoCreditNoteReadsAsOneAndAsksForNoPayment)
{
    if (!pdfTyokalut())
        GTEST_SKIP() << "poppler-utils and zbar-tools are needed (scripts/install-deps.sh)";
    frmLasku &w = demolasku(QStringLiteral("Loppusumma < 0"));
    ASSERT_LT(loppusumma, 0);
    const QString erapaiva = LsGlobaalit::UserDataOts1(3, 1).toString();
    ASSERT_FALSE(erapaiva.isEmpty());
    const QString pdf = tulosta(w, QStringLiteral("Hyvitys_") + numero, vbNo);
    ASSERT_TRUE(QFile::exists(pdf));

    const QString teksti = pdfTeksti(pdf);
    EXPECT_TRUE(teksti.contains(QStringLiteral("HYVITYSLASKU"))) << teksti.toStdString();
    EXPECT_TRUE(teksti.contains(QRegularExpression(QStringLiteral("Hyvitys +")
                                                   + QRegularExpression::escape(LsTulosta::ryhmiteltyRaha(-loppusumma))
                                                   + QStringLiteral(" EURO"))))
        << teksti.toStdString();
    EXPECT_FALSE(teksti.contains(QStringLiteral("Maksettava"))) << teksti.toStdString();
    EXPECT_FALSE(teksti.contains(erapaiva)) << erapaiva.toStdString() << "\n" << teksti.toStdString();
    EXPECT_FALSE(teksti.contains(QStringLiteral("Virtuaaliviivakoodi"))) << teksti.toStdString();
    // The transfer form: its frame and captions, the payer, and nothing of the payee or the payment.
    const QString lomake = teksti.mid(teksti.indexOf(QStringLiteral("Saajan")));
    EXPECT_TRUE(lomake.contains(QStringLiteral("Förf.dag"))) << teksti.toStdString();
    EXPECT_FALSE(lomake.contains(LsPerustiedot::Perustieto(QStringLiteral("NIMI")))) << lomake.toStdString();
    EXPECT_FALSE(lomake.contains(SEPA::rf_ViiteRyhmina(viite).trimmed())) << lomake.toStdString();

    // A scanner finds no bank barcode.
    const QString kuva = alaosanKuva(pdf, QDir(kansio.path()));
    ASSERT_FALSE(kuva.isEmpty());
    EXPECT_EQ(luettuViivakoodi(kuva), QString());
}

}  // namespace
