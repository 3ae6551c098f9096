// Recordsets read their rows when they are used: what a large query costs is what is looked at,
// and reading on after other writes neither skips nor repeats a row.
#include "test_database_support.h"

#include "platform/core/VbError.h"
#include "platform/dao/DaoErrors.h"

#include <QSet>

using namespace platform::dao;

namespace {

// A table of n customers numbered 1..n (Numero LONG, Nimi TEXT, Saldo DOUBLE).
Database numbered(const QString &path, int n)
{
    auto db = Database::create(path);
    db.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Numero LONG, Nimi TEXT(50), Saldo DOUBLE)"));
    db.Execute(QStringLiteral("CREATE INDEX Numerot ON Asiakkaat (Numero)"));
    db.BeginTrans();
    for (int i = 1; i <= n; ++i)
        db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Saldo) VALUES (?, 'Asiakas', 0)"), {i});
    db.CommitTrans();
    return db;
}

}  // namespace

TEST_F(DaoTest, ALargeQueryReadsOnlyTheRowsUsed)
{
    auto db = numbered(path(QStringLiteral("suuri.wak")), 100000);
    for (const RecordsetType type : {dbOpenDynaset, dbOpenSnapshot}) {
        for (const QString &source : {QStringLiteral("Asiakkaat"),
                                      QStringLiteral("SELECT * FROM Asiakkaat WHERE Saldo = 0 ORDER BY Numero")}) {
            SCOPED_TRACE(source.toStdString());
            Recordset rs;
            // Opening and the first 50 rows read one batch, not the table.
            const qint64 first = rowsReadBy([&] {
                rs = db.OpenRecordset(source, type);
                for (int i = 1; i <= 50; ++i) {
                    ASSERT_EQ(rs.Fields["Numero"].Value().toInt(), i);
                    rs.MoveNext();
                }
            });
            EXPECT_LE(first, 100);
            // Reading on by moves and finds reads as far as they go (the batches double), and a
            // bookmark of a row read goes back to it without reading.
            const QByteArray b50 = [&] { rs.MovePrevious(); return rs.Bookmark(); }();
            const qint64 further = rowsReadBy([&] {
                rs.Move(400);
                EXPECT_EQ(rs.Fields["Numero"].Value().toInt(), 450);
                rs.FindNext(QStringLiteral("Numero = ?"), {1000});
                EXPECT_FALSE(rs.NoMatch());
                rs.setBookmark(b50);
                EXPECT_EQ(rs.Fields["Numero"].Value().toInt(), 50);
            });
            // (Rows read count the ones passed over when the query runs again for the next batch.)
            EXPECT_LE(further, 4 * 1000);
            // MoveLast and RecordCount read the rest.
            rs.MoveLast();
            EXPECT_EQ(rs.Fields["Numero"].Value().toInt(), 100000);
            EXPECT_EQ(rs.RecordCount(), 100000);
        }
    }
}

TEST_F(DaoTest, ReadingOnAfterWritesVisitsEveryRowOnce)
{
    // Each row visited leaves the query's rows (and moves in its order), and now and then a row
    // not reached yet is deleted. A dynaset reads on by the rows' identity, not by count: every row
    // still there is visited once. A snapshot keeps the rows as they were: the first write of the
    // program reads the rest of it.
    for (const RecordsetType type : {dbOpenDynaset, dbOpenSnapshot}) {
        auto db = numbered(path(QStringLiteral("kierros%1.wak").arg(int(type))), 1000);
        auto rs = db.OpenRecordset(
            QStringLiteral("SELECT Numero FROM Asiakkaat WHERE Saldo = 0 ORDER BY Saldo, Numero"), type);
        QSet<int> seen;
        int visits = 0;
        while (!rs.Eof()) {
            const int n = rs.Fields["Numero"].Value().toInt();
            seen.insert(n);
            ++visits;
            db.Execute(QStringLiteral("UPDATE Asiakkaat SET Saldo = 1 WHERE Numero = ?"), {n});
            if (n % 100 == 0)
                db.Execute(QStringLiteral("DELETE FROM Asiakkaat WHERE Numero = ?"), {n + 500});
            rs.MoveNext();
        }
        EXPECT_EQ(visits, seen.size());
        if (type == dbOpenDynaset) {
            EXPECT_EQ(visits, 1000 - 5);  // 600, 700, 800, 900 and 1000 deleted before they were reached
            EXPECT_FALSE(seen.contains(700));
        } else {
            EXPECT_EQ(visits, 1000);
        }
    }
    auto db = Database::open(path(QStringLiteral("kierros%1.wak").arg(int(dbOpenDynaset))));

    // A dynaset's own edits, deletes and additions while it is half read.
    auto ds = db.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE Numero <= 300 ORDER BY Numero"));
    ds.Move(10);
    ds.Delete();
    ds.MoveNext();
    ds.Edit();
    ds.Fields["Numero"] = 5000;  // now past the query's end: still one row of the set
    ds.Update();
    ds.AddNew();
    ds.Fields["Numero"] = 7;
    ds.Update();
    ds.setBookmark(ds.LastModified());
    EXPECT_EQ(ds.Fields["Numero"].Value().toInt(), 7);
    ds.MovePrevious();  // the added row follows every row of the query, also those not read yet
    EXPECT_EQ(ds.Fields["Numero"].Value().toInt(), 300);
    EXPECT_EQ(ds.RecordCount(), 300 - 1 + 1);
    QList<int> order;
    for (ds.MoveFirst(); !ds.Eof(); ds.MoveNext())
        order << ds.Fields["Numero"].Value().toInt();
    EXPECT_EQ(order.size(), 300);
    EXPECT_EQ(order.at(10), 5000);
    EXPECT_EQ(order.count(7), 2);  // the old row 7 and the added one
    EXPECT_EQ(order.last(), 7);
}

