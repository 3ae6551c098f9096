// The data root, the per-user folder and its tools folder, the temporary folder, the debug switch.
#include "reporter_fixture.h"

#include "foundation/data_root.h"
#include "foundation/files.h"
#include "foundation/settings_files.h"
#include "platform/shell/privatefolder.h"

#include <QDir>
#include <QFileInfo>

using namespace VareZevYht2;

namespace {

// Runs the path functions against real files: a test writes small settings files under the
// program, home or configuration folder supplied by the fixture, calls a function and compares the
// path it returns. The data root is worked out once and then kept, so a test must write its
// redirection file before the first fe_apppath call or reset the root in between. The per-user
// folder is worked out from its settings file on each call, and the tools folder and debug marker
// lie beneath it.
class DataRoot : public ReporterFixture {
protected:
    // Appends the line end itself, so an empty argument still leaves a file holding one blank
    // line, which is a different case from having no file.
    void redirect(const QByteArray &line) { writeBytes(root + QStringLiteral("/ainehake.oma"), line + "\r\n"); }
    // Creates missing parents as well, and hands the path back so the call can stand inside an
    // expression.
    QString make(const QString &folder)
    {
        QDir().mkpath(folder);
        return folder;
    }
};

TEST_F(DataRoot, RedirectionRules)
{
    // Points below the home folder, so the row that uses it expands to home/jaettu\Yhteiset and
    // must come back with forward slashes as home/jaettu/Yhteiset.
    qputenv("VELMOR_TESTI_YHTEISET", (home + QStringLiteral("/jaettu")).toUtf8());
    struct Case {
        const char *line;           // nullptr: no "ainehake.oma"
        const char *existing;       // folder made under the home folder first ("" none)
        const char *expected;       // under the home folder; "@" = the program folder
    };
    // A target that does not exist falls back to the program folder: "*Puuttuu" gives root, not
    // home/Puuttuu. A star means a path under the home folder, and spaces around the name are
    // dropped, so "* Tiedot " finds home/Tiedot.
    const Case cases[] = {
        {nullptr, "", "@"},
        {"", "", "@"},
        {"*", "", ""},                                        // no documents folder: the home folder itself
        {"*", "My documents", "/My documents"},
        {"*", "Omat tiedostot", "/Omat tiedostot"},           // the first of the three names wins
        {"*", "Mina dokument", "/Mina dokument"},
        {"*Tiedot", "Tiedot", "/Tiedot"},
        {"*\\Tiedot\\Velmor", "Tiedot/Velmor", "/Tiedot/Velmor"},
        {"* Tiedot ", "Tiedot", "/Tiedot"},
        {"*Puuttuu", "", "@"},
        {"%VELMOR_TESTI_YHTEISET%\\Yhteiset", "jaettu/Yhteiset", "/jaettu/Yhteiset"},
        {"%USERPROFILE%/Aineisto/", "Aineisto", "/Aineisto"},
        {"%EI_OLE_TAMMOISTA%/x", "", "@"},
        {"HOME/Kirjanpito", "Kirjanpito", "/Kirjanpito"},     // an absolute path (HOME replaced below)
        {"HOME/kirjanpito", "Kirjanpito", "/Kirjanpito"},     // found ignoring case
        {"HOME/puuttuu", "", "@"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line ? c.line : "(ei tiedostoa)");
        // Folders left by an earlier row would change the result: a remaining "My documents" would
        // answer the bare "*" rows that follow.
        QDir(home).removeRecursively();
        QDir().mkpath(home);
        QFile::remove(root + QStringLiteral("/ainehake.oma"));
        if (*c.existing)
            make(home + u'/' + QString::fromUtf8(c.existing));
        // Tests the pointer, not the text: nullptr leaves the file absent, while "" writes a blank
        // line. Both end at the program folder.
        if (c.line)
            redirect(QByteArray(c.line).replace("HOME", home.toUtf8()));
        // Drops the root kept from the previous row; without this each row would get the first
        // row's answer. The program folder is set again afterwards, before the next lookup.
        resetDataRoot();
        setProgramFolder(root);
        // QByteArray makes this a comparison of contents rather than of pointers. An empty
        // expectation yields the home folder itself.
        const QString expected = QByteArray(c.expected) == "@" ? root : home + QString::fromUtf8(c.expected);
        EXPECT_EQ(fe_apppath(), expected);
    }
}

TEST_F(DataRoot, RelativeRedirectionCountsFromTheProgramFolderAndTheCurrentFolderStays)
{
    make(root + QStringLiteral("/aineisto"));
    redirect("aineisto");
    // Taken before the lookup, to show that resolving a relative path leaves the process's working
    // folder as it was.
    const QString before = QDir::currentPath();
    EXPECT_EQ(fe_apppath(), root + QStringLiteral("/aineisto"));
    EXPECT_EQ(QDir::currentPath(), before);
}

TEST_F(DataRoot, ComputedOncePerRun)
{
    // This first call settles the answer. The redirection written afterwards names an existing
    // folder and would give home/Tiedot if it were read.
    EXPECT_EQ(fe_apppath(), root);
    make(home + QStringLiteral("/Tiedot"));
    redirect("*Tiedot");
    EXPECT_EQ(fe_apppath(), root);
}

TEST_F(DataRoot, EnvironmentExpansion)
{
    qputenv("VELMOR_A", "/alku");
    qputenv("VELMOR_B", "/loppu");
    qunsetenv("VELMOR_EI");
    struct Case {
        const char *path;
        QString expected;
    };
    // An unset variable becomes empty text and backslashes are kept, unlike in the data root. In
    // the last row, splitting at the percent signs gives a, VELMOR_A, b, VELMOR_A and so on; the
    // tenth field is the fifth VELMOR_A, so f, the sixth variable and g disappear.
    const Case cases[] = {
        {"%VELMOR_A%%VELMOR_B%", QStringLiteral("/alku/loppu")},
        {"%VELMOR_EI%\\x", QStringLiteral("\\x")},
        {"ei muuttujia", QStringLiteral("ei muuttujia")},
        {"%USERPROFILE%\\Documents", home + QStringLiteral("\\Documents")},
        {"%userprofile%", home},
        {"a%VELMOR_A%b%VELMOR_A%c%VELMOR_A%d%VELMOR_A%e%VELMOR_A%f%VELMOR_A%g",
         QStringLiteral("a/alkub/alkuc/alkud/alkue/alku")},  // fields after the tenth are lost
    };
    for (const Case &c : cases)
        EXPECT_EQ(VareZevVemu::fe_MuodostaHakemistopolkuEnv(QString::fromUtf8(c.path)), c.expected) << c.path;
    // TEMP is answered with the program's private work folder.
    EXPECT_EQ(VareZevVemu::GetEnvVar(QStringLiteral("TEMP")), platform::shell::privateWorkFolder());
}

TEST_F(DataRoot, PerUserFolderFromTheDialogsSettings)
{
    const QString dialog = root + QStringLiteral("/divuveza.oma");
    const QString fallback = config + QStringLiteral("/velmor-laskutus");
    struct Case {
        const char *settings;
        QString expected;
    };
    const Case cases[] = {
        {nullptr, fallback},
        {"optC = True\r\noptMuu = False\r\nlstLevyasema = O\r\noptHakemistopolku = False\r\n", fallback},
        {"optMuu = True\r\nlstLevyasema = Q\r\n", fallback},  // a drive letter means nothing here
        {"optHakemistopolku = True\r\ncboHakemistopolku = %USERPROFILE%\\Omat\\\r\n", home + QStringLiteral("/Omat")},
        {"optHakemistopolku = Tosi\r\ncboHakemistopolku = /srv/a/b\r\n", QStringLiteral("/srv/a/b")},
        {"optHakemistopolku = true\r\ncboHakemistopolku = /srv/a/b\r\n", fallback},  // "True" compared exactly
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.settings ? c.settings : "(ei tiedostoa)");
        // Removing the file is enough between rows, with no reset, because the settings are read
        // afresh on each call.
        QFile::remove(dialog);
        if (c.settings)
            writeBytes(dialog, c.settings);
        EXPECT_EQ(fe_LokaaliLevyasema(), c.expected);
    }
}

