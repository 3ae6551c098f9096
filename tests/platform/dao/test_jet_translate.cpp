// Jet SQL as the program writes it, run through the translator against sample rows.
#include "test_jet_db.h"

using namespace jettest;

namespace {

// Gives each test its own database with the same four invoices, created through the translator as
// well, so a fault in CREATE TABLE or INSERT shows up here before any query runs.
class JetTranslate : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.run(QStringLiteral("CREATE TABLE [Laskut] (Laskunnumero TEXT (255), Päivämäärä TEXT(255), Asiakas TEXT(255), "
                              "[Loppu summa] DOUBLE, [Ale %] DOUBLE, Lisätieto TEXT(255), Maksettu BIT)"));
        // The four INSERTs also differ in form: single and double quotes, a column list that
        // leaves [Ale %] Null, True, -1, False and 0 for the Yes/No field, and a closing
        // semicolon. '999K' sorts last as text but first by Val, and the names starting with Å and
        // ä test the Finnish alphabet, where both come after z.
        const char *rows[] = {
            "INSERT INTO Laskut VALUES ('1001', '31.12.2024', 'Åke Öljy', 100.5, 0, Null, True)",
            "INSERT INTO Laskut VALUES (\"1002\", \"1.1.2025\", \"aaro\", 20, 5, \"e\", False)",
            "INSERT INTO [Laskut] (Laskunnumero, Päivämäärä, Asiakas, [Loppu summa], Lisätieto, Maksettu) "
            "VALUES ('1010', '15.2.2025', 'Zeta', 300, '', -1)",
            "INSERT INTO Laskut VALUES ('999K', '2.1.2025', 'äiti', 45.25, 0, 'x', 0);",
        };
        for (const char *r : rows)
            db.run(QString::fromUtf8(r));
    }

    JetDb db;
};

struct StatementCase {
    const char *jet;
    QVariantList expected;  // the first column of every row, in order
};

