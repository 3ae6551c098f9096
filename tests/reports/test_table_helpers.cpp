// Table exists, and one value replaced by another in a column.
#include "reports/list_output_fixture.h"

#include "report_engine/table_helpers.h"

using namespace VareZevYht2;
using namespace platform::forms;

namespace {

// The rows are chosen so that every replacement has something to hit and something to leave alone:
// a name with an apostrophe twice, a price of zero beside a null one, and a date that occurs twice
// beside a null.
class TableHelpers : public ListOutputFixture {
protected:
    void SetUp() override
    {
        ListOutputFixture::SetUp();
        table(QStringLiteral("CREATE TABLE [Tuoterivit] (Nimi TEXT(30), Hinta DOUBLE, Kpl LONG, Pvm DATETIME)"),
              {{"O'Brien", 0.0, 1, QDate(2024, 1, 2)},
               {"Muu", QVariant(), 2, QVariant()},
               {"", 5.0, 3, QDate(2024, 1, 3)},
               {"O'Brien", 5.0, QVariant(), QDate(2024, 1, 2)}});
        // The functions open the file by path, so the fixture lets go of it. The count is a global
        // text and is cleared, so that a value left by an earlier test cannot pass for a result.
        db.Close();
        gMuutettujaKpl.clear();
    }

    // Opens and closes the database around each look, so that the next replacement again finds the
    // file closed.
    QStringList values(const QString &field)
    {
        db = platform::dao::Database::open(dbPath);
        const QStringList v = column(QStringLiteral("Tuoterivit"), field);
        db.Close();
        return v;
    }
};

TEST_F(TableHelpers, TableExistsIgnoringCaseAndAMissingFileIsReported)
{
    EXPECT_TRUE(fe_OnkoTaulu(dbPath, QStringLiteral("tuoterivit")));
    // The beginning of a name is not enough; only the letter case may differ.
    EXPECT_FALSE(fe_OnkoTaulu(dbPath, QStringLiteral("Tuoteri")));
    expectReport();
    EXPECT_FALSE(fe_OnkoTaulu(company + QStringLiteral("puuttuu.mdb"), QStringLiteral("Tuoterivit")));
    EXPECT_TRUE(logText().contains(QStringLiteral("euro:fe_OnkoTaulu"))) << logText().toStdString();
}

TEST_F(TableHelpers, DoubleReplacementsWithEmptyTexts)
{
    // An empty search text finds both null and zero here: the first two rows match, which gives
    // the count of 2.
    se_RsMuutaDouble(dbPath, QStringLiteral("Tuoterivit"), QStringLiteral("Hinta"), QString(), QStringLiteral("0"));
    EXPECT_EQ(gMuutettujaKpl, QStringLiteral("2"));
    EXPECT_EQ(values(QStringLiteral("Hinta")), (QStringList{"0", "0", "5", "5"}));
    // An empty new value writes null, not zero. The field name is in lower case on purpose, as it
    // must be found in any case.
    se_RsMuutaDouble(dbPath, QStringLiteral("Tuoterivit"), QStringLiteral("hinta"), QStringLiteral("5"), QString());
    EXPECT_EQ(gMuutettujaKpl, QStringLiteral("2"));
    EXPECT_EQ(values(QStringLiteral("Hinta")), (QStringList{"0", "0", "<null>", "<null>"}));
    // The new value is in the Finnish form, with a space between thousands and a decimal comma,
    // and is stored as 1234.5.
    se_RsMuutaDouble(dbPath, QStringLiteral("Tuoterivit"), QStringLiteral("Hinta"), QStringLiteral("0"),
                     QStringLiteral("1 234,5"));
    EXPECT_EQ(values(QStringLiteral("Hinta")), (QStringList{"1234.5", "1234.5", "<null>", "<null>"}));
}

TEST_F(TableHelpers, StringIntegerAndDateReplacements)
{
    // Both texts hold an apostrophe, which would end a quoted SQL text early if it were put in as
    // it is.
    VareZevYhteinen::se_RsMuutaString(dbPath, QStringLiteral("Tuoterivit"), QStringLiteral("Nimi"),
                                      QStringLiteral("O'Brien"), QStringLiteral("D'Arcy"));
    EXPECT_EQ(gMuutettujaKpl, QStringLiteral("2"));
    EXPECT_EQ(values(QStringLiteral("Nimi")), (QStringList{"D'Arcy", "Muu", "", "D'Arcy"}));

    se_RsMuutaInteger(dbPath, QStringLiteral("Tuoterivit"), QStringLiteral("Kpl"), QStringLiteral("2"),
                      QStringLiteral("20"));
    EXPECT_EQ(values(QStringLiteral("Kpl")), (QStringList{"1", "20", "3", "<null>"}));

    // An empty search date finds the null one, so a single row changes. Dates are read day first:
    // 1.2.2025 is the first of February.
    VareZevYhteinen::se_RsMuutaDate(dbPath, QStringLiteral("Tuoterivit"), QStringLiteral("Pvm"), QString(),
                                    QStringLiteral("1.2.2025"));
    EXPECT_EQ(gMuutettujaKpl, QStringLiteral("1"));
    // This date is in the first and last rows, and the empty new value turns both into null.
    VareZevYhteinen::se_RsMuutaDate(dbPath, QStringLiteral("Tuoterivit"), QStringLiteral("Pvm"),
                                    QStringLiteral("2.1.2024"), QString());
    EXPECT_EQ(gMuutettujaKpl, QStringLiteral("2"));
    EXPECT_EQ(values(QStringLiteral("Pvm")),
              (QStringList{"<null>", "2025-02-01T00:00:00.000", "2024-01-03T00:00:00.000", "<null>"}));
}

TEST_F(TableHelpers, RefusedValuesAndUnknownNamesAreReportedAndChangeNothing)
{
    // An empty search text is refused for an integer, though the double version takes it. The
    // others fail on text that is no number, text that is no date, and field and table names that
    // carry further SQL.
    const QList<std::function<void()>> calls = {
        [&] { se_RsMuutaInteger(dbPath, "Tuoterivit", "Kpl", QString(), "1"); },
        [&] { se_RsMuutaDouble(dbPath, "Tuoterivit", "Hinta", "abc", "1"); },
        [&] { VareZevYhteinen::se_RsMuutaDate(dbPath, "Tuoterivit", "Pvm", "ei päivä", "1.1.2024"); },
        [&] { VareZevYhteinen::se_RsMuutaString(dbPath, "Tuoterivit", "Nimi] = 'x' --", "a", "b"); },
        [&] { VareZevYhteinen::se_RsMuutaString(dbPath, "Tuoterivit; DROP TABLE x", "Nimi", "a", "b"); },
    };
    for (const auto &call : calls) {
        // Each call makes a report of its own, so one is announced in every round.
        expectReport();
        call();
        EXPECT_TRUE(gMuutettujaKpl.isEmpty());
    }
    EXPECT_EQ(values(QStringLiteral("Nimi")), (QStringList{"O'Brien", "Muu", "", "O'Brien"}));
}

}  // namespace
