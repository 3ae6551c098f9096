// Finds on a recordset whose rows are not all read: SQLite tells first whether any row not read
// yet meets the criterion, so that a find without a match does not read the rest; the rules of
// comparison stay those of the row-by-row test (Finnish collation, ignoring case, Null).
#include "test_database_support.h"

using namespace platform::dao;

namespace {

// n customers: Numero 1..n as text, Nimi "Asiakas", Saldo 0; the last ones named apart.
Database many(const QString &path, int n)
{
    auto db = Database::create(path);
    db.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Numero TEXT(20), Nimi TEXT(50), Saldo DOUBLE)"));
    db.BeginTrans();
    for (int i = 1; i <= n; ++i)
        db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Saldo) VALUES (?, ?, ?)"),
                   {QString::number(i), i == n - 1 ? QStringLiteral("Äyräs Åke") : QStringLiteral("Asiakas"),
                    i == n ? QVariant() : QVariant(0.0)});
    db.CommitTrans();
    return db;
}

}  // namespace

TEST_F(DaoTest, AFindWithoutAMatchDoesNotReadTheRest)
{
    auto db = many(path(QStringLiteral("suuri.wak")), 20000);
    for (const QString &source : {QStringLiteral("Asiakkaat"), QStringLiteral("SELECT * FROM Asiakkaat WHERE Saldo = 0 "
                                                                              "OR Saldo Is Null ORDER BY Nimi")}) {
        SCOPED_TRACE(source.toStdString());
        auto rs = db.OpenRecordset(source, dbOpenDynaset);
        const QVariant current = rs.Fields["Numero"].Value();
        const qint64 read = rowsReadBy([&] {
            rs.FindFirst(QStringLiteral("Numero = ?"), {QStringLiteral("ei ole")});
            EXPECT_TRUE(rs.NoMatch());
            rs.FindNext(QStringLiteral("Nimi = ? AND Saldo > ?"), {QStringLiteral("Asiakas"), 1});
            EXPECT_TRUE(rs.NoMatch());
        });
        EXPECT_LE(read, 200);
        EXPECT_FALSE(rs.AllRead());
        EXPECT_EQ(rs.Fields["Numero"].Value(), current);  // the current record stays
    }
}

TEST_F(DaoTest, AFindAheadComparesAsTheRowByRowTestDoes)
{
    auto db = many(path(QStringLiteral("suuri.wak")), 5000);
    const struct {
        const char *criterion;
        QVariantList params;
        const char *numero;  // nullptr: no match
    } cases[] = {
        {"Nimi = ?", {QStringLiteral("ÄYRÄS åKE")}, "4999"},  // ignoring case, å and ä as letters of their own
        {"Nimi = ?", {QStringLiteral("Ayras Ake")}, nullptr},
        {"Nimi LIKE ?", {QStringLiteral("äyr*")}, "4999"},
        {"Nimi > ?", {QStringLiteral("Z")}, "4999"},  // Ä after Z
        {"Saldo Is Null", {}, "5000"},
        {"Saldo = ?", {QVariant()}, nullptr},  // Null equals nothing
        {"Val(Numero) = ? AND Saldo = ?", {4998, 0}, "4998"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.criterion);
        // A query with values of its own: those of the criterion are bound after them.
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE Numero <> ?"), dbOpenDynaset,
                                   {QStringLiteral("x")});
        rs.FindFirst(QString::fromLatin1(c.criterion), c.params);
        EXPECT_EQ(rs.NoMatch(), c.numero == nullptr);
        if (c.numero) {
            EXPECT_EQ(rs.Fields["Numero"].Value().toString(), QString::fromLatin1(c.numero));
        }
    }
}

TEST_F(DaoTest, AFindAheadStillSeesRowsAddedAndRowsChangedByOthers)
{
    const QString file = path(QStringLiteral("suuri.wak"));
    auto db = many(file, 3000);
    auto rs = db.OpenRecordset(QStringLiteral("Asiakkaat"), dbOpenDynaset);
    rs.MoveFirst();
    // Added here: it follows all of the query's rows, which need not be read to reach it.
    rs.AddNew();
    rs.Fields["Numero"] = QStringLiteral("uusi");
    rs.Fields["Nimi"] = QStringLiteral("Uusi");
    rs.Update();
    const qint64 read = rowsReadBy([&] {
        rs.FindFirst(QStringLiteral("Nimi = ?"), {QStringLiteral("uusi")});
        ASSERT_FALSE(rs.NoMatch());
        EXPECT_EQ(rs.Fields["Numero"].Value().toString(), QStringLiteral("uusi"));
    });
    EXPECT_LE(read, 200);
    // A row not read yet that another user changes is found by its new value.
    auto other = Database::open(file);
    other.Execute(QStringLiteral("UPDATE Asiakkaat SET Nimi = 'Muutettu' WHERE Numero = '2500'"));
    rs.FindFirst(QStringLiteral("Nimi = ?"), {QStringLiteral("muutettu")});
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.Fields["Numero"].Value().toString(), QStringLiteral("2500"));
    // Moving back from it goes through the rows read on the way.
    rs.MovePrevious();
    EXPECT_EQ(rs.Fields["Numero"].Value().toString(), QStringLiteral("2499"));
}

