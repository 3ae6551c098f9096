// The letter print stream printed on paper: letters on sheets, the sample of three, zones, line
// spacing, fonts, control lines and the OEM code page.
#include "reports/reports_fixture.h"

#include "invoice_print/pdf_reading.h"
#include "platform/printer/PdfBackend.h"
#include "report_engine/frmTulostin.h"
#include "report_engine/print_stream.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

using namespace platform::forms;

namespace {

// Prints a stream of coded lines and compares the recorded pages, or the PDF files, with what the
// codes ask for. The fixture turns the printer question off and names one stream file; a test
// writes its lines there with kirjoita(), runs the print routine and looks at the latest job.
// Lines beginning with E control the printing and do not appear on paper. In the others the first
// character gives the zone or the line step, the second the font, and the text follows.
class PrintStream : public ReportsFixture {
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        neverAsk();
        tiedosto = company + QStringLiteral("ekirje.txt");
    }

    // The stream's lines, written in the OEM code page with the line end given.
    void kirjoita(const QStringList &rivit, const char *loppu = "\r\n")
    {
        // Each line gets its line end, the last one included. Encoding to the OEM code page here
        // makes the letters ä, ö and Å a real test of the decoding.
        QByteArray tavut;
        for (const QString &r : rivit)
            tavut += platform::text::encode(r, platform::text::Codec::Oem) + loppu;
        writeBytes(tiedosto, tavut);
    }

    // n letters, each a zone line and a line below it.
    static QStringList kirjeet(int n)
    {
        // The stream opens with a control line that belongs to no letter, so n letters must give n
        // pages without an extra one at the front.
        QStringList rivit{QStringLiteral("EPL1 alku")};
        for (int i = 1; i <= n; ++i)
            rivit << QStringLiteral("EPLK%1").arg(i) << QStringLiteral("10Kirje %1").arg(i) << QStringLiteral(" 0rivi");
        return rivit;
    }

    // Looks at the newest job only, so after a second print run it shows the pages of that run.
    // at() throws for a missing page, which is why tests check the page count first.
    const printer::Page &sivu(int i) const { return jobs->back().pages.at(i); }

    QString tiedosto;
};

TEST_F(PrintStream, FiveLettersPrintThreeSheetsAsASampleAndFiveInFull)
{
    kirjoita(kirjeet(5));
    // Pairs of print mode and expected sheets: mode 2 stops after three of the five letters, and
    // modes 1 and 0 print them all.
    for (auto [tapa, sivuja] : {std::pair{2, 3}, {1, 5}, {0, 5}}) {
        SCOPED_TRACE(tapa);
        VareZevVemu::se_TulostaOhjauskoodeilla(tiedosto, tapa);
        ASSERT_FALSE(jobs->empty());
        ASSERT_EQ(int(jobs->back().pages.size()), sivuja);
        for (int i = 0; i < sivuja; ++i)
            EXPECT_EQ(texts(sivu(i)), QStringList({QStringLiteral("Kirje %1").arg(i + 1), "rivi"}));
    }
}