// Runs each statement on unchanged data and compares the first column of its rows, order included;
// an empty list means that no row may come back.
TEST_F(JetTranslate, StatementsGiveJetResults)
{
    // Some results need working out. Maksettu is -1 for true, so true sorts first and TOP 1 by it
    // returns both tied rows, 1001 and 1010. TOP 50 PERCENT of four rows is two. In the grouped
    // TOP 1 both groups have two rows, so they tie and the outer count is 2. 2.1.2025 + 14 is
    // 16.1. and passes "> 15.1.", while 1.1.2025 + 14 is exactly 15.1. and does not. LIKE '*a*'
    // does not match ä or å, so NOT LIKE keeps 'Åke Öljy' and 'äiti'.
    const StatementCase cases[] = {
        // Names in brackets with blanks and "%", double-quoted texts, case-insensitive equality.
        {"SELECT [Loppu summa] FROM Laskut WHERE [Ale %] = 5", {20}},
        {"SELECT Laskunnumero FROM Laskut WHERE Asiakas = \"aaro\"", {"1002"}},
        {"SELECT Laskunnumero FROM Laskut WHERE Asiakas = 'ZETA'", {"1010"}},
        {"SELECT Laskut.Laskunnumero FROM Laskut WHERE Laskut.[Asiakas] = 'ÅKE ÖLJY'", {"1001"}},
        {"SELECT Count(*) FROM Laskut WHERE Asiakas <> 'zeta'", {3}},
        {"SELECT Laskunnumero FROM Laskut WHERE Asiakas IN ('AARO', 'zeta') ORDER BY Laskunnumero", {"1002", "1010"}},
        // Booleans as Jet stores them, Not, Is Null.
        {"SELECT Laskunnumero FROM Laskut WHERE Maksettu = True ORDER BY Laskunnumero", {"1001", "1010"}},
        {"SELECT Laskunnumero FROM Laskut WHERE Not Maksettu ORDER BY Laskunnumero", {"1002", "999K"}},
        {"SELECT Maksettu FROM Laskut WHERE Laskunnumero = '1001'", {-1}},
        {"SELECT Laskunnumero FROM Laskut WHERE [Ale %] Is Null", {"1010"}},
        {"SELECT Laskunnumero FROM Laskut WHERE Lisätieto Is Not Null AND Not IsNull([Ale %])", {"1002", "999K"}},
        // Sorting: texts as texts, Val() as numbers, dates through CDate.
        {"SELECT Laskunnumero FROM Laskut ORDER BY Laskunnumero DESC", {"999K", "1010", "1002", "1001"}},
        {"SELECT Laskunnumero FROM Laskut ORDER BY Val([Laskunnumero])", {"999K", "1001", "1002", "1010"}},
        {"SELECT Laskunnumero FROM Laskut ORDER BY CDate([Päivämäärä]) DESC", {"1010", "999K", "1002", "1001"}},
        {"SELECT Laskunnumero FROM Laskut WHERE CDate([Päivämäärä]) BETWEEN DateValue('1.1.2025') AND "
         "DateValue('31.1.2025') ORDER BY CDate(Päivämäärä)",
         {"1002", "999K"}},
        {"SELECT Laskunnumero FROM Laskut WHERE CDate(Päivämäärä) >= #1/2/2025# ORDER BY Laskunnumero", {"1010", "999K"}},
        {"SELECT Max(CDate([Päivämäärä])) FROM Laskut", {"2025-02-15 00:00:00"}},
        // LIKE with Jet's wildcards, case-insensitive also for å, ä, ö; "%" is a plain character.
        {"SELECT Laskunnumero FROM Laskut WHERE Asiakas LIKE 'å*'", {"1001"}},
        {"SELECT Laskunnumero FROM Laskut WHERE Asiakas LIKE '*ÖLJY'", {"1001"}},
        {"SELECT Laskunnumero FROM Laskut WHERE Asiakas LIKE 'Ä?TI'", {"999K"}},
        {"SELECT Laskunnumero FROM Laskut WHERE Laskunnumero LIKE '10#?' ORDER BY Laskunnumero", {"1001", "1002", "1010"}},
        {"SELECT Laskunnumero FROM Laskut WHERE Laskunnumero LIKE '[!1]*'", {"999K"}},
        {"SELECT Laskunnumero FROM Laskut WHERE Asiakas LIKE '[a-c]*'", {"1002"}},
        {"SELECT Laskunnumero FROM Laskut WHERE Asiakas LIKE '*ZET?'", {"1010"}},
        {"SELECT Laskunnumero FROM Laskut WHERE Asiakas LIKE 'a%'", {}},
        {"SELECT Laskunnumero FROM Laskut WHERE Asiakas NOT LIKE '*a*' ORDER BY Laskunnumero", {"1001", "999K"}},
        {"SELECT Laskunnumero FROM Laskut WHERE '' & [Loppu summa] LIKE '*,25'", {"999K"}},
        // & treats Null as empty text; + gives Null.
        {"SELECT Lisätieto & '-' FROM Laskut ORDER BY Laskunnumero", {"-", "e-", "-", "x-"}},
        {"SELECT Lisätieto + '-' FROM Laskut ORDER BY Laskunnumero", {Null, "e-", "-", "x-"}},
        {"SELECT [Loppu summa] & '' FROM Laskut ORDER BY Laskunnumero", {"100,5", "20", "300", "45,25"}},
        {"SELECT IIf(Trim('' & [Lisätieto]) <> \"\", \"on\", \"ei\") AS Tila FROM Laskut ORDER BY Laskunnumero",
         {"ei", "on", "ei", "on"}},
        {"SELECT Nz([Ale %], 99) FROM Laskut ORDER BY Laskunnumero", {0, 5, 99, 0}},
        // TOP n takes the rows tied with the last one, as Jet does.
        {"SELECT TOP 2 Laskunnumero FROM Laskut ORDER BY CDate(Päivämäärä)", {"1001", "1002"}},
        {"SELECT TOP 1 Laskunnumero FROM Laskut ORDER BY Maksettu, Laskunnumero DESC", {"1010"}},
        {"SELECT TOP 1 Laskunnumero FROM Laskut ORDER BY Maksettu", {"1001", "1010"}},
        {"SELECT TOP 50 PERCENT Laskunnumero FROM Laskut ORDER BY Laskunnumero", {"1001", "1002"}},
        {"SELECT TOP 3 Laskunnumero FROM Laskut", {"1001", "1002", "1010"}},
        {"SELECT Count(*) FROM (SELECT TOP 1 Maksettu FROM Laskut GROUP BY Maksettu ORDER BY Count(*) DESC)", {2}},
        {"SELECT Laskunnumero FROM Laskut WHERE CDate(Päivämäärä) + 14 > #1/15/2025# ORDER BY Laskunnumero",
         {"1010", "999K"}},
        {"SELECT DISTINCTROW Asiakas FROM Laskut WHERE Maksettu ORDER BY Asiakas", {"Zeta", "Åke Öljy"}},
        {"SELECT DISTINCT Maksettu FROM Laskut ORDER BY Maksettu", {-1, 0}},
        // UNION, with TOP in a member; subqueries; grouping.
        {"SELECT TOP 1 Laskunnumero FROM Laskut UNION SELECT Asiakas FROM Laskut WHERE Asiakas = 'aaro' "
         "ORDER BY Laskunnumero",
         {"1001", "aaro"}},
        {"SELECT * FROM (SELECT Maksettu, Count(*) AS Lkm FROM Laskut GROUP BY Maksettu) WHERE Lkm > 1 ORDER BY Maksettu",
         {-1, 0}},
        {"SELECT Laskunnumero FROM Laskut WHERE [Loppu summa] = (SELECT Max([Loppu summa]) FROM Laskut)", {"1010"}},
        {"SELECT Laskunnumero FROM Laskut WHERE EXISTS (SELECT * FROM Laskut AS L WHERE L.Asiakas = 'aaro') "
         "AND Right([Laskunnumero], 1) = 'K'",
         {"999K"}},
        {"SELECT Sum([Loppu summa]) AS Yht FROM Laskut WHERE Maksettu = False", {65.25}},
        {"SELECT First(Laskunnumero) FROM Laskut", {"1001"}},
        {"SELECT Last(Laskunnumero) FROM Laskut", {"999K"}},
    };
    for (const StatementCase &c : cases) {
        SCOPED_TRACE(c.jet);
        // A failure prints lastSql next to the Jet text in the trace, so a wrong translation can
        // be told from wrong data.
        EXPECT_TRUE(sameValues(db.column(QString::fromUtf8(c.jet)), c.expected)) << db.lastSql.toStdString();
    }
}

