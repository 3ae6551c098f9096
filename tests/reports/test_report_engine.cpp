// The paper report engine, by the positions and fonts the recording printer keeps.
#include "reports/reports_fixture.h"

#include "foundation/error_reporter.h"
#include "report_engine/report_columns.h"
#include "report_engine/report_engine.h"
#include "report_engine/report_furniture.h"

#include <cmath>

namespace hook = platform::forms::testhook;
using namespace platform::forms;
using namespace VareZevYht2;

class ReportEngine : public ReportsFixture {
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        neverAsk();
        // The date is switched on and its text fixed, so the heading does not depend on the day of
        // the run. The heading test later sets the switch to "0" to see the date disappear.
        se_IniKirjoita(company + "tulpvm.oma", {}, "chkTulostetaan", "1");
        se_IniKirjoita(company + "tulpvm.oma", {}, "txtTulostuspaiva", "14.12.2026");
    }

    // A letter for the column and a digit for the row: "c2" on the page can only be field C of the
    // second row, so a shifted or hidden column shows at once.
    platform::dao::Recordset fiveFields()
    {
        return table("CREATE TABLE Viisi (A TEXT(20), B TEXT(20), C TEXT(20), D TEXT(20), E TEXT(20))",
                     "INSERT INTO Viisi VALUES (?, ?, ?, ?, ?)",
                     {{"a1", "b1", "c1", "d1", "e1"}, {"a2", "b2", "c2", "d2", "e2"}});
    }

    // n rows of one number column "Summa" (1.25 each).
    platform::dao::Recordset numbers(int n)
    {
        // The row number is stored as text from 1 up, so a test can look up the n-th row by its
        // number. 1.25 is exact in binary, so n times 1.25 gives the expected sum without rounding
        // noise.
        QList<QVariantList> rows;
        for (int i = 0; i < n; ++i)
            rows.append({QString::number(i + 1), 1.25});
        return table("CREATE TABLE Luvut (Nro TEXT(10), Summa DOUBLE)", "INSERT INTO Luvut VALUES (?, ?)", rows);
    }

    // The lists are taken by value, so whatever the engine writes back into them stays in this
    // call's copies. The result is the newest entry in jobs; after another print, jobs->back() is
    // that later document.
    const printer::Document &print(platform::dao::Recordset &rs, QString widths, QString formats = QString(),
                                   const QString &captions = QString(), int size = 10, const QString &font = "Arial")
    {
        se_RsPaperille(rs, "Otsikko", "", "", "", "", "", captions, widths, formats, "", size, font);
        EXPECT_FALSE(jobs->empty());
        return jobs->back();
    }

    // Text height in centimetres, from which the page-break test derives its line step of 1.1
    // heights. The scale mode has to be set before measuring, as the height comes in the current
    // scale units. The current printer keeps this scale and font afterwards.
    static double stepOf(const printer::FontSpec &font)
    {
        printer::Printer &p = printer::current();
        p.setScaleMode(printer::ScaleMode::Centimeters);
        p.setFont(font);
        return p.textHeight("dq");
    }
};

TEST_F(ReportEngine, EmptyResultPrintsNothingAndTellsOnce)
{
    auto rs = table("CREATE TABLE Tyhja (A TEXT(5))", "", {});
    // The first call shows its message and takes this answer. The second call passes true as its
    // last argument and stays silent, so the count of shown boxes remains 1.
    hook::queueMsgBoxAnswer(vbOK);
    QString w, f;
    se_RsPaperilleOletuksin(rs, "Otsikko", "", "", "", w, f, "", 10, "");
    EXPECT_EQ(hook::shown().size(), 1);
    EXPECT_EQ(hook::lastShown().text, "Ei tulostettavia rivejä.");
    EXPECT_EQ(hook::lastShown().title, "Tulostus ruudulle");
    se_RsPaperilleOletuksin(rs, "Otsikko", "", "", "", w, f, "", 10, "", true);
    EXPECT_EQ(hook::shown().size(), 1);
    EXPECT_TRUE(jobs->empty());
    EXPECT_FALSE(gTulostusAloitettu);
}