TEST_F(PrintStream, ZonesSpacingAndFonts)
{
    // Ten lines give seven texts, since EPLK, "EPL1 ohje" and "Exyz" print nothing. Plain \n line
    // ends are used here, where the other tests use \r\n.
    kirjoita({"EPLK", "10Nimi", " 0Katu", "01Kaksi alas", "-8Kolme alas", "+0Päälle", "38Vyöhyke 3", "EPL1 ohje",
              "Exyz", "6xKuusi"},
             "\n");
    VareZevVemu::se_TulostaOhjauskoodeilla(tiedosto, 1);
    ASSERT_EQ(jobs->size(), 1u);
    ASSERT_EQ(jobs->back().pages.size(), 1u);
    const printer::Page &s = sivu(0);
    EXPECT_EQ(texts(s), QStringList({"Nimi", "Katu", "Kaksi alas", "Kolme alas", "Päälle", "Vyöhyke 3", "Kuusi"}));
    const auto op = [&](const char *t) { return find(s, QString::fromUtf8(t)); };

    // The expected positions are built from measurements on the same printer. Scale and font must
    // be set before measuring, because the job leaves its own behind. Columns are counted in
    // widths of a 10 pt M, and line steps in the height of the font.
    printer::Printer &p = printer::current();
    p.setScaleMode(printer::ScaleMode::Centimeters);
    p.setFontName(QStringLiteral("Courier New"));
    p.setFontSize(10);
    p.setFontBold(false);
    const double m10 = p.textWidth(QStringLiteral("M"));
    const double rivi10 = p.textHeight(QStringLiteral("M"));
    p.setFontSize(9);
    const double rivi9 = p.textHeight(QStringLiteral("M"));

    const printer::DrawOp *nimi = op("Nimi");
    // Zone 1 begins at row 1, where a row is 5/12 cm, and at column 8 plus a margin of 0.6 cm. A
    // 10 pt Courier M is about 0.212 cm wide, so x is 8 * 0.212 + 0.6, or about 2.29 cm.
    EXPECT_NEAR(nimi->scaledAt.y(), 5.0 / 12, 1e-6);
    EXPECT_NEAR(nimi->scaledAt.x(), 8 * m10 + 0.6, 1e-6);
    EXPECT_NEAR(nimi->scaledAt.x(), 2.29, 0.02);
    EXPECT_EQ(nimi->font.name, QStringLiteral("Courier New"));
    EXPECT_EQ(nimi->font.size, 10);
    EXPECT_FALSE(nimi->font.bold || nimi->font.italic);
    // A blank code: one line lower, same column.
    EXPECT_NEAR(op("Katu")->scaledAt.x(), nimi->scaledAt.x(), 1e-6);
    EXPECT_NEAR(op("Katu")->scaledAt.y(), nimi->scaledAt.y() + rivi10, 1e-6);
    // "0" two lines (one empty between), in 9 pt; "-" three lines, 9 pt bold; "+" over the last.
    EXPECT_NEAR(op("Kaksi alas")->scaledAt.y(), op("Katu")->scaledAt.y() + 2 * rivi10, 1e-6);
    // The step down uses the font of the line above: this 9 pt line came two 10 pt heights below
    // "Katu", and the next comes three 9 pt heights below this one.
    EXPECT_EQ(op("Kaksi alas")->font.size, 9);
    EXPECT_NEAR(op("Kolme alas")->scaledAt.y(), op("Kaksi alas")->scaledAt.y() + 3 * rivi9, 1e-6);
    EXPECT_TRUE(op("Kolme alas")->font.bold);
    EXPECT_NEAR(op("Päälle")->scaledAt.y(), op("Kolme alas")->scaledAt.y(), 1e-6);
    // Zones 3 and 6 by their rows and columns; an unknown font code is 10 pt.
    EXPECT_NEAR(op("Vyöhyke 3")->scaledAt.y(), 20 * 5.0 / 12, 1e-6);
    EXPECT_NEAR(op("Vyöhyke 3")->scaledAt.x(), 0.6, 1e-6);
    // Row 57 is 23.75 cm down the page. Zones are placed from the top of the page, so the lines
    // printed earlier do not shift them.
    EXPECT_NEAR(op("Kuusi")->scaledAt.y(), 57 * 5.0 / 12, 1e-6);
    EXPECT_NEAR(op("Kuusi")->scaledAt.x(), 6 * m10 + 0.6, 1e-6);
    EXPECT_EQ(op("Kuusi")->font.size, 10);
}

TEST_F(PrintStream, ALetterStartingInTheZoneTheLastOneEndedInStillStartsAtItsRow)
{
    // Both letters use zone 1 only. If the zone were remembered across EPLK, the second letter
    // would not be moved to its row and "Toka" would miss 5/12 cm.
    kirjoita({"EPLK", "10Eka", "EPLK", "10Toka"});
    VareZevVemu::se_TulostaOhjauskoodeilla(tiedosto, 1);
    ASSERT_EQ(jobs->back().pages.size(), 2u);
    EXPECT_NEAR(find(sivu(1), QStringLiteral("Toka"))->scaledAt.y(), 5.0 / 12, 1e-6);
}

