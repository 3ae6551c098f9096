// Transactions: all or nothing, nesting, and number allocation shared by two processes.
#include "test_database_support.h"

#include "platform/dao/DaoErrors.h"
#include "platform/dao/Transactions.h"
#include "support/child_processes.h"

#include <QFileInfo>
#include <QSet>
#include <csignal>
#include <sys/resource.h>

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

// Tests that fork: each runs in a process of its own.
class DaoProcesses : public DaoTest {};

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

TEST_F(DaoProcesses, TwoProcessesNeverTakeTheSameNumber)
{
    const QString file = path(QStringLiteral("svmigrmi.oma"));
    {
        auto db = Database::create(file, QString::fromLatin1(dbLangNordic));
        db.Execute(QStringLiteral("CREATE TABLE [MsgId] (MsgId LONG)"));
    }
    constexpr int perProcess = 200;
    const std::string failures = testsupport::runChildren(
        2, std::chrono::seconds(60), [&](int, testsupport::ChildProgress &progress) {
            auto db = Database::open(file);
            for (int i = 0; i < perProcess; ++i) {
                progress.note(i, "taking a number");
                takeNextNumber(db);
            }
            return 0;
        });
    ASSERT_EQ(failures, "");
    auto db = Database::open(file);
    auto rs = db.OpenRecordset(QStringLiteral("MsgId"), dbOpenSnapshot);
    QSet<qlonglong> numbers;
    for (; !rs.Eof(); rs.MoveNext())
        numbers.insert(rs.Fields[0].Value().toLongLong());
    EXPECT_EQ(rs.RecordCount(), 2 * perProcess);
    EXPECT_EQ(numbers.size(), 2 * perProcess);
    EXPECT_TRUE(numbers.contains(1) && numbers.contains(2 * perProcess));
}

// A file that cannot grow (the file size limit of the process) fails an insert half-way through a
// transaction; SQLite rolls the whole transaction back. The caller who goes on must not be told
// that the commit succeeded, nor write outside the transaction.
TEST_F(DaoProcesses, ACommitThatDidNotHappenRaises)
{
    const QString file = path(QStringLiteral("taysi.qas"));
    {
        auto db = Database::create(file);
        db.Execute(QStringLiteral("CREATE TABLE Rivit (Teksti MEMO)"));
    }
    const qint64 before = QFileInfo(file).size();
    const std::string failures = testsupport::runChildren(1, std::chrono::seconds(60), [&](int, testsupport::ChildProgress &) {
        // 1: no insert failed, 2: the commit returned normally, 3: a later insert was not refused,
        // 4: the rollback failed; 0: as it should be.
        int status = 0;
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{256 * 1024, 256 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            auto db = Database::open(file);
            db.BeginTrans();
            bool failed = false;
            const QString text(2000, QLatin1Char('x'));
            for (int i = 0; i < 5000 && !failed; ++i) {
                try {
                    db.Execute(QStringLiteral("INSERT INTO Rivit (Teksti) VALUES (?)"), {text});
                } catch (const platform::VbError &) {
                    failed = true;
                }
            }
            if (!failed)
                status = 1;
            if (status == 0) {
                bool refused = false;
                try {
                    db.Execute(QStringLiteral("INSERT INTO Rivit (Teksti) VALUES ('myöhemmin')"));
                } catch (const platform::VbError &) {
                    refused = true;
                }
                if (!refused)
                    status = 3;
            }
            if (status == 0) {
                try {
                    db.CommitTrans();
                    status = 2;
                } catch (const platform::VbError &) {
                }
            }
            try {
                db.Rollback();
            } catch (...) {
                status = status ? status : 4;
            }
        } catch (...) {
            status = status ? status : 5;
        }
        return status;
    });
    EXPECT_EQ(failures, "");
    auto db = Database::open(file);
    EXPECT_EQ(rows(db, QStringLiteral("Rivit")), 0);
    EXPECT_GE(QFileInfo(file).size(), before);
}

TEST_F(DaoTest, AWriteLockInsideBeginTransIsAWriteLock)
{
    const QString file = path(QStringLiteral("lukko.qas"));
    {
        auto db = Database::create(file);
        db.Execute(QStringLiteral("CREATE TABLE [MsgId] (MsgId LONG)"));
    }
    auto first = Database::open(file);
    auto second = Database::open(file);
    second.setBusyTimeout(200);

    first.BeginTrans();
    first.BeginImmediate();
    EXPECT_VB_ERROR(second.BeginImmediate(), err::DatabaseLocked);
    EXPECT_EQ(second.transactionLevel(), 0);
    first.Execute(QStringLiteral("INSERT INTO MsgId (MsgId) VALUES (1)"));
    first.CommitTrans();
    first.CommitTrans();
    EXPECT_EQ(rows(second, QStringLiteral("MsgId")), 1);

    // After a read the lock could no longer be taken safely: the nesting is refused, the outer
    // transaction stays as it was.
    first.BeginTrans();
    EXPECT_EQ(rows(first, QStringLiteral("MsgId")), 1);
    EXPECT_VB_ERROR(first.BeginImmediate(), err::InvalidOperation);
    EXPECT_EQ(first.transactionLevel(), 1);
    first.Rollback();

    // A write transaction of its own nests savepoints under the lock it holds.
    WriteTransaction tx(first);
    first.BeginImmediate();
    EXPECT_EQ(first.transactionLevel(), 2);
    EXPECT_VB_ERROR(second.BeginImmediate(), err::DatabaseLocked);
    first.CommitTrans();
    tx.commit();
}