TEST_F(ReportEngine, WidthListHidesColumnsAndCaptionsFollowTheirList)
{
    auto rs = fiveFields();
    // Width 0 hides A, and D and E are hidden because the width list ends before them. Captions
    // still go by field number: "*" leaves B without a caption, while C's empty entry falls back
    // to the field name.
    const printer::Page &page = print(rs, "0;2;2", "", "Aa;*;;Dd;Ee").pages.at(0);
    const QStringList t = texts(page);
    for (const char *hidden : {"a1", "d1", "e1", "a2", "Aa", "Dd", "Ee", "B", "*"})
        EXPECT_FALSE(t.contains(hidden)) << hidden;
    ASSERT_TRUE(find(page, "b1") && find(page, "c1") && find(page, "C"));
    EXPECT_NEAR(find(page, "b1")->scaledAt.x(), 1.5, 1e-9);
    // The hidden first column takes neither width nor gap: B starts at the margin, and C at 1.5 +
    // 2 + 0.1 = 3.6.
    EXPECT_NEAR(find(page, "c1")->scaledAt.x(), 3.6, 1e-9);
    EXPECT_NEAR(find(page, "C")->scaledAt.x(), 3.6, 1e-9);
    EXPECT_NEAR(find(page, "c1")->scaledAt.y(), find(page, "b1")->scaledAt.y(), 1e-9);
}

TEST_F(ReportEngine, EmptyListsAreGeneratedAndHandedBack)
{
    auto rs = table("CREATE TABLE Tyypit (Nimi TEXT(20), Hinta DOUBLE, Kpl LONG, Raha CURRENCY)",
                    "INSERT INTO Tyypit VALUES (?, ?, ?, ?)", {{"x", 2.5, 3, 4.5}});
    QString widths, formats;
    se_RsPaperilleOletuksin(rs, "Otsikko", "", "", "", widths, formats, "", 10, "");
    printer::Printer &p = printer::current();
    // What is left after the margin and one gap for each of the four columns is shared evenly.
    // With a scale width of 19.9 cm it would be (19.9 - 1.5 - 0.4) / 4 = 4.5, handed back as
    // "4,50;" four times.
    const double w = (p.scaleWidth() - 1.5 - 4 * 0.1) / 4;
    const QString piece = QString::number(w, 'f', 2).replace('.', ',') + ";";
    EXPECT_EQ(widths, piece.repeated(4));
    // Only the DOUBLE field gets two decimals; the whole number and the currency get "v", like the
    // text.
    EXPECT_EQ(formats, "v;0.00;v;v;");
    const printer::Page &page = jobs->back().pages.at(0);
    EXPECT_TRUE(find(page, "2,50"));
    EXPECT_TRUE(find(page, "3"));
    EXPECT_TRUE(find(page, "4.5"));  // currency is not a double: plain number text
}

