// FindNext after FindFirst with the same criterion uses the rows SQLite found for the first while the
// file is unchanged: the table is looked through once, not at every step. A write in between, by
// this connection or another, is seen by the next step.
#include "test_database_support.h"

using namespace platform::dao;

namespace {

qint64 vmStepsBy(const std::function<void()> &work)
{
    const qint64 before = workCounters().vmSteps;
    work();
    return workCounters().vmSteps - before;
}

Database nimet(const QString &path, int n)
{
    auto db = Database::create(path);
    db.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Numero TEXT(20), Nimi TEXT(50))"));
    db.BeginTrans();
    for (int i = 1; i <= n; ++i)
        db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi) VALUES (?, ?)"),
                   {QString::number(i), i % 1000 == 7 ? QStringLiteral("Haettava %1").arg(i) : QStringLiteral("Muu")});
    db.CommitTrans();
    return db;
}

QString numero(Recordset &rs)
{
    return rs.NoMatch() ? QString() : rs.Fields["Numero"].Value().toString();
}

}  // namespace

TEST_F(DaoTest, FindNextUsesTheMatchesOfFindFirst)
{
    auto db = nimet(path(QStringLiteral("nimet.wak")), 20000);
    auto rs = db.OpenRecordset(QStringLiteral("Asiakkaat"), dbOpenDynaset);
    const QString ehto = QStringLiteral("Nimi LIKE ?");
    const QVariantList kuvio{QStringLiteral("haettava*")};
    const qint64 ensimmainen = vmStepsBy([&] { rs.FindFirst(ehto, kuvio); });
    EXPECT_EQ(numero(rs), QStringLiteral("7"));
    ASSERT_GT(ensimmainen, 20000);
    const qint64 seuraavat = vmStepsBy([&] {
        rs.FindNext(ehto, kuvio);
        EXPECT_EQ(numero(rs), QStringLiteral("1007"));
        rs.FindNext(ehto, kuvio);
        EXPECT_EQ(numero(rs), QStringLiteral("2007"));
    });
    EXPECT_LT(seuraavat, ensimmainen / 10);

    // Another criterion, or other values, are asked anew.
    rs.FindNext(ehto, {QStringLiteral("haettava 5*")});
    EXPECT_EQ(numero(rs), QStringLiteral("5007"));
}

TEST_F(DaoTest, AWriteBetweenTwoFindsIsSeenByTheSecond)
{
    auto db = nimet(path(QStringLiteral("nimet.wak")), 3000);
    const QString ehto = QStringLiteral("Nimi LIKE ?");
    const QVariantList kuvio{QStringLiteral("haettava*")};
    for (const bool toinenYhteys : {false, true}) {
        SCOPED_TRACE(toinenYhteys);
        auto rs = db.OpenRecordset(QStringLiteral("Asiakkaat"), dbOpenDynaset);
        rs.FindFirst(ehto, kuvio);
        ASSERT_EQ(numero(rs), QStringLiteral("7"));
        Database kirjoittaja = toinenYhteys ? Database::open(path(QStringLiteral("nimet.wak"))) : db;
        kirjoittaja.Execute(QStringLiteral("UPDATE Asiakkaat SET Nimi = 'Haettava uusi' WHERE Numero = '500'"));
        rs.FindNext(ehto, kuvio);
        EXPECT_EQ(numero(rs), QStringLiteral("500"));
        kirjoittaja.Execute(QStringLiteral("UPDATE Asiakkaat SET Nimi = 'Muu' WHERE Numero = '500'"));
        rs.FindFirst(ehto, kuvio);
        rs.FindNext(ehto, kuvio);
        EXPECT_EQ(numero(rs), QStringLiteral("1007"));
        if (toinenYhteys)
            kirjoittaja.Close();
    }
}

// A find that met no row keeps nothing: a row that meets the criterion later is found, whoever wrote it.
TEST_F(DaoTest, ARowWrittenAfterAFindWithoutAMatchIsFound)
{
    auto db = nimet(path(QStringLiteral("nimet.wak")), 3000);
    const QString ehto = QStringLiteral("Nimi LIKE ?");
    const QVariantList kuvio{QStringLiteral("uusi*")};
    for (const bool toinenYhteys : {false, true}) {
        SCOPED_TRACE(toinenYhteys);
        auto rs = db.OpenRecordset(QStringLiteral("Asiakkaat"), dbOpenDynaset);
        rs.FindFirst(ehto, kuvio);
        ASSERT_TRUE(rs.NoMatch());
        rs.FindFirst(ehto, kuvio);
        ASSERT_TRUE(rs.NoMatch());
        Database kirjoittaja = toinenYhteys ? Database::open(path(QStringLiteral("nimet.wak"))) : db;
        kirjoittaja.Execute(QStringLiteral("UPDATE Asiakkaat SET Nimi = 'Uusi' WHERE Numero = '600'"));
        rs.FindFirst(ehto, kuvio);
        EXPECT_EQ(numero(rs), QStringLiteral("600"));
        kirjoittaja.Execute(QStringLiteral("UPDATE Asiakkaat SET Nimi = 'Muu' WHERE Numero = '600'"));
        rs.FindFirst(ehto, kuvio);
        EXPECT_TRUE(rs.NoMatch());
        if (toinenYhteys)
            kirjoittaja.Close();
    }
}

// Inside a transaction the matches are asked for every time: a rollback takes rows back without
// the count of changes telling it.
TEST_F(DaoTest, FindsInsideATransactionAskAfterARollback)
{
    auto db = nimet(path(QStringLiteral("nimet.wak")), 3000);
    auto rs = db.OpenRecordset(QStringLiteral("Asiakkaat"), dbOpenDynaset);
    db.BeginTrans();
    db.Execute(QStringLiteral("UPDATE Asiakkaat SET Nimi = 'Haettava uusi' WHERE Numero = '2'"));
    rs.FindFirst(QStringLiteral("Nimi LIKE ?"), {QStringLiteral("haettava*")});
    EXPECT_EQ(numero(rs), QStringLiteral("2"));
    db.Rollback();
    rs.FindFirst(QStringLiteral("Nimi LIKE ?"), {QStringLiteral("haettava*")});
    EXPECT_EQ(numero(rs), QStringLiteral("7"));
}
