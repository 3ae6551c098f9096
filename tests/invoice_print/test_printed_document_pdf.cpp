// Invoices of a new company printed through the shipped layout to the PDF printer and read back:
// large amounts stand apart as words of their own, the VAT breakdown adds up to the totals printed
// above it, and a credit note reads as one and asks for no payment.
#include "pdf_print_fixture.h"

#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "invoice_print/document_variables.h"
#include "platform/forms/vbconstants.h"

using namespace platform::forms;

namespace {

class PrintedDocumentPdf : public PdfPrintFixture {
protected:
    // Prints the document on the window to a PDF in its own folder, without saving it; the path.
    QString tulosta(frmLasku &w, const QString &nimi)
    {
        LsGlobaalit::UserDataOts1(4, 1) = QStringLiteral("12345672");
        const QString polku = kansio.filePath(nimi);
        QDir().mkpath(polku);
        printer::setPdfSettings({polku, {}});
        printer::setDefaultPrinterName(printer::PdfPrinterName);
        printer::setApplicationTitle(nimi);
        hook::queueMsgBoxAnswer(vbNo);
        w.TulostaLasku2();
        return polku + u'/' + nimi + QStringLiteral(".pdf");
    }
};

TEST_F(PrintedDocumentPdf, LargeAmountsStandApartAndTheVatBreakdownAddsUpToThePrintedTotals)
{
    if (!pdfTyokalut())
        GTEST_SKIP() << "poppler-utils and zbar-tools are needed (scripts/install-deps.sh)";
    // Prices with VAT: the rows' own VAT adds up to 14796,29, while the VAT derived from the gross
    // total 72820,99 would be 14796,30.
    frmLasku &w = asiakirja({{"Asennustyö", 1000, 72.79, 25.5},
                             {"Ruuvipakkaus 5x50", 1, 10, 25.5},
                             {"Ruuvipakkaus 5x50", 1, 10, 25.5},
                             {"Kaapeli MMJ 3x1,5", 1, 10.99, 25.5}});
    const QString teksti = pdfTeksti(tulosta(w, QStringLiteral("suuret")));

    const QStringList rivi = rivinSanat(teksti, QStringLiteral("Asennustyö"));
    for (const char *luku : {"1000", "72,79", "58000,00", "25,5", "14790,00"})
        EXPECT_EQ(rivi.count(QString::fromUtf8(luku)), 1) << luku << "\n" << teksti.toStdString();
    EXPECT_EQ(rivi.count(QStringLiteral("72790,00")), 2) << teksti.toStdString();  // row total and gross
    EXPECT_TRUE(teksti.contains(QStringLiteral("Ruuvipakkaus 5x50"))) << teksti.toStdString();

    // The sums line under the rows: the VAT total and the gross total.
    const QString verot = w.pnlAlvMkYht->text();
    const QString loppusumma = w.pnlLoppusumma->text();
    ASSERT_EQ(verot, QStringLiteral("14796,29"));
    const QStringList summat = rivinSanat(teksti, verot);
    EXPECT_TRUE(summat.contains(loppusumma)) << teksti.toStdString();

    // The breakdown: its taxes add up to the VAT total, its gross to the final sum.
    const QRegularExpressionMatch erittely =
        QRegularExpression(QStringLiteral("ALV-erittely:\\s+(.*\\S)\\s*\n")).match(teksti);
    ASSERT_TRUE(erittely.hasMatch()) << teksti.toStdString();
    const QString osat = erittely.captured(1);
    double verotYhteensa = 0;
    auto kanta = QRegularExpression(QStringLiteral("(\\S+) ALV \\S+ % (\\S+)")).globalMatch(osat);
    int kantoja = 0;
    for (; kanta.hasNext(); ++kantoja)
        verotYhteensa += VareZevYht2::fe_yleisval(kanta.next().captured(2));
    EXPECT_EQ(kantoja, 1) << osat.toStdString();
    EXPECT_EQ(VareZevYht2::pyoristettyTeksti(verotYhteensa, 2), verot) << osat.toStdString();
    EXPECT_TRUE(osat.endsWith(QStringLiteral(" = ") + loppusumma)) << osat.toStdString();
    EXPECT_EQ(osat, QStringLiteral("58024,70 ALV 25,5 % 14796,29 = 72820,99"));
}

TEST_F(PrintedDocumentPdf, ACreditNoteReadsAsOneAndNothingAsksForPayment)
{
    if (!pdfTyokalut())
        GTEST_SKIP() << "poppler-utils and zbar-tools are needed (scripts/install-deps.sh)";
    struct Tapaus {
        const char *nimi;
        double maara;    // of one row at 72,79 €, VAT included
        double toinen;   // a second such row; 0: none
        const char *otsikko;
        bool maksettava;
    };
    const Tapaus tapaukset[] = {
        {"hyvitys", -2, 0, "HYVITYSLASKU", false},
        {"nolla", 1, -1, "LASKU", false},
        {"lasku", 2, 0, "LASKU", true},
    };
    for (const Tapaus &t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        frmLasku &w = t.toinen != 0 ? asiakirja({{"Asennustyö", t.maara, 72.79, 25.5}, {"Asennustyö", t.toinen, 72.79, 25.5}})
                                    : asiakirja({{"Asennustyö", t.maara, 72.79, 25.5}});
        const QString loppusumma = w.pnlLoppusumma->text();
        const QString pdf = tulosta(w, QString::fromLatin1(t.nimi));
        const QString teksti = pdfTeksti(pdf);

        EXPECT_TRUE(rivinSanat(teksti, QStringLiteral("Testiyritys")).contains(QString::fromLatin1(t.otsikko)))
            << teksti.toStdString();
        EXPECT_EQ(teksti.contains(QStringLiteral("Virtuaaliviivakoodi")), t.maksettava) << teksti.toStdString();
        const QString kuva = alaosanKuva(pdf, QDir(kansio.filePath(QString::fromLatin1(t.nimi))));
        ASSERT_FALSE(kuva.isEmpty());
        EXPECT_EQ(luettuViivakoodi(kuva).isEmpty(), !t.maksettava);

        // The transfer form, from the payee's caption on: the amount only when something is owed.
        const QString lomake = teksti.mid(teksti.indexOf(QStringLiteral("Saajan")));
        // The form is there, with its due date.
        ASSERT_TRUE(lomake.contains(QRegularExpression(QStringLiteral("Förf\\.dag\\s+15\\.2\\.2024"))))
            << teksti.toStdString();
        QString maara = LsTulosta::ryhmiteltyRaha(std::abs(VareZevYht2::fe_yleisval(loppusumma)));
        EXPECT_EQ(lomake.contains(maara), t.maksettava) << maara.toStdString() << "\n" << lomake.toStdString();
    }
}

}  // namespace
