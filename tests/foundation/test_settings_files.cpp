// Settings key files: the two readers and the writer.
#include "reporter_fixture.h"

#include "foundation/settings_files.h"
#include "support/child_processes.h"

#include <QDateTime>
#include <QDir>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/text/filelock.h"

using namespace VareZevYht2;

namespace {

class SettingsFiles : public ReporterFixture {
protected:
    QString file() const { return root + QStringLiteral("/testi.oma"); }
};

// Tests that fork: each runs in a process of its own.
class SettingsFileProcesses : public SettingsFiles {
protected:
    // Another workstation holding the file's lock: a child that takes the lock, says so through a
    // pipe and keeps it until it is killed. Returns when the lock is held (-1: the child failed).
    pid_t lukitseToisessa(const QString &path)
    {
        int putki[2];
        if (::pipe(putki) != 0)
            return -1;
        const pid_t child = fork();
        if (child == 0) {
            ::close(putki[0]);
            platform::text::FileLock lock(path);
            const char lukittu = 1;
            if (::write(putki[1], &lukittu, 1) != 1)
                _exit(1);
            for (;;)
                ::pause();
        }
        ::close(putki[1]);
        char lukittu = 0;
        const bool ok = child > 0 && ::read(putki[0], &lukittu, 1) == 1;
        ::close(putki[0]);
        if (!ok && child > 0) {
            ::kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        return ok ? child : -1;
    }
    static void lopeta(pid_t child)
    {
        ::kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
};

TEST_F(SettingsFiles, ReadersTakeTheFirstMatchingLine)
{
    struct Case {
        const char *content;
        const char *key;
        const char *expected;
    };
    const Case cases[] = {
        {"LEVEYS = 5\r\nleveys = 7\r\n", "leveys", "5"},                  // case ignored, first line wins
        {"LEVEYS = 5\r\nleveys = 7\r\n", "LeVeYs", "5"},
        {"nimi=Oy\r\nnimi = Ab\r\n", "nimi", "Ab"},                       // no blanks around "=": not a setting line
        {"nimi = \r\nnimi = Ab\r\n", "nimi", ""},                         // an empty value ends the search
        {"nimi =\r\nnimi = Ab\r\n", "nimi", "Ab"},                        // no blank after "=": not a setting line
        {"nimi =   Velmor   Oy  \r\n", "nimi", "Velmor   Oy"},            // only the ends are trimmed
        {"kaava = a = b\r\n", "kaava", "a = b"},                          // the value may hold " = "
        {"  nimi = x\r\n", "nimi", ""},                                   // the key starts the line
        {"nimi = x\r\n", "  nimi  ", "x"},                                // the key is trimmed
        {"txtFontName(1) = Arial\r\ntxtFontName(2) = Times\r\n", "txtFontName(2)", "Times"},
        {"a = 1\nnimi = 2\n", "nimi", "2"},                               // LF alone ends a line too
        {"a = 1\nnimi = 2\n", "a", "1"},
        {"\xef\xbb\xbfnimi = \xc3\xa5\xc3\xa4\xc3\xb6\nb = 2\n", "nimi", "åäö"},    // UTF-8 with its mark
        {"a = 1\rnimi = 2", "nimi", "2"},                                 // a lone CR ends a line
        {"nimi = tab\t\r\n", "nimi", "tab\t"},                            // blanks only are trimmed
        {"ÄÄKKÖSET = \xe5\xe4\xf6\r\n", "ääkköset", "åäö"},                // ANSI code page
        {"", "nimi", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.content);
        SCOPED_TRACE(c.key);
        QByteArray bytes(c.content);
        if (QByteArray(c.key) == "ääkköset")
            bytes = QByteArray("\xc4\xc4KK\xd6SET = \xe5\xe4\xf6\r\n");
        writeBytes(file(), bytes);
        EXPECT_EQ(fe_LueIni(file(), QStringLiteral("lohko"), QString::fromUtf8(c.key)), QString::fromUtf8(c.expected));
        EXPECT_EQ(fe_LueAsetus(file(), QString(), QString::fromUtf8(c.key)), QString::fromUtf8(c.expected));
    }
}

TEST_F(SettingsFiles, MissingFileIsSilentUnreadableFileIsReportedByTheReportingReader)
{
    // No dialog is queued: a report would fail the test.
    EXPECT_EQ(fe_LueIni(root + QStringLiteral("/puuttuu.oma"), QString(), QStringLiteral("a")), QString());
    EXPECT_EQ(fe_LueAsetus(root + QStringLiteral("/puuttuu.oma"), QString(), QStringLiteral("a")), QString());

    // A file that exists but cannot be read (reading it fails with an I/O error).
    const QString unreadable = QStringLiteral("/proc/self/mem");
    EXPECT_EQ(fe_LueAsetus(unreadable, QString(), QStringLiteral("a")), QString());
    expectReport();
    EXPECT_EQ(fe_LueIni(unreadable, QString(), QStringLiteral("a")), QString());
    EXPECT_TRUE(logText().contains(QStringLiteral("Kutsurivi      2008\r\nModuulista   euro.bas\r\nRutiinista     fe_LueIni")));
}

TEST_F(SettingsFiles, ReadersFindTheFileInAnyLetterCase)
{
    writeBytes(root + QStringLiteral("/PERUS.OMA"), "NIMI = Oy\r\n");
    EXPECT_EQ(fe_LueIni(root + QStringLiteral("/perus.oma"), QString(), QStringLiteral("nimi")), QStringLiteral("Oy"));
    se_IniKirjoita(root + QStringLiteral("/perus.oma"), QString(), QStringLiteral("NIMI"), QStringLiteral("Ab"));
    EXPECT_EQ(readBytes(root + QStringLiteral("/PERUS.OMA")), QByteArray("NIMI = Ab\r\n"));
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/perus.oma")));
}

TEST_F(SettingsFiles, WriterReplacesTheLineTheReadersReturn)
{
    struct Case {
        const char *before;  // nullptr: no file
        const char *key;
        const char *value;
        const char *after;
    };
    const Case cases[] = {
        {nullptr, "nimi", "Oy", "nimi = Oy\r\n"},
        {"", "nimi", "Oy", "nimi = Oy\r\n"},
        {"a = 1\r\nnimi = x\r\nb = 2\r\n", "nimi", "Oy", "a = 1\r\nnimi = Oy\r\nb = 2\r\n"},
        {"a = 1\r\nb = 2", "nimi", "Oy", "a = 1\r\nb = 2\r\nnimi = Oy\r\n"},
        // Case ignored, as the readers ignore it: the first line is the one replaced.
        {"LEVEYS = 5\r\nleveys = 7\r\n", "leveys", "9", "leveys = 9\r\nleveys = 7\r\n"},
        // Other lines are kept byte for byte, unknown keys and undefined ANSI bytes included.
        {"# huom\r\nvieras = \x81\x8d\xff\r\n\r\nnimi = x\r\nnimi = y\r\n", "nimi", "\xc3\xa5",
         "# huom\r\nvieras = \x81\x8d\xff\r\n\r\nnimi = \xe5\r\nnimi = y\r\n"},
        // A line ending right after "=" is not the key's line: the setting is appended.
        {"nimi =\r\n", "nimi", "Oy", "nimi =\r\nnimi = Oy\r\n"},
        // LF alone ends a line (as Linux editors write); the file is written back with CR LF.
        {"a = 1\nnimi = 2\n", "nimi", "3", "a = 1\r\nnimi = 3\r\n"},
        // A UTF-8 file with its mark is read as UTF-8 and written back in the ANSI code page.
        {"\xef\xbb\xbf" "a = \xc3\xa5\nnimi = 2\n", "nimi", "3", "a = \xe5\r\nnimi = 3\r\n"},
        // A lone CR ends a line; the rewritten file has CR LF throughout.
        {"a = 1\rnimi = 2", "nimi", "3", "a = 1\r\nnimi = 3\r\n"},
        {"nimi = 1\r\n", "nimi", "", "nimi = \r\n"},
        {"nimi = 1\r\n", "  nimi ", "2", "nimi = 2\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.before ? c.before : "(ei tiedostoa)");
        QFile::remove(file());
        if (c.before)
            writeBytes(file(), c.before);
        se_IniKirjoita(file(), QStringLiteral("lohko"), QString::fromUtf8(c.key), QString::fromUtf8(c.value));
        EXPECT_EQ(readBytes(file()), QByteArray(c.after));
        EXPECT_EQ(fe_LueIni(file(), QString(), QString::fromUtf8(c.key)), QString::fromUtf8(c.value).trimmed());
    }
    // Nothing is left beside the file.
    EXPECT_EQ(QDir(root).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("testi.oma")});
}

TEST_F(SettingsFiles, WriterReplacesTheFileAtomically)
{
    writeBytes(file(), "a = 1\r\nb = 2\r\n");
    QFile reader(file());
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    se_IniKirjoita(file(), QString(), QStringLiteral("a"), QStringLiteral("3"));
    // A reader that had the old file open still sees the whole old file, not a half-written one.
    EXPECT_EQ(reader.readAll(), QByteArray("a = 1\r\nb = 2\r\n"));
    EXPECT_EQ(readBytes(file()), QByteArray("a = 3\r\nb = 2\r\n"));
}

TEST_F(SettingsFiles, FailedWriteIsReportedAndChangesNothing)
{
    // The folder does not exist.
    const QString missing = root + QStringLiteral("/puuttuva/asetus.oma");
    expectReport();
    se_IniKirjoita(missing, QStringLiteral("lohko"), QStringLiteral("nimi"), QStringLiteral("Oy"));
    EXPECT_EQ(viimeisinRaportti().phaseLine,
              QStringLiteral("Vaihe: tiedosto:") + missing + QStringLiteral(", lohko:lohko, avain:nimi = , arvo:Oy, aputiedosto:")
                  + root + QStringLiteral("/puuttuva"));
    EXPECT_TRUE(logText().contains(QStringLiteral("Kutsurivi      2001\r\nModuulista   euro.bas\r\nRutiinista     se_IniKirjoita")));
    EXPECT_FALSE(QFile::exists(missing));

    // A folder where the file should be.
    const QString folder = root + QStringLiteral("/kansio.oma");
    QDir().mkdir(folder);
    expectReport();
    se_IniKirjoita(folder, QString(), QStringLiteral("nimi"), QStringLiteral("Oy"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(SettingsFiles, SecretValuesAreNotShownInTheReport)
{
    const QString missing = root + QStringLiteral("/puuttuva/meilaa.oma");
    markSecretSettingKey(QStringLiteral("txtTunnusluku"));
    for (const char *key : {"txtSMTPsalasana", "txtSalasana(1)", "txtTunnusluku"}) {
        SCOPED_TRACE(key);
        expectReport();
        se_IniKirjoita(missing, QString(), QString::fromUtf8(key), QStringLiteral("Salainen123"));
        EXPECT_FALSE(viimeisinRaportti().phaseLine.contains(QStringLiteral("Salainen123")));
        EXPECT_TRUE(viimeisinRaportti().phaseLine.contains(QStringLiteral(", arvo:***, ")));
    }
    EXPECT_FALSE(isSecretSettingKey(QStringLiteral("txtNimi")));
}

TEST_F(SettingsFileProcesses, TwoProcessesWritingOneFileKeepEveryKey)
{
    writeBytes(file(), "alku = 1\r\n");
    constexpr int perProcess = 200;
    const std::string failures = testsupport::runChildren(
        2, std::chrono::seconds(60), [&](int p, testsupport::ChildProgress &progress) {
            for (int i = 0; i < perProcess; ++i) {
                progress.note(i, "writing a key");
                se_IniKirjoita(file(), QString(), QStringLiteral("p%1_%2").arg(p).arg(i), QString::number(i));
            }
            return 0;
        });
    ASSERT_EQ(failures, "");
    const QList<QByteArray> lines = readBytes(file()).split('\n');
    EXPECT_EQ(lines.size(), 2 * perProcess + 2);  // every key, the first line and the last line end
    for (int p = 0; p < 2; ++p)
        for (int i = 0; i < perProcess; i += 37)
            EXPECT_EQ(fe_LueIni(file(), QString(), QStringLiteral("p%1_%2").arg(p).arg(i)), QString::number(i));
    EXPECT_EQ(QDir(root).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("testi.oma")});
}

TEST_F(SettingsFiles, LeftoversOfKilledWritesAreSweptOnTheNextWrite)
{
    writeBytes(file(), "a = 1\r\n");
    // Hidden files of writes killed half-way: this file's go at once (its lock is held), another
    // file's only when a day old, since its writer may be at work.
    const QString own = root + QStringLiteral("/.testi.oma.0badf00d~");
    const QString otherFresh = root + QStringLiteral("/.perus.oma.12345678~");
    const QString otherOld = root + QStringLiteral("/.perus.oma.87654321~");
    const QString counterOld = root + QStringLiteral("/.svmigrmi.oma.4242-0.tmp");  // a counter built aside
    for (const QString &f : {own, otherFresh, otherOld, counterOld})
        writeBytes(f, "puolikas");
    for (const QString &f : {otherOld, counterOld}) {
        QFile old(f);
        ASSERT_TRUE(old.open(QIODevice::ReadWrite));
        ASSERT_TRUE(old.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
    }
    se_IniKirjoita(file(), QString(), QStringLiteral("a"), QStringLiteral("2"));
    EXPECT_FALSE(QFile::exists(own));
    EXPECT_FALSE(QFile::exists(otherOld));
    EXPECT_FALSE(QFile::exists(counterOld));
    EXPECT_TRUE(QFile::exists(otherFresh));
    EXPECT_EQ(readBytes(file()), QByteArray("a = 2\r\n"));
}

TEST_F(SettingsFiles, ACharacterTheFileCannotHoldIsRefusedAndReported)
{
    writeBytes(file(), "nimi = Oy\r\n");
    expectReport();
    se_IniKirjoita(file(), QString(), QStringLiteral("nimi"), QStringLiteral("Łódź"));
    // (The log itself is in the ANSI code page: there the character reads "?".)
    EXPECT_TRUE(logText().contains(QStringLiteral("Merkkiä \"?\" ei voi tallentaa asetustiedostoon testi.oma")))
        << logText().toStdString();
    EXPECT_EQ(readBytes(file()), QByteArray("nimi = Oy\r\n"));
}

TEST_F(SettingsFileProcesses, EnteringACompanySweepsWhatKilledWritesLeft)
{
    // Left by killed writes of settings files: swept under each file's lock; a file being written
    // now (its lock held by another workstation) keeps its temporary file, unless a day old.
    const QString free = root + QStringLiteral("/.perus.oma.12345678~");
    const QString busy = root + QStringLiteral("/.testi.oma.0badf00d~");
    const QString otherFresh = root + QStringLiteral("/.raportti.txt.11111111~");  // not a settings file
    const QString otherOld = root + QStringLiteral("/.raportti.txt.22222222~");
    for (const QString &f : {free, busy, otherFresh, otherOld})
        writeBytes(f, "puolikas");
    {
        QFile old(otherOld);
        ASSERT_TRUE(old.open(QIODevice::ReadWrite));
        ASSERT_TRUE(old.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
    }
    const pid_t child = lukitseToisessa(file());
    ASSERT_GT(child, 0);
    platform::text::sweepLeftoversIn(root);
    lopeta(child);
    EXPECT_FALSE(QFile::exists(free));
    EXPECT_TRUE(QFile::exists(busy));
    EXPECT_TRUE(QFile::exists(otherFresh));
    EXPECT_FALSE(QFile::exists(otherOld));
}

TEST_F(SettingsFileProcesses, ALockThatCannotBeHadIsReported)
{
    writeBytes(file(), "a = 1\r\n");
    // The other workstation holds the file's lock for longer than a writer waits.
    const pid_t child = lukitseToisessa(file());
    ASSERT_GT(child, 0);
    platform::text::FileLock::setDefaultTimeout(300);
    expectReport();
    se_IniKirjoita(file(), QString(), QStringLiteral("a"), QStringLiteral("2"));
    platform::text::FileLock::setDefaultTimeout(5000);
    EXPECT_TRUE(logText().contains(QStringLiteral("(virhe 70)"))) << logText().toStdString();
    EXPECT_EQ(readBytes(file()), QByteArray("a = 1\r\n"));
    lopeta(child);
}

TEST_F(SettingsFiles, SecretValuesAreStoredProtectedAndReadBackInClear)
{
    markSecretSettingKey(QStringLiteral("txtTunnusluku"));
    for (const char *key : {"txtSMTPsalasana", "txtSalasana(1)", "txtTunnusluku"}) {
        SCOPED_TRACE(key);
        se_IniKirjoita(file(), QString(), QString::fromUtf8(key), QStringLiteral("Salainen123"));
        EXPECT_EQ(fe_LueIni(file(), QString(), QString::fromUtf8(key)), QStringLiteral("Salainen123"));
        EXPECT_EQ(fe_LueAsetus(file(), QString(), QString::fromUtf8(key)), QStringLiteral("Salainen123"));
    }
    se_IniKirjoita(file(), QString(), QStringLiteral("txtNimi"), QStringLiteral("Oy Testi"));
    const QByteArray bytes = readBytes(file());
    EXPECT_FALSE(bytes.contains("Salainen123")) << bytes.toStdString();
    EXPECT_EQ(bytes.count("suojattu1:"), 3);
    EXPECT_TRUE(bytes.contains("txtNimi = Oy Testi\r\n"));

    // An empty secret stays empty; an old value in clear is still read as it is.
    se_IniKirjoita(file(), QString(), QStringLiteral("txtSalasana(1)"), QString());
    EXPECT_TRUE(readBytes(file()).contains("txtSalasana(1) = \r\n"));
    writeBytes(file(), "txtSMTPsalasana = vanha\r\n");
    EXPECT_EQ(fe_LueIni(file(), QString(), QStringLiteral("txtSMTPsalasana")), QStringLiteral("vanha"));
}

}  // namespace
