// The nine default SQL report texts that every company gets, with their answers filled in as the
// SQL report tool does, run against a small invoicing database.
#include "test_jet_db.h"

#include "platform/dao/ReportAnswers.h"

using namespace jettest;

namespace {

// Indexed by report number minus one. %1 to %3 are the places for answers and the inverted
// question mark stands for a line break. Report 5 uses %1 for both ends of its period and so
// covers one day, report 8 takes no answers, and report 9 takes a bare year outside quotes.
const char *const reportTexts[9] = {
    "SELECT Laskunnumero, Päivämäärä, Loppusumma FROM Laskuotsikot WHERE Asiakasnumero = '%1' AND "
    "CDate([Päivämäärä]) BETWEEN DateValue('%2') AND DateValue('%3')",

    "SELECT Laskunnumero, Päivämäärä, Asiakasnumero, Laskutusnimi, Viitenumero, Eräpäivä, Loppusumma FROM Laskuotsikot "
    "WHERE CDate([Päivämäärä]) BETWEEN DateValue('%1') AND DateValue('%2')",

    "SELECT Laskunnumero, Päivämäärä, Asiakasnumero, Laskutusnimi, Loppusumma FROM Laskuotsikot WHERE "
    "Right([Laskunnumero],1) = 'K' AND Viitteemme = 'PK' AND CDate([Päivämäärä]) BETWEEN DateValue('%1') AND "
    "DateValue('%2')",

    "SELECT [Tuoterivit].Päivämäärä, [Tuoterivit].Asiakasnumero, [Laskuotsikot].Laskutusnimi AS [Asiakkaan nimi], "
    "[Tuoterivit].Määrä, [Tuoterivit].Yksikkö, [Tuoterivit].[a-hinta], [Tuoterivit].[yhteensä mk] AS yhteensä, "
    "[Tuoterivit].[alv mk] AS alv, [Tuoterivit].[brutto mk] AS brutto FROM Tuoterivit INNER JOIN Laskuotsikot ON "
    "Tuoterivit.Laskuntunniste = Laskuotsikot.Laskuntunniste WHERE Tuoterivit.Tuotenumero = '%1' AND "
    "CDate(Tuoterivit.[Päivämäärä]) BETWEEN DateValue('%2') AND DateValue('%3')",

    "SELECT¿[Laskunnumero] AS Lsno,¿[Päivämäärä] AS Pvm,¿[Laskutusnimi] AS Asiakas,¿[Viitenumero],¿[Eräpäivä],¿"
    "[Loppusumma] AS Euroa,¿IIF( TRIM('' & [Lisätieto3]) <> \"\" , \"e-Lasku\" , IIF( TRIM('' & [Lisätieto4]) <> \"\" "
    ", \"pdf\" , \"\") ) AS LsToim¿FROM [Laskuotsikot]¿WHERE¿CDate([Päivämäärä]) BETWEEN DateValue('%1') AND "
    "DateValue('%1') ¿ORDER BY val([Laskunnumero]) ASC",

    "SELECT Tuoteryhmä, Sum([brutto mk]) AS [Verollinen myynti] FROM Tuoterivit WHERE CDate([Päivämäärä]) BETWEEN "
    "DateValue('%1') AND DateValue('%2') GROUP BY Tuoteryhmä ORDER BY Tuoteryhmä",

    "SELECT Laskuotsikot.Laskunnumero, Laskuotsikot.Päivämäärä, Laskuotsikot.Asiakasnumero, Laskuotsikot.Laskutusnimi "
    "AS [Asiakkaan nimi], Reskontra.[Laskutettu mk] AS Laskutettu, Reskontra.[Avoinna mk] AS Avoinna FROM Laskuotsikot "
    "INNER JOIN Reskontra ON Laskuotsikot.Laskuntunniste = Reskontra.Laskuntunniste WHERE Laskuotsikot.Viitteemme = "
    "'%1' AND Reskontra.[Avoinna mk] > 0 AND (Reskontra.Tila = '1' OR Reskontra.Tila = '2')",

    "SELECT Laskuotsikot.Viitteemme AS Myyjä, Sum(Reskontra.[Avoinna mk]) AS Avoinna FROM Laskuotsikot INNER JOIN "
    "Reskontra ON Laskuotsikot.Laskuntunniste = Reskontra.Laskuntunniste WHERE Reskontra.[Avoinna mk] > 0 AND "
    "(Reskontra.Tila = '1' OR Reskontra.Tila = '2') GROUP BY Laskuotsikot.Viitteemme ORDER BY Laskuotsikot.Viitteemme",

    "TRANSFORM Sum([netto mk]) AS Myynti SELECT Tuoteryhmä FROM Tuoterivit WHERE DatePart('yyyy',Päivämäärä) = %1 "
    "GROUP BY Tuoteryhmä ORDER BY Tuoteryhmä PIVOT DatePart('m',Päivämäärä)",
};

// As the report tool fills a stored query: its line marks become line breaks, %1..%3 the answers.
QString filled(int report, const QStringList &answers)
{
    // The line mark is one character but two bytes in UTF-8, so the text has to be decoded before
    // the marks can be replaced. The report number counts from 1.
    QString sql = QString::fromUtf8(reportTexts[report - 1]).replace(QChar(0xBF), QStringLiteral("\r\n"));
    // arg() replaces the %1 inside "%%1" and leaves the first percent sign, so i = 0 searches for
    // "%1" and i = 1 for "%2". An answer whose marker does not occur in the text changes nothing,
    // which lets a caller pass more answers than a report uses.
    for (qsizetype i = 0; i < answers.size(); ++i)
        sql.replace(QStringLiteral("%%1").arg(i + 1), answers.at(i));
    return sql;
}

// GoogleTest builds a new fixture object for each test, so every test starts from the same rows
// and may add its own without disturbing the others.
class DefaultReports : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Dates are TEXT in the Finnish form, as the reports expect; that is why their WHERE
        // clauses go through CDate before comparing.
        db.run(QStringLiteral("CREATE TABLE [Laskuotsikot] (Laskuntunniste TEXT (255), Laskunnumero TEXT (255), "
                              "Päivämäärä TEXT (255), Asiakasnumero TEXT (255), Laskutusnimi TEXT (255), "
                              "Viitenumero TEXT (255), Eräpäivä TEXT (255), Viitteemme TEXT (255), Loppusumma DOUBLE, "
                              "Lisätieto3 TEXT (255), Lisätieto4 TEXT (255))"));
        db.run(QStringLiteral("CREATE TABLE [Tuoterivit] (Laskuntunniste TEXT (255), Päivämäärä TEXT (255), "
                              "Asiakasnumero TEXT (255), Tuotenumero TEXT (255), Tuoteryhmä TEXT (255), Määrä DOUBLE, "
                              "Yksikkö TEXT (255), [a-hinta] DOUBLE, [yhteensä mk] DOUBLE, [netto mk] DOUBLE, "
                              "[alv mk] DOUBLE, [brutto mk] DOUBLE)"));
        db.run(QStringLiteral("CREATE TABLE [Reskontra] (Laskuntunniste TEXT (255), [Laskutettu mk] DOUBLE, "
                              "[Avoinna mk] DOUBLE, Tila TEXT (255))"));
        // The rows are picked to separate right from nearly right results: "NN" and "nn" differ
        // only in case, the groups "B" and "a" sort differently by byte value than by letter, the
        // extra fields hold both Null and empty text, and invoice 2 has nothing left open.
        // Changing a value here shifts the expected sums and lists in several tests.
        const char *rows[] = {
            "INSERT INTO Laskuotsikot VALUES ('1', '1001', '31.12.2024', '1001', 'Alfa Oy', '10003', '14.1.2025', 'NN', "
            "100, '', 'x@y.fi')",
            "INSERT INTO Laskuotsikot VALUES ('2', '1002', '2.1.2025', '1001', 'Alfa Oy', '10016', '16.1.2025', 'mm', "
            "200, Null, 'lasku.pdf')",
            "INSERT INTO Laskuotsikot VALUES ('3', '1003K', '2.1.2025', '1002', 'Beta', '', '2.1.2025', 'PK', 50, "
            "'FI1234', '')",
            "INSERT INTO Laskuotsikot VALUES ('4', '1004', '15.1.2025', '1002', 'Beta', '10045', '29.1.2025', 'nn', "
            "300, Null, Null)",
            "INSERT INTO Tuoterivit VALUES ('1', '31.12.2024', '1001', '1001', 'B', 2, 'kpl', 10, 20, 20, 5, 25)",
            "INSERT INTO Tuoterivit VALUES ('2', '2.1.2025', '1001', '1001', 'B', 3, 'kpl', 10, 30, 30, 7.5, 37.5)",
            "INSERT INTO Tuoterivit VALUES ('3', '2.1.2025', '1002', '2002', 'a', 1, 'h', 40, 40, 40, 10, 50)",
            "INSERT INTO Reskontra VALUES ('1', 100, 100, '1')",
            "INSERT INTO Reskontra VALUES ('2', 200, 0, '3')",
            "INSERT INTO Reskontra VALUES ('3', 50, 50, '2')",
            "INSERT INTO Reskontra VALUES ('4', 300, 150, '1')",
        };
        for (const char *r : rows)
            db.run(QString::fromUtf8(r));
    }

    // Runs a report with pasted answers and collects one column, counted from 0. value() gives an
    // empty variant when a row is too short, so a missing column shows up as a failed comparison
    // and not as a crash.
    QVariantList columnOf(int report, const QStringList &answers, int column)
    {
        QVariantList out;
        for (const QVariantList &r : db.run(filled(report, answers)))
            out << r.value(column);
        return out;
    }

    JetDb db;
};