TEST_F(JetTranslate, ActionQueriesChangeTheRowsJetWould)
{
    // Val turns the text into a number so that + adds, and '' & turns the sum back into text:
    // '1001' becomes '1006' and '1010' becomes '1015'. The two unpaid rows keep their numbers.
    db.run(QStringLiteral("UPDATE [Laskut] SET Laskunnumero = '' & (Val([Laskunnumero]) + 5) WHERE Maksettu"));
    EXPECT_TRUE(sameValues(db.column(QStringLiteral("SELECT Laskunnumero FROM Laskut ORDER BY Val(Laskunnumero)")),
                           {"999K", "1002", "1006", "1015"}));

    // SQLite accepts only a bare column name on the left side in SET, so the table name in front
    // of [Ale %] has to go in translation. The paid 1006 and the unpaid 999K have 0 here; the Null
    // of 1015 is not equal to 0 and stays.
    db.run(QStringLiteral("UPDATE Laskut SET Laskut.[Ale %] = [Ale %] + 1, Lisätieto = Null WHERE [Ale %] = 0"));
    EXPECT_TRUE(sameValues(db.column(QStringLiteral("SELECT Count(*) FROM Laskut WHERE [Ale %] = 1 AND Lisätieto Is Null")),
                           {2}));

    // A Yes/No field toggled with Not keeps Jet's True (-1).
    db.run(QStringLiteral("UPDATE Laskut SET Maksettu = Not Maksettu"));
    // SQLite's own NOT turns 0 into 1, which would not equal True here, so the value stored must
    // be -1. The two rows that were false before are now the true ones.
    EXPECT_TRUE(sameValues(db.column(QStringLiteral("SELECT Laskunnumero FROM Laskut WHERE Maksettu = True")),
                           {"1002", "999K"}));

    // Neither DELETE * nor DELETE Laskut.* exists in SQLite, so the list has to be dropped. 'AARO'
    // finds "aaro" because text comparison ignores case.
    db.run(QStringLiteral("DELETE * FROM Laskut WHERE Asiakas = 'AARO'"));
    db.run(QStringLiteral("DELETE Laskut.* FROM Laskut WHERE Laskunnumero = '999K'"));
    // Four rows less one from each DELETE leaves two.
    EXPECT_TRUE(sameValues(db.column(QStringLiteral("SELECT Count(*) FROM Laskut")), {2}));
    db.run(QStringLiteral("DELETE FROM [Laskut]"));
    EXPECT_TRUE(sameValues(db.column(QStringLiteral("SELECT Count(*) FROM Laskut")), {0}));
}

