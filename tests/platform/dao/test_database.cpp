// Opening, creating and maintaining database files; statements with bound values.
#include "test_database_support.h"

#include "platform/dao/DaoErrors.h"
#include "platform/dao/DatabaseFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace platform::dao;

namespace {

// ASSERT_TRUE returns from this helper alone, so a caller goes on after a failed open. The file is
// closed when f goes out of scope, which lets the test open it straight away.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Reads the names in order of customer number, so the expected lists below are in that order and
// not alphabetical. A Null name comes out as an empty string, because toString() of an invalid
// variant is empty.
QStringList names(Database &db)
{
    QStringList out;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Nimi FROM Asiakkaat ORDER BY Numero"), dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        out << rs.Fields["Nimi"].Value().toString();
    return out;
}

}  // namespace

// Each refused file must raise the error number that fits its fault: a wrong format, a missing
// file and a missing folder are told apart.
TEST_F(DaoTest, FilesThatAreNoDatabaseOfOursFailCleanly)
{
    QByteArray jet(2048, '\0');
    // The length 19 is given because the header holds zero bytes, at which a plain C string would
    // end: 4 leading bytes and the 15 characters of "Standard Jet DB". The array stays 2048 bytes
    // long.
    jet.replace(0, 19, QByteArray("\x00\x01\x00\x00Standard Jet DB", 19));
    writeFile(path("vanha.qas"), jet);
    writeFile(path("teksti.qas"), "Laskunnumero;Summa\r\n1;10,00\r\n");
    writeFile(path("tyhja.qas"), QByteArray());
    // The 16 bytes are SQLite's whole header string, its closing zero included. With them in place
    // the file passes for SQLite at first sight, and the damage is met only in what follows.
    QByteArray broken("SQLite format 3\0", 16);
    broken += QByteArray(4000, '\xff');
    writeFile(path("rikki.qas"), broken);

    struct Case {
        const char *file;
        int error;
    } cases[] = {{"vanha.qas", err::NotADatabase}, {"teksti.qas", err::NotADatabase}, {"tyhja.qas", err::NotADatabase},
                 {"puuttuu.qas", err::CouldNotFindFile}, {"kansio/puuttuu.qas", err::NotValidPath}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_VB_ERROR(Database::open(path(QString::fromLatin1(c.file))), c.error);
    }
    // The loop above checks the number; this checks the text, which must name both the old format
    // and the file so that a user can tell which file is meant.
    try {
        Database::open(path("vanha.qas"));
    } catch (const platform::VbError &e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("Jet"))) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(path("vanha.qas")));
    }
    // A damaged file with the right header is refused too, never a crash.
    try {
        Database::open(path("rikki.qas"));
        // Reached only if the open did not raise; without it a silent success would pass the test.
        ADD_FAILURE() << "a damaged file opened";
    } catch (const platform::VbError &e) {
        // Either number is accepted, as the test does not fix at which point the damage is
        // noticed.
        EXPECT_TRUE(e.number() == err::NotADatabase || e.number() == err::Corrupted) << e.number();
    }
    // The free function checkIntegrity() takes a path and refuses a foreign file with the same
    // number as open().
    EXPECT_VB_ERROR(checkIntegrity(path("vanha.qas")), err::NotADatabase);
}

TEST_F(DaoTest, CreateRefusesAnExistingFileAndMakesAFileThatOpens)
{
    {
        // The inner scope covers the life of one connection: open after create, closed after
        // Close(), and from then on a statement raises ObjectInvalid instead of reopening the
        // file.
        auto db = Database::create(path("uusi.qas"), QString::fromLatin1(dbLangNordic));
        EXPECT_TRUE(db.isOpen());
        db.Close();
        EXPECT_FALSE(db.isOpen());
        EXPECT_VB_ERROR(db.Execute(QStringLiteral("DELETE * FROM X")), err::ObjectInvalid);
    }
    // An existing file is refused even though it has no tables yet, so create() cannot wipe a
    // database by mistake.
    EXPECT_VB_ERROR(Database::create(path("uusi.qas")), err::DatabaseAlreadyExists);
    auto again = Database::open(path("uusi.qas"));
    EXPECT_EQ(again.TableDefs.Count(), 0);
}