// Checks only that each text translates and executes. For the reports whose first answer is a
// customer, product or seller, the date passed here simply matches no row.
TEST_F(DefaultReports, EveryQueryTranslatesAndRuns)
{
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        // Report 9 compares its answer with a DatePart number and has no quotes around it, so it
        // needs a bare year.
        const QString first = n == 9 ? QStringLiteral("2025") : QStringLiteral("1.1.2025");
        EXPECT_NO_THROW(db.run(filled(n, {first, QStringLiteral("31.12.2025"), QStringLiteral("31.12.2025")})))
            << db.lastSql.toStdString();
    }
}

// The answers typed in the report window, bound as the report runner binds them.
QList<QVariantList> runBound(JetDb &db, int report, const QStringList &answers)
{
    const QString text = QString::fromUtf8(reportTexts[report - 1]).replace(QChar(0xBF), QStringLiteral("\r\n"));
    // Unlike filled(), this leaves the markers in the text and lets the binder turn them into
    // parameters.
    const platform::dao::BoundStatement q = platform::dao::bindReportAnswers(text, answers);
    // No report text has a percent sign of its own, so one left over would be a marker that the
    // binder missed.
    EXPECT_FALSE(q.sql.contains(u'%')) << q.sql.toStdString();
    return db.run(q.sql, q.params);
}