TEST_F(PrintStream, OemLettersReadBackFromThePdf)
{
    ASSERT_TRUE(pdfTyokalut()) << "poppler-utils: scripts/install-deps.sh";
    kirjoita({"EPLK", "10Hyvä asiakas, öljylasku Åland"});
    QTemporaryDir kansio;
    // The PDF goes to a temporary directory under the application title, hence kirjeet.pdf. The
    // settings are shared by the whole process, so they are cleared again after printing.
    printer::setPdfSettings({kansio.path(), {}});
    printer::setDefaultPrinterName(printer::PdfPrinterName);
    printer::setApplicationTitle(QStringLiteral("kirjeet"));
    VareZevVemu::se_TulostaOhjauskoodeilla(tiedosto, 1);
    printer::setPdfSettings({});
    EXPECT_TRUE(pdfTeksti(kansio.filePath(QStringLiteral("kirjeet.pdf"))).contains(QStringLiteral("Hyvä asiakas, öljylasku Åland")));
}

TEST_F(PrintStream, PdfModeMakesOneFileForEachLetterByItsName)
{
    ASSERT_TRUE(pdfTyokalut()) << "poppler-utils: scripts/install-deps.sh";
    // Two letters, each begun by an EPLK line, with control lines before and inside the first. The
    // file names are paired with the letters by order, not by anything in the text.
    kirjoita({"EPL1 otsikko", "EPLKFI00100", "10Hyvä asiakas", " 1Rivi 1001 öljy", "EPL8DEFF", "EPLKFI00200",
              "10Toinen asiakas", " 1Rivi 2002 ääni"});
    QTemporaryDir kansio;
    printer::setPdfSettings({kansio.path(), {}});
    printer::setApplicationTitle(QStringLiteral("Velmor"));
    VareZevVemu::se_TulostaOhjauskoodeillaPdf(tiedosto, printer::PdfPrinterName,
                                              {QStringLiteral("muistutus-1001"), QStringLiteral("muistutus-2002")});
    printer::setPdfSettings({});
    // The routine must put the title back, since the title decides the name of a PDF printed
    // later.
    EXPECT_EQ(printer::applicationTitle(), QStringLiteral("Velmor"));
    EXPECT_EQ(QDir(kansio.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("muistutus-1001.pdf"), QStringLiteral("muistutus-2002.pdf")}));
    const QString eka = pdfTeksti(kansio.filePath(QStringLiteral("muistutus-1001.pdf")));
    // The first file must hold its own row and nothing with the second letter's number, which
    // shows that the split falls between the letters.
    EXPECT_TRUE(eka.contains(QStringLiteral("Rivi 1001 öljy")) && !eka.contains(QStringLiteral("2002"))) << eka.toStdString();
    EXPECT_FALSE(eka.contains(QStringLiteral("EPL"))) << eka.toStdString();
    EXPECT_TRUE(pdfTeksti(kansio.filePath(QStringLiteral("muistutus-2002.pdf"))).contains(QStringLiteral("Rivi 2002 ääni")));
}

TEST_F(PrintStream, NoPrinterReadsNothingAndAMissingFileIsReportedOnce)
{
    // The missing file makes the order visible: had the stream been opened before the printer was
    // chosen, the failure would have raised a report. Cancelling must end the run earlier.
    VareZevYht2::se_IniKirjoita(root + QStringLiteral("/kysytulo.oma"), {}, QStringLiteral("chkKysyTulostin"), QStringLiteral("1"));
    testhook::queueModal<frmTulostin>([](frmTulostin &f) { f.cmdPeruuta->click(); });
    VareZevVemu::se_TulostaOhjauskoodeilla(company + QStringLiteral("puuttuu.txt"), 1);
    EXPECT_TRUE(jobs->empty());
    EXPECT_EQ(testhook::pendingAnswers(), 0) << "no problem report: the file was not opened";

    neverAsk();
    expectReport();
    // Now a printer is available, so the routine gets as far as the file. It must report the
    // failure and leave no document open for the next print.
    VareZevVemu::se_TulostaOhjauskoodeilla(company + QStringLiteral("puuttuu.txt"), 1);
    EXPECT_TRUE(jobs->empty());
    EXPECT_FALSE(printer::current().jobOpen());
    EXPECT_TRUE(VareZevYht2::viimeisinRaportti().problemText.contains(QStringLiteral("se_TulostaOhjauskoodeilla")));
}

}  // namespace
