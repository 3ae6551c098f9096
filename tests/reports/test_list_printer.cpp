// The list printer of the ledger and register windows.
#include "reports/reports_fixture.h"

#include "foundation/error_reporter.h"
#include "platform/core/VbError.h"
#include "platform/text/textfiles.h"
#include "report_engine/list_printer.h"

#include <QLineEdit>
#include <QWidget>
#include <cmath>

namespace hook = platform::forms::testhook;
using namespace KoRsTulosta;

// The tests print lists to a recording printer and check the texts, positions and page breaks. Two
// settings in tulpvm.oma make the print date fixed, so the heading does not depend on the day of
// the run.
class ListPrinter : public ReportsFixture {
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        neverAsk();
        VareZevYht2::se_IniKirjoita(company + "tulpvm.oma", {}, "chkTulostetaan", "1");
        VareZevYht2::se_IniKirjoita(company + "tulpvm.oma", {}, "txtTulostuspaiva", "3.3.2026");
    }
    void TearDown() override
    {
        // Removes the cell printer that a test may have set. That function refers to local
        // variables of the test and must not be called after it.
        asetaSolutulostin({});
        ReportsFixture::TearDown();
    }

    // Eleven fields: a text, then amounts at 1..10 (field i holds i + 0.005 on every row; Null on row 2
    // of field 3).
    platform::dao::Recordset eleven(int rows)
    {
        QStringList defs = {"Nimi TEXT(40)"};
        for (int i = 1; i <= 10; ++i)
            defs << QString("S%1 DOUBLE").arg(i);
        QList<QVariantList> values;
        for (int r = 0; r < rows; ++r) {
            QVariantList row = {QString("Rivi %1").arg(r)};
            // Half a cent on each amount shows whether rounding comes before the summing: three
            // rows of 1.005 give 3.03 when rounded first, while the plain total is 3.015.
            for (int i = 1; i <= 10; ++i)
                row << (i == 3 && r == 1 ? QVariant() : QVariant(i + 0.005));
            values.append(row);
        }
        return table("CREATE TABLE Lista (" + defs.join(", ") + ")", "INSERT INTO Lista VALUES (?" + QString(", ?").repeated(10) + ")",
                     values);
    }

    const printer::Document &list(const QString &kind, platform::dao::Recordset &rs, QList<double> widths,
                                  QList<bool> sums = amounts(), QList<bool> right = QList<bool>(11, true))
    {
        const QStringList captions = {"Nimi", "S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8", "S9", "S10"};
        // The last three numbers return in the position checks: 0.2 is the gap between columns,
        // 1.2 the row spacing in text heights and 1.5 the left edge of the first column.
        LuetteloPaperille(kind, rs, captions, widths, right, sums, 0.2, 1.2, 1.5);
        EXPECT_FALSE(jobs->empty());
        return jobs->back();
    }

    static QList<double> widths(double each) { return QList<double>(11, each); }
    // Every field but the first is summed, since the first one is text.
    static QList<bool> amounts()
    {
        QList<bool> flags(11, true);
        flags[0] = false;
        return flags;
    }
};

TEST_F(ListPrinter, HeadingSumsAndHiddenColumns)
{
    auto rs = eleven(3);
    QList<double> w = widths(1.4);
    w[2] = 0;  // hidden, still summed
    const printer::Document &doc = list("erääntyneet", rs, w);
    const printer::Page &page = doc.pages.at(0);
    const printer::DrawOp *title = find(page, "Erääntyneet laskut");
    ASSERT_TRUE(title);
    EXPECT_NEAR(title->scaledAt.y(), 1.0, 1e-9);
    EXPECT_TRUE(title->font.bold);
    ASSERT_TRUE(find(page, "Testiyritys Oy") && find(page, "3.3.2026"));
    // The company name and the print date share one line.
    EXPECT_NEAR(find(page, "3.3.2026")->scaledAt.y(), find(page, "Testiyritys Oy")->scaledAt.y(), 1e-9);
    // Neither the caption of the hidden field nor its value, 2.005 rounded to 2,01, may appear.
    EXPECT_FALSE(find(page, "S2"));
    EXPECT_FALSE(find(page, "2,01"));
    // Each value rounds to 1.01 (half away from zero) before it is summed; a Null adds nothing.
    EXPECT_TRUE(find(page, "3,03"));   // S1
    // 3.005 rounds to 3.01, and the two rows that have a value make 6.02.
    EXPECT_TRUE(find(page, "6,02"));   // S3: two rows
    EXPECT_TRUE(find(page, "Sivu 1"));
    // Field 3 starts right after field 1: the hidden field 2 takes no room and adds no gap.
    printer::Printer &p = printer::current();
    const printer::DrawOp *s3 = find(page, "S3");
    p.setFont(s3->font);
    // The text ends at the right edge of its column: left edge 1.5, two visible columns of 1.4 +
    // 0.2 each, then the column's own 1.4, in all 6.1.
    EXPECT_NEAR(s3->scaledAt.x() + p.textWidth("S3"), 1.5 + 1.6 + 1.6 + 1.4, 1e-6);
}