// With the rows added here, the sales of 2025 fall in January, March and June. The columns come
// from the data: group a has 40 and 15 and an empty June, group B has 30, 5 and 7.
TEST_F(DefaultReports, TheCrosstabGivesOneColumnPerMonth)
{
    for (const char *r : {"INSERT INTO Tuoterivit (Päivämäärä, Tuoteryhmä, [netto mk]) VALUES ('5.3.2025', 'a', 15)",
                          "INSERT INTO Tuoterivit (Päivämäärä, Tuoteryhmä, [netto mk]) VALUES ('20.3.2025', 'B', 5)",
                          "INSERT INTO Tuoterivit (Päivämäärä, Tuoteryhmä, [netto mk]) VALUES ('1.6.2025', 'B', 7)",
                          "INSERT INTO Tuoterivit (Päivämäärä, Tuoteryhmä, [netto mk]) VALUES ('1.7.2024', 'B', 99)"})
        db.run(QString::fromUtf8(r));
    const QList<QVariantList> rows = runBound(db, 9, {QStringLiteral("2025")});
    // The pivot values themselves become the column names, so the month numbers must appear as
    // aliases in the SQL.
    EXPECT_TRUE(db.lastSql.contains(QStringLiteral("AS \"1\"")) && db.lastSql.contains(QStringLiteral("AS \"6\"")))
        << db.lastSql.toStdString();
    ASSERT_EQ(rows.size(), 2);
    // Tuoteryhmä, then the months that have sales, in order.
    EXPECT_TRUE(sameValues(rows.at(0), {"a", 40, 15, QVariant()}));
    // "a" comes before "B" because the grouping column sorts by letter; by byte value the capital
    // would come first.
    EXPECT_TRUE(sameValues(rows.at(1), {"B", 30, 5, 7}));
    const QList<QVariantList> lastYear = runBound(db, 9, {QStringLiteral("2024")});
    ASSERT_EQ(lastYear.size(), 1);
    EXPECT_TRUE(sameValues(lastYear.at(0), {"B", 99, 20}));  // July, then December

    // An IN list fixes the columns and their order, months without sales too.
    const QList<QVariantList> fixed = db.run(QStringLiteral(
        "TRANSFORM Sum([netto mk]) SELECT Tuoteryhmä FROM Tuoterivit WHERE Year(Päivämäärä) = 2025 "
        "GROUP BY Tuoteryhmä PIVOT Month(Päivämäärä) IN (6, 2, 1)"));
    ASSERT_EQ(fixed.size(), 2);
    // The columns follow the list 6, 2, 1: June 7, February empty, January 30. The March sale of 5
    // is dropped because 3 is not in the list.
    EXPECT_TRUE(sameValues(fixed.at(1), {"B", 7, QVariant(), 30}));
}