TEST_F(DaoTest, AWorkFileKeepsItsJournalInMemoryAndStillRollsBack)
{
    auto db = Database::createWorkFile(path("tyo.tmp"));
    // The second create is refused while the first connection is still open, and that connection
    // goes on working below.
    EXPECT_VB_ERROR(Database::createWorkFile(path("tyo.tmp")), err::DatabaseAlreadyExists);
    db.Execute(QStringLiteral("CREATE TABLE T (Nimi TEXT(20))"));
    db.BeginTrans();
    db.Execute(QStringLiteral("INSERT INTO T (Nimi) VALUES (?)"), {QStringLiteral("pois")});
    // Looked for while the insert is uncommitted, since that is when a rollback journal on disk
    // would exist. After the rollback its absence would prove nothing.
    EXPECT_FALSE(QFileInfo::exists(path("tyo.tmp-journal")));
    db.Rollback();
    db.BeginTrans();
    db.Execute(QStringLiteral("INSERT INTO T (Nimi) VALUES (?)"), {QStringLiteral("jää")});
    db.CommitTrans();
    // A second connection reads the file, so the row found has been committed to it. One row means
    // that "pois" was rolled back and "jää" kept.
    auto again = Database::open(path("tyo.tmp"), OpenMode::ReadOnly);
    auto rs = again.OpenRecordset(QStringLiteral("SELECT Nimi FROM T"), dbOpenSnapshot);
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Fields[0].Value().toString(), QStringLiteral("jää"));
}

// A file named a work file is one through every later open; other files keep their journal on disk.
TEST_F(DaoTest, AFileTreatedAsAWorkFileIsOneThroughEveryOpen)
{
    // Both files are made in the same way, and their connections end with each pass. The later
    // difference therefore comes from treatAsWorkFile() alone.
    for (const char *nimi : {"rivit.tmp", "muu.qas"}) {
        auto db = Database::create(path(nimi));
        db.Execute(QStringLiteral("CREATE TABLE T (Nimi TEXT(20))"));
    }
    Database::treatAsWorkFile(path("rivit.tmp"));
    // Each pair holds a file and whether its journal is expected on disk during a transaction. The
    // ordinary file is the control: it shows that the insert does make a journal where one is
    // allowed.
    for (const auto &[nimi, levylla] : {std::pair{"rivit.tmp", false}, std::pair{"muu.qas", true}}) {
        SCOPED_TRACE(nimi);
        auto db = Database::open(path(nimi));
        db.BeginTrans();
        db.Execute(QStringLiteral("INSERT INTO T (Nimi) VALUES (?)"), {QStringLiteral("pois")});
        // Must stand between the insert and the rollback, because SQLite by default deletes the
        // journal when the transaction ends.
        EXPECT_EQ(QFileInfo::exists(path(nimi) + QStringLiteral("-journal")), levylla);
        db.Rollback();
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Nimi FROM T"), dbOpenSnapshot);
        // The rollback has to work in both cases, wherever the journal is kept.
        EXPECT_EQ(rs.RecordCount(), 0);
    }
}

TEST_F(DaoTest, ExecuteEachRunsOneStatementForEveryRowOfValues)
{
    auto db = customers();
    db.ExecuteEach(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi) VALUES (?, ?)"),
                   {{"5", "Öljy"}, {"6", QVariant()}, {"7", "O'Neil"}});
    // RecordsAffected() gives the total over the rows of values, here 1 + 1 + 1.
    EXPECT_EQ(db.RecordsAffected(), 3);
    // Customer 5 is found and 404 is not, so the total is 1 + 0 = 1. A count of the last run alone
    // would be 0.
    db.ExecuteEach(QStringLiteral("UPDATE Asiakkaat SET Saldo = ? WHERE Numero = ?"), {{1.0, "5"}, {2.0, "404"}});
    EXPECT_EQ(db.RecordsAffected(), 1);
    // Four customers come from the fixture and three from the insert. The Null name of customer 6
    // shows as an empty string.
    EXPECT_EQ(names(db), (QStringList{"Aalto", "Öhman", "bergman", "Ärmänen", "Öljy", "", "O'Neil"}));

    // Into another file named by IN: every row there, in the order given.
    {
        // The block ends this connection before the statement below writes to the same file
        // through IN.
        auto toinen = Database::create(path("toinen.wak"));
        toinen.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Numero TEXT(20), Nimi TEXT(50), Saldo DOUBLE)"));
    }
    db.ExecuteEach(QStringLiteral("INSERT INTO Asiakkaat IN '%1' (Numero, Nimi) VALUES (?, ?)").arg(path("toinen.wak")),
                   {{"1", "Yksi"}, {"2", "Kaksi"}});
    EXPECT_EQ(db.RecordsAffected(), 2);
    {
        auto toinen = Database::open(path("toinen.wak"));
        EXPECT_EQ(names(toinen), (QStringList{"Yksi", "Kaksi"}));
    }

    // A row short of values raises as Execute does; inside a transaction nothing stays.
    db.BeginTrans();
    // The second row gives one value for two placeholders. The transaction around the call is what
    // guarantees that row 8 does not stay behind when row 9 fails.
    EXPECT_VB_ERROR(db.ExecuteEach(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi) VALUES (?, ?)"),
                                   {{"8", "Kahdeksan"}, {"9"}}),
                    err::TooFewParameters);
    db.Rollback();
    // Still 4 + 3 = 7 names, so neither 8 nor 9 was kept.
    EXPECT_EQ(names(db).size(), 7);
}