TEST_F(DaoTest, AComputedColumnIsTypedByItsFirstValueWhereverItIsRead)
{
    auto db = numbered(path(QStringLiteral("tyypit.wak")), 200);
    auto rs = db.OpenRecordset(
        QStringLiteral("SELECT Numero, IIf(Numero > 150, Numero * 1.5, Null) AS Puolitoista FROM Asiakkaat"),
        dbOpenSnapshot);
    rs.Move(160);
    EXPECT_EQ(rs.Fields["Puolitoista"].Type(), dbDouble);
    EXPECT_DOUBLE_EQ(rs.Fields["Puolitoista"].Value().toDouble(), 161 * 1.5);
    rs.MoveFirst();
    EXPECT_TRUE(rs.Fields["Puolitoista"].isNull());
}

TEST_F(DaoTest, ATableReachesAnyPlaceWithoutReadingTheRowsBeforeIt)
{
    auto db = numbered(path(QStringLiteral("paikat.wak")), 10000);
    auto rs = db.OpenRecordset(QStringLiteral("Asiakkaat"), dbOpenDynaset);
    ASSERT_TRUE(rs.ReachesAnyPlace());
    const auto numero = [&] { return rs.Fields["Numero"].Value().toInt(); };
    const qint64 luettu = rowsReadBy([&] {
        EXPECT_EQ(rs.CountedRecordCount(), 10000);
        rs.setAbsolutePosition(9989);
        EXPECT_EQ(numero(), 9990);
        EXPECT_EQ(rs.AbsolutePosition(), 9989);
        rs.MoveNext();
        EXPECT_EQ(numero(), 9991);
        rs.Move(-2);
        EXPECT_EQ(numero(), 9989);
        rs.FindNext(QStringLiteral("Numero = ?"), {9995});
        EXPECT_EQ(rs.AbsolutePosition(), 9994);
        rs.MoveLast();
        EXPECT_EQ(numero(), 10000);
        EXPECT_EQ(rs.AbsolutePosition(), 9999);
        rs.MoveNext();
        EXPECT_TRUE(rs.Eof());
        rs.setAbsolutePosition(3);
        EXPECT_EQ(numero(), 4);
    });
    EXPECT_LT(luettu, 400);
    EXPECT_THROW(rs.setAbsolutePosition(10000), platform::VbError);

    // A delete shifts the places after it; a row added comes last.
    rs.setAbsolutePosition(5000);
    rs.Delete();
    rs.setAbsolutePosition(5000);
    EXPECT_EQ(numero(), 5002);
    EXPECT_EQ(rs.CountedRecordCount(), 9999);
    rs.AddNew();
    rs.Fields["Numero"] = 20000;
    rs.Update();
    rs.setBookmark(rs.LastModified());
    EXPECT_EQ(rs.AbsolutePosition(), 9999);
    rs.MovePrevious();
    EXPECT_EQ(numero(), 10000);
    rs.MoveLast();
    EXPECT_EQ(numero(), 20000);

    // Read whole, the places are those of the rows read.
    EXPECT_EQ(rs.RecordCount(), 10000);
    rs.setAbsolutePosition(5000);
    EXPECT_EQ(numero(), 5002);
    rs.setAbsolutePosition(9999);
    EXPECT_EQ(numero(), 20000);

    // A query in its own order walks to the place.
    auto jarjestetty = db.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat ORDER BY Numero DESC"), dbOpenDynaset);
    EXPECT_FALSE(jarjestetty.ReachesAnyPlace());
    jarjestetty.setAbsolutePosition(2);
    EXPECT_EQ(jarjestetty.Fields["Numero"].Value().toInt(), 9999);
}