TEST_F(ReportEngine, CellsAreCutAndSumsAddThePrintedFigures)
{
    // Each column has its own case: text too long for 1 cm, amounts to be rounded, nothing but
    // Nulls, and a number too wide for 0.5 cm. 1.005 lies slightly below its decimal value in
    // binary, so rounding the raw double would give 1,00.
    auto rs = table("CREATE TABLE Solut (Teksti TEXT(60), Luku DOUBLE, Tyhja DOUBLE, Iso DOUBLE)",
                    "INSERT INTO Solut VALUES (?, ?, ?, ?)",
                    {{"Pitkä teksti joka ei mahdu sarakkeeseen", 1.005, QVariant(), 123456789.0},
                     {"lyhyt", 2.004, QVariant(), 1.0}});
    const printer::Document &doc = print(rs, "1;2;2;0.5", "v;0.00;0.00;0.00");
    const printer::Page &page = doc.pages.at(0);
    printer::Printer &p = printer::current();
    const printer::DrawOp *cut = nullptr;
    for (const printer::DrawOp &op : page.ops) {
        // An empty text is a prefix of everything, and a single letter would be weak evidence, so
        // both are passed over.
        if (op.kind == printer::DrawOp::Kind::Text && QString("Pitkä teksti joka ei mahdu sarakkeeseen").startsWith(op.text)
            && op.text.size() > 1)
            cut = &op;
    }
    ASSERT_TRUE(cut);
    EXPECT_LT(cut->text.size(), 40);
    // textWidth() measures in the printer's current font, so the cell's own font must be set
    // first. The alignment checks further down rely on it too.
    p.setFont(cut->font);
    EXPECT_LE(p.textWidth(cut->text), 1.0);
    // The cut is as late as possible: the kept text fits in 1 cm, and the next character would
    // push it over.
    EXPECT_GT(p.textWidth(cut->text + QString("Pitkä teksti joka ei mahdu sarakkeeseen").at(cut->text.size())), 1.0);

    // 1.005 prints "1,01" (half away from zero) and 2.004 "2,00": the sum is of the printed figures.
    ASSERT_TRUE(find(page, "1,01") && find(page, "2,00") && find(page, "3,01"));
    const double x2 = 1.5 + 1 + 0.1;
    EXPECT_NEAR(find(page, "1,01")->scaledAt.x() + p.textWidth("1,01"), x2 + 2, 1e-6);  // right-aligned
    EXPECT_NEAR(find(page, "3,01")->scaledAt.x() + p.textWidth("3,01"), x2 + 2, 1e-6);
    // The Null column sums to zero.
    ASSERT_TRUE(find(page, "0,00"));
    EXPECT_NEAR(find(page, "0,00")->scaledAt.x() + p.textWidth("0,00"), x2 + 2.1 + 2, 1e-6);
    // A number wider than its column starts at the column's left edge and loses its end; its sum
    // is never cut and reaches left.
    const double x4 = x2 + 2.1 + 2.1;
    const printer::DrawOp *big = nullptr;
    // A cut number has no fixed text to search for, so it is found as a prefix of the full one
    // that starts at the fourth column's left edge, x4 = 2.6 + 2.1 + 2.1 = 6.8.
    for (const printer::DrawOp &op : page.ops) {
        if (op.kind == printer::DrawOp::Kind::Text && !op.text.isEmpty() && QString("123456789,00").startsWith(op.text)
            && std::abs(op.scaledAt.x() - x4) < 1e-6)
            big = &op;
    }
    ASSERT_TRUE(big);
    // The full text "123456789,00" has 12 characters, so anything shorter has lost its end.
    EXPECT_LT(big->text.size(), 12);
    EXPECT_LE(p.textWidth(big->text), 0.5);
    ASSERT_TRUE(find(page, "123456790,00"));
    EXPECT_NEAR(find(page, "123456790,00")->scaledAt.x() + p.textWidth("123456790,00"), x4 + 0.5, 1e-6);
}

