// What a crash inside a commit of two files leaves (hot journals, a super-journal): read-only opens
// roll it back and read the data as before the commit, and the sweep keeps what a rollback needs
// while removing super-journals that nothing names.
#include "test_database_support.h"

#include "platform/dao/DatabaseFiles.h"
#include "support/crashed_commit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <ctime>
#include <utime.h>

using namespace platform::dao;

namespace {

class DaoCrashes : public DaoTest {
protected:
    QString kausi() const { return path(QStringLiteral("kausi.qas")); }
    QString asiakkaat() const { return path(QStringLiteral("asiakas.wak")); }

    void killInsideTwoFileCommit() { ASSERT_EQ(testsupport::leaveCrashedCommit(kausi(), asiakkaat()), QString()); }

    QStringList superJournals() const { return QDir(m_dir.path()).entryList({QStringLiteral("*-mj*")}, QDir::Files); }

    static void makeOld(const QString &file)
    {
        const struct utimbuf times{::time(nullptr) - 3600, ::time(nullptr) - 3600};
        ASSERT_EQ(::utime(QFile::encodeName(file).constData(), &times), 0);
    }

    static int count(const QString &file, const QString &table)
    {
        auto db = Database::open(file, OpenMode::ReadOnly);
        return db.OpenRecordset(table, dbOpenSnapshot).RecordCount();
    }
};

}  // namespace

TEST_F(DaoCrashes, ReadOnlyOpensRollTheInterruptedCommitBackAndRead)
{
    killInsideTwoFileCommit();
    EXPECT_TRUE(checkIntegrity(kausi()).isEmpty());
    EXPECT_EQ(count(kausi(), QStringLiteral("Laskuotsikot")), 1);
    EXPECT_EQ(count(asiakkaat(), QStringLiteral("Asiakkaat")), 1);
    const QString kopio = path(QStringLiteral("kopio.wak"));
    Database::open(asiakkaat(), OpenMode::ReadOnly).backupTo(kopio);
    EXPECT_EQ(count(kopio, QStringLiteral("Asiakkaat")), 1);
    // Both journals rolled back: SQLite removes the super-journal with the last of them.
    EXPECT_FALSE(QFile::exists(kausi() + QStringLiteral("-journal")));
    EXPECT_TRUE(superJournals().isEmpty());
}

TEST_F(DaoCrashes, TheSweepKeepsANamedSuperJournalAndRemovesOrphans)
{
    killInsideTwoFileCommit();
    const QString live = path(superJournals().value(0));
    makeOld(live);
    // Left by a kill before any journal named it: lists a journal that is gone.
    const QString orphan = kausi() + QStringLiteral("-mj0A1B2C93F");
    const QString young = kausi() + QStringLiteral("-mj0A1B2C940");
    for (const QString &f : {orphan, young}) {
        QFile out(f);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QFile::encodeName(path(QStringLiteral("muu.qas-journal"))) + '\0');
    }
    makeOld(orphan);

    EXPECT_EQ(sweepSuperJournals(m_dir.path()), QStringList{QFileInfo(orphan).fileName()});
    EXPECT_TRUE(QFile::exists(live));
    EXPECT_TRUE(QFile::exists(young));
    EXPECT_FALSE(QFile::exists(orphan));
    EXPECT_EQ(count(kausi(), QStringLiteral("Laskuotsikot")), 1);
}

TEST(SuperJournalNames, OnlySqliteNamesCount)
{
    EXPECT_TRUE(isSuperJournalName(QStringLiteral("kausi.qas-mj0A1B2C93F")));
    EXPECT_FALSE(isSuperJournalName(QStringLiteral("kausi.qas-journal")));
    EXPECT_FALSE(isSuperJournalName(QStringLiteral("kausi.qas-mj0A1")));
    EXPECT_FALSE(isSuperJournalName(QStringLiteral("raportti-mjx.txt")));
}
