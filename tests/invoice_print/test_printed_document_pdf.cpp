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

    // Every amount with its thousands apart, on the row as in the sums under it.
    const QString rivi = rivinTeksti(teksti, QStringLiteral("Asennustyö"));
    for (const char *luku : {"1000", "72,79", "58 000,00", "25,5", "14 790,00"})
        EXPECT_EQ(kertaa(rivi, QString::fromUtf8(luku)), 1) << luku << "\n" << teksti.toStdString();
    EXPECT_EQ(kertaa(rivi, QStringLiteral("72 790,00")), 2) << teksti.toStdString();  // row total and gross
    EXPECT_TRUE(teksti.contains(QStringLiteral("Ruuvipakkaus 5x50"))) << teksti.toStdString();
    EXPECT_FALSE(teksti.contains(QRegularExpression(QStringLiteral("(?<![0-9])[0-9]{4,},[0-9]{2}"))))
        << teksti.toStdString();

    const QString verot = w.pnlAlvMkYht->text();
    const QString loppusumma = w.pnlLoppusumma->text();
    ASSERT_EQ(verot, QStringLiteral("14796,29"));
    ASSERT_EQ(loppusumma, QStringLiteral("72820,99"));
    // The sums line under the rows: the VAT total and the gross total.
    const QString summat = rivinTeksti(teksti, QStringLiteral("14 796,29"));
    EXPECT_GE(kertaa(summat, QStringLiteral("72 820,99")), 1) << teksti.toStdString();

    // The breakdown as a table under its captions, one line for the one rate: its tax is the VAT
    // total of the rows, its gross the final sum.
    EXPECT_TRUE(teksti.contains(QRegularExpression(QStringLiteral("ALV-erittely: +Veroton +Vero +Verollinen *\n"))))
        << teksti.toStdString();
    EXPECT_TRUE(teksti.contains(
        QRegularExpression(QStringLiteral("\n +ALV 25,5 % +58 024,70 +14 796,29 +72 820,99 *\n"))))
        << teksti.toStdString();
    EXPECT_EQ(teksti.count(QRegularExpression(QStringLiteral("\n +ALV [0-9,]+ % "))), 1) << teksti.toStdString();
    EXPECT_TRUE(teksti.contains(QRegularExpression(QStringLiteral("Maksettava +72 820,99 EURO"))))
        << teksti.toStdString();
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

        // What is owed, or what the customer gets back, and the due date only when something is owed.
        const QString maara = LsTulosta::ryhmiteltyRaha(std::abs(VareZevYht2::fe_yleisval(loppusumma)));
        const QRegularExpression maksettava(QStringLiteral("Maksettava +") + QRegularExpression::escape(maara)
                                            + QStringLiteral(" EURO"));
        const QRegularExpression hyvitys(QStringLiteral("Hyvitys +") + QRegularExpression::escape(maara)
                                         + QStringLiteral(" EURO"));
        EXPECT_EQ(teksti.contains(maksettava), t.maksettava) << teksti.toStdString();
        EXPECT_EQ(teksti.contains(hyvitys), !t.maksettava) << teksti.toStdString();
        EXPECT_EQ(teksti.contains(QStringLiteral("Maksettava")), t.maksettava) << teksti.toStdString();
        EXPECT_EQ(teksti.contains(QStringLiteral("15.2.2024")), t.maksettava) << teksti.toStdString();

        // The transfer form, from the payee's caption on: the amount only when something is owed.
        const QString lomake = teksti.mid(teksti.indexOf(QStringLiteral("Saajan")));
        ASSERT_TRUE(lomake.contains(QStringLiteral("Förf.dag"))) << teksti.toStdString();
        EXPECT_EQ(lomake.contains(maara), t.maksettava) << maara.toStdString() << "\n" << lomake.toStdString();
        // The payee's account: in the header, and on the form only when something is owed.
        EXPECT_EQ(teksti.count(QStringLiteral("FI2112345600000785")), t.maksettava ? 2 : 1) << teksti.toStdString();
    }
}

}  // namespace
