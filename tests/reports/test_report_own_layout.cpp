// The user's own ten-column report, and the chunked and own-layout reports read back from a PDF.
#include "reports/reports_fixture.h"
#include "report_engine/report_furniture.h"

#include "foundation/error_reporter.h"
#include "invoice_print/pdf_reading.h"
#include "report_engine/frmTulostin.h"
#include "report_engine/report_chunk.h"
#include "report_engine/report_own_layout.h"

#include <QPushButton>
#include <QTemporaryDir>

namespace hook = platform::forms::testhook;
using namespace platform::forms;
using namespace VareZevYht2;

// Prints the user's own column layout through se_RsOmaPaperille and checks the recorded pages:
// which fields land in which columns, what a test print holds, and that the page limit is used up
// by a single report. The limit is the global gTulosteenSivuraja, which a test sets just before
// printing and expects to find at 0 afterwards, whether the report printed, was empty, was
// declined or failed. The last test sends an own layout and then two titled groups to the PDF
// printer and reads the text back from the files.
class OwnLayout : public ReportsFixture {
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        neverAsk();
        // Puts a date text on file, so the test-print case can check that it does not reach the
        // page.
        se_IniKirjoita(company + "tulpvm.oma", {}, "txtTulostuspaiva", "14.12.2026");
    }

    // n rows "Rivi 1"... with 1.25 each.
    platform::dao::Recordset rows(int n)
    {
        QList<QVariantList> r;
        for (int i = 1; i <= n; ++i)
            r.append({QString("Rivi %1").arg(i), 1.25});
        return table("CREATE TABLE Rivit (Nimi TEXT(20), Summa DOUBLE)", "INSERT INTO Rivit VALUES (?, ?)", r);
    }

    void print(platform::dao::Recordset &rs, const QString &marker = QString())
    {
        se_RsOmaPaperille(rs, "Oma lista", "", "", "Nimi;Summa", "Nimi;Summa", "3;2", "v;0.00", marker, 10, "");
    }
};

TEST_F(OwnLayout, TestPrintIsSeventeenRowsAndTheirSumsOnOnePage)
{
    auto rs = rows(40);
    // The limit of one page works together with the marker: the marker stops the 40 rows at 17 and
    // still prints their sums. Without it, as in the page-limit test, the sums are left out.
    gTulosteenSivuraja = 1;
    print(rs, kTestituloste);
    EXPECT_EQ(gTulosteenSivuraja, 0);
    ASSERT_EQ(jobs->size(), 1u);
    ASSERT_EQ(jobs->back().pages.size(), 1u);
    const printer::Page &page = jobs->back().pages.at(0);
    EXPECT_TRUE(find(page, "Rivi 17"));
    EXPECT_FALSE(find(page, "Rivi 18"));
    EXPECT_TRUE(find(page, "21,25"));  // 17 × 1,25
    EXPECT_TRUE(find(page, "Sivu 1"));
    EXPECT_EQ(lines(page).size(), 4u);  // the heading's two, the rule over the sums, the footer's
    EXPECT_FALSE(find(page, "14.12.2026"));
    EXPECT_TRUE(find(page, "Testiyritys Oy"));
    const printer::DrawOp *title = find(page, "Oma lista");
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->font.bold);
    EXPECT_EQ(title->font.size, 14);
    EXPECT_NEAR(title->scaledAt.y(), 1.0, 1e-9);
}

// Layout columns take their fields by name (any case), in any number and order; captions print as
// they are; a column without a field keeps its caption and its room.
TEST_F(OwnLayout, ColumnsTakeTheirFieldsByName)
{
    auto rs = table("CREATE TABLE Tuotteet (Nimi TEXT(20), Hinta DOUBLE, Kpl LONG)",
                    "INSERT INTO Tuotteet VALUES (?, ?, ?)", {{"Kynä", 1.005, 3}, {"Vihko", 2.004, 4}});
    // Six layout columns over three fields. Hinta is used twice, with "." and "0.00", to set raw
    // against rounded figures; the third entry names no field and the fifth names one that does
    // not exist.
    se_RsOmaPaperille(rs, "Oma", "", "", "nimi;HINTA;;hinta;Puuttuu;Nimi", "*;Tarkka;Tyhjä;Pyöristetty;Puuttuva;",
                      "3;2;1.5;2;1.5;2", "v;.;v;0.00;v;v", "", 10, "");
    ASSERT_EQ(jobs->size(), 1u);
    const printer::Page &page = jobs->back().pages.at(0);
    printer::Printer &p = printer::current();
    const QStringList t = texts(page);
    // Here "*" is printed as it stands, while in the ordinary report it suppresses the caption.
    EXPECT_TRUE(t.contains("*"));
    EXPECT_TRUE(t.contains("Tyhjä") && t.contains("Puuttuva"));
    EXPECT_FALSE(t.contains("Nimi") || t.contains("Kpl"));  // an empty caption prints no field name
    EXPECT_EQ(t.count("Kynä"), 2);                          // one field in two columns
    // The columns without a field still take their 1.5 cm and gap, which puts the fourth at 8.3
    // and the sixth at 12.0.
    const double x4 = 1.5 + 3 + 0.1 + 2 + 0.1 + 1.5 + 0.1;
    const double x6 = x4 + 2 + 0.1 + 1.5 + 0.1;
    ASSERT_TRUE(find(page, "Pyöristetty") && find(page, "1,01"));
    EXPECT_NEAR(find(page, "1,01")->scaledAt.x() + p.textWidth("1,01"), x4 + 2, 1e-6);
    std::vector<const printer::DrawOp *> kyna;
    for (const printer::DrawOp &op : page.ops)
        if (op.kind == printer::DrawOp::Kind::Text && op.text == "Kynä")
            kyna.push_back(&op);
    ASSERT_EQ(kyna.size(), 2u);
    EXPECT_NEAR(kyna[1]->scaledAt.x(), x6, 1e-6);
    // "." shows and sums the raw values, "0.00" the printed ones.
    EXPECT_TRUE(find(page, "1,005"));
    // The raw values add up to 1.005 + 2.004 = 3.009, the printed ones to 1.01 + 2.00 = 3.01.
    EXPECT_TRUE(find(page, " 3.009"));
    EXPECT_TRUE(find(page, "3,01"));
}