TEST_F(DataRoot, ToolsFolderIsCreatedUnderThePerUserFolder)
{
    const QString tools = config + QStringLiteral("/velmor-laskutus/divuveza/");
    EXPECT_FALSE(QFileInfo::exists(tools));
    EXPECT_EQ(fe_AikaleimaTyontekijakansio(), tools);
    EXPECT_TRUE(QFileInfo(tools).isDir());
    // A second call finds the folder already there and must return the same path, trailing slash
    // included.
    EXPECT_EQ(fe_AikaleimaTyontekijakansio(), tools);

    // A chosen folder that does not exist is reported, not created.
    writeBytes(root + QStringLiteral("/divuveza.oma"), "optHakemistopolku = True\r\ncboHakemistopolku = /ei/ole/olemassa\r\n");
    // Announced ahead of the call that reports; that call then returns an empty path.
    expectReport();
    EXPECT_EQ(fe_AikaleimaTyontekijakansio(), QString());
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/ei/ole/olemassa")));
}

TEST_F(DataRoot, DebugSwitchFile)
{
    // Called for its side effect: it creates the tools folder in which the marker file is written.
    fe_AikaleimaTyontekijakansio();
    const QString marker = config + QStringLiteral("/velmor-laskutus/divuveza/debug.oma");
    EXPECT_FALSE(fe_OnkoDebugTila());
    se_TallennaDebugTila(true);
    EXPECT_EQ(readBytes(marker), QByteArray("True\r\n"));
    EXPECT_TRUE(fe_OnkoDebugTila());
    // The answer has to be queued before the toggle, which shows a message box.
    platform::forms::testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    // The flag and the marker file now both say on; the toggle must clear the one and delete the
    // other.
    gDebugTila = true;
    se_VaihdaDebugTila();
    EXPECT_FALSE(gDebugTila);
    EXPECT_EQ(platform::forms::testhook::lastShown().text, QStringLiteral("Vianetsintätila pois päältä"));
    EXPECT_FALSE(QFileInfo::exists(marker));
}