// A text with quotes, a semicolon and a comment mark must be stored as it is and not be read as
// SQL.
TEST_F(DaoTest, ValuesAreBoundNeverSpliced)
{
    auto db = customers();
    const QString hostile = QStringLiteral("O'Neil\"; DROP TABLE Asiakkaat; --");
    // Values are matched to the placeholders from left to right: the text goes to SET, "1" and "3"
    // to the two conditions. Customers 1 and 3 are changed, hence 2 records.
    db.Execute(QStringLiteral("UPDATE Asiakkaat SET Nimi = ? WHERE Numero = ? OR Numero = ?"), {hostile, "1", "3"});
    EXPECT_EQ(db.RecordsAffected(), 2);
    EXPECT_EQ(names(db), (QStringList{hostile, QStringLiteral("Öhman"), hostile, QStringLiteral("Ärmänen")}));

    // A condition that matches no row is no error; it leaves the count at 0.
    db.Execute(QStringLiteral("DELETE * FROM Asiakkaat WHERE Numero = ?"), {"nobody"});
    EXPECT_EQ(db.RecordsAffected(), 0);
    // A placeholder without a value raises instead of being taken as Null, which would hide a
    // forgotten argument.
    EXPECT_VB_ERROR(db.Execute(QStringLiteral("DELETE * FROM Asiakkaat WHERE Numero = ?")), err::TooFewParameters);
    // Execute() is for statements that change something; a SELECT has to go through
    // OpenRecordset().
    EXPECT_VB_ERROR(db.Execute(QStringLiteral("SELECT * FROM Asiakkaat")), err::CannotExecuteSelect);
}

// The lengths lie on both sides of 256 characters, with non-ASCII letters before, after and
// without ASCII text, so that a fault tied to length or encoding shows in one of them.
TEST_F(DaoTest, BoundTextsComeBackAsTheyWere)
{
    auto db = customers();
    db.Execute(QStringLiteral("CREATE TABLE Tekstit (Teksti MEMO)"));
    // Short and long, ASCII, with Finnish letters after ASCII, and a character outside the basic plane.
    const QStringList tekstit = {QStringLiteral("a"),
                                 QStringLiteral("Kirjattu KTL-tiedostosta åäö ÅÄÖ"),
                                 QString(255, u'x') + QStringLiteral("ä"),
                                 QString(256, u'ö'),
                                 QString(257, u'y'),
                                 QString(5000, u'z') + QStringLiteral("é"),
                                 QStringLiteral("abc") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("def")};
    for (const QString &t : tekstit)
        db.Execute(QStringLiteral("INSERT INTO Tekstit (Teksti) VALUES (?)"), {t});
    QStringList luetut;
    // The rows are read by rowid, which follows the order of insertion here, so the two lists can
    // be compared as wholes.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Teksti FROM Tekstit ORDER BY rowid"), dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        luetut << rs.Fields[0].Value().toString();
    EXPECT_EQ(luetut, tekstit);
    // The bound text is also used in a comparison and measured. It has 32 characters but takes 38
    // bytes in UTF-8, so Len() must count characters to agree with QString::size().
    auto pituus = db.OpenRecordset(QStringLiteral("SELECT Len(Teksti) FROM Tekstit WHERE Teksti = ?"), dbOpenSnapshot,
                                   {tekstit.at(1)});
    ASSERT_FALSE(pituus.Eof());
    EXPECT_EQ(pituus.Fields[0].Value().toInt(), tekstit.at(1).size());
}

// A missing table gives the same error whether it is opened by name, read by a SELECT or named in
// brackets with a space in a DELETE.
TEST_F(DaoTest, MissingTablesRaise3078)
{
    auto db = customers();
    EXPECT_VB_ERROR(db.OpenRecordset(QStringLiteral("Puuttuva")), err::NoSuchTable);
    EXPECT_VB_ERROR(db.OpenRecordset(QStringLiteral("SELECT * FROM Puuttuva")), err::NoSuchTable);
    EXPECT_VB_ERROR(db.Execute(QStringLiteral("DELETE * FROM [Puuttuva taulu]")), err::NoSuchTable);
}

TEST_F(DaoTest, NullGoesInAndComesOutAsInvalidVariant)
{
    auto db = customers();
    // Two forms of "no value" are bound here, an invalid QVariant and one holding nullptr; both
    // must be stored as Null.
    db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Saldo) VALUES (?, ?, ?)"),
               {"5", QVariant(), QVariant::fromValue(nullptr)});
    // An empty text is a value and not Null. Customer 6 sets it against customer 5, whose name is
    // Null.
    db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Saldo) VALUES (?, ?, ?)"), {"6", "", 0});
    auto rs = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    rs.FindFirst(QStringLiteral("Numero = '5'"));
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_FALSE(rs.Fields["Nimi"].Value().isValid());
    EXPECT_TRUE(rs.Fields["Saldo"].isNull());
    rs.FindFirst(QStringLiteral("Numero = '6'"));
    // isValid() is what separates the two: the empty name is a valid variant holding "", while the
    // Null name above is an invalid one.
    EXPECT_TRUE(rs.Fields["Nimi"].Value().isValid());
    EXPECT_EQ(rs.Fields["Nimi"].Value().toString(), QString());
    // Null written through a recordset, and Jet's IS NULL finds it.
    rs.Edit();
    rs.Fields["Nimi"] = QVariant();
    rs.Update();
    db.Execute(QStringLiteral("DELETE * FROM Asiakkaat WHERE Nimi IS NULL"));
    // Customer 5 was inserted with a Null name and customer 6 got one through the recordset, which
    // makes 2 deleted rows.
    EXPECT_EQ(db.RecordsAffected(), 2);
}