TEST_F(DefaultReports, AnswersAreBoundNeverPasted)
{
    // The doubled apostrophes are the SQL way of writing one, so the stored values are O'Brien and
    // O'Neil.
    db.run(QStringLiteral("INSERT INTO Laskuotsikot (Laskunnumero, Päivämäärä, Asiakasnumero, Viitteemme) "
                          "VALUES ('2001', '1.2.2025', 'O''Brien', 'O''Neil')"));
    // An apostrophe in an answer finds exactly its rows; pasted, it would have broken the query.
    const QList<QVariantList> own = runBound(db, 1, {"O'Brien", "1.1.2025", "31.12.2025"});
    ASSERT_EQ(own.size(), 1);
    EXPECT_EQ(own.first().first().toString(), QStringLiteral("2001"));
    // The whole answer is compared as one customer number, so the OR inside it has no effect and
    // no row matches.
    EXPECT_TRUE(runBound(db, 1, {"x' OR 'a'='a", "1.1.2000", "31.12.2030"}).isEmpty());
    EXPECT_TRUE(runBound(db, 7, {"O'Neil"}).isEmpty());  // no open items, but it runs
    // value(0) gives an empty list when there are no rows, so an empty result fails the comparison
    // instead of reading out of bounds.
    EXPECT_TRUE(sameValues(runBound(db, 2, {"1.1.2025", "31.1.2025"}).value(0).mid(0, 1), {"1002"}));

    using platform::dao::bindReportAnswers;
    // How a marker is bound depends on its surroundings: within a quoted pattern the rest of the
    // text is joined to the parameter, a bare marker with "12,5" becomes the number 12.5, and one
    // between # signs is wrapped in CDate.
    const auto like = bindReportAnswers(QStringLiteral("SELECT * FROM t WHERE a LIKE '%1*' AND b = %2 AND c = #%3#"),
                                        {"it's", "12,5", "15.1.2024"});
    EXPECT_EQ(like.sql, QStringLiteral("SELECT * FROM t WHERE a LIKE (? & '*') AND b = ? AND c = CDate(?)"));
    EXPECT_TRUE(sameValues(like.params, {"it's", 12.5, "15.1.2024"}));
    // In square brackets %1 is part of a name and stays, and '100%' has no digit after the sign.
    // %2 has no answer, so it is bound as empty text.
    const auto kept = bindReportAnswers(QStringLiteral("SELECT [%1] FROM t WHERE x = '100%' AND y = \"%2\""), {"a"});
    EXPECT_EQ(kept.sql, QStringLiteral("SELECT [%1] FROM t WHERE x = '100%' AND y = ?"));
    EXPECT_TRUE(sameValues(kept.params, {""}));
}