TEST_F(ListPrinter, BlankedSumsAndKindsWithoutTitle)
{
    auto rs = eleven(2);
    const printer::Page &all = list("as.kaikki", rs, widths(1.4)).pages.at(0);
    // With two rows these would be the sums of S1, S2 and S10. This kind of list prints none of
    // them.
    for (const char *sum : {"2,02", "4,02", "20,02"})
        EXPECT_FALSE(find(all, sum)) << sum;
    const printer::Page &late = list("myöhäiset", rs, widths(1.4)).pages.at(0);
    // "myöhäiset" prints only some of the sums: S1 (2,02) and S5 (10,02) are there, S6 and S10 are
    // left blank.
    EXPECT_TRUE(find(late, "2,02"));
    EXPECT_TRUE(find(late, "10,02"));
    EXPECT_FALSE(find(late, "12,02"));  // field 6
    EXPECT_FALSE(find(late, "20,02"));  // field 10
    EXPECT_FALSE(find(late, "Testiyritys Oy")->scaledAt.y() < 1.0);  // the period dialog is not open: empty title

    const printer::Page &unknown = list("tuntematon", rs, widths(1.4)).pages.at(0);
    const printer::Page &known = list("kaikki", rs, widths(1.4)).pages.at(0);
    EXPECT_TRUE(find(known, "Reskontratapahtumien luettelo"));
    // An unknown kind has no title and reserves no room for one, so its heading begins higher on
    // the page.
    EXPECT_LT(find(unknown, "Testiyritys Oy")->scaledAt.y(), find(known, "Testiyritys Oy")->scaledAt.y());

    QWidget window;
    // The title is taken from a window found by its object name. The window is never shown here,
    // so being visible is not required.
    window.setObjectName("frmMyMaAsJakso");
    window.setWindowTitle("Myynnit maittain jaksolta");
    EXPECT_EQ(fe_LuettelonOtsikko("mymaasjakso"), "Myynnit maittain jaksolta");
    QWidget period;
    period.setObjectName("frmJakso");
    auto *box = new QLineEdit("Myöhässä maksetut", &period);
    // For "myöhäiset" the title is the text of this box in the period dialog, not the dialog's
    // window title.
    box->setObjectName("txtOtsikko");
    EXPECT_EQ(fe_LuettelonOtsikko("myöhäiset"), "Myöhässä maksetut");
}

TEST_F(ListPrinter, PrintDateSettingsAndTheProcessingDate)
{
    auto rs = eleven(1);
    // With this setting at 0 the date is left out even though txtTulostuspaiva still holds one.
    VareZevYht2::se_IniKirjoita(company + "tulpvm.oma", {}, "chkTulostetaan", "0");
    EXPECT_FALSE(find(list("kaikki", rs, widths(1.4)).pages.at(0), "3.3.2026"));
    QFile::remove(company + "tulpvm.oma");
    EXPECT_EQ(texts(list("kaikki", rs, widths(1.4)).pages.at(0)).at(1), "Testiyritys Oy");  // an empty date

    // "avoimet" carries the ledger's processing date; the defaults are written when missing.
    ASSERT_FALSE(QFile::exists(company + "rsperus.oma"));
    // Without rsperus.oma the processing date defaults to the day before today, and printing the
    // list creates the file.
    EXPECT_TRUE(find(list("avoimet", rs, widths(1.4)).pages.at(0),
                     "Avoimet laskut " + QDate::currentDate().addDays(-1).toString("d.M.yyyy")));
    EXPECT_TRUE(QFile::exists(company + "rsperus.oma"));
}

TEST_F(ListPrinter, OverflowingRightAlignedCellStartsAtTheColumnEdge)
{
    // The amount prints as 123456789,00, twelve characters that can't fit in a column of 0.6 cm.
    auto rs = table("CREATE TABLE Leveat (Summa DOUBLE, Teksti TEXT(10))", "INSERT INTO Leveat VALUES (?, ?)",
                    {{123456789.0, QVariant()}});
    LuetteloPaperille("hinnasto", rs, {"Summa", "Teksti"}, {0.6, 2}, {true, false}, {true, false}, 0.2, 1.2, 1.5);
    const printer::Page &page = jobs->back().pages.at(0);
    const printer::DrawOp *cell = nullptr;
    for (const printer::DrawOp &op : page.ops) {
        // The cut text can be any beginning of the full amount, so the search accepts every
        // shorter prefix in 10 point. Empty texts are ruled out separately because they are a
        // prefix of everything.
        if (op.kind == printer::DrawOp::Kind::Text && !op.text.isEmpty() && QString("123456789,00").startsWith(op.text)
            && op.text.size() < 12 && op.font.size == 10)
            cell = &op;
    }
    ASSERT_TRUE(cell);
    // A right aligned text that is too wide would start left of its column. It starts at the
    // column's left edge instead and loses characters from its end.
    EXPECT_NEAR(cell->scaledAt.x(), 1.5, 1e-9);
    printer::Printer &p = printer::current();
    p.setFont(cell->font);
    EXPECT_LE(p.textWidth(cell->text), 0.6);
}