TEST_F(DaoTest, CompactAndBackupGiveReadableCopies)
{
    auto db = customers();
    // The deletion makes the source differ from a fresh fixture, so the copies are compared with
    // its present state of three rows.
    db.Execute(QStringLiteral("DELETE * FROM Asiakkaat WHERE Numero = '3'"));
    const QStringList expected = names(db);

    // Compaction is run while db still has the source open. The target must not exist, as the next
    // call shows, and a missing source is reported too.
    CompactDatabase(path("asiakas.wak"), path("~korjapu.tmp"));
    EXPECT_VB_ERROR(CompactDatabase(path("asiakas.wak"), path("~korjapu.tmp")), err::DatabaseAlreadyExists);
    EXPECT_VB_ERROR(CompactDatabase(path("puuttuu.wak"), path("x.tmp")), err::CouldNotFindFile);

    auto rs = db.OpenRecordset(QStringLiteral("Asiakkaat"));  // an open recordset does not stop a backup
    db.backupTo(path("varmuus.wak"));
    // Unlike CompactDatabase(), backupTo() may write over an existing file.
    db.backupTo(path("varmuus.wak"));  // replaces an earlier copy
    rs.Close();

    for (const char *copy : {"~korjapu.tmp", "varmuus.wak"}) {
        SCOPED_TRACE(copy);
        EXPECT_TRUE(checkIntegrity(path(QString::fromLatin1(copy))).isEmpty());
        auto c = Database::open(path(QString::fromLatin1(copy)), OpenMode::ReadOnly);
        EXPECT_EQ(names(c), expected);
        // The declared length of the text field has to survive the copy as well as the rows; 50 is
        // the length the customer table was made with.
        EXPECT_EQ(c.TableDefs["Asiakkaat"].Fields["Nimi"].size, 50);
    }
    EXPECT_TRUE(db.checkIntegrity().isEmpty());
}

TEST_F(DaoTest, CompactInPlaceGivesTheSpaceBackAndKeepsTheRows)
{
    {
        // The block closes the connection before the compaction in place below.
        auto db = Database::create(path("tiivis.qas"));
        db.Execute(QStringLiteral("CREATE TABLE T (Numero DOUBLE, Teksti TEXT(255))"));
        // One transaction around the 400 inserts saves a commit for each row.
        db.BeginTrans();
        for (int i = 0; i < 400; ++i)
            db.Execute(QStringLiteral("INSERT INTO T (Numero, Teksti) VALUES (?, ?)"), {i, QString(250, u'x')});
        db.CommitTrans();
        // Rows 0 to 9 stay and 390 go, so about one fortieth of the text remains.
        db.Execute(QStringLiteral("DELETE * FROM T WHERE Numero >= 10"));
    }
    // Measured after the deletion, so the shrinking that is tested comes from the compaction and
    // not from the DELETE.
    const qint64 ennen = QFileInfo(path("tiivis.qas")).size();
    CompactDatabaseInPlace(path("tiivis.qas"));
    // About 2,500 of 100,000 characters are left. A quarter of the old size is a loose limit that
    // leaves room for the pages a database needs in any case.
    EXPECT_LT(QFileInfo(path("tiivis.qas")).size(), ennen / 4);
    EXPECT_TRUE(checkIntegrity(path("tiivis.qas")).isEmpty());
    auto db = Database::open(path("tiivis.qas"));
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("T"), dbOpenSnapshot).RecordCount(), 10);
    EXPECT_VB_ERROR(CompactDatabaseInPlace(path("puuttuu.qas")), err::CouldNotFindFile);
}

TEST_F(DaoTest, ReadOnlyDatabaseRefusesWrites)
{
    // The call is made for its file; the writing connection is closed before the file is opened
    // read-only.
    customers().Close();
    auto db = Database::open(path("asiakas.wak"), OpenMode::ReadOnly);
    EXPECT_VB_ERROR(db.Execute(QStringLiteral("DELETE * FROM Asiakkaat")), err::ReadOnly);
    auto rs = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    // The recordset is opened without the snapshot option, so it is the mode of the database that
    // makes it not updatable. Edit() already raises, before a field is touched.
    EXPECT_FALSE(rs.Updatable());
    EXPECT_VB_ERROR(rs.Edit(), err::ReadOnly);
}

