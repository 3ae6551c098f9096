/*
 * Checks what Windows variable names answer on Linux and how the private work folders are made,
 * cleaned and refused. The fixture points the folder variables at two temporary folders before
 * each test and puts the process's own values back afterwards, so a test may change or unset a
 * listed variable freely. The tests then ask for a folder and look at the disk themselves for
 * names and modes. Refusals are read as numbers through errorNumber, which gives 0 when the call
 * goes through.
 */
#include "platform/core/VbError.h"
#include "platform/shell/environment.h"
#include "platform/shell/privatefolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "support/qt_print.h"
#include "support/vb_error.h"
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform::shell;

namespace {

// Uses lstat, so a link reports its own mode and not its target's. The mask keeps the setuid,
// setgid and sticky bits, so comparing with 0700 rules those out too. A path that cannot be read
// gives 0xFFFF, which no masked mode (at most 07777) can equal.
unsigned modeOf(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0xFFFF;
}

// Each test gets its own runtime and temporary folders through the environment.
class ShellEnvironment : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before the assertion below, because TearDown runs even when SetUp fails and needs
        // the full list. nullopt keeps an unset variable apart from one set to an empty value.
        for (const char *name : kVariables)
            saved.append(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        ASSERT_TRUE(runtime.isValid() && temp.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        // This folder does not exist yet: code that falls back to the cache has to create it.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(temp.filePath("cache")));
    }
    void TearDown() override
    {
        // saved runs parallel to kVariables, so the index alone pairs a value with its name.
        for (qsizetype i = 0; i < saved.size(); ++i) {
            if (saved[i])
                qputenv(kVariables[i], *saved[i]);
            else
                qunsetenv(kVariables[i]);
        }
    }
    // Only the names listed here are put back after a test; one that a test sets and later tests
    // could see belongs in this list.
    static constexpr const char *kVariables[] = {"XDG_RUNTIME_DIR", "TMPDIR", "HOME", "XDG_CONFIG_HOME",
                                                 "XDG_DATA_HOME", "XDG_CACHE_HOME", "VELMOR_KOE"};
    QList<std::optional<QByteArray>> saved;
    QTemporaryDir runtime;
    QTemporaryDir temp;
};

TEST_F(ShellEnvironment, WindowsNamesMapToTheirLinuxMeaning)
{
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("asetukset")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath("tiedot")));
    qputenv("VELMOR_KOE", "arvo ä");
    // Makes sure the name is absent, so that its case below shows a missing variable reading as
    // empty text.
    qunsetenv("VELMOR_EIOLE");

    // The Windows names match in any case ("userprofile", "Tmp"), while VELMOR_KOE is found only
    // as spelled. Building the table already calls privateWorkFolder, so TEMP must answer with the
    // path of a folder that exists by then.
    const struct {
        const char *name;
        QString value;
    } cases[] = {
        {"USERPROFILE", home.path()},
        {"userprofile", home.path()},
        {"TEMP", privateWorkFolder()},
        {"Tmp", privateWorkFolder()},
        {"APPDATA", home.filePath("asetukset")},
        {"LOCALAPPDATA", home.filePath("tiedot")},
        {"USERNAME", QString::fromLocal8Bit(::getpwuid(::getuid())->pw_name)},
        {"COMPUTERNAME", QSysInfo::machineHostName()},
        {"VELMOR_KOE", "arvo ä"},
        {"velmor_koe", ""},  // other names are read as they are
        {"VELMOR_EIOLE", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(environmentVariable(c.name), c.value) << c.name;
}

TEST_F(ShellEnvironment, WorkFolderIsPrivatePerUserAndPerRunningCopy)
{
    const QString user = userPrivateFolder();
    const QString work = privateWorkFolder();
    // With a runtime folder set, the user's folder lies directly in it and the process id names
    // the folder below: process 4321 works in velmor-laskutus/4321.
    EXPECT_EQ(user, runtime.filePath("velmor-laskutus"));
    EXPECT_EQ(work, user + "/" + QString::number(::getpid()));
    EXPECT_EQ(modeOf(user), 0700u);
    EXPECT_EQ(modeOf(work), 0700u);

    // Work files survive later calls; a folder removed meanwhile is made again.
    QFile file(work + "/trividb.tmp");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(privateWorkFolder(), work);
    EXPECT_TRUE(QFile::exists(work + "/trividb.tmp"));
    // Removing the folder while the process lives shows that the path is not merely remembered:
    // the next call has to look at the disk again.
    QDir(work).removeRecursively();
    EXPECT_EQ(privateWorkFolder(), work);
    EXPECT_TRUE(QFileInfo(work).isDir());

    // Without a runtime folder the user's folder lies in the user's cache folder (~/.cache), not under a
    // name in the shared temporary folder that another user could take first.
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(userPrivateFolder(), temp.filePath("cache/velmor-laskutus"));
    EXPECT_EQ(modeOf(temp.filePath("cache/velmor-laskutus")), 0700u);
    EXPECT_FALSE(QFileInfo::exists(temp.filePath("velmor-laskutus-" + QString::number(::getuid()))));
    QTemporaryDir home;
    // HOME moves to a temporary folder before XDG_CACHE_HOME is dropped, so the last fallback,
    // .cache under HOME, never touches the real user's cache.
    qputenv("HOME", QFile::encodeName(home.path()));
    qunsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(userPrivateFolder(), home.filePath(".cache/velmor-laskutus"));
}

TEST_F(ShellEnvironment, FoldersOfEndedCopiesAreRemovedOthersStay)
{
    QProcess ended;
    // The shell blocks in read until its input closes, so its process id can be taken while it
    // surely runs.
    ended.start("/bin/sh", {"-c", "read x"});
    ASSERT_TRUE(ended.waitForStarted());
    // Must be read before the process ends, since QProcess gives 0 as the id once nothing is
    // running.
    const QString endedPid = QString::number(ended.processId());
    ended.closeWriteChannel();
    // Waiting also reaps the process; until then its id would still exist in the system as a
    // zombie.
    ASSERT_TRUE(ended.waitForFinished());
    const QString user = userPrivateFolder();
    QDir(user).mkdir(endedPid);
    QDir(user).mkdir(QString::number(::getppid()));  // a copy that still runs
    QDir(user).mkdir("muu");

    // The clean-up is a side effect of asking for the work folder, so the result is not needed. It
    // has to judge three kinds of name: an ended process id goes, a living one (the parent's)
    // stays, and a name that is no number stays.
    privateWorkFolder();

    const QStringList left = QDir(user).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    EXPECT_FALSE(left.contains(endedPid)) << left.join(' ').toStdString();
    EXPECT_TRUE(left.contains(QString::number(::getppid())));
    EXPECT_TRUE(left.contains("muu"));
    EXPECT_TRUE(left.contains(QString::number(::getpid())));
}

TEST_F(ShellEnvironment, FolderThatIsALinkOrNotAFolderIsRefused)
{
    QTemporaryDir elsewhere;
    // QTemporaryDir makes its folder 0700. Widening it to 0755 makes a change through the link
    // visible, as tightening the target would bring back 0700.
    ASSERT_EQ(::chmod(QFile::encodeName(elsewhere.path()).constData(), 0755), 0);
    // Without the runtime folder the search goes to the cache folder, where the link is waiting
    // under the expected name.
    qunsetenv("XDG_RUNTIME_DIR");
    const QString expected = temp.filePath("cache/velmor-laskutus");
    ASSERT_TRUE(QDir().mkpath(temp.filePath("cache")));
    ASSERT_TRUE(QFile::link(elsewhere.path(), expected));

    EXPECT_EQ(errorNumber([] { privateWorkFolder(); }), platform::err::PermissionDenied);
    // TEMP is answered through the same work folder, so the refusal comes out as an error and not
    // as an empty value.
    EXPECT_EQ(errorNumber([] { environmentVariable("TEMP"); }), platform::err::PermissionDenied);
    EXPECT_EQ(modeOf(elsewhere.path()), 0755u);  // the link's target is left alone
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());

    const QString file = temp.filePath("tiedosto");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(errorNumber([&] { ensurePrivateFolder(file); }), platform::err::PermissionDenied);
}

