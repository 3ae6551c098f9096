/*
 * Checks how documents, folders, web addresses and programs are handed to the desktop. While a
 * ShellRecorder lives, it takes each request into its lists and nothing is really started, so the
 * tests compare those lists with what was asked. The last test works without a recorder: it takes
 * away the means of opening anything and expects a quiet false.
 */
#include "platform/shell/desktop.h"
#include "platform/shell/processes.h"
#include "platform/shell/recorder.h"

#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "support/qt_print.h"

using namespace platform::shell;

namespace {

// The assertion returns only from this function, so a caller goes on even if the file could not be
// made.
void touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(Desktop, RecorderTakesDocumentsFoldersAndAddressesInsteadOfOpeningThem)
{
    QTemporaryDir dir;
    touch(dir.filePath("Ohje.PDF"));
    QDir(dir.path()).mkdir("finvoice");

    ShellRecorder recorder;
    EXPECT_TRUE(openDocument(dir.filePath("Ohje.PDF")));
    EXPECT_TRUE(openDocument(dir.filePath("ohje.pdf")));  // found ignoring case
    EXPECT_TRUE(openDocument(dir.filePath("finvoice")));
    EXPECT_TRUE(openFolder(dir.filePath("finvoice")));
    EXPECT_TRUE(openDocument("https://www.example.fi/haku?q=a b&x=ä"));
    EXPECT_TRUE(openDocument("www.example.fi"));
    EXPECT_TRUE(openDocument("mailto:laskutus@example.fi"));

    // A missing file, an empty target and a file given as a folder are refused before the recorder
    // is reached, so they leave no entry in the list below.
    EXPECT_FALSE(openDocument(dir.filePath("puuttuu.pdf")));
    EXPECT_FALSE(openDocument(""));
    EXPECT_FALSE(openFolder(dir.filePath("Ohje.PDF")));

    // The document asked as "ohje.pdf" is recorded with its spelling on disk, so the same path
    // stands twice.
    const QString pdf = QDir(dir.path()).absoluteFilePath("Ohje.PDF");
    const QString folder = QDir(dir.path()).absoluteFilePath("finvoice");
    EXPECT_EQ(recorder.opened,
              QStringList({pdf, pdf, folder, folder, "https://www.example.fi/haku?q=a b&x=ä",
                           "http://www.example.fi", "mailto:laskutus@example.fi"}));
}

TEST(Desktop, DriveLettersAndPlainNamesAreLocalPaths)
{
    // Read as an address, "c:" would be a scheme like "http:"; a drive letter has to be taken as a
    // path.
    EXPECT_TRUE(urlForTarget("c:\\velmor\\ohje.pdf").isLocalFile());
    EXPECT_TRUE(urlForTarget("ohje.pdf").isLocalFile());
    // A bare name is resolved against the current folder, and blanks alone give an empty address.
    EXPECT_EQ(urlForTarget("ohje.pdf").toLocalFile(), QDir::current().absoluteFilePath("ohje.pdf"));
    EXPECT_EQ(urlForTarget("file:///tmp/a b.txt").toLocalFile(), QStringLiteral("/tmp/a b.txt"));
    EXPECT_TRUE(urlForTarget("  ").isEmpty());
}

TEST(Desktop, RecorderTakesDetachedStartsAndAnswersItsResult)
{
    ShellRecorder recorder;
    // The recorder answers with this value but still records the request, so a caller's handling
    // of a failed start can be tested.
    recorder.result = false;
    EXPECT_FALSE(startProgram("velmor-muistio", {"/tmp/a b.txt", "--x"}, "/tmp"));
    EXPECT_FALSE(openDocument("https://example.fi"));
    ASSERT_EQ(recorder.started.size(), 1);
    EXPECT_EQ(recorder.started[0].program, "velmor-muistio");
    EXPECT_EQ(recorder.started[0].arguments, QStringList({"/tmp/a b.txt", "--x"}));
    EXPECT_EQ(recorder.started[0].workingFolder, "/tmp");
    {
        // The innermost recorder takes the requests. When it goes, the outer one takes over again,
        // and its list lacks the inner address.
        ShellRecorder inner;
        openDocument("https://inner.example.fi");
        EXPECT_EQ(inner.opened.size(), 1);
    }
    openDocument("https://outer.example.fi");
    EXPECT_EQ(recorder.opened, QStringList({"https://example.fi", "https://outer.example.fi"}));
}

// A desktop without any program to open documents and addresses with (no xdg-open, no browser):
// nothing is opened, false is answered, and Qt's complaint about a missing launcher is never printed.
TEST(Desktop, WithoutAnOpenerNothingOpensAndQtSaysNothing)
{
    QTemporaryDir dir;
    touch(dir.filePath("lasku.txt"));
    QDir(dir.path()).mkdir("tyhja");
    // An unset variable is read as a null array, which differs from an empty one; the restoring
    // code uses that to unset it again.
    const QByteArray polku = qgetenv("PATH"), selain = qgetenv("BROWSER"), oletusselain = qgetenv("DEFAULT_BROWSER");
    // The search path leads only to an empty folder, so no launcher can be found by name.
    qputenv("PATH", dir.filePath("tyhja").toLocal8Bit());
    qunsetenv("BROWSER");
    qunsetenv("DEFAULT_BROWSER");
    // The message handler is a plain function pointer, so its lambda cannot capture anything; a
    // static list can be reached without that.
    static QStringList viestit;
    viestit.clear();
    const QtMessageHandler vanha = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &viesti) { viestit << viesti; });
    // Restores the handler and the environment however the test ends, since both are shared by the
    // whole process.
    const auto palauta = qScopeGuard([&] {
        qInstallMessageHandler(vanha);
        qputenv("PATH", polku);
        for (const auto &[nimi, arvo] : {std::pair{"BROWSER", selain}, std::pair{"DEFAULT_BROWSER", oletusselain}})
            arvo.isNull() ? qunsetenv(nimi) : qputenv(nimi, arvo);
    });

    EXPECT_FALSE(openDocument(dir.filePath("lasku.txt")));
    EXPECT_FALSE(openDocument("https://www.example.fi"));
    EXPECT_FALSE(openFolder(dir.path()));
    EXPECT_EQ(viestit, QStringList());
}

}  // namespace