TEST_F(JetTranslate, ParametersKeepTheirNumbersWhenTheTranslationRepeatsThem)
{
    // TOP with ORDER BY repeats the WHERE clause in its tie count.
    const QString jet = QStringLiteral("SELECT TOP 1 Laskunnumero FROM Laskut WHERE Asiakas <> ? AND [Loppu summa] > ? "
                                       "ORDER BY Maksettu");
    // Two values are passed, though the translated WHERE clause and its question marks occur
    // twice. Numbered afresh, the second pair would have no values and the tie count would be
    // wrong. 'zeta' removes invoice 1010, which would otherwise tie with 1001 on Maksettu, so one
    // row remains.
    const QList<QVariantList> rows = db.run(jet, {QStringLiteral("zeta"), 10});
    QVariantList first;
    for (const QVariantList &r : rows)
        first << r.value(0);
    EXPECT_TRUE(sameValues(first, {"1001"}));
}

// SQLite's CREATE TABLE AS keeps neither declared types such as TEXT(255) nor collations, so the
// new table must be declared from the source columns for later queries to compare and sort as
// before.
TEST_F(JetTranslate, SelectIntoMakesATableWithTheSourceTypes)
{
    db.run(QStringLiteral("SELECT Laskut.*, Val(Laskunnumero) AS Numero, Asiakas & '!' AS Huuto INTO [Kopio 1] "
                          "FROM Laskut WHERE Maksettu"));
    // The first seven types are those of Laskut in order. The last two belong to computed columns:
    // Val gives DOUBLE and joined text gives TEXT(255).
    EXPECT_EQ(db.declaredTypes(QStringLiteral("Kopio 1")),
              QStringList({"TEXT(255)", "TEXT(255)", "TEXT(255)", "DOUBLE", "DOUBLE", "TEXT(255)", "BIT", "DOUBLE",
                           "TEXT(255)"}));
    EXPECT_TRUE(sameValues(db.column(QStringLiteral("SELECT Huuto FROM [Kopio 1] WHERE Asiakas = 'zeta'")), {"Zeta!"}));
    // Text columns of the new table compare the Finnish way.
    EXPECT_TRUE(sameValues(db.column(QStringLiteral("SELECT Count(*) FROM [Kopio 1] WHERE Asiakas > 'z'")), {2}));

    // Grouped sums, as the statistics write their work tables.
    db.run(QStringLiteral("SELECT Maksettu AS M, Sum([Loppu summa]) AS Yht, Max(Asiakas) AS Viimeinen, Count(*) AS Lkm "
                          "INTO zzTilasto FROM Laskut GROUP BY Maksettu"));
    // A plain column and Max keep the type of their source, Sum of a DOUBLE stays DOUBLE, and
    // Count gives LONG.
    EXPECT_EQ(db.declaredTypes(QStringLiteral("zzTilasto")), QStringList({"BIT", "DOUBLE", "TEXT(255)", "LONG"}));
    // Max uses the Finnish order as well: "Åke Öljy" beats "Zeta" in the paid group, and "äiti"
    // beats "aaro" in the other.
    EXPECT_TRUE(sameValues(db.column(QStringLiteral("SELECT Viimeinen FROM zzTilasto ORDER BY M")), {"Åke Öljy", "äiti"}));
}