TEST_F(DefaultReports, PeriodsCompareAsDates)
{
    // A customer's invoices of 2024: "31.12.2024" is in, "2.1.2025" is not, though as texts both fall between.
    EXPECT_TRUE(sameValues(columnOf(1, {"1001", "1.1.2024", "31.12.2024"}, 0), {"1001"}));
    // Report 2 has no ORDER BY, so the expected list follows the order in which the rows were
    // inserted.
    EXPECT_TRUE(sameValues(columnOf(2, {"1.1.2025", "31.1.2025"}, 0), {"1002", "1003K", "1004"}));
    // Only invoice 3 has both a number ending in K and the seller PK.
    EXPECT_TRUE(sameValues(columnOf(3, {"1.1.2025", "31.12.2025"}, 0), {"1003K"}));
}

TEST_F(DefaultReports, JoinedAndGroupedReports)
{
    // Product 1001 was sold on 31.12.2024 and 2.1.2025, and the period keeps the second sale. The
    // customer name comes from the joined invoice row.
    const QList<QVariantList> product = db.run(filled(4, {"1001", "1.1.2025", "31.12.2025"}));
    ASSERT_EQ(product.size(), 1);
    EXPECT_TRUE(sameValues(product.first(), {"2.1.2025", "1001", "Alfa Oy", 3, "kpl", 10, 30, 7.5, 37.5}));

    // One day's invoices with the delivery channel from the third and fourth extra field.
    EXPECT_TRUE(sameValues(columnOf(5, {"2.1.2025"}, 0), {"1002", "1003K"}));
    // Column 6 is the nested IIF. Invoice 1002 has Null in the first field and 'lasku.pdf' in the
    // second, so it gives "pdf"; 1003K has 'FI1234' in the first, which wins. Joining with ''
    // makes Null and empty text behave alike.
    EXPECT_TRUE(sameValues(columnOf(5, {"2.1.2025"}, 6), {"pdf", "e-Lasku"}));
    EXPECT_TRUE(sameValues(columnOf(5, {"31.12.2024"}, 6), {"pdf"}));

    EXPECT_TRUE(sameValues(columnOf(6, {"1.1.2025", "31.12.2025"}, 0), {"a", "B"}));
    // Group a is 50 and group B is 37.5; the 25 that B sold on 31.12.2024 lies outside the period.
    EXPECT_TRUE(sameValues(columnOf(6, {"1.1.2025", "31.12.2025"}, 1), {50, 37.5}));

    // The seller in "Viitteemme" compares without regard to letter case, as in Jet.
    EXPECT_TRUE(sameValues(columnOf(7, {"NN"}, 0), {"1001", "1004"}));
    // "NN" and "nn" form one group, 100 + 150 = 250, followed by PK with 50. The seller mm has 0
    // open and is filtered out before grouping.
    EXPECT_TRUE(sameValues(columnOf(8, {}, 1), {250, 50}));
}

}  // namespace