namespace {

// Customer 1's balance as another connection reads it.
struct TheBalanceSeenElsewhere {
    Database toinen;
    explicit TheBalanceSeenElsewhere(const QString &polku) : toinen(Database::open(polku)) {}
    ~TheBalanceSeenElsewhere() { toinen.Close(); }
    QVariant operator()()
    {
        return toinen.OpenRecordset(QStringLiteral("SELECT Saldo FROM Asiakkaat WHERE Numero = '1'"), dbOpenSnapshot)
            .Fields[0]
            .Value();
    }
};

}  // namespace

// A row's short write commits what Update wrote and ends its transaction; left by an error before
// Update it writes nothing and leaves no transaction; inside an open transaction it is that
// transaction's, so that the outer Rollback undoes the row too.
TEST_F(DaoTest, ARowWriteIsOneCommitOrNothing)
{
    auto db = customers();
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE Numero = '1'"), dbOpenDynaset);
    TheBalanceSeenElsewhere saldo(path(QStringLiteral("asiakas.wak")));
    {
        RowWrite kirjoitus(rs);
        rs.Edit();
        rs.Fields["Saldo"] = 20.0;
        rs.Update();
        kirjoitus.commit();
    }
    EXPECT_EQ(db.transactionLevel(), 0);
    EXPECT_EQ(saldo(), QVariant(20.0));
    EXPECT_EQ(rs.Fields["Saldo"].Value(), QVariant(20.0));

    EXPECT_VB_ERROR(([&] {
                        RowWrite kirjoitus(rs);
                        rs.Edit();
                        rs.Fields["Nimi"] = QString(51, u'x');  // longer than the field
                        rs.Update();
                        kirjoitus.commit();
                    })(),
                    err::FieldTooSmall);
    EXPECT_EQ(db.transactionLevel(), 0);
    rs.CancelUpdate();
    EXPECT_EQ(saldo(), QVariant(20.0));
    db.Execute(QStringLiteral("UPDATE Asiakkaat SET Saldo = 21 WHERE Numero = '1'"));  // the file is not locked

    db.BeginTrans();
    {
        RowWrite kirjoitus(rs);
        rs.Edit();
        rs.Fields["Saldo"] = 30.0;
        rs.Update();
        kirjoitus.commit();
    }
    EXPECT_EQ(db.transactionLevel(), 1);
    db.Rollback();
    EXPECT_EQ(saldo(), QVariant(21.0));
}

// A group of writes is one commit: another connection sees none of them before it and all after.
// Left by an error it keeps the writes made before the error, as they would stand alone.
TEST_F(DaoTest, AWriteGroupKeepsItsWritesTogetherAndThoseBeforeAnError)
{
    auto db = customers();
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE Numero = '1'"), dbOpenDynaset);
    TheBalanceSeenElsewhere saldo(path(QStringLiteral("asiakas.wak")));
    const auto kirjoita = [&](double arvo) {
        RowWrite kirjoitus(rs);
        rs.Edit();
        rs.Fields["Saldo"] = arvo;
        rs.Update();
        kirjoitus.commit();
    };
    {
        WriteGroup ryhma(rs);
        kirjoita(40.0);
        EXPECT_EQ(db.transactionLevel(), 1);
        EXPECT_NE(saldo(), QVariant(40.0));  // not yet committed
        kirjoita(41.0);
        ryhma.commit();
    }
    EXPECT_EQ(db.transactionLevel(), 0);
    EXPECT_EQ(saldo(), QVariant(41.0));

    EXPECT_VB_ERROR(([&] {
                        WriteGroup ryhma(rs);
                        kirjoita(42.0);
                        rs.Edit();
                        rs.Fields["Nimi"] = QString(51, u'x');  // longer than the field
                        rs.Update();
                        ryhma.commit();
                    })(),
                    err::FieldTooSmall);
    rs.CancelUpdate();
    EXPECT_EQ(db.transactionLevel(), 0);
    EXPECT_EQ(saldo(), QVariant(42.0));
}