TEST_F(ReportEngine, PageHeadingAndFooterStandWhereTheyShould)
{
    auto rs = fiveFields();
    const printer::Document &doc = print(rs, "2", "", "", 0, "");
    ASSERT_EQ(doc.pages.size(), 1u);
    const printer::Page &page = doc.pages.at(0);
    printer::Printer &p = printer::current();

    const printer::DrawOp *date = find(page, "14.12.2026");
    ASSERT_TRUE(date);
    p.setFont(date->font);
    // The date is right-aligned to 19 cm, so its left edge plus its width in its own font must
    // give 19.
    EXPECT_NEAR(date->scaledAt.x() + p.textWidth("14.12.2026"), 19.0, 1e-6);
    EXPECT_NEAR(date->scaledAt.y(), 0.0, 1e-9);
    EXPECT_EQ(date->font.name, "Times New Roman");  // size 0 and no name
    EXPECT_EQ(date->font.size, 10);

    const printer::DrawOp *title = find(page, "Otsikko");
    ASSERT_TRUE(title);
    EXPECT_NEAR(title->scaledAt.x(), 1.5, 1e-9);
    EXPECT_NEAR(title->scaledAt.y(), 1.0, 1e-9);
    EXPECT_TRUE(title->font.bold);
    EXPECT_EQ(title->font.size, 14);
    const printer::DrawOp *name = find(page, "Testiyritys Oy");
    ASSERT_TRUE(name);
    EXPECT_FALSE(name->font.bold);
    EXPECT_EQ(name->font.size, 10);
    EXPECT_NEAR(name->scaledAt.x(), 1.5, 1e-9);
    EXPECT_FALSE(find(page, "a1")->font.bold);

    // The rules come in the order they were drawn, so the footer's is the last.
    const auto rules = lines(page);
    ASSERT_EQ(rules.size(), 4u);  // heading, captions, closing, footer
    const printer::DrawOp *footer = rules.back();
    EXPECT_NEAR(footer->scaledAt.y(), p.scaleHeight() - 2.5, 1e-6);
    EXPECT_NEAR(footer->scaledAt.x(), 1.5, 1e-9);
    EXPECT_NEAR(footer->scaledTo.x(), p.scaleWidth(), 1e-6);
    const printer::DrawOp *pageNo = find(page, "Sivu 1");
    ASSERT_TRUE(pageNo);
    EXPECT_TRUE(pageNo->font.italic);
    EXPECT_EQ(pageNo->font.size, 14);
    p.setFont(pageNo->font);
    EXPECT_NEAR(pageNo->scaledAt.x(), (p.scaleWidth() - p.textWidth("Sivu 1")) / 2, 1e-6);
    EXPECT_GT(pageNo->scaledAt.y(), footer->scaledAt.y());

    // No date when the print-date file says so.
    se_IniKirjoita(company + "tulpvm.oma", {}, "chkTulostetaan", "0");
    EXPECT_FALSE(find(print(rs, "2").pages.at(0), "14.12.2026"));
}

TEST_F(ReportEngine, MarkkaTextsTurnToEurosUnderTheEuro)
{
    auto rs = table("CREATE TABLE Mk (Summa TEXT(20))", "INSERT INTO Mk VALUES (?)", {{"100 mk lisää"}});
    EXPECT_TRUE(find(print(rs, "5", "", "Hinta mk").pages.at(0), "100 €"));
    EXPECT_TRUE(find(jobs->back().pages.at(0), "Hinta €"));
    // With the currency unit set to "mk", the same cell and caption must pass through unchanged.
    QmvAloitus::gRahayksikko = "mk";
    EXPECT_TRUE(find(print(rs, "5", "", "Hinta mk").pages.at(0), "100 mk lisää"));
    EXPECT_TRUE(find(jobs->back().pages.at(0), "Hinta mk"));
}

TEST_F(ReportEngine, LandscapeForOneReport)
{
    auto rs = numbers(2);
    QString w = "2;2", f;
    // The second of the three flags turns this job to landscape. The printer itself must be back
    // in portrait afterwards, or the next report would inherit the change.
    se_RsPaperille(rs, "Otsikko", "", "", "", "", "", "", w, f, "", 10, "", {false, true, false});
    EXPECT_EQ(jobs->back().setup.orientation, printer::orientation::Landscape);
    EXPECT_EQ(printer::current().orientation(), printer::orientation::Portrait);
}

TEST_F(ReportEngine, ClosingLinesAndTheRowCountToken)
{
    auto rs = numbers(3);
    QString w = "2;2", f;
    // The token "*qd*as" is replaced by a line with the row count, here "Yhteensä 3 kpl". It goes
    // below the other closing line, which itself stands below the sums.
    se_RsPaperille(rs, "Otsikko", "", "", "Keskikate: 12 %", "", "*qd*as", "", w, f, "", 10, "");
    const printer::Page &page = jobs->back().pages.at(0);
    ASSERT_TRUE(find(page, "Keskikate: 12 %") && find(page, "Yhteensä 3 kpl") && find(page, "3,75"));
    EXPECT_NEAR(find(page, "Keskikate: 12 %")->scaledAt.x(), 1.5, 1e-9);
    EXPECT_GT(find(page, "Keskikate: 12 %")->scaledAt.y(), find(page, "3,75")->scaledAt.y());
    EXPECT_GT(find(page, "Yhteensä 3 kpl")->scaledAt.y(), find(page, "Keskikate: 12 %")->scaledAt.y());
}

