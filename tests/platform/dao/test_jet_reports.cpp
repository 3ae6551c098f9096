// The nine default SQL report texts that every company gets, with their answers filled in as the
// SQL report tool does, run against a small invoicing database.
#include "test_jet_db.h"

using namespace jettest;

namespace {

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
    QString sql = QString::fromUtf8(reportTexts[report - 1]).replace(QChar(0xBF), QStringLiteral("\r\n"));
    for (qsizetype i = 0; i < answers.size(); ++i)
        sql.replace(QStringLiteral("%%1").arg(i + 1), answers.at(i));
    return sql;
}

class DefaultReports : public ::testing::Test {
protected:
    void SetUp() override
    {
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

    QVariantList columnOf(int report, const QStringList &answers, int column)
    {
        QVariantList out;
        for (const QVariantList &r : db.run(filled(report, answers)))
            out << r.value(column);
        return out;
    }

    JetDb db;
};

TEST_F(DefaultReports, EveryQueryButTheCrosstabTranslatesAndRuns)
{
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        EXPECT_NO_THROW(db.run(filled(n, {QStringLiteral("1.1.2025"), QStringLiteral("31.12.2025"),
                                          QStringLiteral("31.12.2025")})))
            << db.lastSql.toStdString();
    }
    EXPECT_EQ(errorNumber([&] { db.run(filled(9, {QStringLiteral("2025")})); }), 3075);
}

TEST_F(DefaultReports, PeriodsCompareAsDates)
{
    // A customer's invoices of 2024: "31.12.2024" is in, "2.1.2025" is not, though as texts both fall between.
    EXPECT_TRUE(sameValues(columnOf(1, {"1001", "1.1.2024", "31.12.2024"}, 0), {"1001"}));
    EXPECT_TRUE(sameValues(columnOf(2, {"1.1.2025", "31.1.2025"}, 0), {"1002", "1003K", "1004"}));
    EXPECT_TRUE(sameValues(columnOf(3, {"1.1.2025", "31.12.2025"}, 0), {"1003K"}));
}

TEST_F(DefaultReports, JoinedAndGroupedReports)
{
    const QList<QVariantList> product = db.run(filled(4, {"1001", "1.1.2025", "31.12.2025"}));
    ASSERT_EQ(product.size(), 1);
    EXPECT_TRUE(sameValues(product.first(), {"2.1.2025", "1001", "Alfa Oy", 3, "kpl", 10, 30, 7.5, 37.5}));

    // One day's invoices with the delivery channel from the third and fourth extra field.
    EXPECT_TRUE(sameValues(columnOf(5, {"2.1.2025"}, 0), {"1002", "1003K"}));
    EXPECT_TRUE(sameValues(columnOf(5, {"2.1.2025"}, 6), {"pdf", "e-Lasku"}));
    EXPECT_TRUE(sameValues(columnOf(5, {"31.12.2024"}, 6), {"pdf"}));

    EXPECT_TRUE(sameValues(columnOf(6, {"1.1.2025", "31.12.2025"}, 0), {"a", "B"}));
    EXPECT_TRUE(sameValues(columnOf(6, {"1.1.2025", "31.12.2025"}, 1), {50, 37.5}));

    // The seller in "Viitteemme" compares without regard to letter case, as in Jet.
    EXPECT_TRUE(sameValues(columnOf(7, {"NN"}, 0), {"1001", "1004"}));
    EXPECT_TRUE(sameValues(columnOf(8, {}, 1), {250, 50}));
}

}  // namespace
