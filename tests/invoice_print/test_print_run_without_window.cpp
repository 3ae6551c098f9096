// The print run of a document that no window shows: the screen document built here (header arrays
// and row buffer, computed by the entry arithmetic) printed through the shipped layout to a PDF and
// read back: its rows, the column totals under them, the VAT breakdown and the sum to pay.
#include "pdf_print_fixture.h"

#include "documents/screen/array_screen.h"
#include "documents/screen/row_arithmetic.h"
#include "documents/screen/screen_vat_breakdown.h"
#include "documents/screen/summary_totals.h"
#include "invoice_print/print_columns.h"
#include "invoice_print/print_run.h"

#include <optional>

using namespace LsGlobaalit;

namespace {

class PrintRunWithoutWindow : public PdfPrintFixture {
protected:
    void TearDown() override
    {
        ruutu.reset();
        PdfPrintFixture::TearDown();
    }

    // The document with its header and the rows (name, quantity, unit price, VAT %), computed.
    void asiakirjaIlmanIkkunaa(Tuoterivit rivit)
    {
        ruutu.emplace();
        UserDataOts1(0, 1) = QStringLiteral("2001");
        UserDataOts1(1, 1) = QStringLiteral("1.2.2024");
        UserDataOts1(2, 1) = QStringLiteral("14 pv netto");
        UserDataOts1(3, 1) = QStringLiteral("15.2.2024");
        UserDataOts1(4, 1) = QStringLiteral("12345672");
        UserDataLaskOs(0, 1) = QStringLiteral("Ikkunaton Oy");
        tuoterivit(rivit);
        ruutu->tuoterivitUudelleen();
        platform::dao::Recordset &rs = ruutu->tuoterivit();
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            LsLaskunSyotto::LaskeTuoterivinLuvut(*ruutu, 5);
        rs.MoveFirst();
        LsLaskunSyotto::LaskeSummat(*ruutu);
    }

    std::optional<LsLaskunSyotto::Taulukkoruutu> ruutu;
};

TEST_F(PrintRunWithoutWindow, TheDocumentsRowsAndTotalsAreOnThePaper)
{
    if (!pdfTyokalut())
        GTEST_SKIP() << "poppler-utils and zbar-tools are needed (scripts/install-deps.sh)";
    // Prices with VAT, as the entry window's own print of them (PrintedDocumentPdf) shows.
    asiakirjaIlmanIkkunaa({{"Asennustyö", 1000, 72.79, 25.5},
                           {"Ruuvipakkaus 5x50", 1, 10, 25.5},
                           {"Ruuvipakkaus 5x50", 1, 10, 25.5},
                           {"Kaapeli MMJ 3x1,5", 1, 10.99, 25.5}});
    ASSERT_EQ(LsLaskunSyotto::laskuruutu(), &*ruutu);  // the arithmetic's screen is the document
    ASSERT_EQ(ruutu->paneelit.alv, QStringLiteral("14796,29"));
    ASSERT_EQ(ruutu->paneelit.brutto, QStringLiteral("72820,99"));

    printer::setPdfSettings({kansio.path(), {}});
    printer::selectPrinter(printer::PdfPrinterName);
    LsTulosta::Tulostuspyynto pyynto;
    pyynto.pdf = QStringLiteral("ikkunaton");
    pyynto.laskeAsiakirja = [] { LsLaskunSyotto::LaskeALVerittely(); };
    hook::clearShown();
    {
        std::optional<LsTulosta::TulostettuAjo> ajo = LsTulosta::TulostaRuudunAsiakirja(*ruutu, pyynto);
        ASSERT_TRUE(ajo.has_value());
        EXPECT_EQ(ajo->laji(), LsTulosta::Asiakirjalaji::Lasku);
    }
    EXPECT_TRUE(hook::shown().isEmpty()) << hook::shown().value(0).text.toStdString();  // no question, no error
    const QString teksti = pdfTeksti(kansio.filePath(QStringLiteral("ikkunaton.pdf")));

    // The shipped layout prints every amount with its thousands apart.
    const QString rivi = rivinTeksti(teksti, QStringLiteral("Asennustyö"));
    for (const char *luku : {"1000", "72,79", "58 000,00", "25,5", "14 790,00"})
        EXPECT_EQ(kertaa(rivi, QString::fromUtf8(luku)), 1) << luku << "\n" << teksti.toStdString();
    for (const char *nimike : {"Ruuvipakkaus 5x50", "Kaapeli MMJ 3x1,5", "Ikkunaton Oy", "2001"})
        EXPECT_TRUE(teksti.contains(QString::fromUtf8(nimike))) << nimike << "\n" << teksti.toStdString();

    // The sums line under the rows: the document's column totals under their columns.
    const LsLaskunSyotto::Sarakesummat &p = ruutu->paneelit;
    const QString summat = rivinTeksti(teksti, LsTulosta::tuhannetErilleen(p.netto));
    for (const QString &summa : {p.netto, p.alv})
        EXPECT_EQ(kertaa(summat, LsTulosta::tuhannetErilleen(summa)), 1) << summa.toStdString() << "\n" << teksti.toStdString();
    EXPECT_EQ(kertaa(summat, LsTulosta::tuhannetErilleen(p.brutto)), 2) << teksti.toStdString();  // = the row total
    // The breakdown computed before the print, and the sum to pay.
    EXPECT_TRUE(teksti.contains(QRegularExpression(QStringLiteral("ALV 25,5 % +58 024,70 +14 796,29 +72 820,99"))))
        << teksti.toStdString();
    EXPECT_TRUE(teksti.contains(QRegularExpression(QStringLiteral("Maksettava +72 820,99 EURO"))))
        << teksti.toStdString();
}

}  // namespace