// Every way out of the report leaves no page limit for the next one.
TEST_F(OwnLayout, PageLimitIsClearedOnEveryWayOut)
{
    auto rs = rows(150);
    // Limit 1 without the test marker: the first page with its footer, no sums.
    gTulosteenSivuraja = 1;
    print(rs);
    EXPECT_EQ(gTulosteenSivuraja, 0);
    ASSERT_EQ(jobs->size(), 1u);
    ASSERT_EQ(jobs->back().pages.size(), 1u);
    EXPECT_TRUE(find(jobs->back().pages.at(0), "Sivu 1"));
    // All 150 rows would sum to 187,50, so this text would show that the report had run on to its
    // end.
    EXPECT_FALSE(find(jobs->back().pages.at(0), "187,50"));
    EXPECT_FALSE(printer::current().jobOpen());

    // An empty result.
    gTulosteenSivuraja = 1;
    auto empty = db.OpenRecordset("SELECT * FROM Rivit WHERE Nimi = 'x'");
    hook::queueMsgBoxAnswer(vbOK);
    print(empty);
    EXPECT_EQ(hook::lastShown().text, "Ei tulostettavia rivejä.");
    EXPECT_EQ(hook::lastShown().title, "Oma lista");
    EXPECT_EQ(gTulosteenSivuraja, 0);

    // A declined print start.
    gTulosteenSivuraja = 1;
    // Without this file the print start is asked about, and the queued handler answers by pressing
    // cancel. The job count stays at the 1 left by the first print.
    QFile::remove(root + "/kysytulo.oma");
    hook::queueModal<frmTulostin>([](frmTulostin &f) { f.cmdPeruuta->click(); });
    print(rs);
    EXPECT_EQ(gTulosteenSivuraja, 0);
    EXPECT_EQ(jobs->size(), 1u);

    // A printer failure: reported once, job discarded.
    neverAsk();
    auto failed = addRecordingPrinter("Rikki", [](printer::RecordingBackend &b) { b.setFailing(true); });
    printer::setDefaultPrinterName("Rikki");
    gTulosteenSivuraja = 1;
    expectReport();
    print(rs, kTestituloste);
    EXPECT_EQ(gTulosteenSivuraja, 0);
    EXPECT_TRUE(failed->empty());
    const QString problem = viimeisinRaportti().problemText;
    EXPECT_TRUE(problem.contains("2041") && problem.contains("se_RsOmaPaperille")) << problem.toStdString();
}

TEST_F(OwnLayout, TitledGroupAndOwnLayoutReadBackFromAPdf)
{
    // The check needs the external pdftotext program, so it is skipped where that is not
    // installed.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir folder;
    printer::setPdfSettings({folder.path(), {}});
    printer::setApplicationTitle("Raportti");
    printer::setDefaultPrinterName(printer::PdfPrinterName);
    printer::selectDefaultPrinter();
    auto rs = rows(3);

    print(rs);
    // Both jobs end up in Raportti.pdf, named after the application title, so the first text must
    // be read before the second job is printed.
    const QString own = pdfTeksti(folder.filePath("Raportti.pdf"));
    for (const char *text : {"Oma lista", "Testiyritys Oy", "Nimi", "Summa", "Rivi 3", "1,25", "3,75", "Sivu 1"})
        EXPECT_TRUE(own.contains(text)) << text << "\n" << own.toStdString();

    printer::Printer &p = printer::current();
    p.setScaleMode(printer::ScaleMode::Centimeters);
    p.setCurrentY(2);
    // Both groups go into one open job from the same recordset, so each call has to start again
    // from the first row. The sum "3,75" found twice at the end shows that both printed all three
    // rows.
    for (const char *customer : {"Asiakas A", "Asiakas B"}) {
        QString w = "3;2", f = "v;0.00";
        ASSERT_TRUE(VareZevYhteinen::se_RsPaperillePatka(rs, customer, "", "", "", w, f));
    }
    // The groups leave the page open, so the caller prints the footer with "Sivu 1" and ends the
    // job itself.
    se_RsPaperilleFooter();
    p.endDoc();
    const QString groups = pdfTeksti(folder.filePath("Raportti.pdf"));
    for (const char *text : {"Asiakas A", "Asiakas B", "Rivi 1", "1,25", "3,75", "Sivu 1"})
        EXPECT_TRUE(groups.contains(text)) << text << "\n" << groups.toStdString();
    EXPECT_EQ(groups.count("3,75"), 2);
}
