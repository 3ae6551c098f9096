// The journal paper reports, the sign flip and the journal on screen.
#include <QClipboard>
#include <QGuiApplication>
#include "reports/reports_fixture.h"

#include "foundation/error_reporter.h"
#include "journals/frmRuudullePvk.h"
#include "platform/forms/DataGrid.h"
#include "journals/journal_reports.h"
#include "journals/journal_screen.h"
#include "reports/key_sending.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace hook = platform::forms::testhook;
using namespace platform::forms;
using namespace VareZevYhteinen;

namespace {

// The values that vary between the journal rows of these tests. The amount is a QVariant so that a
// row can have a Null amount.
struct Vienti {
    QString tosite;
    QString debet;
    QString kredit;
    QVariant summa;
};

// The name has a letter outside ASCII, so the SQL statements put it in brackets.
const QString kTaulu = QStringLiteral("pvk01_laskutuspäiväkirja");

}  // namespace

// The tests build a journal table, print it to a recording printer and read the drawn texts back
// from the pages, or open the journal on screen and press its buttons through a queued callback.
class JournalReports : public ReportsFixture {
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        neverAsk();
    }

    // Creates the table, so a test that needs a second set of rows must drop the first one before
    // calling again. Debet, Kredit and Summa are fields 7, 8 and 9 counted from zero, and Tunniste
    // is field 10.
    platform::dao::Recordset vouchers(const QList<Vienti> &rows, const QString &name = kTaulu)
    {
        QList<QVariantList> values;
        // Values in a braced list are evaluated from left to right, so the invoice number uses n
        // before it grows: the first row gets 100 and Tunniste 1, the second 101 and 2.
        int n = 0;
        for (const Vienti &v : rows)
            values.append({v.tosite, "1.12.2026", "M", "", QString::number(100 + n), "Selite", "", v.debet, v.kredit,
                           v.summa, ++n});
        return table("CREATE TABLE [" + name + "] (Tositenumero TEXT(20), Paivamaara TEXT(20), Tositelaji TEXT(5), "
                     "Kustannuspaikka TEXT(20), Laskunnumero TEXT(20), Selite1 TEXT(60), Selite2 TEXT(60), "
                     "Debet TEXT(20), Kredit TEXT(20), Summa DOUBLE, Tunniste LONG)",
                     "INSERT INTO [" + name + "] VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", values,
                     "SELECT * FROM [" + name + "]");
    }

    // The value printed after a totals label (on the same line, right of it).
    static QString valueAfter(const printer::Document &doc, const QString &label)
    {
        // Pages are searched in order. On a page with the label, the first text drawn to its right
        // at the same height is returned; a missing label or value gives an empty string.
        for (const printer::Page &page : doc.pages) {
            const printer::DrawOp *l = find(page, label);
            if (!l)
                continue;
            for (const printer::DrawOp &op : page.ops) {
                // Heights are compared with a small tolerance because they are computed floating
                // point numbers.
                if (op.kind == printer::DrawOp::Kind::Text && &op != l && std::abs(op.scaledAt.y() - l->scaledAt.y()) < 1e-9
                    && op.scaledAt.x() > l->scaledAt.x())
                    return op.text;
            }
        }
        return QString();
    }

    // Zero widths hide Tositelaji, Selite2 and Tunniste, whose captions are left empty. The widths
    // come in by value because the report takes them by reference and needs a variable of its own.
    const printer::Document &billing(platform::dao::Recordset &rs, QString widths = "1.3;2.3;0;2;2.1;4.3;0;1.4;1.4;2.3;0",
                                      int sign = 1, const QString &label = "Laskut yht.")
    {
        QString formats;
        se_RsPaperilleSuorPvk(sign, label, "1700", dbPath, kTaulu, rs, "Laskutuspäiväkirja", "", "",
                              "Tosno;Päivämäärä;;Kust.p.;Lsno;Selite1;;Debet;Kredit;Summa;", widths, formats, "", 10,
                              "Times New Roman");
        EXPECT_FALSE(jobs->empty());
        return jobs->back();
    }
};

