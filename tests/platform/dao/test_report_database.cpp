// The connection of users' own report queries: it reads and never changes a file, whatever the text.
#include "platform/dao/DaoErrors.h"
#include "platform/dao/Database.h"
#include "platform/dao/ReportAnswers.h"
#include "support/vb_error.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform::dao;

namespace {

// Digests the whole content, so two equal results mean that not one byte of the file changed
// between the calls.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Each test gets three new files in a temporary directory of its own. A test compares the hash
// taken at the end of SetUp with one taken after its own connection is closed.
class ReportDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("lasku.mdb"));
        register_ = dir.filePath(QStringLiteral("asiakkaat.mdb"));
        other = dir.filePath(QStringLiteral("muu.mdb"));
        {
            auto db = Database::create(path);
            db.BeginTrans();
            db.Execute(QStringLiteral("CREATE TABLE Laskuotsikot (Laskunnumero TEXT(20), Asiakasnumero TEXT(20), "
                                      "Loppusumma DOUBLE)"));
            // The doubled quotes store the value x' OR '1'='1 in row 1, so that a later test can
            // look for exactly that text as a customer number.
            db.Execute(QStringLiteral("INSERT INTO Laskuotsikot VALUES ('1', 'x'' OR ''1''=''1', 10)"));
            db.Execute(QStringLiteral("INSERT INTO Laskuotsikot VALUES ('2', '1001', 20)"));
            // Luvut exists to make a slow query: its 300 rows joined to themselves twice give 300
            // * 300 * 300 = 27,000,000 combinations.
            db.Execute(QStringLiteral("CREATE TABLE Luvut (i LONG)"));
            QList<QVariantList> luvut;
            for (int i = 0; i < 300; ++i)
                luvut << QVariantList{i};
            db.ExecuteEach(QStringLiteral("INSERT INTO Luvut VALUES (?)"), luvut);
            db.CommitTrans();
            db.Close();
        }
        // Both files get the same table and row, so only the list given to openForReports can make
        // their results differ.
        for (const QString &p : {register_, other}) {
            auto db = Database::create(p);
            db.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Asno TEXT(20))"));
            db.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES ('A1')"));
            db.Close();
        }
        // Taken after the writing connection is closed, so that its own writes are not counted as
        // a change.
        before = fileHash(path);
    }

    QTemporaryDir dir;
    QString path, register_, other;
    QByteArray before;
};

TEST_F(ReportDatabase, EverythingButOneSelectIsRefusedAndTheFileStaysAsItWas)
{
    auto db = Database::openForReports(path, {register_});
    const char *refused[] = {
        "UPDATE Laskuotsikot SET Loppusumma = 0",
        "DELETE FROM Laskuotsikot",
        "DROP TABLE Laskuotsikot",
        "CREATE TABLE Uusi (a TEXT(10))",
        "SELECT * INTO Kopio FROM Laskuotsikot",
        "INSERT INTO Laskuotsikot SELECT * FROM Laskuotsikot",
        "ATTACH DATABASE 'x.db' AS x",
        "PRAGMA query_only = 0",
        "SELECT 1; DELETE FROM Laskuotsikot",
        "SELECT load_extension('libx')",
        "SELECT * FROM pragma_table_info('Laskuotsikot') WHERE 0 = (SELECT 1 FROM pragma_query_only)",
    };
    for (const char *text : refused) {
        SCOPED_TRACE(text);
        try {
            auto rs = db.OpenReport(QString::fromUtf8(text));
            // A recordset reads its rows when they are used, so a refusal may come while reading
            // and not at the opening; both stand inside the try.
            rs.MoveLast();
            ADD_FAILURE() << "not refused";
        } catch (const platform::VbError &e) {
            EXPECT_NE(e.number(), 0);
        }
    }
    // Text that the translator takes is refused with the report's own message.
    try {
        db.OpenReport(QStringLiteral("SELECT 1; DELETE FROM Laskuotsikot"));
    } catch (const platform::VbError &e) {
        EXPECT_EQ(e.number(), err::InvalidOperation);
        EXPECT_EQ(e.description(), reportMayOnlyReadText());
    }
    // Semicolons and blanks after the one SELECT do not count as a second statement.
    auto rs = db.OpenReport(QStringLiteral("SELECT Count(*) AS N FROM Laskuotsikot ; ;"));
    EXPECT_EQ(rs.Fields[0].Value().toInt(), 2);
    rs.Close();
    db.Close();
    EXPECT_EQ(fileHash(path), before);
}

