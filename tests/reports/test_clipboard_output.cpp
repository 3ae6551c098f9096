// Query results to the clipboard: the plain copy, with totals, selected rows and cards.
#include "reports/list_output_fixture.h"

#include "platform/forms/DataGrid.h"
#include "report_engine/clipboard_output.h"

#include <QFile>

using namespace VareZevYht2;
using namespace platform::forms;
namespace hook = platform::forms::testhook;

namespace {

// The three rows cover a line break inside a text, a row with nothing but its name, and a number
// large enough to show whether thousands are grouped.
class ClipboardOutput : public ListOutputFixture {
protected:
    void SetUp() override
    {
        ListOutputFixture::SetUp();
        table(QStringLiteral("CREATE TABLE [Lista] (Nimi TEXT(50), [Summa mk] DOUBLE, Kpl LONG, Pvm DATETIME)"),
              {{QStringLiteral("Aalto\r\nOy"), 1.5, 3, QDate(2024, 3, 5)},
               {QStringLiteral("Berg"), QVariant(), QVariant(), QVariant()},
               {QStringLiteral("Cee"), 1234566.391, 7, QDate(2025, 12, 31)}});
        rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Lista"));
    }

    // Writes the settings file anew with this one setting, so a later call replaces the earlier
    // choice.
    void headingsOption(bool on)
    {
        QFile f(company + QStringLiteral("perus2.oma"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("chkLeikepoydalleMyosOtsikot = ") + (on ? "1" : "0") + "\r\n");
    }

    platform::dao::Recordset rs;
    // The plain copy of the table: CR and LF become a blank each, Null an empty cell, numbers get
    // a decimal comma but no grouping, and days and months no leading zero.
    const QString rows = QStringLiteral("Aalto  Oy\t1,5\t3\t5.3.2024\r\n"
                                        "Berg\t\t\t\r\n"
                                        "Cee\t1234566,391\t7\t31.12.2025\r\n");
};

TEST_F(ClipboardOutput, PlainCopyTurnsLineBreaksIntoBlanksAndNullIntoEmptyCells)
{
    se_RsLeikepoydalle(rs);
    EXPECT_EQ(clipboard(), rows);
}

// Sets the stored option against a title and against the argument that asks for headings.
TEST_F(ClipboardOutput, HeadingsOptionCountsOnlyWithoutATitle)
{
    const QString heading = QStringLiteral("Nimi\tSumma euro\tKpl\tPvm\r\n");
    headingsOption(true);
    se_RsLeikepoydalle(rs);
    EXPECT_EQ(clipboard(), heading + rows);

    // With a title the option is not heeded: the title line takes the headings' place although the
    // option is still on.
    se_RsLeikepoydalle(rs, false, QString(), false, QStringLiteral("Otsikko"));
    EXPECT_EQ(clipboard(), QStringLiteral("Otsikko\r\n") + rows);

    headingsOption(false);
    // The fourth argument asks for headings itself, so they follow the title even with the option
    // off.
    se_RsLeikepoydalle(rs, false, QString(), true, QStringLiteral("Otsikko"));
    EXPECT_EQ(clipboard(), QStringLiteral("Otsikko\r\n") + heading + rows);
}

// The "mk" in a field's name is replaced by the currency in use, so the same table gives "Summa
// mk" or "Summa euro".
TEST_F(ClipboardOutput, MkHeadingsFollowTheCurrency)
{
    QmvAloitus::gRahayksikko = QStringLiteral("mk");
    se_RsLeikepoydalle(rs, false, QString(), true);
    EXPECT_TRUE(clipboard().startsWith(QStringLiteral("Nimi\tSumma mk\tKpl\tPvm\r\n")));
    QmvAloitus::gRahayksikko = QStringLiteral("EURO");
    se_RsLeikepoydalle(rs, false, QString(), true);
    EXPECT_TRUE(clipboard().startsWith(QStringLiteral("Nimi\tSumma euro\tKpl\tPvm\r\n")));
}

// The word in the third argument makes the data rows one cell shorter than the heading row, which
// still names Pvm.
TEST_F(ClipboardOutput, OmitLastDropsTheLastFieldFromDataRowsOnly)
{
    se_RsLeikepoydalle(rs, false, QStringLiteral("winqbpäiväkirja"), true);
    EXPECT_EQ(clipboard(), QStringLiteral("Nimi\tSumma euro\tKpl\tPvm\r\n"
                                          "Aalto  Oy\t1,5\t3\r\nBerg\t\t\r\nCee\t1234566,391\t7\r\n"));
    // A text of blanks counts as no word, and the last field stays.
    se_RsLeikepoydalle(rs, false, QStringLiteral("  "));
    EXPECT_EQ(clipboard(), rows);
}

// Eleven fields give ten cells: the value 77 of Tunniste, the last field, is missing from the
// line.
TEST_F(ClipboardOutput, JournalCopyLeavesTunnisteOut)
{
    table(QStringLiteral("CREATE TABLE [pvk01_laskutuspäiväkirja] (Tositenumero TEXT(20), Paivamaara TEXT(20), "
                         "Tositelaji TEXT(5), Kustannuspaikka TEXT(10), Laskunnumero TEXT(20), Selite1 TEXT(50), "
                         "Selite2 TEXT(50), Debet TEXT(10), Kredit TEXT(10), Summa DOUBLE, Tunniste TEXT(20))"),
          {{QStringLiteral("1"), QStringLiteral("5.3.2024"), QStringLiteral("LA"), QString(""), QStringLiteral("1001"),
            QStringLiteral("Lasku"), QString(""), QStringLiteral("1700"), QString(""), 124.0, QStringLiteral("77")}});
    auto journal = db.OpenRecordset(QStringLiteral("pvk01_laskutuspäiväkirja"));
    se_RsLeikepoydalle(journal, false, QStringLiteral("winqbpäiväkirja"));
    EXPECT_EQ(clipboard(), QStringLiteral("1\t5.3.2024\tLA\t\t1001\tLasku\t\t1700\t\t124\r\n"));
}

// An empty result brings a message, or with the second argument true nothing at all. The clipboard
// keeps its earlier text.
TEST_F(ClipboardOutput, EmptyResultTellsUnlessAskedNotTo)
{
    auto empty = db.OpenRecordset(QStringLiteral("SELECT * FROM Lista WHERE Kpl = 99"));
    hook::queueMsgBoxAnswer(vbOK);
    se_RsLeikepoydalle(empty);
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Ei tulostettavia rivejä."));
    EXPECT_EQ(hook::lastShown().title, QStringLiteral("Tulostus ruudulle"));
    se_RsLeikepoydalle(empty, true);
    EXPECT_EQ(clipboard(), QStringLiteral("ennallaan"));
}

// Takes the three answers in turn: Cancel copies nothing, Yes copies with headings, No without
// them.
TEST_F(ClipboardOutput, TotalsAskForHeadingsAndSumDoublesOnly)
{
    hook::queueMsgBoxAnswer(vbCancel);
    se_RsLeikepoydalleSummineen(rs);
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Kopioidaanko myös otsikot?"));
    EXPECT_EQ(hook::lastShown().title, QStringLiteral("Kopioidaan leikepöydälle"));
    EXPECT_EQ(clipboard(), QStringLiteral("ennallaan"));

    hook::queueMsgBoxAnswer(vbYes);
    se_RsLeikepoydalleSummineen(rs);
    // The total is 1,5 + 1234566,391 = 1234567,891, rounded to two decimals and grouped. Berg's
    // Null adds nothing, and Kpl, a LONG, gets an empty cell.
    EXPECT_EQ(clipboard(), QStringLiteral("Nimi\tSumma euro\tKpl\tPvm\r\n") + rows +
                               QStringLiteral("\t1 234 567,89\t\t\r\n"));
    hook::queueMsgBoxAnswer(vbNo);
    se_RsLeikepoydalleSummineen(rs);
    EXPECT_TRUE(clipboard().startsWith(QStringLiteral("Aalto")));
}

// A field becomes a line that starts with its name, and the three rows become three cells after
// it, hence three tabs a line.
TEST_F(ClipboardOutput, CardsTurnTheTableOnItsSide)
{
    se_RsLeikepoydalleKortteina(rs);
    const QStringList lines = clipboard().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5);  // four lines and the end of the last
    EXPECT_EQ(lines[0], QStringLiteral("Nimi\tAalto  Oy\tBerg\tCee"));
    EXPECT_EQ(lines[2], QStringLiteral("Kpl\t3\t\t7"));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lines[i].count(u'\t'), 3) << i;
}