// Where the rows end decides where the sums go: below a closing rule on the same page, on a new
// page right under the heading without a rule, or after the last row crossed the page break.
TEST_F(ReportEngine, SumsAfterThePageBreak)
{
    printer::FontSpec font;
    font.name = "Times New Roman";
    font.size = 10;
    const double h = stepOf(font);
    const double step = 1.1 * h;
    printer::Printer &p = printer::current();
    const double bottom = p.scaleHeight() - 2.5;

    // The first data line and the rows a page holds, from a long report.
    auto longRs = numbers(200);
    const printer::Document &longDoc = print(longRs, "2;2", "v;0.00", "", 10, "Times New Roman");
    const double first = find(longDoc.pages.at(0), "1")->scaledAt.y();
    int perPage = 1;
    // Row k + 1 stands at first + k * step, and a row is printed while its line is no lower than
    // bottom - h. With first 5, h 0.5, step 0.55 and bottom 27, k = 39 gives 26.45 against a limit
    // of 26.5, so a page holds 40 rows.
    while (first + perPage * step <= bottom - h)
        ++perPage;
    ASSERT_TRUE(find(longDoc.pages.at(0), QString::number(perPage)));
    ASSERT_FALSE(find(longDoc.pages.at(0), QString::number(perPage + 1)));
    // numbers() creates Luvut on each call, so the old table has to go first.
    db.Execute("DROP TABLE Luvut");

    // Find a size at which some row count ends within two line heights of the bottom margin.
    int rows = 0;
    // After k rows the position is first + k * step. In the example above, 39 rows end at 26.45,
    // inside the window from 26 to 26.5: another row would fit, but the sums do not. The window is
    // one h high and the step 1.1 h, so at most one k falls in it, and possibly none.
    for (int k = 1; k < perPage; ++k) {
        const double y = first + k * step;
        if (y > bottom - 2 * h && y <= bottom - h)
            rows = k;
    }
    ASSERT_GT(rows, 0);  // true for Times New Roman 10 on A4; another font may need another size
    {
        auto rs = numbers(rows);
        const printer::Document &doc = print(rs, "2;2", "v;0.00", "", 10, "Times New Roman");
        ASSERT_EQ(doc.pages.size(), 2u);
        const QString sum = QString::number(1.25 * rows, 'f', 2).replace('.', ',');
        EXPECT_FALSE(find(doc.pages.at(0), sum));
        const printer::Page &last = doc.pages.at(1);
        ASSERT_TRUE(find(last, sum));
        EXPECT_NEAR(find(last, sum)->scaledAt.y(), first, 1e-6);  // right under the heading
        EXPECT_EQ(lines(last).size(), 3u);  // heading, captions and footer: no closing rule
        db.Execute("DROP TABLE Luvut");
    }

    // The last row crosses the break: the final page holds the heading, the closing rule where
    // the heading left off, and the sums.
    auto rs = numbers(perPage);
    const printer::Document &doc = print(rs, "2;2", "v;0.00", "", 10, "Times New Roman");
    ASSERT_EQ(doc.pages.size(), 2u);
    const printer::Page &last = doc.pages.at(1);
    EXPECT_FALSE(find(last, "1"));
    const auto rules = lines(last);
    ASSERT_EQ(rules.size(), 4u);
    // rules[1] belongs to the captions and rules[2] is the closing rule; it stands 0.2 h below the
    // captions' rule, and the sums another 0.2 h below it.
    EXPECT_NEAR(rules[2]->scaledAt.y(), rules[1]->scaledAt.y() + 0.2 * h, 1e-6);
    const QString sum = QString::number(1.25 * perPage, 'f', 2).replace('.', ',');
    ASSERT_TRUE(find(last, sum));
    EXPECT_NEAR(find(last, sum)->scaledAt.y(), rules[2]->scaledAt.y() + 0.2 * h, 1e-6);
    EXPECT_TRUE(find(doc.pages.at(0), "Sivu 1"));
    EXPECT_TRUE(find(last, "Sivu 2"));
}

