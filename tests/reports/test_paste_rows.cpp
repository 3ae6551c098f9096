// Pasting spreadsheet rows from the clipboard into a table.
#include "reports/list_output_fixture.h"

#include "platform/forms/screen.h"
#include "report_engine/paste_rows.h"

using namespace VareZevYht2;
using namespace platform::forms;
namespace hook = platform::forms::testhook;

namespace {

using Rows = QList<QStringList>;

// Checks how clipboard text becomes table rows, first as plain text splitting and then as records
// written to a recordset. Tests of the second kind create a table, open it as rs, and call
// paste(), which fills the clipboard and queues the Yes answer before the routine under test asks
// its question. Results are read back from the table by column, so they show the stored values and
// not just the parsed ones.
TEST(PasteRowsText, RowsAndFields)
{
    // Blanks at the start of the text go, while blanks inside and after fields stay. A blank line
    // between rows is a row with one empty field, a lone \r vanishes without splitting, and text
    // of only blanks or line ends gives no rows.
    const QList<std::pair<QString, Rows>> cases = {
        {QStringLiteral("A\t1,5\r\nB\t2\r\n"), {{"A", "1,5"}, {"B", "2"}}},
        {QStringLiteral("yksi rivi"), {{"yksi rivi"}}},
        {QStringLiteral("  A \t  b \r\n"), {{"A ", "  b "}}},
        {QStringLiteral("A\r\n\r\nB"), {{"A"}, {""}, {"B"}}},
        {QStringLiteral("A\nB\n"), {{"A"}, {"B"}}},
        {QStringLiteral("A\rB"), {{"AB"}}},
        {QStringLiteral("\r\n"), {}},
        {QStringLiteral("   "), {}},
    };
    for (const auto &[text, rows] : cases)
        EXPECT_EQ(leikepoydanRivitTekstista(text), rows) << text.toStdString();
}

class PasteRows : public ListOutputFixture {
protected:
    void paste(const QString &text, const QString &mode = QString(), const QString &discount = QString())
    {
        setClipboard(text);
        hook::queueMsgBoxAnswer(vbYes);
        se_RsLeikepoydalta(rs, mode, discount);
    }
    platform::dao::Recordset rs;
};

TEST_F(PasteRows, ValuesFollowTheFieldTypes)
{
    table(QStringLiteral("CREATE TABLE [R] (Nimi TEXT(5), Hinta DOUBLE, Kpl LONG, Pvm DATETIME, Muistio MEMO)"));
    rs = db.OpenRecordset(QStringLiteral("R"));
    // The three rows differ in length: the first fills two of five columns and leaves the rest
    // null, and the second has a sixth field that no column takes.
    paste(QStringLiteral("A\t1,5\r\nPitkä nimi\t2\t3.7 kpl\t5.3.2024\tpitkä muistio\tylimääräinen\r\nC\t\tx\tei pvm\r\n"));
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Haluatko tuoda leikepöydältä aineistoa kortiston jatkeeksi?"));
    EXPECT_EQ(column(QStringLiteral("R"), QStringLiteral("Nimi")), (QStringList{"A", "Pitkä", "C"}));
    EXPECT_EQ(column(QStringLiteral("R"), QStringLiteral("Hinta")), (QStringList{"1.5", "2", "0"}));
    // "3.7 kpl" is read up to its number and rounded to 4, and "x" gives 0. Only a field that the
    // row lacks stays null.
    EXPECT_EQ(column(QStringLiteral("R"), QStringLiteral("Kpl")), (QStringList{"<null>", "4", "0"}));
    EXPECT_EQ(column(QStringLiteral("R"), QStringLiteral("Pvm")),
              (QStringList{"<null>", "2024-03-05T00:00:00.000", "<null>"}));
    EXPECT_EQ(column(QStringLiteral("R"), QStringLiteral("Muistio")), (QStringList{"<null>", "pitkä muistio", "<null>"}));
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_FALSE(rs.Eof());
}

TEST_F(PasteRows, RowBufferModeNumbersRowsAndSetsTheDiscount)
{
    table(QStringLiteral("CREATE TABLE [Tuoterivit] (Nimike TEXT(50), Järjestys TEXT(10), [ale %] DOUBLE)"),
          {{"a", "1", 0.0}, {"b", "2", 0.0}, {"c", "3", 0.0}});
    rs = db.OpenRecordset(QStringLiteral("Tuoterivit"));
    // Numbering goes on from the three stored rows, so the new ones get 4 and 5. The discount goes
    // to the pasted rows alone.
    paste(QStringLiteral("d\ne\n"), QStringLiteral("qa"), QStringLiteral("10"));
    EXPECT_EQ(column(QStringLiteral("Tuoterivit"), QStringLiteral("Järjestys")), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(column(QStringLiteral("Tuoterivit"), QStringLiteral("ale %")), (QStringList{"0", "0", "0", "10", "10"}));
}

TEST_F(PasteRows, NoAnswerOrEmptyClipboardChangesNothing)
{
    table(QStringLiteral("CREATE TABLE [R] (Nimi TEXT(5))"));
    rs = db.OpenRecordset(QStringLiteral("R"));
    setClipboard(QStringLiteral("A"));
    hook::queueMsgBoxAnswer(vbNo);
    se_RsLeikepoydalta(rs);
    paste(QString());
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_EQ(platform::forms::mousePointer(), vbDefault);
}

TEST_F(PasteRows, AFailureLeavesNoPastedRow)
{
    table(QStringLiteral("CREATE TABLE [R] (Nimi TEXT(5), Koodi LONG)"), {{"vanha", 1}});
    db.Execute(QStringLiteral("CREATE UNIQUE INDEX Avain ON [R] (Koodi)"));
    rs = db.OpenRecordset(QStringLiteral("R"));
    expectReport();
    // The third row repeats Koodi 1, which the unique index refuses. Rows A and B are valid by
    // themselves, yet they must disappear too.
    paste(QStringLiteral("A\t2\r\nB\t3\r\nC\t1\r\n"));
    EXPECT_EQ(column(QStringLiteral("R"), QStringLiteral("Nimi")), QStringList{"vanha"});
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_TRUE(logText().contains(QStringLiteral("Rivillä:35"))) << logText().toStdString();
}

}  // namespace
