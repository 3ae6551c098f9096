// A file that another workstation has open, even idle, is not replaced, compacted, opened
// exclusively or claimed; the connections of one process never stand in each other's way; and a
// claimed file is opened by no other workstation.
#include "platform/dao/test_database_support.h"

#include "platform/dao/DaoErrors.h"
#include "platform/dao/DatabaseFiles.h"
#include "support/child_processes.h"

#include <QFile>

using namespace platform::dao;

namespace {

class DaoPresence : public DaoTest {};

QByteArray bytesOf(const QString &p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(DaoPresence, AFileOpenIdleElsewhereIsNotReplacedCompactedOrClaimed)
{
    const QString target = path(QStringLiteral("asiakas.wak"));
    customers().Close();
    // This process has the file open too, idle: that is never in the way of its own commands.
    auto mine = Database::open(target);
    const QByteArray before = bytesOf(target);
    {
        testsupport::HeldElsewhere other({target});
        ASSERT_TRUE(other.opened());
        EXPECT_TRUE(openElsewhere(target));

        const auto refused = [&](const char *what, const std::function<void()> &command) {
            SCOPED_TRACE(what);
            try {
                command();
                ADD_FAILURE() << "not refused";
            } catch (const platform::VbError &e) {
                EXPECT_EQ(e.number(), err::FileInUse);
                EXPECT_TRUE(e.description().contains(target)) << e.description().toStdString();
            }
        };
        refused("exclusive opening", [&] { Database::open(target, OpenMode::Exclusive); });
        refused("replace", [&] {
            buildDatabaseFile(target, [](Database &db) { db.Execute(QStringLiteral("CREATE TABLE Uusi (X TEXT(10))")); },
                              BuildMode::Replace);
        });
        refused("copy over it", [&] { customers(QStringLiteral("toinen.wak")).backupTo(target); });
        refused("compaction", [&] { CompactDatabaseInPlace(target); });
        refused("claim", [&] { FileClaim claim(target); });
        EXPECT_EQ(bytesOf(target), before);
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no file left aside
    }
    // The other workstation has left: the same commands go through beside this process's own connection.
    EXPECT_FALSE(openElsewhere(target));
    Database::open(target, OpenMode::Exclusive).Close();
    CompactDatabaseInPlace(target);
    buildDatabaseFile(target, [](Database &db) { db.Execute(QStringLiteral("CREATE TABLE Uusi (X TEXT(10))")); },
                      BuildMode::Replace);
    EXPECT_EQ(Database::open(target).TableDefs.Names(), QStringList{QStringLiteral("Uusi")});
}

TEST_F(DaoPresence, AClaimedFileIsOpenedByNoOtherWorkstationAndByThisOneFreely)
{
    const QString target = path(QStringLiteral("asiakas.wak"));
    customers().Close();
    {
        FileClaim claim(target, FileClaim::Purpose::KeepOthersOut, QStringLiteral("Yritys on käytössä: %1"));
        ASSERT_TRUE(claim.held());
        EXPECT_EQ(Database::open(target).OpenRecordset(QStringLiteral("Asiakkaat")).RecordCount(), 4);
        testsupport::HeldElsewhere other({target});
        EXPECT_FALSE(other.opened());
    }
    testsupport::HeldElsewhere other({target});
    EXPECT_TRUE(other.opened());
    // The refusal carries the caller's text.
    try {
        FileClaim claim(target, FileClaim::Purpose::KeepOthersOut, QStringLiteral("Yritys on käytössä: %1"));
        ADD_FAILURE() << "claimed a file open elsewhere";
    } catch (const platform::VbError &e) {
        EXPECT_EQ(e.description(), QStringLiteral("Yritys on käytössä: ") + target);
    }
}

TEST_F(DaoPresence, AProcessMadeByForkHoldsItsOwnPresence)
{
    // The child shares the parent's descriptors: its presence must be its own, so that the parent,
    // which has the file open as well, still sees it there.
    const QString target = path(QStringLiteral("asiakas.wak"));
    auto mine = customers();
    testsupport::HeldElsewhere other({target});
    ASSERT_TRUE(other.opened());
    EXPECT_VB_ERROR(FileClaim claim(target), err::FileInUse);
    mine.Close();
    EXPECT_VB_ERROR(FileClaim claim(target), err::FileInUse);
}

}  // namespace
