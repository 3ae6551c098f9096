// Table definitions and the external-database clause IN '<path>': schema upgrades copy rows into
// a newer layout, transfer files are written with SELECT ... INTO from another database.
#include "test_jet_db.h"

#include "platform/dao/Database.h"

#include <QTemporaryDir>

using namespace jettest;

namespace {

using platform::dao::inClause;

TEST(JetDefinitions, JetTypesReadBackFromTheDeclaredTypes)
{
    JetDb db;
    db.run(QStringLiteral("CREATE TABLE [Kaikki tyypit] (Id COUNTER, Nimi TEXT (50), Teksti TEXT, Muistio MEMO, "
                          "Luku DOUBLE, Pieni SINGLE, Iso LONG, Kokonais INTEGER, Lyhyt SHORT, Tavu BYTE, "
                          "Kyllä YESNO, Bitti BIT, Pvm DATETIME, Raha CURRENCY, [Y-tunnus %] VARCHAR(9) NOT NULL)"));
    // TEXT without a length becomes TEXT(255), and YESNO and BIT share one type. Jet's INTEGER
    // reads back as LONG, which leaves INTEGER to mark the counter column.
    EXPECT_EQ(db.declaredTypes(QStringLiteral("Kaikki tyypit")),
              QStringList({"INTEGER", "TEXT(50)", "TEXT(255)", "LONGTEXT", "DOUBLE", "REAL", "LONG", "LONG", "SHORT",
                           "BYTE", "BIT", "BIT", "DATETIME", "CURRENCY", "TEXT(9)"}));

    // The counter numbers the rows itself.
    db.run(QStringLiteral("INSERT INTO [Kaikki tyypit] ([Y-tunnus %], Nimi) VALUES ('1234567-8', 'a')"));
    db.run(QStringLiteral("INSERT INTO [Kaikki tyypit] ([Y-tunnus %], Nimi) VALUES ('1234567-9', 'b')"));
    EXPECT_TRUE(sameValues(db.column(QStringLiteral("SELECT Id FROM [Kaikki tyypit] ORDER BY Nimi")), {1, 2}));

    // A key besides the counter stays unique.
    db.run(QStringLiteral("CREATE TABLE Avaimet (Numero TEXT(10) CONSTRAINT pk PRIMARY KEY, Id AUTOINCREMENT)"));
    // The counter is INTEGER here as well, although the primary key is another column.
    EXPECT_EQ(db.declaredTypes(QStringLiteral("Avaimet")), QStringList({"TEXT(10)", "INTEGER"}));
    db.run(QStringLiteral("INSERT INTO Avaimet (Numero) VALUES ('A')"));
    // The key compares without regard to case, so 'a' collides with the stored 'A'.
    EXPECT_THROW(db.run(QStringLiteral("INSERT INTO Avaimet (Numero) VALUES ('a')")), std::runtime_error);

    db.run(QStringLiteral("ALTER TABLE [Kaikki tyypit] ADD COLUMN eLaskuVaiSuoramaksu TEXT(255)"));
    EXPECT_EQ(db.declaredTypes(QStringLiteral("Kaikki tyypit")).last(), QStringLiteral("TEXT(255)"));
    db.run(QStringLiteral("DROP TABLE [Avaimet]"));
    EXPECT_TRUE(db.raw(QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'Avaimet'")).isEmpty());
}

// Gives each test an old database on disk with four invoice rows and an empty [ALV-erittely]
// table.
class ExternalDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running without a folder.
        ASSERT_TRUE(dir.isValid());
        // The space and the apostrophe check that inClause quotes the path properly.
        oldPath = dir.filePath(QStringLiteral("vanha kanta's.mdb"));
        // Local to SetUp, so the file is closed again before a test attaches it.
        JetDb old(oldPath);
        old.run(QStringLiteral("CREATE TABLE Laskuotsikot (Laskuntunniste TEXT (255), Laskunnumero TEXT (255), "
                               "Loppusumma DOUBLE)"));
        old.run(QStringLiteral("CREATE TABLE [ALV-erittely] (Laskuntunniste TEXT (255), Peruste DOUBLE)"));
        // Row i gets the id i, the number 1000 + i and the sum 10.5 * i: 10.5, 21, 31.5 and 42.
        // Later expectations rest on these values.
        for (int i = 1; i <= 4; ++i)
            old.run(QStringLiteral("INSERT INTO Laskuotsikot VALUES (?, ?, ?)"),
                    {QString::number(i), QString::number(1000 + i), 10.5 * i});
    }

    QTemporaryDir dir;
    QString oldPath;
};

TEST_F(ExternalDatabase, UpgradeCopiesRowsIntoTheNewLayoutByName)
{
    JetDb db(dir.filePath(QStringLiteral("~lisken2.tmp")));
    db.run(QStringLiteral("CREATE TABLE Laskuotsikot (Laskuntunniste TEXT (255), Laskunnumero TEXT (255), "
                          "Loppusumma DOUBLE, Lisätieto1 TEXT (255), Lisätieto2 TEXT (255))"));
    // The source has three columns and the target five. Plain SQLite refuses such an INSERT with
    // SELECT * because the counts differ, so the columns have to be matched by name.
    db.run(QStringLiteral("INSERT INTO [Laskuotsikot] SELECT * FROM [Laskuotsikot]") + inClause(oldPath));
    const QList<QVariantList> rows = db.run(QStringLiteral("SELECT * FROM Laskuotsikot ORDER BY Val(Laskuntunniste)"));
    ASSERT_EQ(rows.size(), 4);
    // The sum is 10.5 * 4 = 42, and the two columns the old layout lacks stay Null.
    EXPECT_TRUE(sameValues(rows.at(3), {"4", "1004", 42, Null, Null}));

    // A table missing in either database fails, so the upgrade can skip it.
    EXPECT_EQ(errorNumber([&] {
                  // The old database has this table but the new one does not, so here it is the
                  // target that is missing.
                  db.run(QStringLiteral("INSERT INTO [ALV-erittely] SELECT * FROM [ALV-erittely]") + inClause(oldPath));
              }),
              3078);
    // Now the target exists and the source is missing. This also needs the failed run before it to
    // have detached its database, as ext0 is attached again.
    EXPECT_EQ(errorNumber([&] {
                  db.run(QStringLiteral("INSERT INTO [Laskuotsikot] SELECT * FROM [Tilausrivit]") + inClause(oldPath));
              }),
              3078);
}

TEST_F(ExternalDatabase, TransferFileTakesTheRangeWithItsTypes)
{
    JetDb transfer(dir.filePath(QStringLiteral("siirto.qas")));
    // The IN clause belongs to FROM: rows come from the old file and the new table is created in
    // the transfer file. BETWEEN includes both ends, so rows 2 and 3 are taken.
    transfer.run(QStringLiteral("SELECT [Laskuotsikot].* INTO [Laskuotsikot] FROM [Laskuotsikot]") + inClause(oldPath)
                 + QStringLiteral(" WHERE Val([Laskuntunniste]) BETWEEN 2 AND 3"));
    // The full declared types must survive, whereas SQLite's own CREATE TABLE AS keeps only a
    // column's general affinity and would lose the length in TEXT(255).
    EXPECT_EQ(transfer.declaredTypes(QStringLiteral("Laskuotsikot")), QStringList({"TEXT(255)", "TEXT(255)", "DOUBLE"}));
    EXPECT_TRUE(sameValues(transfer.column(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot")), {"1002", "1003"}));

    // On reading, the ids move past the target's highest one.
    transfer.run(QStringLiteral("UPDATE [Laskuotsikot] SET Laskuntunniste = '' & (Val([Laskuntunniste]) + 499)"));
    // 2 + 499 = 501 and 3 + 499 = 502. Joining with '' turns the sum back into text, as the column
    // holds text.
    EXPECT_TRUE(sameValues(transfer.column(QStringLiteral("SELECT Laskuntunniste FROM Laskuotsikot")), {"501", "502"}));
    EXPECT_TRUE(sameValues(transfer.column(QStringLiteral("SELECT Min(Val([Laskuntunniste])) FROM Laskuotsikot")), {501}));

    // Grouped sums read from the other database into a new work table.
    transfer.run(QStringLiteral("SELECT Laskunnumero AS zNumero, Sum([Loppusumma]) AS zSumma INTO zzTilasto FROM "
                                "Laskuotsikot")
                 + inClause(oldPath) + QStringLiteral(" WHERE Loppusumma > 25 GROUP BY Laskunnumero"));
    // A renamed column keeps its source type, and a sum over a DOUBLE column is declared DOUBLE.
    EXPECT_EQ(transfer.declaredTypes(QStringLiteral("zzTilasto")), QStringList({"TEXT(255)", "DOUBLE"}));
    // Only 31.5 and 42 exceed 25. The 42 also proves that the old file was read, because the table
    // of the same name in the transfer file holds only invoices 1002 and 1003.
    EXPECT_TRUE(sameValues(transfer.column(QStringLiteral("SELECT zSumma FROM zzTilasto ORDER BY zNumero")), {31.5, 42}));
}

// Here IN follows INTO, so the new table goes to the other file while the rows come from this
// connection's own table.
TEST_F(ExternalDatabase, SelectIntoAnotherDatabase)
{
    JetDb db;
    db.run(QStringLiteral("CREATE TABLE Rivit (Nimi TEXT(20), Määrä DOUBLE)"));
    db.run(QStringLiteral("INSERT INTO Rivit VALUES ('ä', 2)"));
    db.run(QStringLiteral("SELECT * INTO [Kopio]") + inClause(oldPath) + QStringLiteral(" FROM Rivit"));
    // A separate connection opened after the copy shows that the table really reached the file.
    JetDb old(oldPath);
    EXPECT_EQ(old.declaredTypes(QStringLiteral("Kopio")), QStringList({"TEXT(20)", "DOUBLE"}));
    // The row holds 'ä' and is found with 'Ä', so the copied column still compares the Finnish
    // way.
    EXPECT_TRUE(sameValues(old.column(QStringLiteral("SELECT Määrä FROM Kopio WHERE Nimi = 'Ä'")), {2}));
}

}  // namespace
