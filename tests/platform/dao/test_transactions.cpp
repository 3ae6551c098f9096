// Transactions: all or nothing, nesting, and number allocation shared by two processes.
#include "test_database_support.h"

#include "platform/dao/DaoErrors.h"
#include "platform/dao/Transactions.h"

#include <QSet>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform::dao;

namespace {

int rows(Database &db, const QString &table)
{
    return db.OpenRecordset(table, dbOpenSnapshot).RecordCount();
}

// The next number as the counters take it: the largest stored + 1, appended.
qlonglong takeNextNumber(Database &db)
{
    WriteTransaction tx(db);
    auto rs = db.OpenRecordset(QStringLiteral("SELECT MAX(MsgId) AS Suurin FROM MsgId"), dbOpenSnapshot);
    const qlonglong next = rs.Fields["Suurin"].Value().toLongLong() + 1;
    db.Execute(QStringLiteral("INSERT INTO MsgId (MsgId) VALUES (?)"), {next});
    tx.commit();
    return next;
}

}  // namespace

TEST_F(DaoTest, RolledBackTransactionLeavesNothing)
{
    auto db = customers();
    db.BeginTrans();
    db.Execute(QStringLiteral("DELETE * FROM Asiakkaat WHERE Numero = '1'"));
    db.Execute(QStringLiteral("CREATE TABLE Uusi (A TEXT(10))"));
    auto rs = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    rs.AddNew();
    rs.Fields["Numero"] = "99";
    rs.Update();
    rs.Edit();
    rs.Fields["Nimi"] = "Muutettu";
    rs.Update();
    EXPECT_EQ(rows(db, QStringLiteral("Asiakkaat")), 4);
    db.Rollback();

    EXPECT_EQ(rows(db, QStringLiteral("Asiakkaat")), 4);
    EXPECT_FALSE(db.TableDefs.Exists(QStringLiteral("Uusi")));
    auto check = db.OpenRecordset(QStringLiteral("SELECT Nimi FROM Asiakkaat ORDER BY Numero"), dbOpenSnapshot);
    EXPECT_EQ(check.Fields["Nimi"].Value().toString(), QStringLiteral("Aalto"));
    check.FindFirst(QStringLiteral("Nimi = 'Muutettu'"));
    EXPECT_TRUE(check.NoMatch());
    EXPECT_VB_ERROR(db.CommitTrans(), err::CommitWithoutBegin);
    EXPECT_VB_ERROR(db.Rollback(), err::CommitWithoutBegin);
}

TEST_F(DaoTest, NestedTransactionsRollBackOnlyTheInnerLevel)
{
    auto db = customers();
    db.BeginTrans();
    db.Execute(QStringLiteral("DELETE * FROM Asiakkaat WHERE Numero = '1'"));
    db.BeginTrans();
    db.Execute(QStringLiteral("DELETE * FROM Asiakkaat"));
    db.Rollback();
    EXPECT_EQ(db.transactionLevel(), 1);
    db.CommitTrans();
    EXPECT_EQ(rows(db, QStringLiteral("Asiakkaat")), 3);
}

TEST_F(DaoTest, WriteTransactionRollsBackWhenLeftByAnError)
{
    auto db = customers();
    try {
        WriteTransaction tx(db);
        db.Execute(QStringLiteral("DELETE * FROM Asiakkaat"));
        db.Execute(QStringLiteral("DELETE * FROM Puuttuva"));
        tx.commit();
    } catch (const platform::VbError &e) {
        EXPECT_EQ(e.number(), err::NoSuchTable);
    }
    EXPECT_EQ(db.transactionLevel(), 0);
    EXPECT_EQ(rows(db, QStringLiteral("Asiakkaat")), 4);
}

TEST_F(DaoTest, TwoProcessesNeverTakeTheSameNumber)
{
    const QString file = path(QStringLiteral("svmigrmi.oma"));
    {
        auto db = Database::create(file, QString::fromLatin1(dbLangNordic));
        db.Execute(QStringLiteral("CREATE TABLE [MsgId] (MsgId LONG)"));
    }
    constexpr int perProcess = 200;
    pid_t children[2];
    for (pid_t &child : children) {
        child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int status = 0;
            try {
                auto db = Database::open(file);
                for (int i = 0; i < perProcess; ++i)
                    takeNextNumber(db);
            } catch (...) {
                status = 1;
            }
            _exit(status);
        }
    }
    for (pid_t child : children) {
        int status = -1;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    auto db = Database::open(file);
    auto rs = db.OpenRecordset(QStringLiteral("MsgId"), dbOpenSnapshot);
    QSet<qlonglong> numbers;
    for (; !rs.Eof(); rs.MoveNext())
        numbers.insert(rs.Fields[0].Value().toLongLong());
    EXPECT_EQ(rs.RecordCount(), 2 * perProcess);
    EXPECT_EQ(numbers.size(), 2 * perProcess);
    EXPECT_TRUE(numbers.contains(1) && numbers.contains(2 * perProcess));
}