TEST_F(DaoTest, StatementsReachAnotherDatabaseThroughIn)
{
    customers(QStringLiteral("vanha.wak")).Close();
    auto db = Database::create(path("uusi.wak"));
    // The new layout has a field more, at the end: rows keep their values, the new field stays Null.
    db.Execute(QStringLiteral("CREATE TABLE [Asiakkaat] (Numero TEXT(20), Nimi TEXT(50), Saldo DOUBLE, Lisätieto1 TEXT(255))"));
    // SELECT * gives three values for a table of four fields. They fill the fields from the left,
    // so Lisätieto1 is left without a value.
    db.Execute(QStringLiteral("INSERT INTO [Asiakkaat] SELECT * FROM [Asiakkaat] IN '%1'").arg(path("vanha.wak")));
    // The count is that of the rows read from the other file.
    EXPECT_EQ(db.RecordsAffected(), 4);
    EXPECT_EQ(names(db), (QStringList{"Aalto", "Öhman", "bergman", "Ärmänen"}));
    auto rs = db.OpenRecordset(QStringLiteral("Asiakkaat"), dbOpenSnapshot);
    EXPECT_DOUBLE_EQ(rs.Fields["Saldo"].Value().toDouble(), 10.5);
    EXPECT_TRUE(rs.Fields["Lisätieto1"].isNull());

    // SELECT ... INTO makes a table of the same field types.
    db.Execute(QStringLiteral("SELECT [Asiakkaat].* INTO [zzAsiakkaat] FROM [Asiakkaat] WHERE Saldo > 1"));
    // The condition is on Saldo, and two of the four copied customers have more than 1.
    EXPECT_EQ(db.RecordsAffected(), 2);
    // The new table takes names, order, length and type from its source, including the field that
    // holds nothing but Null.
    const auto copy = db.TableDefs["zzAsiakkaat"];
    EXPECT_EQ(copy.Fields.Names(), (QStringList{"Numero", "Nimi", "Saldo", "Lisätieto1"}));
    EXPECT_EQ(copy.Fields["Nimi"].size, 50);
    EXPECT_EQ(copy.Fields["Saldo"].type, dbDouble);

    EXPECT_VB_ERROR(db.Execute(QStringLiteral("INSERT INTO [Asiakkaat] SELECT * FROM [Asiakkaat] IN '%1'")
                                   .arg(path("puuttuu.wak"))),
                    err::CouldNotFindFile);
    // The external file is no longer attached: it can be replaced.
    EXPECT_TRUE(QFile::remove(path("vanha.wak")));
}

TEST_F(DaoTest, ExclusiveOpenKeepsOthersOut)
{
    // Closed at once, so that the connections below are the ones that compete for the file.
    customers().Close();
    auto other = Database::open(path("asiakas.wak"));
    // BeginImmediate() takes the write lock without waiting for a first write, and the exclusive
    // open has to fail against it.
    other.BeginImmediate();
    EXPECT_VB_ERROR(Database::open(path("asiakas.wak"), OpenMode::Exclusive), err::FileInUse);
    other.Rollback();

    // The other connection is still open here but idle. An open connection without a transaction
    // does not stop an exclusive open.
    auto exclusive = Database::open(path("asiakas.wak"), OpenMode::Exclusive);
    // The short timeout makes the blocked DELETE fail in about 100 ms.
    other.setBusyTimeout(100);
    EXPECT_VB_ERROR(other.Execute(QStringLiteral("DELETE * FROM Asiakkaat")), err::DatabaseLocked);
    exclusive.Execute(QStringLiteral("DELETE * FROM Asiakkaat WHERE Numero = '1'"));
    exclusive.Close();
    other.Execute(QStringLiteral("DELETE * FROM Asiakkaat"));
    // One of the four customers was deleted by the exclusive connection, so 3 are left for this
    // one.
    EXPECT_EQ(other.RecordsAffected(), 3);
}

TEST_F(DaoTest, ARelativeExternalPathIsTheDatabasesOwnFolder)
{
    auto other = Database::create(path(QStringLiteral("siirto.mdb")));
    other.Execute(QStringLiteral("CREATE TABLE Rivit (A TEXT(10))"));
    other.Execute(QStringLiteral("INSERT INTO Rivit (A) VALUES ('ulkoinen')"));
    other.Close();
    auto db = customers();
    // The working folder is elsewhere; the file beside the database is meant.
    const QString cwd = QDir::currentPath();
    // The working folder belongs to the whole process. It is put back on both the normal and the
    // throwing path, since later tests in this run would otherwise start from the temporary
    // folder.
    QDir::setCurrent(QDir::tempPath());
    QString found;
    try {
        // Both directions are tried: this reads from the file beside the database, and the SELECT
        // INTO below makes a table in it.
        auto rs = db.OpenRecordset(QStringLiteral("SELECT A FROM Rivit IN 'siirto.mdb'"), dbOpenSnapshot);
        found = rs.Fields["A"].Value().toString();
        db.Execute(QStringLiteral("SELECT * INTO Kopio IN 'siirto.mdb' FROM Asiakkaat"));
    } catch (...) {
        QDir::setCurrent(cwd);
        throw;
    }
    QDir::setCurrent(cwd);
    EXPECT_EQ(found, QStringLiteral("ulkoinen"));
    // The file is opened by its full path, which proves that Kopio went into the one in the
    // database's folder.
    EXPECT_TRUE(Database::open(path(QStringLiteral("siirto.mdb"))).TableDefs.Exists(QStringLiteral("Kopio")));
}