// The grid's selection decides both which rows are copied and in what order.
TEST_F(ClipboardOutput, SelectedRowsGoInListOrderAndTheSelectionIsCleared)
{
    platform::forms::DataGrid grid;
    grid.setRecordset(rs);
    // Bookmarks are fetched through a clone so that the position of rs is not disturbed.
    auto reader = rs.Clone();
    reader.MoveLast();
    const QByteArray third = reader.Bookmark();
    reader.MoveFirst();
    const QByteArray first = reader.Bookmark();
    // The last row is selected first, so the order of selection differs from the order in the
    // table and shows in the result.
    grid.addSelBookmark(third);
    grid.addSelBookmark(first);
    ASSERT_EQ(grid.SelBookmarks(), (QList<QByteArray>{third, first}));

    se_RsLeikepoydalleValitut(rs, grid);
    EXPECT_EQ(clipboard(), QStringLiteral("Cee\t1234566,391\t7\t31.12.2025\r\nAalto  Oy\t1,5\t3\t5.3.2024\r\n"));
    EXPECT_TRUE(grid.SelBookmarks().isEmpty());

    // The first copy cleared the selection, so this one has no rows and empties the clipboard,
    // unlike the copy of an empty recordset.
    se_RsLeikepoydalleValitut(rs, grid);
    EXPECT_EQ(clipboard(), QString());
}

}  // namespace
