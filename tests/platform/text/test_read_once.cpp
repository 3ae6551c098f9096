/*
 * Checks that within a ReadOnceScope the first reading of a file and the first look-up of a name
 * are kept until the layer itself writes or the scope ends. ReadCounter and LookupCounter count
 * the real visits to the disk by path, which tells a kept answer from a fresh one that happens to
 * be equal. editOutside changes files with plain QFile calls, so that the disk and the kept answer
 * differ. A test then shows which of the two it gets before and after a write, a forget or the end
 * of the scope.
 */
#include "platform/core/VbError.h"
#include "platform/text/read_once.h"
#include "platform/text/textfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "support/qt_print.h"

using namespace platform::text;
using platform::shell::existingPathIgnoringCase;
using platform::shell::LookupCounter;

namespace {

// A change made behind the layer's back (another program's editor).
void editOutside(const QString &path, const QByteArray &bytes)
{
    // The file closes when the helper returns, so the bytes are on disk before the test goes on. A
    // failed assertion leaves only this helper, not the calling test.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class ReadOnce : public ::testing::Test {
protected:
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
    QTemporaryDir dir;
};

TEST_F(ReadOnce, AScopeReadsAFileOnceAWriterOfTheLayerRenewsItAndTheNextScopeSeesAnyEdit)
{
    writeText(path("perus.oma"), "NIMI = Eka\r\n");
    ReadCounter reads;
    {
        ReadOnceScope run;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(readText(path("perus.oma")), "NIMI = Eka\r\n");
        editOutside(path("perus.oma"), "NIMI = Ulkoa\r\n");
        // readLines answers from the bytes that readText read earlier, so the two cannot disagree
        // within a scope.
        EXPECT_EQ(readLines(path("perus.oma")), QStringList{"NIMI = Eka"});  // the run's own reading
        writeLines(path("perus.oma"), {"NIMI = Toka"});
        EXPECT_EQ(readText(path("perus.oma")), "NIMI = Toka\r\n");
        appendLine(path("perus.oma"), "PUH1 = 1");
        EXPECT_EQ(readText(path("perus.oma")), "NIMI = Toka\r\nPUH1 = 1\r\n");
    }
    // One reading for the first text, shared by three readText calls and readLines, one after
    // writeLines and one after appendLine.
    EXPECT_EQ(reads.counts().value(path("perus.oma")), 3);
    editOutside(path("perus.oma"), "NIMI = Kolmas\r\n");
    ReadOnceScope next;
    EXPECT_EQ(readText(path("perus.oma")), "NIMI = Kolmas\r\n");
}

TEST_F(ReadOnce, AMissingFileFailsAlikeEveryTimeFromOneTry)
{
    ReadCounter reads;
    ReadOnceScope run;
    for (int i = 0; i < 2; ++i) {
        try {
            readBytes(path("fontit.oma"));
            FAIL() << "read a missing file";
        } catch (const platform::VbError &e) {
            EXPECT_EQ(e.number(), platform::err::FileNotFound);
        }
    }
    // The failure is kept like a reading: the second try throws the same number without going to
    // the disk. The write below has to drop it, or the new file would stay missing for the rest of
    // the scope.
    EXPECT_EQ(reads.counts().value(path("fontit.oma")), 1);
    writeText(path("fontit.oma"), "txtFontName(1) = Arial\r\n");
    EXPECT_EQ(readText(path("fontit.oma")), "txtFontName(1) = Arial\r\n");
}

TEST_F(ReadOnce, ALookUpIgnoringCaseIsMadeOnceAndAWriteInItsFolderRenewsIt)
{
    writeText(path("Perus.OMA"), "x");
    LookupCounter lookups;
    {
        ReadOnceScope run;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(existingPathIgnoringCase(path("perus.oma")), path("Perus.OMA"));
            // A name that is not found is kept too, as an empty path, so three rounds cost one
            // look-up here as well.
            EXPECT_EQ(existingPathIgnoringCase(path("vasmarg.oma")), QString());
        }
        EXPECT_EQ(lookups.counts().value(path("perus.oma")), 1);
        EXPECT_EQ(lookups.counts().value(path("vasmarg.oma")), 1);
        // The write uses another spelling than the kept miss, so dropping only the exact name
        // "VASMARG.oma" would leave "vasmarg.oma" missing.
        writeText(path("VASMARG.oma"), "2");
        EXPECT_EQ(existingPathIgnoringCase(path("vasmarg.oma")), path("VASMARG.oma"));
        // Made behind the layer's back: unseen until the run ends.
        EXPECT_EQ(existingPathIgnoringCase(path("fontit.oma")), QString());
        editOutside(path("Fontit.oma"), "");
        EXPECT_EQ(existingPathIgnoringCase(path("fontit.oma")), QString());
        EXPECT_EQ(existingPathIgnoringCase(path("fontit.oma")), QString());
    }
    // First asked for after the last write of the layer, so nothing renewed it and three questions
    // made one look-up. The question after this one is outside the scope and goes to the disk.
    EXPECT_EQ(lookups.counts().value(path("fontit.oma")), 1);
    EXPECT_EQ(existingPathIgnoringCase(path("fontit.oma")), path("Fontit.oma"));
}

TEST_F(ReadOnce, AForgetInAnyCaseRenewsEverySpellingOfTheNameWithoutALookOnDisk)
{
    writeText(path("LSNO.oma"), "1");
    writeText(path("perus.oma"), "NIMI = Eka\r\n");
    ReadOnceScope run;
    LookupCounter lookups;
    const QString found = existingPathIgnoringCase(path("lsno.oma"));
    EXPECT_EQ(found, path("LSNO.oma"));
    EXPECT_EQ(readText(found), "1");
    EXPECT_EQ(readText(path("perus.oma")), "NIMI = Eka\r\n");
    const quint64 before = readOnceGeneration();
    editOutside(path("LSNO.oma"), "2");
    editOutside(path("perus.oma"), "NIMI = Ulkoa\r\n");
    // Two kept answers must go: the look-up under "lsno.oma" and the reading under the name on
    // disk, "LSNO.oma". If only the look-up were dropped, the text below would still be "1".
    forgetWrittenInAnyCase(path("lsno.oma"));
    EXPECT_EQ(lookups.counts().value(path("lsno.oma")), 1);  // the forget itself looked for nothing
    // The generation number has to change with a forget; the test relies on no particular step or
    // direction.
    EXPECT_NE(readOnceGeneration(), before);
    EXPECT_EQ(readText(existingPathIgnoringCase(path("lsno.oma"))), "2");
    EXPECT_EQ(lookups.counts().value(path("lsno.oma")), 2);
    EXPECT_EQ(readText(path("perus.oma")), "NIMI = Eka\r\n");  // another file's reading is kept
}

}  // namespace