TEST_F(DaoTest, CrosstabOverTheDatabaseWithBoundValues)
{
    auto db = customers();
    // Customer 5 shares the name of customer 1, so the two fall into one row of the crosstab with
    // values in two columns.
    db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Saldo) VALUES ('5', 'Aalto', 1)"));
    auto rs = db.OpenRecordset(QStringLiteral("TRANSFORM Sum(Saldo) SELECT Nimi FROM Asiakkaat WHERE Numero <> ? "
                                              "GROUP BY Nimi PIVOT Numero"),
                               dbOpenSnapshot, {"3"});
    // Nimi and one column for each of the numbers 1, 2, 4 and 5. Customer 3 is left out by the
    // bound value, so no column is made for it.
    ASSERT_EQ(rs.Fields.Count(), 5);
    EXPECT_EQ(rs.Fields[1].Name(), QStringLiteral("1"));
    EXPECT_EQ(rs.Fields[4].Name(), QStringLiteral("5"));
    EXPECT_EQ(rs.Fields["Nimi"].Value().toString(), QStringLiteral("Aalto"));
    EXPECT_DOUBLE_EQ(rs.Fields["1"].Value().toDouble(), 10.5);
    EXPECT_DOUBLE_EQ(rs.Fields["5"].Value().toDouble(), 1.0);
    // No Aalto has the number 4, and a cell without source rows is Null rather than 0.
    EXPECT_TRUE(rs.Fields["4"].isNull());
    // Four customers remain but two are named Aalto, which leaves 3 rows.
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_VB_ERROR(db.Execute(QStringLiteral("TRANSFORM Count(*) SELECT Nimi FROM Asiakkaat GROUP BY Nimi PIVOT Numero")),
                    err::CannotExecuteSelect);
}

