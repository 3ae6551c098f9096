// The rescue of a damaged database into a new file: tables, fields and readable rows copied, work
// and engine tables left behind, a damaged table cut at the damage, and the target untouched by a
// failure.
#include "company/company_fixture.h"

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/testhook.h"
#include "documents/saving/database_rescue.h"
#include "support/crashed_commit.h"

#include <QFile>

using namespace platform::dao;
namespace hook = platform::forms::testhook;
using VareZevYhteinen::VajaaTaulu;

namespace {

// The tests build or spoil vanha.qas, let se_PelastaTietokanta copy it to uusi.qas, and then open
// the copy to see what arrived.
class DatabaseRescue : public CompanyFixture {
protected:
    QString vanha() const { return company + QStringLiteral("vanha.qas"); }
    QString uusi() const { return company + QStringLiteral("uusi.qas"); }

    static int rows(Database &db, const QString &table)
    {
        return db.OpenRecordset(QStringLiteral("SELECT * FROM [") + table + u']', dbOpenSnapshot).RecordCount();
    }

    // Spoils the last page of the file (its page header becomes nonsense), as a damaged disk block does.
    static void spoilLastPage(const QString &path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The file is in SQLite format: bytes 16 and 17 of the header hold the page size, high
        // byte first. 10 00 means 4096, and the value 1 stands for 65536, which does not fit in
        // two bytes.
        const QByteArray header = f.read(100);
        int pageSize = (quint8(header[16]) << 8) | quint8(header[17]);
        if (pageSize == 1)
            pageSize = 65536;
        const qint64 pages = f.size() / pageSize;
        // With so few pages the last one could belong to the schema or to a small table, and the
        // test would damage something else than it means to.
        ASSERT_GT(pages, 3);
        f.seek((pages - 1) * pageSize);
        f.write(QByteArray(pageSize, '\xff'));
    }
};

// Compares the copy with its source field by field, then checks the values of the two customer
// rows.
TEST_F(DatabaseRescue, UserTablesArriveWithTheirFieldsAndRowsAndTheWorkTablesStayBehind)
{
    {
        // The block closes the database before the rescue reads the file.
        Database db = Database::create(vanha());
        db.Execute("CREATE TABLE Asiakkaat (Numero COUNTER, Nimi TEXT(40), Saldo DOUBLE, Kpl LONG, Muistio MEMO, "
                   "Luotu DATETIME, Aktiivinen BIT)");
        db.Execute("CREATE TABLE Tyhja (Koodi TEXT(12), Arvo CURRENCY)");
        db.Execute("CREATE TABLE zzRajattu (Numero LONG)");
        db.Execute("CREATE TABLE ZZTilasto (Numero LONG)");
        db.Execute("CREATE TABLE MSysJotain (Numero LONG)");
        // Has "zz" inside the name and not at its start, so it must be copied, unlike zzRajattu
        // and ZZTilasto above.
        db.Execute("CREATE TABLE Azzb (Numero LONG)");
        db.Execute("INSERT INTO Asiakkaat (Nimi, Saldo, Kpl, Muistio, Aktiivinen) VALUES (?, ?, ?, ?, ?)",
                   {QStringLiteral("Åke Öhman"), 12.5, 3, QStringLiteral("rivi1\r\nrivi2"), true});
        // An empty text beside a Null, to see that the copy keeps them apart.
        db.Execute("INSERT INTO Asiakkaat (Nimi, Saldo) VALUES (?, ?)", {QString(""), QVariant()});
        db.Execute("INSERT INTO zzRajattu (Numero) VALUES (1)");
        db.Execute("INSERT INTO Azzb (Numero) VALUES (7)");
    }
    // An old file under the new name is replaced without a question.
    writeBytes(uusi(), "vanha kohde");

    ASSERT_TRUE(VareZevYhteinen::se_PelastaTietokanta(vanha(), uusi()));
    EXPECT_TRUE(hook::shown().isEmpty());

    Database lahde = Database::open(vanha());
    Database db = Database::open(uusi());
    EXPECT_EQ(db.TableDefs.Names(), QStringList({"Asiakkaat", "Tyhja", "Azzb"}));
    for (const QString &taulu : db.TableDefs.Names()) {
        // Both sides are read through TableDefs, so a property lost in the same way in both would
        // pass here. The size 40 below is therefore checked against the number itself.
        const auto vanhat = lahde.TableDefs[taulu].Fields;
        const auto uudet = db.TableDefs[taulu].Fields;
        ASSERT_EQ(uudet.Names(), vanhat.Names()) << taulu.toStdString();
        for (int i = 0; i < vanhat.Count(); ++i) {
            EXPECT_EQ(uudet[i].type, vanhat[i].type) << vanhat[i].name.toStdString();
            EXPECT_EQ(uudet[i].size, vanhat[i].size) << vanhat[i].name.toStdString();
            EXPECT_EQ(uudet[i].isCounter(), vanhat[i].isCounter()) << vanhat[i].name.toStdString();
        }
    }
    EXPECT_EQ(db.TableDefs["Asiakkaat"].Fields["Nimi"].size, 40);
    EXPECT_EQ(rows(db, "Tyhja"), 0);
    EXPECT_EQ(rows(db, "Azzb"), 1);

    // Sorted by the counter, so that the first row is the one with values and the second the one
    // with the empty text.
    auto rs = db.OpenRecordset("SELECT * FROM Asiakkaat ORDER BY Numero", dbOpenSnapshot);
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Fields["Numero"].Value().toInt(), 1);
    EXPECT_EQ(rs.Fields["Nimi"].Value().toString(), QStringLiteral("Åke Öhman"));
    EXPECT_EQ(rs.Fields["Saldo"].Value().toDouble(), 12.5);
    EXPECT_EQ(rs.Fields["Muistio"].Value().toString(), QStringLiteral("rivi1\r\nrivi2"));
    EXPECT_TRUE(rs.Fields["Aktiivinen"].Value().toBool());
    EXPECT_TRUE(rs.Fields["Luotu"].isNull());
    rs.MoveNext();
    // An empty text stays an empty text, a Null a Null.
    EXPECT_FALSE(rs.Fields["Nimi"].isNull());
    EXPECT_EQ(rs.Fields["Nimi"].Value().toString(), QString());
    EXPECT_TRUE(rs.Fields["Saldo"].isNull());
}