TEST_F(JournalReports, TotalsCountVouchersEntriesAndSumTheSides)
{
    // A side counts only when its account is neither empty nor "****". Debit: 1000 + 50.5 =
    // 1050.50. Credit: 1000 + 240 + 10 = 1250, printed as negative. Entries: three debits and four
    // credits make 7, as the Null amount on the last row still counts. Vouchers are counted where
    // the number changes from the row before: 1, 2, 1, 3 make 4.
    auto rs = vouchers({{"1", "1700", "3000", 1000.0},
                        {"1", "****", "2939", 240.0},
                        {"2", "1700", "****", 50.5},
                        {"1", "", "3000", 10.0},
                        {"3", "4000", "1700", QVariant()}});
    const printer::Document &doc = billing(rs);
    EXPECT_EQ(valueAfter(doc, "Debet yht."), "1 050,50");
    EXPECT_EQ(valueAfter(doc, "Kredit yht."), "-1 250,00");
    EXPECT_EQ(valueAfter(doc, "Rivejä"), " 5 kpl");
    EXPECT_EQ(valueAfter(doc, "Vientejä"), " 7 kpl");
    EXPECT_EQ(valueAfter(doc, "Tositteita"), " 4 kpl");  // 1, 2, 1 again, 3
    // 1700: debits 1000 + 50.5, credits nothing (the last row's amount is Null).
    EXPECT_EQ(valueAfter(doc, "Laskut yht."), "1 050,50");
    const printer::Page &page = doc.pages.back();
    printer::Printer &p = printer::current();
    const printer::DrawOp *label = find(page, "Debet yht.");
    ASSERT_TRUE(label);
    EXPECT_NEAR(label->scaledAt.x(), 13.5, 1e-9);
    const printer::DrawOp *value = find(page, "1 050,50");
    ASSERT_TRUE(value);
    // textWidth measures with the printer's current font, so the font of the drawn text is set
    // first. Left edge plus width must end one centimetre from the right edge.
    p.setFont(value->font);
    EXPECT_NEAR(value->scaledAt.x() + p.textWidth("1 050,50"), p.scaleWidth() - 1, 1e-6);
    EXPECT_FALSE(find(page, "M"));  // Tositelaji hidden
}

TEST_F(JournalReports, AccountLineOfBothJournals)
{
    // Here 1700 is on the credit side. Debits less credits give -1000, and the sign -1 turns that
    // into 1000.
    auto rs = vouchers({{"1", "1910", "1700", 1000.0}});
    EXPECT_EQ(valueAfter(billing(rs, "1.3;2.3;0;2;2.1;4.3;0;1.4;1.4;2.3;0", -1, "Saamiset vähenivät"),
                         "Saamiset vähenivät"),
              "1 000,00");
    // The table must go before vouchers() can create it again. In the second journal 1700 is on
    // the debit side, and the sign 1 leaves 1000 as it is.
    db.Execute("DROP TABLE [" + kTaulu + "]");
    auto rs2 = vouchers({{"1", "1700", "3000", 1000.0}});
    EXPECT_EQ(valueAfter(billing(rs2), "Laskut yht."), "1 000,00");
}

TEST_F(JournalReports, HiddenVoucherColumnCountsNoVouchers)
{
    auto rs = vouchers({{"1", "1700", "3000", 10.0}, {"2", "1700", "3000", 10.0}});
    // The rows have two different voucher numbers, yet the count is 0 because the voucher column
    // has width 0.
    EXPECT_EQ(valueAfter(billing(rs, "0;2.3;0;2;2.1;4.3;0;1.4;1.4;2.3;0"), "Tositteita"), " 0 kpl");
}

TEST_F(JournalReports, TotalsGoToANewPageWithinEightLines)
{
    // Rows until the page is full minus a few lines: the totals need eight line heights.
    printer::Printer &p = printer::current();
    // The same unit, font and size as in the report, so that the line height measured here matches
    // the printed one.
    p.setScaleMode(printer::ScaleMode::Centimeters);
    p.setFontName("Times New Roman");
    p.setFontSize(10);
    const double h = p.textHeight("dq");
    // The rows may go down to 2.5 cm from the bottom of the page.
    const double bottom = p.scaleHeight() - 2.5;
    QList<Vienti> rows;
    // Far more rows than a page holds; this first print only shows the height where the first row
    // is drawn.
    for (int i = 0; i < 200; ++i)
        rows.append({QString::number(i), "1700", "3000", 1.0});
    auto all = vouchers(rows);
    const printer::Document &longDoc = billing(all);
    ASSERT_TRUE(find(longDoc.pages.at(0), "0"));
    const double first = find(longDoc.pages.at(0), "0")->scaledAt.y();
    int n = 0;  // the most rows that end inside the last eight line heights without a page break
    // Rows are 1.1 line heights apart. With h 0.4, bottom 25 and the first row at 4, the position
    // after k rows is 4 + 0.44k. It must be above 21.8 and at most 24.6, and the largest such k is
    // 46 (24.24).
    for (int k = 1; first + k * 1.1 * h <= bottom - h; ++k) {
        if (first + k * 1.1 * h > bottom - 8 * h)
            n = k;
    }
    // Without a fitting row count the journal below would be empty and prove nothing.
    ASSERT_GT(n, 0);
    db.Execute("DROP TABLE [" + kTaulu + "]");
    auto rs = vouchers(rows.mid(0, n));
    const printer::Document &doc = billing(rs);
    // All rows fit on the first page, so the second page exists for the totals alone.
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_FALSE(find(doc.pages.at(0), "Debet yht."));
    const printer::Page &last = doc.pages.at(1);
    ASSERT_TRUE(find(last, "Debet yht."));
    EXPECT_EQ(lines(last).size(), 3u);  // heading, captions, footer: no rule before the totals
}