TEST_F(DaoTest, ADatabaseFileIsBuiltWholeOrNotAtAll)
{
    const QString target = path(QStringLiteral("uusi.qas"));
    // Hidden files are listed too, so a temporary file left under a hidden name would also be
    // found.
    auto leftovers = [&] {
        return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    // A build that fails half-way leaves nothing: no target, no file aside.
    EXPECT_VB_ERROR(buildDatabaseFile(target,
                                      [](Database &db) {
                                          db.Execute(QStringLiteral("CREATE TABLE A (X TEXT(10))"));
                                          // The closing bracket is missing on purpose: table A has
                                          // been made by then, so the build stops with work
                                          // already done.
                                          db.Execute(QStringLiteral("CREATE TABLE B (X TEXT(10)"));
                                      }),
                    err::SyntaxError);
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();

    buildDatabaseFile(target, [](Database &db) {
        db.Execute(QStringLiteral("CREATE TABLE A (X TEXT(10))"));
        db.Execute(QStringLiteral("INSERT INTO A (X) VALUES ('eka')"));
    });
    // The finished file stands alone in the folder: whatever was used to build it is gone.
    EXPECT_EQ(leftovers(), QStringList{QStringLiteral("uusi.qas")});
    // Without BuildMode::Replace an existing target is refused.
    EXPECT_VB_ERROR(buildDatabaseFile(target, [](Database &) {}), err::DatabaseAlreadyExists);

    // A replacement waits for no one: while another workstation writes, it is refused and the old
    // file stays; afterwards it takes the old file's place.
    auto other = Database::open(target);
    // The open transaction of this connection is what counts as the file being in use.
    other.BeginImmediate();
    other.Execute(QStringLiteral("INSERT INTO A (X) VALUES ('toka')"));
    try {
        buildDatabaseFile(
            target, [](Database &db) { db.Execute(QStringLiteral("CREATE TABLE Uusi (X TEXT(10))")); },
            BuildMode::Replace);
        ADD_FAILURE() << "replaced a file in use";
    } catch (const platform::VbError &e) {
        EXPECT_EQ(e.number(), err::FileInUse);
        // The message must name the target, the file the user knows, and not one used while
        // building.
        EXPECT_TRUE(e.description().contains(target)) << e.description().toStdString();
    }
    other.CommitTrans();
    other.Close();
    // Both "eka" and "toka" are there: the refused replacement harmed neither the old rows nor the
    // transaction that was under way.
    EXPECT_EQ(Database::open(target).OpenRecordset(QStringLiteral("A")).RecordCount(), 2);
    buildDatabaseFile(
        target, [](Database &db) { db.Execute(QStringLiteral("CREATE TABLE Uusi (X TEXT(10))")); }, BuildMode::Replace);
    // The old table A is gone, so the file was replaced and not added to.
    EXPECT_EQ(Database::open(target).TableDefs.Names(), QStringList{QStringLiteral("Uusi")});
    EXPECT_EQ(leftovers(), QStringList{QStringLiteral("uusi.qas")});
    // The folder of the target is not created; a missing one is an error.
    EXPECT_VB_ERROR(buildDatabaseFile(path(QStringLiteral("puuttuu/x.qas")), [](Database &) {}), err::NotValidPath);
}

TEST_F(DaoTest, AFinishedDatabaseFileTakesTheTargetsNameWithItsOwnBytes)
{
    const QString target = path(QStringLiteral("kaud.qas"));
    const QString prepared = path(QStringLiteral("~kaud.qas.uusi"));
    const auto bytes = [](const QString &p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Makes the prepared file anew on each call, which works because replaceDatabaseFile() has
    // moved the earlier one away. The connection is closed before the bytes are read, so they are
    // the final ones.
    auto make = [&](const QString &value) {
        auto db = Database::create(prepared);
        db.Execute(QStringLiteral("CREATE TABLE A (X TEXT(10))"));
        db.Execute(QStringLiteral("INSERT INTO A (X) VALUES (?)"), {value});
        db.Close();
        return bytes(prepared);
    };
    // A missing target and an existing one alike get exactly the prepared bytes.
    for (const char *value : {"eka", "toka"}) {
        // In the first pass there is no target yet, in the second the file holding "eka" is
        // replaced.
        const QByteArray made = make(QString::fromLatin1(value));
        replaceDatabaseFile(prepared, target);
        EXPECT_EQ(bytes(target), made);
        EXPECT_FALSE(QFileInfo::exists(prepared));
    }
    EXPECT_TRUE(isProgramDatabase(target));
    // Only within the target's folder.
    QDir().mkpath(path(QStringLiteral("muu")));
    // A third file is prepared and moved to a subfolder to stand as a source outside the target's
    // folder.
    make(QStringLiteral("kolmas"));
    QFile::rename(prepared, path(QStringLiteral("muu/x.qas")));
    EXPECT_VB_ERROR(replaceDatabaseFile(path(QStringLiteral("muu/x.qas")), target), err::InvalidOperation);
    // The refused call left the target as the second pass made it.
    EXPECT_EQ(Database::open(target).OpenRecordset(QStringLiteral("A")).Fields[0].Value().toString(), QStringLiteral("toka"));

    // Another program's SQLite file (its header without this program's mark) and any other file are not ours.
    QByteArray other = bytes(target);
    // Offset 68 of the SQLite header holds the four-byte application id. Clearing it leaves a
    // proper SQLite file that no longer carries this program's mark.
    other.replace(68, 4, QByteArray(4, '\0'));
    QFile f(path(QStringLiteral("vieras.db")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(other);
    f.close();
    EXPECT_FALSE(isProgramDatabase(path(QStringLiteral("vieras.db"))));
    // A missing file gives false and does not raise.
    EXPECT_FALSE(isProgramDatabase(path(QStringLiteral("puuttuu.qas"))));
}

TEST_F(DaoTest, SqliteMessagesAreGivenInFinnishAndKeptAsSystemText)
{
    auto db = customers();
    // The hyphen and the space in this name check that the whole table name gets into the Finnish
    // message.
    db.Execute(QStringLiteral("CREATE TABLE [ALV-erittely uusi] (Lsno TEXT(20))"));
    const struct {
        const char *sql;
        const char *finnish;
    } cases[] = {
        {"INSERT INTO Asiakkaat (Numero, Viite2) VALUES ('9', 'x')", "Taulukossa 'Asiakkaat' ei ole kenttää 'Viite2'."},
        {"INSERT INTO [ALV-erittely uusi] (Lsno, Viite2) VALUES ('9', 'x')",
         "Taulukossa 'ALV-erittely uusi' ei ole kenttää 'Viite2'."},
    };
    for (const auto &c : cases) {
        try {
            db.Execute(QString::fromUtf8(c.sql));
            ADD_FAILURE() << "no error from " << c.sql;
        } catch (const platform::VbError &e) {
            EXPECT_EQ(e.number(), 3000);
            // Only the end of the description is compared, so text may stand before the Finnish
            // sentence.
            EXPECT_TRUE(e.description().endsWith(QString::fromUtf8(c.finnish))) << e.description().toStdString();
            EXPECT_FALSE(e.description().contains(QStringLiteral("no column"))) << e.description().toStdString();
            // SQLite's own English wording is kept apart in systemText(), where it stays available
            // for finding the cause.
            EXPECT_TRUE(e.systemText().contains(QStringLiteral("has no column named Viite2"))) << c.sql;
        }
    }
}

// A content stamp stays while nothing is written and moves on with every kind of change, whoever
// makes it; an attached file's changes are not the main file's.
TEST_F(DaoTest, AContentStampTellsEveryChangeOfTheMainFile)
{
    auto db = customers();
    // A second connection to the same main file: its writes must move the stamp seen through db.
    auto toinen = Database::open(path(QStringLiteral("asiakas.wak")));
    auto muu = customers(QStringLiteral("muu.wak"));
    db.AttachFile(path(QStringLiteral("muu.wak")));
    const struct {
        const char *muutos;
        std::function<void()> tee;
        bool muuttuu;
    } tapaukset[] = {
        {"luku", [&] { db.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat"), dbOpenSnapshot).MoveLast(); }, false},
        {"toisen yhteyden rivi", [&] { toinen.Execute(QStringLiteral("UPDATE Asiakkaat SET Saldo = 1")); }, true},
        {"oma rivi", [&] { db.Execute(QStringLiteral("UPDATE Asiakkaat SET Saldo = 2")); }, true},
        {"toisen yhteyden taulu", [&] { toinen.Execute(QStringLiteral("CREATE TABLE Uusi (A TEXT(5))")); }, true},
        {"oma taulu", [&] { db.Execute(QStringLiteral("CREATE TABLE Uusi2 (A TEXT(5))")); }, true},
        {"liitetyn tiedoston rivi", [&] { muu.Execute(QStringLiteral("UPDATE Asiakkaat SET Saldo = 3")); }, false},
    };
    // The cases run in order on the same files and each takes its own starting stamp, since the
    // changes of earlier cases remain.
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.muutos);
        const ContentStamp ennen = db.contentStamp();
        ASSERT_TRUE(ennen.valid());
        // Taking the stamp must not itself move it; otherwise the comparison after the change
        // would prove nothing.
        EXPECT_EQ(db.contentStamp(), ennen);
        t.tee();
        // Inequality is compared with the expected flag, so reading and writing to the attached
        // file are checked to leave the stamp alone.
        EXPECT_EQ(db.contentStamp() != ennen, t.muuttuu);
    }
    toinen.Close();
    muu.Close();
}

// A stamp taken with a read hold is the plain stamp; until the hold is released (or ends) the file
// stays as the stamp told it: the same connection reads it so, another one cannot write to it. Inside
// a transaction the transaction holds the file and nothing is kept.
TEST_F(DaoTest, AHeldContentStampKeepsTheFileAsItToldUntilReleased)
{
    auto db = customers();
    auto toinen = Database::open(path(QStringLiteral("asiakas.wak")));
    // The refused write below waits about 50 ms at most before it raises.
    toinen.setBusyTimeout(50);
    // Reads through db, the connection that takes the hold, to show what it sees while holding the
    // file.
    const auto nimi = [&] {
        return db.OpenRecordset(QStringLiteral("SELECT Nimi FROM Asiakkaat WHERE Numero = '1'"), dbOpenSnapshot)
            .Fields[0]
            .Value()
            .toString();
    };
    const ContentStamp ennen = db.contentStamp();
    {
        ReadHold luku;
        EXPECT_EQ(db.contentStamp(luku), ennen);
        ASSERT_TRUE(luku.held());
        EXPECT_VB_ERROR(toinen.Execute(QStringLiteral("UPDATE Asiakkaat SET Nimi = 'Uusi' WHERE Numero = '1'")),
                        err::DatabaseLocked);
        EXPECT_EQ(nimi(), QStringLiteral("Aalto"));
        EXPECT_EQ(db.contentStamp(luku), ennen);  // taken again: the earlier hold goes first
        luku.release();
        EXPECT_FALSE(luku.held());
        toinen.Execute(QStringLiteral("UPDATE Asiakkaat SET Nimi = 'Uusi' WHERE Numero = '1'"));
        // The write after the release moved the stamp. This call also takes a new hold, which
        // lasts to the end of the block.
        EXPECT_NE(db.contentStamp(luku), ennen);
        EXPECT_EQ(nimi(), QStringLiteral("Uusi"));
    }
    // Succeeds although release() was not called a second time: the hold ended with luku at the
    // end of the block.
    toinen.Execute(QStringLiteral("UPDATE Asiakkaat SET Nimi = 'Kolmas' WHERE Numero = '1'"));

    db.BeginTrans();
    ReadHold luku;
    EXPECT_TRUE(db.contentStamp(luku).valid());
    // The stamp is valid but luku stays empty, so there is nothing to release after the commit.
    EXPECT_FALSE(luku.held());
    db.CommitTrans();
    db.Close();
    // The write goes through while luku still exists, which confirms that it holds nothing.
    toinen.Execute(QStringLiteral("UPDATE Asiakkaat SET Nimi = 'Neljäs' WHERE Numero = '1'"));
}