TEST_F(JetTranslate, InsertSelectMatchesColumnsByName)
{
    // The target has another column order than the SELECT below and one column that the SELECT
    // does not fill.
    db.run(QStringLiteral("CREATE TABLE Kohde (Asiakas TEXT(50), Tyhjä TEXT(255), Summa DOUBLE, Numero TEXT(255))"));
    // Matching goes by name and ignores case, so "summa" fills Summa. SQLite itself fills by
    // position, which would put the invoice number into Asiakas.
    db.run(QStringLiteral("INSERT INTO Kohde SELECT Laskunnumero AS Numero, [Loppu summa] AS summa, Asiakas "
                          "FROM Laskut WHERE Maksettu ORDER BY Laskunnumero"));
    const QList<QVariantList> rows = db.run(QStringLiteral("SELECT * FROM Kohde"));
    ASSERT_EQ(rows.size(), 2);
    // The ORDER BY of the SELECT decides the insertion order, so 1001 comes first. The unfilled
    // Tyhjä stays Null.
    EXPECT_TRUE(sameValues(rows.at(0), {"Åke Öljy", Null, 100.5, "1001"}));

    // 3127 stands for a source column that the target lacks, 3078 for a target table that does not
    // exist. Matching by name has to look the target up before it can insert.
    EXPECT_EQ(errorNumber([&] { db.run(QStringLiteral("INSERT INTO Kohde SELECT Lisätieto FROM Laskut")); }), 3127);
    EXPECT_EQ(errorNumber([&] { db.run(QStringLiteral("INSERT INTO Puuttuu SELECT * FROM Laskut")); }), 3078);
}

// Only the translation is tested; nothing is executed, so the tables named here need not exist and
// a wrong result would go unnoticed. Most entries are whole statements, and one is a bare
// criterion.
TEST(JetTranslateProgram, StatementsOfTheProgramTranslate)
{
    const char *statements[] = {
        "SELECT '' AS Tositenumero, '' AS Paivamaara, Debet, '****' AS Kredit, Sum(Summa) AS Rahamäärä FROM [AlvPvk] "
        "WHERE Debet <> '****' GROUP BY Debet UNION SELECT '' AS Tositenumero, '' AS Paivamaara, '****' AS Debet, "
        "Kredit, Sum(Summa) AS Rahamäärä FROM [AlvPvk] WHERE Kredit <> '****' GROUP BY Kredit",
        "SELECT * FROM (SELECT Prosentti, Count(*) AS Lkm FROM AlvTilit GROUP BY Prosentti) WHERE Lkm > 1",
        "SELECT * FROM Laskuotsikot WHERE Right([Laskunnumero],1) <> 'K' ORDER BY Val([Laskunnumero]) DESC",
        "SELECT * FROM Laskuotsikot WHERE Val('' & Laskunnumero) BETWEEN 1001 AND 1010",
        "SELECT * FROM Reskontra ORDER BY IIF(IsDate(Eräpäivä),Cdate([Eräpäivä]),Datevalue('1.1.2030'))",
        "SELECT * FROM Tuoterivit ORDER BY Val('' & Laskuntunniste), Val('' & Järjestys)",
        "SELECT Asiakasnumero, Max([Asiakkaan nimi]) FROM Reskontra GROUP BY Asiakasnumero ORDER BY Max([Asiakkaan nimi])",
        "SELECT Max(Val([Suorituksen tositenumero])) FROM Reskontra WHERE NOT ISNULL([Suorituksen tositenumero])",
        "SELECT TOP 1 [Päivämäärä] FROM Laskuotsikot ORDER BY CDate([Päivämäärä]) DESC",
        "SELECT TOP 1 [Laskunnumero] FROM Laskuotsikot WHERE Päivämäärä = '2.1.2025' ORDER BY Laskunnumero ASC",
        "SELECT [Tuoterivit].* INTO [zzTuoterivit] FROM [Tuoterivit]",
        "SELECT Tuoterivit.*, Laskuotsikot.Viitteemme INTO zzTilasto FROM Tuoterivit INNER JOIN Laskuotsikot ON "
        "Tuoterivit.Laskuntunniste = Laskuotsikot.Laskuntunniste WHERE (CDate(Tuoterivit.[Päivämäärä]) BETWEEN "
        "DateValue('1.1.2025') AND DateValue('31.1.2025')) AND LCase(Laskuotsikot.Viitteemme) LIKE 'm*' ",
        "SELECT zzTilasto.zTuotenumero AS Koodi, Tuotteet.Tuoteryhmä AS Ryhmä, Tuotteet.Nimike, zzTilasto.zMääräYht AS "
        "[ost kpl] FROM zzTilasto LEFT JOIN Tuotteet ON zzTilasto.zTuotenumero = Tuotteet.Tuotenumero",
        "INSERT INTO [Tuoterivit] SELECT [Laheterivit].[Tuotenumero], [Laheterivit].[kp-tili], [Laheterivit].[Järjestys] "
        "FROM Laheterivit IN 'c:\\x\\~qg2qa.tmp' WHERE Laskuntunniste = '12' ORDER BY Val('' & [Järjestys])",
        "INSERT INTO [zzTilasto2] SELECT zzTilasto.zAsiakasnumero AS asno, Asiakkaat.Nimi AS [as nimi] FROM zzTilasto "
        "LEFT JOIN Asiakkaat ON zzTilasto.zAsiakasnumero = Asiakkaat.Numero",
        "UPDATE [zzTilasto2] SET [veroton k-hinta] = Int([veroton k-hinta]*100+0.5)/100",
        "UPDATE [Avoimet laskut] SET zEräpäivä = zLaskunpäivä WHERE LCASE([zEräpäivä]) = 'heti' OR "
        "TRIM('' & [zEräpäivä]) = ''",
        "DELETE * FROM Maksetut WHERE isdate([zEräpäivä]) = FALSE",
        "DELETE * FROM [Reskontra] WHERE [tila] = '7' and ABS([avoinna mk]) <= 0.05",
        "DELETE * FROM [Avoimet laskut] WHERE Trim('' & [zEräpäivä]) = ''",
        "TRIM('' & Koodirivi) <> '' AND NOT ('' & Koodirivi LIKE '*+*')",
        "CREATE TABLE [pvk01_laskutuspäiväkirja] (Tositenumero LONG, Paivamaara TEXT (11), Tunniste TEXT(1))",
        "CREATE TABLE [zzTilasto2] (Koodi TEXT, [alv %] DOUBLE, [kate%] DOUBLE)",
        "DROP TABLE [Avoimet-per-pvm]",
    };
    for (const char *text : statements) {
        SCOPED_TRACE(text);
        const QString jetSql = QString::fromUtf8(text);
        // The bare criterion is recognised by its first word in capitals. Another expression added
        // to the list has to begin with TRIM as well, or it is passed to translate() as a
        // statement.
        if (jetSql.startsWith(QStringLiteral("TRIM")))
            EXPECT_NO_THROW(jet::translateExpression(jetSql));
        else
            EXPECT_NO_THROW(jet::translate(jetSql));
    }
}

