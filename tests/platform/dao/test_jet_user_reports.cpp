// Jet as users' own reports expect it: DISTINCTROW over a join, the types of SELECT ... INTO.
#include "test_jet_db.h"

using namespace jettest;

namespace {

class UserReports : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.run(QStringLiteral("CREATE TABLE Asiakkaat (Numero TEXT(10), Nimi TEXT(50))"));
        db.run(QStringLiteral("CREATE TABLE Laskut (Numero TEXT(10), Asiakas TEXT(10), Pvm DATETIME, Summa CURRENCY, "
                              "Kpl LONG)"));
        for (const char *r : {"INSERT INTO Asiakkaat VALUES ('1', 'Aalto')", "INSERT INTO Asiakkaat VALUES ('2', 'Beta')",
                              "INSERT INTO Asiakkaat VALUES ('3', 'Aalto')",
                              "INSERT INTO Laskut VALUES ('10', '1', #1/15/2024#, 100, 1)",
                              "INSERT INTO Laskut VALUES ('11', '1', #3/2/2024#, 50, 2)",
                              "INSERT INTO Laskut VALUES ('12', '2', #2/1/2024#, 75, 3)",
                              "INSERT INTO Laskut VALUES ('13', '3', #2/9/2024#, 20, 4)"})
            db.run(QString::fromUtf8(r));
    }
    JetDb db;
};

TEST_F(UserReports, DistinctRowKeepsOneRowPerSourceRow)
{
    // Customers with invoices: Aalto (1) once though it has two, and the other Aalto (3) as well,
    // which DISTINCT would merge.
    const QString customers = QStringLiteral("SELECT DISTINCTROW Asiakkaat.Nimi FROM Asiakkaat INNER JOIN Laskut ON "
                                             "Asiakkaat.Numero = Laskut.Asiakas ORDER BY Asiakkaat.Nimi");
    EXPECT_TRUE(sameValues(db.column(customers), {"Aalto", "Aalto", "Beta"}));
    EXPECT_TRUE(sameValues(db.column(QString(customers).replace(QStringLiteral("DISTINCTROW"), QStringLiteral("DISTINCT"))),
                           {"Aalto", "Beta"}));
    // With an alias, and with fields of both tables (every joined row is its own).
    EXPECT_EQ(db.run(QStringLiteral("SELECT DISTINCTROW a.Nimi, a.Numero FROM Asiakkaat AS a, Laskut AS l "
                                    "WHERE a.Numero = l.Asiakas")).size(), 3);
    EXPECT_EQ(db.run(QStringLiteral("SELECT DISTINCTROW Asiakkaat.Nimi, Laskut.Numero FROM Asiakkaat INNER JOIN Laskut "
                                    "ON Asiakkaat.Numero = Laskut.Asiakas")).size(), 4);
    // One table: its rows as they are.
    EXPECT_EQ(db.run(QStringLiteral("SELECT DISTINCTROW Nimi FROM Asiakkaat")).size(), 3);
}

TEST_F(UserReports, SelectIntoKeepsTheSourceTypes)
{
    db.run(QStringLiteral("SELECT Asiakas, Max(Pvm) AS Viimeisin, Min(Laskut.Summa) AS Pienin, First(Kpl) AS Eka, "
                          "Sum(Summa) AS Yhteensa, Count(*) AS Lkm, Max(Numero & '') AS Teksti INTO Yhteenveto "
                          "FROM Laskut GROUP BY Asiakas"));
    EXPECT_EQ(db.declaredTypes(QStringLiteral("Yhteenveto")),
              QStringList({"TEXT(10)", "DATETIME", "CURRENCY", "LONG", "DOUBLE", "LONG", "TEXT(255)"}));
    // A Max of a date is a date: it sorts and reads back as one.
    EXPECT_TRUE(sameValue(db.value(QStringLiteral("SELECT Viimeisin & '' FROM Yhteenveto WHERE Asiakas = '1'")),
                          "2.3.2024"));
}

}  // namespace