TEST_F(DataRoot, TemporaryFolderIsThePrivateWorkFolder)
{
    const QString temp = VareZevYhteinen::fe_TempHakemisto();
    EXPECT_EQ(temp, platform::shell::privateWorkFolder() + u'/');
    const QFileInfo info(temp);
    EXPECT_TRUE(info.isDir());
    // Masks out the read and write bits of group and others and expects none set. Mode 0700
    // passes, 0750 fails on ReadGroup; execute bits are not looked at.
    EXPECT_EQ(info.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                    | QFileDevice::WriteOther),
              QFileDevice::Permissions());
}

TEST_F(DataRoot, CloudSettingComesFromTheDataRoot)
{
    // With no settings file these fields are empty, while field 5 has a text of its own. An empty
    // answer is not kept, so field 1 is picked up once the file appears below.
    EXPECT_EQ(VareZevVemu::fe_pilvi(1), QString());
    EXPECT_EQ(VareZevVemu::fe_pilvi(4), QString());
    EXPECT_EQ(VareZevVemu::fe_pilvi(5), QStringLiteral("ei onnistunut"));
    make(root + QStringLiteral("/divuveza"));
    writeBytes(root + QStringLiteral("/divuveza/pilvi.oma"), "zv\r\n");
    EXPECT_EQ(VareZevVemu::fe_pilvi(1), QStringLiteral("zv"));
    EXPECT_EQ(VareZevVemu::fe_pilvi(3), QString());
    QFile::remove(root + QStringLiteral("/divuveza/pilvi.oma"));
    EXPECT_EQ(VareZevVemu::fe_pilvi(1), QStringLiteral("zv"));  // kept for the run once set
}

TEST_F(DataRoot, PreprintedFormSettingsAndLayoutPaths)
{
    // The slash is added because file names are joined straight onto this folder.
    const QString company = make(root + QStringLiteral("/Yritys")) + u'/';
    QmvAloitus::gTyoHakemisto = company;
    // The root path is the answer until the company folder has its own lomalk08.oma; the file's
    // presence alone switches it.
    EXPECT_EQ(lomalk08polku(), gJuurenPolku);
    writeBytes(company + QStringLiteral("lomalk08.oma"), "x\r\n");
    EXPECT_EQ(lomalk08polku(), company);

    // Only a bare name is placed in the company folder. A leading slash or a drive letter marks a
    // full path, which is returned unchanged, backslashes included.
    EXPECT_EQ(fe_Verkkolomakesovitus(QStringLiteral("lasku.lom")), company + QStringLiteral("lasku.lom"));
    EXPECT_EQ(fe_Verkkolomakesovitus(QStringLiteral("/srv/lasku.lom")), QStringLiteral("/srv/lasku.lom"));
    EXPECT_EQ(fe_Verkkolomakesovitus(QStringLiteral("C:\\velmor\\lasku.lom")), QStringLiteral("C:\\velmor\\lasku.lom"));
}

}  // namespace