TEST_F(ReportDatabase, AnAnswerIsAValueAndOnlyAllowedFilesAreRead)
{
    auto db = Database::openForReports(path, {register_});
    // Put into the text as it is, this answer would give = '1001' OR '1'='1' and return both rows.
    // Bound as a value it is compared whole, and no customer number equals it.
    const BoundStatement q = bindReportAnswers(
        QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot WHERE Asiakasnumero = '%1'"),
        {QStringLiteral("1001' OR '1'='1")}, 3);
    auto rs = db.OpenReport(q.sql, q.params);
    EXPECT_TRUE(rs.Eof());
    // The same kind of answer, now equal to the value stored in row 1: one row shows that the
    // quotes reach the comparison unchanged.
    const BoundStatement q2 = bindReportAnswers(
        QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot WHERE Asiakasnumero = '%1'"),
        {QStringLiteral("x' OR '1'='1")}, 3);
    auto rs2 = db.OpenReport(q2.sql, q2.params);
    rs2.MoveLast();
    EXPECT_EQ(rs2.RecordCount(), 1);
    EXPECT_EQ(rs2.Fields[0].Value().toString(), QStringLiteral("1"));

    auto asiakkaat = db.OpenReport(QStringLiteral("SELECT Asno FROM Asiakkaat") + inClause(register_));
    EXPECT_EQ(asiakkaat.Fields[0].Value().toString(), QStringLiteral("A1"));
    // The same query on a file that is not in the list given at opening.
    EXPECT_EQ(errorNumber([&] { db.OpenReport(QStringLiteral("SELECT Asno FROM Asiakkaat") + inClause(other)).MoveLast(); }),
              err::InvalidOperation);
    db.Close();
    EXPECT_EQ(fileHash(path), before);
}

TEST_F(ReportDatabase, TheProgressCheckStopsALongQuery)
{
    auto db = Database::openForReports(path);
    int asked = 0;
    // True lets the query go on: the first two calls return true, the third returns false and
    // stops it.
    db.setProgressCheck([&] { return ++asked < 3; });
    EXPECT_EQ(errorNumber([&] {
                  db.OpenReport(QStringLiteral("SELECT Count(*) FROM Luvut AS a, Luvut AS b, Luvut AS c")).MoveLast();
              }),
              err::Interrupted);
    EXPECT_EQ(asked, 3);
    // The empty function removes the check, and the connection still answers queries after the
    // interruption.
    db.setProgressCheck({});
    auto rs = db.OpenReport(QStringLiteral("SELECT Count(*) FROM Laskuotsikot"));
    EXPECT_EQ(rs.Fields[0].Value().toInt(), 2);
}

TEST(ReportAnswersLimit, MarksAboveTheHighestStayText)
{
    // With 3 as the highest mark, %4 stays as text and %10 is read as %1 followed by a 0. Inside
    // quotes that becomes a joining of the bound value and '0'; outside them the answer 5 and the
    // digit make the number 50.
    const BoundStatement q = bindReportAnswers(QStringLiteral("SELECT %1, '%10', %4, %10"), {QStringLiteral("5")}, 3);
    EXPECT_EQ(q.sql, QStringLiteral("SELECT ?, (? & '0'), %4, ?"));
    // One value for each question mark, in their order: the answer is a number where the mark
    // stands bare and text where it stands in quotes.
    EXPECT_EQ(q.params, (QVariantList{qlonglong(5), QStringLiteral("5"), qlonglong(50)}));
}

}  // namespace
