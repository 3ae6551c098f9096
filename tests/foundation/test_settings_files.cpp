// Settings key files: the two readers and the writer.
#include "reporter_fixture.h"

#include "foundation/settings_files.h"

#include <QDir>

using namespace VareZevYht2;

namespace {

class SettingsFiles : public ReporterFixture {
protected:
    QString file() const { return root + QStringLiteral("/testi.oma"); }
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
        {"a = 1\nnimi = 2\n", "nimi", ""},                                // LF alone: one line
        {"a = 1\nnimi = 2\n", "a", "1\nnimi = 2\n"},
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
        // LF alone does not end a line.
        {"a = 1\nnimi = 2\n", "nimi", "3", "a = 1\nnimi = 2\n\r\nnimi = 3\r\n"},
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