TEST_F(DaoTest, RecordsReadGrowWithReadMoreUntilAllAreRead)
{
    auto db = many(path(QStringLiteral("suuri.wak")), 1000);
    auto rs = db.OpenRecordset(QStringLiteral("Asiakkaat"), dbOpenDynaset);
    const int first = rs.RecordsRead();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 1000);
    rs.ReadMore(100);
    EXPECT_GE(rs.RecordsRead(), first + 100);
    while (!rs.AllRead())
        rs.ReadMore(300);
    EXPECT_EQ(rs.RecordsRead(), 1000);
    EXPECT_EQ(rs.RecordCount(), 1000);
}

// A match far down is reached without reading the rows before it; the rows read on later (a move,
// the next find) take it in at its place, once.
TEST_F(DaoTest, AMatchFarAheadIsReachedWithoutReadingTheRowsBeforeIt)
{
    auto db = many(path(QStringLiteral("suuri.wak")), 20000);
    auto rs = db.OpenRecordset(QStringLiteral("Asiakkaat"), dbOpenDynaset);
    resetWorkCounters();
    rs.FindFirst(QStringLiteral("Numero = ?"), {QStringLiteral("19990")});
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.Fields["Numero"].Value().toString(), QStringLiteral("19990"));
    rs.FindNext(QStringLiteral("Nimi LIKE ? OR Numero = ?"), {QStringLiteral("äyr*"), QStringLiteral("19995")});
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.Fields["Numero"].Value().toString(), QStringLiteral("19995"));
    const QByteArray found = rs.Bookmark();
    rs.FindNext(QStringLiteral("Nimi LIKE ?"), {QStringLiteral("äyr*")});
    EXPECT_EQ(rs.Fields["Numero"].Value().toString(), QStringLiteral("19999"));
    EXPECT_EQ(rs.AbsolutePosition(), -1);  // its place is not known until the rows before are read
    EXPECT_LE(workCounters().rowsRead, 200);
    EXPECT_FALSE(rs.AllRead());

    // Edited where it was found; the walk that reads on shows the row once, with the new value.
    rs.setBookmark(found);
    rs.Edit();
    rs.Fields["Nimi"] = QStringLiteral("Muutettu");
    rs.Update();
    rs.MoveNext();
    EXPECT_EQ(rs.Fields["Numero"].Value().toString(), QStringLiteral("19996"));
    EXPECT_EQ(rs.AbsolutePosition(), 19995);
    rs.setBookmark(found);
    EXPECT_EQ(rs.AbsolutePosition(), 19994);
    EXPECT_EQ(rs.Fields["Nimi"].Value().toString(), QStringLiteral("Muutettu"));
    int muutetut = 0;
    Recordset walk = rs.Clone();
    for (walk.MoveFirst(); !walk.Eof(); walk.MoveNext())
        muutetut += walk.Fields["Nimi"].Value().toString() == QStringLiteral("Muutettu") ? 1 : 0;
    EXPECT_EQ(muutetut, 1);
    EXPECT_EQ(rs.RecordCount(), 20000);

    // A row found ahead and deleted there is counted out once.
    auto other = db.OpenRecordset(QStringLiteral("Asiakkaat"), dbOpenDynaset);
    other.FindFirst(QStringLiteral("Numero = ?"), {QStringLiteral("19000")});
    other.Delete();
    EXPECT_EQ(other.RecordCount(), 19999);
}

TEST_F(DaoTest, ARowIsFoundByItsIdentityInTheTableNotByItsValues)
{
    auto db = many(path(QStringLiteral("tunniste.wak")), 5000);
    // Two rows of the same values: the one chosen in a query is the one reached in the table.
    db.Execute(QStringLiteral("UPDATE Asiakkaat SET Numero = '7', Nimi = 'Sama' WHERE Numero IN ('70', '4700')"));
    auto haku = db.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE Nimi = 'Sama'"), dbOpenSnapshot);
    haku.MoveLast();
    const qint64 toinen = haku.RowIdentity();
    auto taulu = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    EXPECT_EQ(taulu.CountedRecordCount(), 5000);  // as a view counts its rows: places are told from now on
    const qint64 luettu = rowsReadBy([&] { taulu.FindRowIdentity(toinen); });
    ASSERT_FALSE(taulu.NoMatch());
    EXPECT_EQ(taulu.RowIdentity(), toinen);
    EXPECT_EQ(taulu.AbsolutePosition(), 4699);
    EXPECT_LE(luettu, 200);  // reached without reading the rows before it

    // A row the recordset does not hold: no match, the current row stays.
    auto muut = db.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE Nimi <> 'Sama'"), dbOpenDynaset);
    muut.MoveFirst();
    const qint64 ensimmainen = muut.RowIdentity();
    muut.FindRowIdentity(toinen);
    EXPECT_TRUE(muut.NoMatch());
    EXPECT_EQ(muut.RowIdentity(), ensimmainen);

    auto ryhmat = db.OpenRecordset(QStringLiteral("SELECT Nimi, Count(*) AS n FROM Asiakkaat GROUP BY Nimi"), dbOpenSnapshot);
    EXPECT_VB_ERROR(ryhmat.RowIdentity(), 3251);
}
