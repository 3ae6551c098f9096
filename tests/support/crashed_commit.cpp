/*
 * Stages a commit that dies half-way and checks what it left on disk. The parent creates both
 * databases and lets them go out of scope before forking, as an SQLite connection must not be
 * carried across a fork. The child registers a default VFS whose delete call raises SIGKILL, then
 * writes to both files in one transaction. Back in the parent, the wait status and the journal
 * files decide between an empty result and an error text.
 */
#include "support/crashed_commit.h"

#include "platform/dao/Database.h"

#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <cstring>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {

sqlite3_vfs *realVfs = nullptr;

// SQLite deletes the super-journal as the commit's point of no return.
int dieAtSuperJournalDelete(sqlite3_vfs *, const char *name, int syncDir)
{
    // SIGKILL cannot be caught, so neither SQLite nor a destructor gets to roll back or remove the
    // journals.
    if (std::strstr(name, "-mj"))
        ::kill(::getpid(), SIGKILL);
    return realVfs->xDelete(realVfs, name, syncDir);
}

[[noreturn]] void commitAndDie(const QString &first, const QString &second)
{
    static sqlite3_vfs dying;
    realVfs = sqlite3_vfs_find(nullptr);
    // The copy keeps the other VFS methods as they were. The lookup must come before the
    // registration, which replaces the default it returns.
    dying = *realVfs;
    dying.zName = "dying";
    dying.xDelete = dieAtSuperJournalDelete;
    sqlite3_vfs_register(&dying, 1);
    try {
        auto db = platform::dao::Database::open(first);
        db.AttachFile(second);
        db.BeginImmediate();
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskunnumero) VALUES ('2')"));
        db.Execute(QStringLiteral("INSERT INTO Asiakkaat") + platform::dao::inClause(second)
                   + QStringLiteral(" (Numero, Nimi) VALUES ('2', 'Uusi')"));
        db.CommitTrans();
    } catch (...) {
    }
    ::_exit(1);
}

}  // namespace

QString leaveCrashedCommit(const QString &first, const QString &second)
{
    {
        auto a = platform::dao::Database::create(first);
        a.Execute(QStringLiteral("CREATE TABLE Laskuotsikot (Laskunnumero TEXT(20))"));
        a.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskunnumero) VALUES ('1')"));
        auto b = platform::dao::Database::create(second);
        b.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Numero TEXT(20), Nimi TEXT(50))"));
        b.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi) VALUES ('1', 'Vanha')"));
    }
    const pid_t pid = ::fork();
    if (pid < 0)
        return QStringLiteral("fork failed");
    if (pid == 0)
        commitAndDie(first, second);
    int status = 0;
    // A child whose commit went through or threw ends in _exit(1), so it does not count as a
    // crash.
    if (::waitpid(pid, &status, 0) != pid || !WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
        return QStringLiteral("the commit was not interrupted");
    const QFileInfo info(first);
    if (QDir(info.absolutePath()).entryList({info.fileName() + QStringLiteral("-mj*")}, QDir::Files).size() != 1)
        return QStringLiteral("no super-journal left");
    if (!QFileInfo::exists(first + QStringLiteral("-journal")) || !QFileInfo::exists(second + QStringLiteral("-journal")))
        return QStringLiteral("no hot journals left");
    return {};
}

}  // namespace testsupport
