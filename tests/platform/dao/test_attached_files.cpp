// Files attached to one connection for a transaction: one commit writes them all, a rollback none.
#include "test_database_support.h"

#include "platform/dao/Transactions.h"

#include <QFile>

using namespace platform::dao;

namespace {

// A file that cannot be opened gives an empty array, the same result as an empty file.
QByteArray bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The fixture makes one main file and two side files. The apostrophe in the customer file's name
// sends a quote through inClause() and AttachFile().
class AttachedFiles : public DaoTest {
protected:
    void SetUp() override
    {
        main = path(QStringLiteral("kausi.qas"));
        customersPath = path(QStringLiteral("asiakas's.wak"));
        productsPath = path(QStringLiteral("tuote.wak"));
        Database::create(main).Execute(QStringLiteral("CREATE TABLE Laskuotsikot (Numero TEXT(20))"));
        customers(QStringLiteral("asiakas's.wak"));
        Database::create(productsPath).Execute(QStringLiteral("CREATE TABLE Tuotteet (Tuotenumero TEXT(20))"));
    }

    // Writes once to each of the three files and leaves the commit or rollback to the caller's
    // transaction.
    void writeAll(Database &db)
    {
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Numero) VALUES ('1')"));
        db.Execute(QStringLiteral("UPDATE Asiakkaat") + inClause(customersPath) +
                       QStringLiteral(" SET Saldo = Saldo + 1 WHERE Numero = ?"),
                   {QStringLiteral("1")});
        db.Execute(QStringLiteral("INSERT INTO Tuotteet") + inClause(productsPath) + QStringLiteral(" (Tuotenumero) VALUES (?)"),
                   {QStringLiteral("A1")});
        // A read of the second file in the same transaction names the right one.
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Count(*) FROM Tuotteet") + inClause(productsPath), dbOpenSnapshot);
        EXPECT_EQ(rs.Fields[0].Value().toInt(), 1);
    }

    QString main, customersPath, productsPath;
};

TEST_F(AttachedFiles, RollbackLeavesEveryFileAsItWasAndCommitWritesThemAll)
{
    // Raw bytes are compared rather than rows, so a rollback that altered even a header byte would
    // show.
    const QByteArray before[] = {bytes(main), bytes(customersPath), bytes(productsPath)};
    {
        // The inner scope ends this connection before the files are read again below.
        auto db = Database::open(main);
        // Attaching comes before WriteTransaction, because AttachFile() raises inside a
        // transaction.
        db.AttachFile(customersPath);
        db.AttachFile(productsPath);
        WriteTransaction tx(db);
        writeAll(db);
        tx.rollback();
    }
    EXPECT_EQ(bytes(main), before[0]);
    EXPECT_EQ(bytes(customersPath), before[1]);
    EXPECT_EQ(bytes(productsPath), before[2]);

    auto db = Database::open(main);
    db.AttachFile(customersPath);
    db.AttachFile(productsPath);
    {
        WriteTransaction tx(db);
        writeAll(db);
        tx.commit();
    }
    // Detached first, so that the side files are then read through connections of their own.
    db.DetachFiles();
    auto c = Database::open(customersPath);
    // The balance starts at 10.5 and the committed run adds 1. A trace of the rolled-back run
    // would make it 12.5.
    EXPECT_DOUBLE_EQ(c.OpenRecordset(QStringLiteral("SELECT Saldo FROM Asiakkaat WHERE Numero = '1'"), dbOpenSnapshot)
                         .Fields[0]
                         .Value()
                         .toDouble(),
                     11.5);
    EXPECT_EQ(Database::open(productsPath).OpenRecordset(QStringLiteral("Tuotteet"), dbOpenSnapshot).RecordCount(), 1);
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("Laskuotsikot"), dbOpenSnapshot).RecordCount(), 1);
}

TEST_F(AttachedFiles, TheWriteLockCoversTheAttachedFiles)
{
    auto db = Database::open(main);
    db.AttachFile(customersPath);
    // No statement writes anything here: opening the transaction is enough to lock the attached
    // file.
    WriteTransaction tx(db);
    // Another workstation cannot write the customer register meanwhile.
    auto other = Database::open(customersPath);
    // The refused write gives up after about 50 ms instead of holding up the test.
    other.setBusyTimeout(50);
    EXPECT_THROW(other.Execute(QStringLiteral("UPDATE Asiakkaat SET Saldo = 0")), platform::VbError);
    tx.rollback();
    other.Execute(QStringLiteral("UPDATE Asiakkaat SET Saldo = 0"));
}

TEST_F(AttachedFiles, NoAttachInsideATransactionAndAMissingFileIsRefused)
{
    auto db = Database::open(main);
    EXPECT_THROW(db.AttachFile(path(QStringLiteral("puuttuu.wak"))), platform::VbError);
    WriteTransaction tx(db);
    // This file exists and could be attached before, so the open transaction is what refuses it.
    EXPECT_THROW(db.AttachFile(customersPath), platform::VbError);
}

}  // namespace