TEST_F(JournalReports, VatJournalTakesTheTenthFieldAndHasNoAccountLine)
{
    // The field names differ from those of the billing journal, so the accounts and the amount
    // have to be found by position: fields 8, 9 and 10.
    auto rs = table("CREATE TABLE Alv (Tosno TEXT(5), B TEXT(5), C TEXT(5), D TEXT(5), E TEXT(5), F TEXT(5), "
                    "G TEXT(5), Tili1 TEXT(9), Tili2 TEXT(9), Vero DOUBLE)",
                    "INSERT INTO Alv VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {{"1", "", "", "", "", "", "", "2939", "****", 24.0}, {"2", "", "", "", "", "", "", "****", "2939", 6.0}});
    QString w, f;
    se_RsPaperilleSuorPvkQd(rs, "ALV-päiväkirja / Jakso", "", "", "", w, f, "", 0, "");
    const printer::Document &doc = jobs->back();
    // "****" closes one side on each row: 24 counts only as debit and 6 only as credit.
    EXPECT_EQ(valueAfter(doc, "Debet yht."), "24,00");
    EXPECT_EQ(valueAfter(doc, "Kredit yht."), "-6,00");
    EXPECT_EQ(valueAfter(doc, "Tositteita"), " 2 kpl");
    // The format string went in empty and comes back filled: "v" for each of the nine text fields
    // and "0.00" for the DOUBLE.
    EXPECT_EQ(f, "v;v;v;v;v;v;v;v;v;0.00;");
    EXPECT_FALSE(find(doc.pages.back(), "Laskut yht."));
}

TEST_F(JournalReports, EmptyJournalAndFailingPrinter)
{
    auto rs = vouchers({});
    // The answer must be queued before the call, because the message box opens inside it.
    hook::queueMsgBoxAnswer(vbOK);
    QString widths, formats;
    se_RsPaperilleSuorPvk(1, "Laskut yht.", "1700", dbPath, kTaulu, rs, "Laskutuspäiväkirja", "", "", "", widths,
                          formats, "", 10, "");
    EXPECT_EQ(hook::lastShown().text, "Ei tulostettavia rivejä.");
    // The message box carries the title of the report that was asked for.
    EXPECT_EQ(hook::lastShown().title, "Laskutuspäiväkirja");
    EXPECT_TRUE(jobs->empty());

    db.Execute("DROP TABLE [" + kTaulu + "]");
    // This printer has its own job list and refuses to print. Making it the default sends the next
    // report to it.
    auto failed = addRecordingPrinter("Rikkinäinen", [](printer::RecordingBackend &b) { b.setFailing(true); });
    printer::setDefaultPrinterName("Rikkinäinen");
    auto rows = vouchers({{"1", "1700", "3000", 5.0}});
    expectReport();
    QString w = "2", f;
    se_RsPaperilleSuorPvk(1, "Laskut yht.", "1700", dbPath, kTaulu, rows, "Otsikko", "", "", "", w, f, "", 10, "");
    EXPECT_TRUE(failed->empty());
    // The error is caught inside the report and reaches the test as a report naming the routine,
    // not as an exception.
    EXPECT_TRUE(VareZevYht2::viimeisinRaportti().problemText.contains("se_RsPaperilleSuorPvk"));
}

TEST_F(JournalReports, SignFlipSwapsNegativeRowsInOneTransaction)
{
    // Negative, positive and zero amounts, and a negative one with an empty debit account. Only
    // rows 1 and 4 change: the accounts trade places, the empty one too, and the amount loses its
    // sign.
    auto rs = vouchers({{"1", "A", "B", -50.0}, {"2", "C", "D", 20.0}, {"3", "E", "F", 0.0}, {"4", "", "G", -1.5}});
    se_RsKaannaDKJosSummaNeg(db, rs);
    // Sorted by Tunniste, because without ORDER BY the rows have no promised order to compare
    // with.
    auto check = db.OpenRecordset("SELECT Debet, Kredit, Summa FROM [" + kTaulu + "] ORDER BY Tunniste");
    const QList<QStringList> expected = {{"B", "A", "50"}, {"C", "D", "20"}, {"E", "F", "0"}, {"G", "", "1.5"}};
    for (const QStringList &row : expected) {
        ASSERT_FALSE(check.Eof());
        EXPECT_EQ(check.Fields[0].Value().toString(), row[0]);
        EXPECT_EQ(check.Fields[1].Value().toString(), row[1]);
        EXPECT_DOUBLE_EQ(check.Fields[2].Value().toDouble(), row[2].toDouble());
        check.MoveNext();
    }
}

TEST_F(JournalReports, JournalOnScreen)
{
    auto empty = vouchers({});
    VareZevYht2::gPeruttu = false;
    hook::queueMsgBoxAnswer(vbOK);
    se_RsRuudullePvk(empty);
    EXPECT_EQ(hook::lastShown().text, "Ei tulostettavia rivejä.");
    EXPECT_EQ(hook::lastShown().title, "Tulostus ruudulle");
    // With the second argument true, an empty journal is passed over in silence: the count of
    // shown boxes stays at 1.
    se_RsRuudullePvk(empty, true);
    EXPECT_EQ(hook::shown().size(), 1);
    // An empty journal does not count as cancelled by the user.
    EXPECT_FALSE(VareZevYht2::gPeruttu);
    db.Execute("DROP TABLE [" + kTaulu + "]");

    auto rs = vouchers({{"1", "1700", "3000", 1234.5}});
    int defaultWidth = 0;
    {
        // A plain grid on the same recordset tells the default width of Tositelaji, which the
        // journal window must halve. The block destroys the grid before the window opens.
        platform::forms::DataGrid grid;
        grid.setRecordset(rs);
        defaultWidth = grid.Columns(2).Width();
    }
    // The callback is queued first because se_RsRuudullePvk does not return until its window
    // closes; the checks run while the window is open.
    hook::queueModal<frmRuudullePvk>([&](frmRuudullePvk &f) {
        EXPECT_EQ(f.windowTitle(), "Päiväkirja ruudulle");
        // Column 10 is Tunniste: it is hidden on screen, and its caption must also be missing from
        // the copied text.
        EXPECT_FALSE(f.grdRuudulle->Columns(10).Visible());
        EXPECT_EQ(f.grdRuudulle->Columns(2).Width(), defaultWidth / 2);
        EXPECT_EQ(f.grdRuudulle->Text(0, 9).trimmed(), "1 234,50");
        f.cmdLeikepoydalle->click();
        const QString copied = QGuiApplication::clipboard()->text();
        EXPECT_TRUE(copied.contains("1700")) << copied.toStdString();
        EXPECT_FALSE(copied.contains("Tunniste")) << copied.toStdString();
        EXPECT_TRUE(f.isVisible());
        // Copying left the window open. This button closes it without marking the output as
        // cancelled.
        f.cmdPaperille->click();
    });
    se_RsRuudullePvk(rs);
    EXPECT_FALSE(VareZevYht2::gPeruttu);

    for (int way = 0; way < 2; ++way) {
        // Reset on each round, so that a true left by the first way of leaving can't make the
        // second one pass.
        VareZevYht2::gPeruttu = false;
        hook::queueModal<frmRuudullePvk>([way](frmRuudullePvk &f) {
            if (way == 0)
                f.cmdPoistu->click();
            else
                f.close();
        });
        se_RsRuudullePvk(rs);
        EXPECT_TRUE(VareZevYht2::gPeruttu) << way;
    }
}

TEST_F(JournalReports, ArrowPairCommitsTheGridEditor)
{
    auto rs = vouchers({{"1", "1700", "3000", 1.0}, {"2", "1700", "3000", 2.0}});
    platform::forms::DataGrid grid;
    grid.setRecordset(rs);
    grid.setAllowUpdate(true);
    grid.show();
    // Row 1, column 5 is the Selite1 cell of voucher 2.
    grid.setCurrentIndex(grid.model()->index(1, 5));
    grid.edit(grid.currentIndex());
    // Processing the events lets the new editor take the focus, which the next line looks for.
    QApplication::processEvents();
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->setText("Uusi selite");
    // setText changes only the editor. Going up leaves the row and stores the text, and going down
    // returns to the same row.
    QmvGlobaalit::LahetaNappaimia("{UP}{DOWN}", true);
    QApplication::processEvents();
    // A new recordset reads the stored value, so text that is only on the screen would not pass.
    auto check = db.OpenRecordset("SELECT Selite1 FROM [" + kTaulu + "] WHERE Tositenumero = '2'");
    EXPECT_EQ(check.Fields[0].Value().toString(), "Uusi selite");
}