TEST_F(ListPrinter, SumsAfterABreakFollowTheHeading)
{
    printer::Printer &p = printer::current();
    p.setScaleMode(printer::ScaleMode::Centimeters);
    p.setFontName("Times New Roman");
    p.setFontSize(10);
    const double th = p.textHeight("dq");
    const double bottom = p.scaleHeight() - 2.5;
    // One row is enough to learn the height of the first row under the heading. The table is then
    // dropped so that eleven() can create it again.
    auto probe = eleven(1);
    const double first = find(list("kaikki", probe, widths(1.4)).pages.at(0), "Rivi 0")->scaledAt.y();
    db.Execute("DROP TABLE Lista");
    int rows = 0;
    // Looks for a row count after which one line still fits but two do not. With th 0.4, bottom 25
    // and the first row at 4.2, the position must be above 24.2 and at most 24.6: 42 rows end at
    // 24.36.
    for (int k = 1; first + k * 1.2 * th <= bottom - th; ++k) {
        if (first + k * 1.2 * th > bottom - 2 * th)
            rows = k;
    }
    // The accepted range is one text height deep but rows are 1.2 apart, so it is possible that no
    // count fits. The test then stops here.
    ASSERT_GT(rows, 0);
    auto rs = eleven(rows);
    const printer::Document &doc = list("kaikki", rs, widths(1.4));
    ASSERT_EQ(doc.pages.size(), 2u);
    const printer::Page &last = doc.pages.at(1);
    EXPECT_FALSE(find(last, "Rivi 0"));
    EXPECT_EQ(lines(last).size(), 3u);  // heading rules and footer: no rule before the sums
    // Each row adds 1.01, so 42 rows give "42,42".
    const QString sum = QString::number(1.01 * rows, 'f', 2).replace('.', ',');
    ASSERT_TRUE(find(last, sum));
    // The heading is printed again on the new page, so the sums land at the height where the first
    // row stood on page one.
    EXPECT_NEAR(find(last, sum)->scaledAt.y(), first, 1e-6);
}

TEST_F(ListPrinter, PageNumberWithPageCount)
{
    printer::Printer &p = printer::current();
    p.setScaleMode(printer::ScaleMode::Centimeters);
    p.print("1");
    p.newPage();
    p.setCurrentY(5);
    // The page number comes from the printer, here 2 after one page change, and the argument is
    // the total shown in brackets. The text goes at the current height and ends one centimetre
    // from the right edge.
    RsTulostaSivunumero(3);
    p.endDoc();
    const printer::DrawOp *number = find(jobs->back().pages.at(1), "Sivu 2(3)");
    ASSERT_TRUE(number);
    p.setFont(number->font);
    EXPECT_NEAR(number->scaledAt.x() + p.textWidth("Sivu 2(3)"), p.scaleWidth() - 1, 1e-6);
    EXPECT_NEAR(number->scaledAt.y(), 5, 1e-9);
}

TEST_F(ListPrinter, AFailingCellPrinterReportsOnceAndStops)
{
    auto rs = eleven(5);
    int calls = 0;
    asetaSolutulostin([&](QVariant &, double) {
        // The first twelve calls do nothing and the thirteenth throws, so the failure comes in the
        // middle of an open print job.
        if (++calls == 13)
            throw platform::VbError(482, "Tulostinvirhe");
    });
    expectReport();
    const QStringList captions = {"Nimi", "S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8", "S9", "S10"};
    LuetteloPaperille("kaikki", rs, captions, widths(1.4), QList<bool>(11, true), amounts(), 0.2, 1.2, 1.5);
    EXPECT_EQ(calls, 13);  // nothing printed after the failure
    // The failure must also close the job, or the next list would continue on its pages.
    EXPECT_FALSE(printer::current().jobOpen());
    EXPECT_LE(jobs->size(), 1u);  // no second job
    // The report names the routine that prints a cell, where the error arose, and not the list
    // routine that was called.
    EXPECT_TRUE(VareZevYht2::viimeisinRaportti().problemText.contains("TulostaSaraanMahtuen"));
}
