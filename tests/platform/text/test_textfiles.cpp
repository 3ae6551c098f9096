/*
 * Checks how text files are split into lines, encoded, appended to and replaced whole, and which
 * error numbers their failures give. Each test works in its own temporary folder. fileBytes and
 * putBytes go past the layer, so a fault in its writer cannot be hidden by a matching one in its
 * reader. The replacement tests also list the folder with hidden and system entries, since a
 * temporary file left behind would show up there.
 */
#include "platform/core/VbError.h"
#include "platform/text/textfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include "support/qt_print.h"
#include "support/vb_error.h"
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform::text;

namespace {

// A file that cannot be opened gives "<missing>", so it never passes for an empty one.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

void putBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

TEST(SplitCrLf, OnlyCrLfEndsALine)
{
    // A CR LF ends a line and does not open a new one: "a\r\n" is one line, while "\r\n" is one
    // empty line and empty text has none. In "a\r\r\n\n" only the second CR pairs with an LF, so
    // the first stays in "a\r" and the last LF becomes a line without an end.
    const struct {
        QString text;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"\r\n", {""}},
        {"a\r\n\r\n", {"a", ""}},
        {"a\nb\r\nc", {"a\nb", "c"}},
        {"a\rb\r\n", {"a\rb"}},
        {"a\r\r\n\n", {"a\r", "\n"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(splitCrLf(c.text), c.lines) << c.text.toStdString();
}

class TextFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file(const QString &name) const { return dir.filePath(name); }
};

TEST_F(TextFiles, SettingsFileRoundTripInAnsiWithCrLf)
{
    const QString path = file("perus.oma");
    // The bare LF inside the second value must come back as part of that line, not split it in
    // two.
    writeLines(path, {"NIMI = Äijälä Oy", "OSOITE = Öljytie 1\nB-rappu", "VALUUTTA = €"});
    EXPECT_EQ(fileBytes(path), QByteArray("NIMI = \xC4ij\xE4l\xE4 Oy\r\nOSOITE = \xD6ljytie 1\nB-rappu\r\nVALUUTTA = \x80\r\n"));
    EXPECT_EQ(readLines(path), QStringList({"NIMI = Äijälä Oy", "OSOITE = Öljytie 1\nB-rappu", "VALUUTTA = €"}));
}

TEST_F(TextFiles, OtherCodePagesAndUnmappableCharacters)
{
    const QString path = file("rekisteri.txt");
    writeLines(path, {"Åström", "Łódź"}, Codec::Oem);
    // Ł and ź are not in this page and become "?", while ó is A2. The literal is split before "d"
    // because that is a hex digit and would be read into the escape.
    EXPECT_EQ(fileBytes(path), QByteArray("\x8Fstr\x94m\r\n?\xA2" "d?\r\n"));
    EXPECT_EQ(readLines(path, Codec::Oem), QStringList({"Åström", "?ód?"}));
    writeText(path, "€ ä", Codec::Utf8);
    EXPECT_EQ(readText(path, Codec::Utf8), QStringLiteral("€ ä"));
}

TEST_F(TextFiles, AppendLineAddsCrLfLinesAndCreatesTheFile)
{
    const QString path = file("virhelog.txt");
    appendLine(path, "eka");
    appendLine(path, "toka ä");
    // Raw bytes go in as they are, with no code page and no line end.
    appendBytes(path, QByteArray("\xFF", 1));
    EXPECT_EQ(fileBytes(path), QByteArray("eka\r\ntoka \xE4\r\n\xFF"));
}

TEST_F(TextFiles, MissingFileFolderOrAFolderGiveTheRunTimeNumbers)
{
    // A missing file in an existing folder, a missing folder and a folder in place of a file each
    // have their own number. Writing and appending create a missing file but never a missing
    // folder.
    EXPECT_EQ(errorNumber([&] { readLines(file("puuttuu.oma")); }), platform::err::FileNotFound);
    EXPECT_EQ(errorNumber([&] { readText(file("eiole/perus.oma")); }), platform::err::PathNotFound);
    EXPECT_EQ(errorNumber([&] { readBytes(dir.path()); }), platform::err::PathFileAccessError);
    EXPECT_EQ(errorNumber([&] { writeText(file("eiole/perus.oma"), "x"); }), platform::err::PathNotFound);
    EXPECT_EQ(errorNumber([&] { appendLine(file("eiole/loki.txt"), "x"); }), platform::err::PathNotFound);
    EXPECT_EQ(errorNumber([&] { writeText(dir.path(), "x"); }), platform::err::PathFileAccessError);
}

TEST_F(TextFiles, ReplacingKeepsPermissionsAndWritesThroughALink)
{
    const QString real = file("perus.oma");
    const QString link = file("linkki.oma");
    putBytes(real, "vanha\r\n");
    // A newly created file would not normally get 0640, so a replacement that failed to carry the
    // mode over would show.
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(real, link));

    // Renaming a new file onto the link's own name would turn the link into a plain file and leave
    // the real one old; the link has to be resolved first.
    writeText(link, "uusi\r\n");

    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(fileBytes(real), QByteArray("uusi\r\n"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // Just the file and its link: a third entry would be a temporary file left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}

// A hint file written without waiting for the disk is replaced whole all the same.
TEST_F(TextFiles, DeferredWriteReplacesTheFileWholeAndLeavesNoTemporaryFile)
{
    const QString path = file("lsno.oma");
    putBytes(path, "999\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);

    writeLines(path, {"1000"}, Codec::Ansi, Durability::Deferred);

    EXPECT_EQ(fileBytes(path), QByteArray("1000\r\n"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"lsno.oma"});
}

TEST_F(TextFiles, LinksInASharedFolderAreNotWrittenThrough)
{
    const QString other = file("toisen.txt");
    putBytes(other, "ennallaan\r\n");

    // An append (the error log) never goes through a link, whoever made it.
    const QString log = file("virhelog.txt");
    ASSERT_TRUE(QFile::link(other, log));
    EXPECT_EQ(errorNumber([&] { appendLine(log, "virhe"); }), platform::err::PathFileAccessError);
    EXPECT_EQ(fileBytes(other), QByteArray("ennallaan\r\n"));

    // A whole-file write follows a link only when the link and the file are both the user's.
    if (::geteuid() != 0)
        GTEST_SKIP() << "links of another user can be made only as root";
    const uid_t nobody = 65534;
    const QString link = file("perus.oma");
    ASSERT_TRUE(QFile::link(other, link));
    // lchown gives away the link itself and leaves its target with the current user, so here only
    // the link's owner is wrong.
    ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), nobody, nobody), 0);
    EXPECT_EQ(errorNumber([&] { writeText(link, "NIMI = Murto\r\n"); }), platform::err::PathFileAccessError);
    EXPECT_EQ(fileBytes(other), QByteArray("ennallaan\r\n"));

    const QString own = file("oma.oma");
    ASSERT_TRUE(QFile::link(other, own));
    // Now the other way round: the link is the user's own and its target belongs to someone else.
    ASSERT_EQ(::chown(QFile::encodeName(other).constData(), nobody, nobody), 0);
    EXPECT_EQ(errorNumber([&] { writeText(own, "NIMI = Murto\r\n"); }), platform::err::PathFileAccessError);
    EXPECT_EQ(fileBytes(other), QByteArray("ennallaan\r\n"));
    // The four are toisen.txt and the links virhelog.txt, perus.oma and oma.oma.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 4) << "no temporary file left";
}

TEST_F(TextFiles, FailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    const QString path = file("perus.oma");
    putBytes(path, "NIMI = Vanha\r\n");

    // A file-size limit makes the write of the temporary file fail half-way.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Only the soft limit is lowered, so it can be raised again without special rights. 1000
    // characters against 64 bytes make the write stop partway.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const int number = errorNumber([&] { writeText(path, QString(1000, QLatin1Char('x'))); });
    // The limit holds for the whole process, so it is lifted before the checks below, whose own
    // output might otherwise hit it.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &old), 0);

    EXPECT_EQ(number, platform::err::DiskFull);
    EXPECT_EQ(fileBytes(path), QByteArray("NIMI = Vanha\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"perus.oma"});
}

TEST_F(TextFiles, ReadOnlyFileIsNotReplaced)
{
    // Permission bits do not hold root back, so the refusal could not be seen.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes any file";
    const QString path = file("lukittu.oma");
    putBytes(path, "vanha");
    // The folder stays writable, so the system would allow a rename over this file. The refusal
    // therefore has to come from a check of the file's own permissions.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    EXPECT_EQ(errorNumber([&] { writeText(path, "uusi"); }), platform::err::PathFileAccessError);
    EXPECT_EQ(fileBytes(path), QByteArray("vanha"));
}

}  // namespace