TEST(JetTranslateErrors, TextThatCannotBeTranslatedRaises3075)
{
    // Each text breaks a different rule: a missing column list or condition, an unclosed text or
    // bracket, a date with month 31, TOP without a number, a function short of an argument, a
    // crosstab without GROUP BY or without an aggregate, a second statement after the semicolon,
    // and an operator that is not supported.
    const char *bad[] = {
        "SELECT FROM Laskut",
        "SELECT * FROM Laskut WHERE",
        "SELECT * FROM Laskut WHERE Asiakas = 'auki",
        "SELECT [Asiakas FROM Laskut",
        "SELECT * FROM Laskut WHERE Päivä = #31.31.2024#",
        "SELECT TOP x * FROM Laskut",
        "SELECT Left('abc') FROM Laskut",
        "TRANSFORM Sum(x) AS s SELECT y FROM t PIVOT z",
        "TRANSFORM x SELECT y FROM t GROUP BY y PIVOT z",
        "SELECT * FROM Laskut; DROP TABLE Laskut",
        "SELECT a Eqv b FROM t",
    };
    for (const char *text : bad) {
        SCOPED_TRACE(text);
        EXPECT_EQ(errorNumber([&] { jet::translate(QString::fromUtf8(text)); }), 3075);
    }
    // The syntax is fine but the function is unknown, and that has its own number, so a caller can
    // tell the two apart.
    EXPECT_EQ(errorNumber([] { jet::translate(QStringLiteral("SELECT Tuntematon(1)")); }), 3085);
}