// Spoils the last page of a file in which one table is much larger than the two others.
TEST_F(DatabaseRescue, TableWithAnUnreadablePageKeepsItsEarlierRowsAndTheOthersArriveWhole)
{
    // At 120 characters a row the texts alone come to 360 000 characters, so the table spreads
    // over many pages and losing one leaves plenty to copy.
    const int kaikki = 3000;
    {
        Database db = Database::create(vanha());
        db.Execute("CREATE TABLE Ensin (Nimi TEXT(20))");
        db.Execute("CREATE TABLE Vahingoittunut (Nro LONG, Teksti TEXT(255))");
        db.Execute("CREATE TABLE Viimeinen (Nimi TEXT(20))");
        // All the inserts go into one transaction and reach the file with a single commit.
        db.BeginTrans();
        for (int i = 1; i <= 3; ++i)
            db.Execute("INSERT INTO Ensin (Nimi) VALUES (?)", {QStringLiteral("e%1").arg(i)});
        for (int i = 1; i <= 5; ++i)
            db.Execute("INSERT INTO Viimeinen (Nimi) VALUES (?)", {QStringLiteral("v%1").arg(i)});
        // The damaged table's rows fill the end of the file.
        for (int i = 1; i <= kaikki; ++i)
            db.Execute("INSERT INTO Vahingoittunut (Nro, Teksti) VALUES (?, ?)", {i, QString(120, u'x')});
        db.CommitTrans();
    }
    // Done after the block has closed the database, so that nothing writes over the damage.
    spoilLastPage(vanha());

    QList<VajaaTaulu> vajaat;
    // An incomplete rescue still returns true but tells about it, so one answer is needed.
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    ASSERT_TRUE(VareZevYhteinen::se_PelastaTietokanta(vanha(), uusi(), &vajaat));

    Database db = Database::open(uusi());
    EXPECT_EQ(rows(db, "Ensin"), 3);
    EXPECT_EQ(rows(db, "Viimeinen"), 5);
    const int kopioitu = rows(db, "Vahingoittunut");
    EXPECT_GT(kopioitu, 0);
    // Fewer rows than were written, which shows that the damage did hit this table.
    EXPECT_LT(kopioitu, kaikki);
    // The rows before the damage, every one of them.
    auto rs = db.OpenRecordset("SELECT Max(Nro) FROM Vahingoittunut", dbOpenSnapshot);
    // Nro runs from 1 without repeats, so a largest number equal to the row count means that rows
    // 1 to that number are all there, with no gap.
    EXPECT_EQ(rs.Fields[0].Value().toInt(), kopioitu);
    EXPECT_EQ(vajaat, QList<VajaaTaulu>({{QStringLiteral("Vahingoittunut"), kopioitu}}));
    EXPECT_EQ(hook::lastShown().text, VareZevYhteinen::vajaanPelastuksenTeksti(uusi(), vajaat));
    EXPECT_TRUE(hook::lastShown().text.contains(QStringLiteral("Vahingoittunut: %1 riviä").arg(kopioitu)));
}

// The source is a text file and cannot be opened as a database.
TEST_F(DatabaseRescue, AFailedRescueLeavesTheTargetAsItWas)
{
    writeBytes(vanha(), "ei tietokanta ollenkaan");
    writeBytes(uusi(), "vanha kohde");
    expectReport();
    EXPECT_FALSE(VareZevYhteinen::se_PelastaTietokanta(vanha(), uusi()));
    EXPECT_EQ(readBytes(uusi()), QByteArray("vanha kohde"));
    EXPECT_TRUE(logText().contains(QStringLiteral("se_PelastaTietokanta")));
    // Hidden files are listed too, so a half-made copy left in the folder would be found.
    EXPECT_EQ(QDir(company).entryList(QDir::Files | QDir::Hidden), QStringList({"uusi.qas", "vanha.qas"}));
}

}  // namespace

namespace {
// Adds nothing to the fixture; it gives the test below a suite name of its own.
class RescueAfterCrash : public DatabaseRescue {};
}  // namespace

TEST_F(RescueAfterCrash, ACommitKilledHalfWayIsRolledBackAndTheCopyMade)
{
    // The helper answers with an empty text when the interrupted commit was set up, and otherwise
    // the comparison prints what it returned.
    ASSERT_EQ(testsupport::leaveCrashedCommit(vanha(), company + QStringLiteral("asiakas.wak")), QString());
    ASSERT_TRUE(VareZevYhteinen::se_PelastaTietokanta(vanha(), uusi()));
    // The rescue copes with the interrupted commit without a message, so no table was reported as
    // cut short.
    EXPECT_TRUE(hook::shown().isEmpty());
    Database db = Database::open(uusi());
    EXPECT_EQ(rows(db, QStringLiteral("Laskuotsikot")), 1);
}
