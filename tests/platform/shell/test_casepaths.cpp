/*
 * Checks how a file is found when its name is spelled in another case, both straight from the disk
 * and inside scopes that remember what was seen. Each test gets a temporary folder with known
 * entries and compares the path found with the spelling on disk. Inside a ListingScope a folder is
 * listed once and later questions are answered from that list; a LookupScope keeps earlier
 * answers, misses included. The tests make files behind the back of a scope to show what goes
 * unseen, then call forgetLookupsOf to make the change known. They need a file system that tells
 * upper and lower case apart.
 */
#include "platform/shell/casepaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "support/qt_print.h"

using namespace platform::shell;

namespace {

class CasePaths : public ::testing::Test {
protected:
    void SetUp() override
    {
        // a.txt and A.TXT differ only by case, so asking for either shows whether the exact
        // spelling wins.
        for (const char *name : {"Perus.OMA", "ÄÄKKÖSET.txt", "a.txt", "A.TXT"}) {
            QFile f(dir.filePath(QString::fromUtf8(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // The subfolder stays empty. It serves as a folder to be found, as a step in paths with
        // "..", and as the empty folder of a later test.
        QDir(dir.path()).mkdir("Finvoice");
    }
    QTemporaryDir dir;
};

TEST_F(CasePaths, NameFoundInAnyCaseExactSpellingFirst)
{
    // The last four must find nothing: a name cut short is no match, and an empty name, ".." or a
    // name with a folder in it is not a plain file name.
    const struct {
        const char *asked;
        const char *found;  // empty: none
    } cases[] = {
        {"Perus.OMA", "Perus.OMA"}, {"perus.oma", "Perus.OMA"}, {"PERUS.oma", "Perus.OMA"},
        {"ääkköset.TXT", "ÄÄKKÖSET.txt"}, {"A.TXT", "A.TXT"}, {"a.txt", "a.txt"},
        {"FINVOICE", "Finvoice"}, {"perus.om", ""}, {"", ""}, {"..", ""}, {"x/perus.oma", ""},
    };
    for (const auto &c : cases) {
        const QString found = findFileIgnoringCase(dir.path(), QString::fromUtf8(c.asked));
        const QString expected = *c.found ? dir.filePath(QString::fromUtf8(c.found)) : QString();
        EXPECT_EQ(found, expected) << c.asked;
    }
}

// The folders before the last part must exist exactly as spelled: "FINVOICE/x.xml" and the
// upper-case temporary folder give nothing. A path found comes back with its folder part as asked,
// so "Finvoice/.." is not shortened.
TEST_F(CasePaths, OnlyTheLastPartOfAPathIsMatchedIgnoringCase)
{
    EXPECT_EQ(existingPathIgnoringCase(dir.filePath("PERUS.OMA")), dir.filePath("Perus.OMA"));
    EXPECT_EQ(existingPathIgnoringCase(dir.filePath("a.txt")), dir.filePath("a.txt"));
    EXPECT_EQ(existingPathIgnoringCase(dir.filePath("finvoice")), dir.filePath("Finvoice"));
    EXPECT_EQ(existingPathIgnoringCase(dir.filePath("Finvoice/../Perus.OMA")), dir.filePath("Finvoice/../Perus.OMA"));
    EXPECT_EQ(existingPathIgnoringCase(dir.filePath("FINVOICE/x.xml")), QString());
    EXPECT_EQ(existingPathIgnoringCase(dir.path().toUpper() + "/perus.oma"), QString());
    EXPECT_EQ(existingPathIgnoringCase(""), QString());
}

}  // namespace

TEST_F(CasePaths, InAListingScopeAFolderIsListedOnceAndExactNamesStillSeen)
{
    const QString missing = dir.filePath("muunnett.oma");
    {
        ListingScope scope;
        EXPECT_EQ(existingPathIgnoringCase(missing), QString());  // the folder listed now
        // The unnamed QFile closes at the end of the statement, so the file is on disk before the
        // next lookup.
        QFile(dir.filePath("MUUNNETT.OMA")).open(QIODevice::WriteOnly);
        // Another spelling made meanwhile goes unseen; the exact spelling is always seen.
        EXPECT_EQ(existingPathIgnoringCase(missing), QString());
        EXPECT_EQ(findFileIgnoringCase(dir.path(), "perus.oma"), dir.filePath("Perus.OMA"));
        // This scope still asks the disk for the exact spelling, so the new file is found though
        // the list was taken before it.
        QFile(missing).open(QIODevice::WriteOnly);
        EXPECT_EQ(existingPathIgnoringCase(missing), missing);
        QFile::remove(missing);
        QFile::remove(dir.filePath("Perus.OMA"));
        // A name listed but removed since is not given.
        EXPECT_EQ(findFileIgnoringCase(dir.path(), "perus.oma"), QString());
    }
    // With the scope gone the folder is read again. The lower-case file was removed above, so the
    // upper-case one made meanwhile is the match.
    EXPECT_EQ(existingPathIgnoringCase(missing), dir.filePath("MUUNNETT.OMA"));
}

TEST_F(CasePaths, AListingTakenByTheCallerServesTheScope)
{
    const QString missing = dir.filePath("muunnett.oma");
    {
        ListingScope scope;
        // The list is taken before the new file is made, so a lookup that finds the file must have
        // read the folder again.
        const QStringList names =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QFile(dir.filePath("MUUNNETT.OMA")).open(QIODevice::WriteOnly);
        // The folder is given with a slash at its end while the lookups below name it without one;
        // both must mean the same folder.
        ListingScope::remember(dir.path() + "/", names);
        // The folder is not listed again: the file made after the caller's listing goes unseen.
        EXPECT_EQ(existingPathIgnoringCase(missing), QString());
        EXPECT_EQ(existingPathIgnoringCase(dir.filePath("PERUS.oma")), dir.filePath("Perus.OMA"));
        // "A.txt" is the exact spelling of neither file and matches both ignoring case; A.TXT is
        // the one given.
        EXPECT_EQ(findFileIgnoringCase(dir.path(), "A.txt"), dir.filePath("A.TXT"));
    }
    EXPECT_EQ(existingPathIgnoringCase(missing), dir.filePath("MUUNNETT.OMA"));
}

TEST_F(CasePaths, AWriteMadeKnownInAListingScopeIsSeenInAnySpelling)
{
    const QString missing = dir.filePath("toimos.oma");
    ListingScope scope;
    EXPECT_EQ(existingPathIgnoringCase(missing), QString());  // the folder listed now
    QFile(dir.filePath("TOIMOS.OMA")).open(QIODevice::WriteOnly);
    // Without this call the list taken above would go on hiding the new file, since the name asked
    // is spelled otherwise.
    forgetLookupsOf(dir.filePath("TOIMOS.OMA"));
    EXPECT_EQ(existingPathIgnoringCase(missing), dir.filePath("TOIMOS.OMA"));
    QFile::remove(dir.filePath("TOIMOS.OMA"));
    QFile(dir.filePath("Toimos.Oma")).open(QIODevice::WriteOnly);
    // The removal was not made known by itself; this one call after the new file is enough for the
    // new spelling to be given.
    forgetLookupsOf(dir.filePath("Toimos.Oma"));
    EXPECT_EQ(existingPathIgnoringCase(missing), dir.filePath("Toimos.Oma"));
}

TEST_F(CasePaths, AWriteForgetsTheLookupsOfEverySpellingOfItsFolder)
{
    // Each spelling names the same folder; a path judged clean wrongly would keep its own answers.
    const QStringList spellings{dir.path(), dir.path() + "/Finvoice/..", dir.path() + "/.", dir.path() + "//",
                                dir.path() + "/./", dir.path() + "/Finvoice/../"};
    // A slash is added only where the spelling has none at its end, so the "//" and "/./" forms
    // reach the lookup unchanged.
    const auto asked = [](const QString &folder) {
        return existingPathIgnoringCase((folder.endsWith('/') ? folder : folder + '/') + "toimos.oma");
    };
    // Every spelling is asked before the file exists, so that a miss is remembered for each. One
    // call with the plain spelling must then clear them all.
    LookupScope scope;
    for (const QString &folder : spellings)
        EXPECT_EQ(asked(folder), QString()) << qPrintable(folder);
    QFile(dir.filePath("toimos.oma")).open(QIODevice::WriteOnly);
    forgetLookupsOf(dir.filePath("toimos.oma"));
    for (const QString &folder : spellings)
        EXPECT_FALSE(asked(folder).isEmpty()) << qPrintable(folder);
}

TEST_F(CasePaths, AnOperationsListingAnswersExactNamesToo)
{
    // The same answers as the disk gives, the listing taken once.
    const QStringList asked{"Perus.OMA", "perus.oma", "a.txt", "A.TXT", "finvoice", "puuttuu.oma", "Finvoice/..", ".."};
    // The answers of both functions are joined with a bar and taken before the scope opens, so
    // they come from the disk and serve as the expected values.
    QStringList onDisk;
    for (const QString &name : asked)
        onDisk << existingPathIgnoringCase(dir.filePath(name)) + '|' + findFileIgnoringCase(dir.path(), name);
    // In this mode exact names too are answered from the list, where the default mode asks the
    // disk for them.
    ListingScope scope(ListingScope::ExactNames::FromListing);
    for (qsizetype i = 0; i < asked.size(); ++i)
        EXPECT_EQ(existingPathIgnoringCase(dir.filePath(asked[i])) + '|' + findFileIgnoringCase(dir.path(), asked[i]),
                  onDisk[i])
            << qPrintable(asked[i]);
    // An entry made behind the program's back waits for the scope's end; one made known is seen.
    QFile(dir.filePath("uusi.oma")).open(QIODevice::WriteOnly);
    // Even the exact spelling is missed here, unlike in the default mode, until forgetLookupsOf is
    // called.
    EXPECT_EQ(existingPathIgnoringCase(dir.filePath("uusi.oma")), QString());
    forgetLookupsOf(dir.filePath("uusi.oma"));
    EXPECT_EQ(existingPathIgnoringCase(dir.filePath("uusi.oma")), dir.filePath("uusi.oma"));
    // A folder that cannot be listed is asked on disk.
    EXPECT_EQ(existingPathIgnoringCase(dir.filePath("eiole/x.oma")), QString());
    {
        // A scope inside another keeps the outer one's answers.
        ListingScope inner;
        // On its own, a default scope would see this exact name on disk. The miss shows that the
        // outer list and its mode stay in force.
        QFile(dir.filePath("toinen.oma")).open(QIODevice::WriteOnly);
        EXPECT_EQ(existingPathIgnoringCase(dir.filePath("toinen.oma")), QString());
    }
}

TEST_F(CasePaths, AnEmptyFolderIsAskedOnDisk)
{
    const QString tyhja = dir.filePath("Finvoice");
    ListingScope scope(ListingScope::ExactNames::FromListing);
    // An empty list is not kept as an answer: the file made next is seen at once, with no call to
    // forgetLookupsOf, even in the mode that takes exact names from the list.
    EXPECT_EQ(existingPathIgnoringCase(tyhja + "/x.xml"), QString());
    QFile(tyhja + "/x.xml").open(QIODevice::WriteOnly);
    EXPECT_EQ(existingPathIgnoringCase(tyhja + "/x.xml"), tyhja + "/x.xml");
}

TEST_F(CasePaths, AForgottenNameOrFolderIsAskedAgainAndNothingElse)
{
    const QString sub = dir.filePath("Finvoice");
    const QStringList asked{dir.filePath("uusi.oma"), dir.filePath("toinen.oma"), sub + "/uusi.oma"};
    // Gives the three file names found, joined with bars, a miss being empty: "||" is three
    // misses.
    const auto answers = [&] {
        QStringList a;
        for (const QString &path : asked)
            a << QFileInfo(existingPathIgnoringCase(path)).fileName();
        return a.join('|');
    };
    LookupScope scope;
    EXPECT_EQ(answers(), "||");
    for (const QString &made : {dir.filePath("UUSI.OMA"), dir.filePath("toinen.oma"), sub + "/uusi.oma"})
        QFile(made).open(QIODevice::WriteOnly);
    // The steps build on one another. An unrelated name changes nothing; a name in any case renews
    // that name in its own folder only, so the subfolder's uusi.oma stays a miss; a folder renews
    // the names directly in it but not those in its subfolder.
    const struct {
        QString forgotten;
        const char *answers;
    } steps[] = {
        {dir.filePath("muu.oma"), "||"},
        {dir.filePath("Uusi.Oma"), "UUSI.OMA||"},
        {dir.path() + "/", "UUSI.OMA|toinen.oma|"},
        {sub + "/UUSI.oma", "UUSI.OMA|toinen.oma|uusi.oma"},
    };
    for (const auto &s : steps) {
        forgetLookupsOf(s.forgotten);
        EXPECT_EQ(answers(), s.answers) << qPrintable(s.forgotten);
    }
}