TEST_F(ReportEngine, AFailingPrinterDiscardsTheJobAndReports)
{
    // The failing printer has a job list of its own, which must stay empty: the job is discarded,
    // not kept half printed. The report must carry the printer error 482, the routine's name and
    // 2029.
    auto failed = addRecordingPrinter("Rikkinäinen", [](printer::RecordingBackend &b) { b.setFailing(true); });
    printer::setDefaultPrinterName("Rikkinäinen");
    auto rs = fiveFields();
    expectReport();
    QString w = "2", f;
    se_RsPaperille(rs, "Otsikko", "", "", "", "", "", "", w, f, "", 10, "");
    EXPECT_TRUE(failed->empty());
    EXPECT_FALSE(printer::current().jobOpen());
    const QString problem = viimeisinRaportti().problemText;
    EXPECT_TRUE(problem.contains("482")) << problem.toStdString();
    EXPECT_TRUE(problem.contains("se_RsPaperille")) << problem.toStdString();
    EXPECT_TRUE(problem.contains("2029")) << problem.toStdString();
}

TEST(ReportColumns, CellTextsByFormatCode)
{
    // For a cell that is not summed, sum is 0. For a summed one it is the figure as printed: 2.5
    // under "0" prints "3" and adds 3, not 2.5.
    struct Case {
        QVariant value;
        QString code;
        QString text;
        bool summed;
        double sum;
    };
    const QList<Case> cases = {
        {2.5, ".", "2,5", true, 2.5},       {2.25, "y", "2,3", false, 0},     {2.255, "R", "2,26", false, 0},
        {-1.5, "0.0", "-1,5", true, -1.5},  {2.5, "0", "3", true, 3},         {7, "o", "7", false, 0},
        {2.5, "p", " 2,5", false, 0},       {-2.5, "p", "-2,5", false, 0},    {" teksti ", "v", " teksti ", false, 0},
        {1.5, "v", "1.5", false, 0},        {1.5, "", "1.5", false, 0},       {QVariant(), "0.00", "", false, 0},
        // An amount with its thousands apart, summed as printed.
        {-1004.5, "# ##0.00", "-1 004,50", true, -1004.5}, {12345678.125, "# ##0.00", "12 345 678,13", true, 12345678.13},
    };
    for (const Case &c : cases) {
        const Solu s = fe_SolunArvo(c.value, c.code);
        EXPECT_EQ(s.teksti.toString(), c.text) << c.code.toStdString();
        EXPECT_EQ(s.summattava, c.summed) << c.code.toStdString();
        EXPECT_DOUBLE_EQ(s.summaan, c.sum) << c.code.toStdString();
    }
    // A Null under "v" gives an invalid variant, while under "0.00" in the table above it gives an
    // empty text.
    EXPECT_FALSE(fe_SolunArvo(QVariant(), "v").teksti.isValid());
    EXPECT_EQ(fe_SolunArvo(1.5, "o", true).teksti.toString(), "1,5");  // journals: the ordinary text form
    EXPECT_EQ(fe_SummanTeksti(1234.5, "0.00"), "1234,50");
    EXPECT_EQ(fe_SummanTeksti(-1234.5, "# ##0.00"), "-1 234,50");
    // The "." sum has its own form: a leading space where a minus would stand, a decimal point and
    // no zero before it. Cells under the same code print a comma, as "2,5" above.
    EXPECT_EQ(fe_SummanTeksti(0.05, "."), " .05");
    EXPECT_EQ(fe_SummanTeksti(3, "v"), "");
    // Pieces are counted from 0 and empty ones keep their place, so piece 2 of "a;;c;" is "c". An
    // index past the end gives an empty text.
    EXPECT_EQ(fe_ListanPala("a;;c;", 2), "c");
    EXPECT_EQ(fe_ListanPala("a;;c;", 5), "");
    // Widths may be written with a decimal comma or a point, even within one list.
    EXPECT_DOUBLE_EQ(fe_SarakkeenLeveys("1,5;7.2", 1), 7.2);
}