TEST(JetTranslateErrors, DeepNestingRaises3075InsteadOfCrashing)
{
    const QString open(2000, u'('), close(2000, u')');
    // The texts nest in different ways: parentheses in a select list, in a condition and around a
    // table, chains of minus signs and of NOT, and subqueries. Each can drive a recursive parser
    // deeper by its own route, so the limit has to hold on all of them.
    const QString deep[] = {
        QStringLiteral("SELECT ") + open + u'1' + close,
        QStringLiteral("SELECT * FROM t WHERE ") + open + QStringLiteral("a = 1") + close,
        QStringLiteral("SELECT ") + QString(2000, u'-') + u'1',
        QStringLiteral("SELECT * FROM t WHERE ") + QStringLiteral("NOT ").repeated(2000) + u'a',
        QStringLiteral("SELECT * FROM ") + open + u't' + close,
        QStringLiteral("SELECT * FROM t WHERE a IN (SELECT a FROM t WHERE a IN ").repeated(300) + u'1' + close,
    };
    for (const QString &sql : deep) {
        // The whole text would flood the output with thousands of parentheses; the first 40
        // characters are enough to tell most cases apart.
        SCOPED_TRACE(sql.left(40).toStdString());
        EXPECT_EQ(errorNumber([&] { jet::translate(sql); }), 3075);
    }
    // translateExpression is a separate way in and must apply the limit too.
    EXPECT_EQ(errorNumber([&] { jet::translateExpression(open + u'1' + close); }), 3075);
    // What users write stays well inside the limit.
    const QString forty(40, u'(');
    // Forty levels must still pass, which keeps anyone from lowering the limit too far.
    EXPECT_NO_THROW(jet::translate(QStringLiteral("SELECT ") + forty + u'1' + QString(40, u')')));
}

TEST(JetTranslateErrors, MessageNamesThePlace)
{
    try {
        // The first equals sign is valid; the second stands where a value is required.
        jet::translate(QStringLiteral("SELECT * FROM Laskut WHERE Asiakas = = 1"));
        // Reached only when nothing was thrown. Without it a translator that accepted the text
        // would pass the test.
        FAIL();
    } catch (const platform::VbError &e) {
        // The text must show both the spot where reading stopped and enough of the statement to
        // recognise it, here the table name.
        EXPECT_TRUE(e.description().contains(QStringLiteral("= 1"))) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(QStringLiteral("Laskut"))) << e.description().toStdString();
    }
}

TEST(JetTranslateExternal, PathsAreBoundNeverSpliced)
{
    // The path holds an apostrophe and a semicolon, which would end the literal and start a second
    // statement if it were written into the SQL.
    const QString path = QStringLiteral("/tmp/it's; DROP TABLE x.mdb");
    const jet::Translated t = jet::translate(
        QStringLiteral("INSERT INTO [Tuoterivit] SELECT * FROM [Tuoterivit] IN '/tmp/it''s; DROP TABLE x.mdb'"));
    // The doubled apostrophe of the literal has been undone, so the list holds the real file name,
    // ready to be bound when the database is attached.
    EXPECT_EQ(t.attachPaths, QStringList{path});
    EXPECT_FALSE(t.sql.contains(QStringLiteral("DROP"))) << t.sql.toStdString();
    // Source and target have the same table name, so only the schema prefixes keep them apart:
    // rows are read from the attached file and written to the main database.
    EXPECT_TRUE(t.sql.contains(QStringLiteral("ext0.\"Tuoterivit\""))) << t.sql.toStdString();
    EXPECT_TRUE(t.sql.contains(QStringLiteral("INTO main.\"Tuoterivit\""))) << t.sql.toStdString();
}

TEST(JetTranslateExpression, CriterionAlone)
{
    // Covers a name with a blank in brackets, Jet's * wildcard and a double-quoted text, which
    // SQLite would otherwise take for a column name first.
    const jet::Translated t = jet::translateExpression(QStringLiteral("[Yrityksen nimi] LIKE '*oy*' OR Hakemisto = \"x\""));
    JetDb db;
    // The table is written in SQLite's own dialect, so the FI collation is spelled out; the
    // equality test on Hakemisto depends on it to ignore case.
    db.raw(QStringLiteral("CREATE TABLE t (\"Yrityksen nimi\" TEXT COLLATE FI, Hakemisto TEXT COLLATE FI)"));
    db.raw(QStringLiteral("INSERT INTO t VALUES ('Testi OY', 'a'), ('Muu', 'X'), ('Kolmas', 'y')"));
    const QList<QVariantList> rows = db.raw(QStringLiteral("SELECT count(*) FROM t WHERE ") + t.sql);
    // 'Testi OY' matches the pattern and 'X' equals "x", both without regard to case; the third
    // row meets neither condition.
    EXPECT_EQ(rows.at(0).at(0).toInt(), 2);
}

}  // namespace