TEST_F(ShellEnvironment, ExistingFolderIsTightenedOrRefusedByItsMode)
{
    const QString readable = temp.filePath("luettava");
    const QString writable = temp.filePath("kirjoitettava");
    QDir(temp.path()).mkdir("luettava");
    QDir(temp.path()).mkdir("kirjoitettava");
    // chmod sets the exact modes, because those given by mkdir depend on the umask.
    ASSERT_EQ(::chmod(QFile::encodeName(readable).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(writable).constData(), 0777), 0);

    // A folder others could only read is tightened to 0700 and accepted. One they could write to
    // is refused, since tightening would not undo what they may already have put there.
    EXPECT_EQ(errorNumber([&] { ensurePrivateFolder(readable); }), 0);
    EXPECT_EQ(modeOf(readable), 0700u);
    EXPECT_EQ(errorNumber([&] { ensurePrivateFolder(writable); }), platform::err::PermissionDenied);
    // Only the last folder of a path is made: "eiole" is missing, so "alla" below it fails.
    EXPECT_EQ(errorNumber([&] { ensurePrivateFolder(temp.filePath("eiole/alla")); }), platform::err::PathNotFound);
}

TEST_F(ShellEnvironment, FolderOfAnotherUserIsRefused)
{
    const QString foreign = temp.filePath("vieras");
    QDir(temp.path()).mkdir("vieras");
    // The mode is already the wanted 0700, which leaves the owner as the only ground for refusal.
    ASSERT_EQ(::chmod(QFile::encodeName(foreign).constData(), 0700), 0);
    // The new owner must differ from the user running the test, so uid 1 steps in when that user
    // is 65534 itself. The group, given as -1, stays unchanged.
    const uid_t other = ::geteuid() == 65534 ? 1 : 65534;
    if (::chown(QFile::encodeName(foreign).constData(), other, gid_t(-1)) != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    EXPECT_EQ(errorNumber([&] { ensurePrivateFolder(foreign); }), platform::err::PermissionDenied);
}

}  // namespace
