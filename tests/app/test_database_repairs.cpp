// The company list's repairs of a chosen database: compacting, customer numbers from the ledger,
// line breaks out of text fields and empty payment fields to NULL; each whole or not at all.
#include "repairs_fixture.h"

#include "app/maintenance/database_repairs.h"
#include "app/start/frmYritykset.h"
#include "platform/dao/Transactions.h"
#include "platform/forms/MsgBox.h"

#include <QAction>
#include <QFileInfo>

using namespace platform::forms;
namespace hook = platform::forms::testhook;
using platform::dao::Database;
using tietokantakorjaus::Tiivistys;

namespace {

// Label and patterns alternate between single bars, and a double bar ends the text. The compacting
// and line break tests give it to chooseFile along with the title; the customer number and payment
// tests leave it out.
const QString kKaikkiTietokannat =
    QStringLiteral("Tietokannat (*.qas;*.wak;*.wtk)|*.qas;*.wak;*.wtk|Kaikki tiedostot (*.*)|*.*||");

using DatabaseRepairs = RepairsFixture;

// Fills a table, deletes most of it, then triggers the same menu item twice: first with the file
// dialog cancelled, which must leave the size alone, then with the file chosen, which must give
// the freed space back without losing a row.
TEST_F(DatabaseRepairs, CompactShrinksTheFileAndKeepsEveryRow)
{
    {
        Database db = Database::open(path);
        // One transaction around the 2000 inserts spares a separate commit for each row.
        db.BeginTrans();
        for (int i = 0; i < 2000; ++i)
            db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Nimike) VALUES (?, ?)"),
                       {QString::number(i), QString(200, u'x')});
        db.CommitTrans();
        // Val compares as numbers. As text, '1000' sorts before '50' and would stay. Ids 0 to 49
        // are left, which is the count of 50 expected after compacting.
        db.Execute(QStringLiteral("DELETE FROM Tuoterivit WHERE Val(Laskuntunniste) >= 50"));
    }
    // Read after the block above has closed its connection. The deleted rows' space must still be
    // in the file here, or the comparison with a quarter of this size proves nothing.
    const qint64 before = QFileInfo(path).size();
    frmYritykset *f = frmYritykset::lataa();

    hook::queueCommonDialogCancel();
    f->mnuTiedostoTiivista->trigger();
    EXPECT_EQ(QFileInfo(path).size(), before);

    chooseFile(path, QStringLiteral("Anna korjattavan/tiivistettävän tietokannan nimi"), kKaikkiTietokannat);
    f->mnuTiedostoTiivista->trigger();
    // 50 of 2000 rows is 2.5 per cent of the added data, so a quarter of the old size leaves ample
    // room for the table definitions and the other tables.
    EXPECT_LT(QFileInfo(path).size(), before / 4);
    EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM Tuoterivit")), QStringList{"50"});
    EXPECT_TRUE(platform::dao::checkIntegrity(path).isEmpty());
    // No working file may stay behind under this name once compacting has succeeded.
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/~korjapu.tmp")));
}

// Runs the repair directly on three files it cannot compact, comparing the result code and the
// bytes before and after, then takes the damaged one through the menu to check the text shown to
// the user.
TEST_F(DatabaseRepairs, CompactLeavesALockedADamagedAndAForeignFileAsTheyWere)
{
    // Damaged: a table page of many rows overwritten in the middle of the file.
    const QString damaged = company + QStringLiteral("rikki.qas");
    {
        Database db = Database::create(damaged);
        db.Execute(QStringLiteral("CREATE TABLE Rivit (Nimi TEXT (255))"));
        db.BeginTrans();
        // 400 rows of 100 characters make about 40 000 characters, some ten blocks of 4096 bytes,
        // so the size check below holds and the overwritten block lies among the rows.
        for (int i = 0; i < 400; ++i)
            db.Execute(QStringLiteral("INSERT INTO Rivit VALUES (?)"), {QString(100, QChar(u'a' + i % 26))});
        db.CommitTrans();
    }
    QByteArray bytes = readBytes(damaged);
    ASSERT_GT(bytes.size(), 5 * 4096);
    // Starts at byte 12288, the fourth block of 4096. 64 bytes replace 64, so nothing after them
    // shifts, and the start of the file stays intact: it still looks like a database, which sets
    // this case apart from the plain text file.
    bytes.replace(3 * 4096, 64, QByteArray(64, '\xEE'));
    writeBytes(damaged, bytes);
    const QString foreign = company + QStringLiteral("muistio.qas");
    // The extension is that of a database but the content is plain text, so the name alone must
    // not decide the result.
    writeBytes(foreign, "Tämä ei ole tietokanta.\r\n");

    Database other = Database::open(path);
    // Takes the write lock at once and keeps it, with an uncommitted row, through the whole loop
    // below. Ending this transaction earlier would turn the first case into an ordinary
    // compacting.
    other.BeginImmediate();
    other.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste) VALUES ('1')"));

    // A locked file and a foreign file share one result; damage has its own, because the user gets
    // further advice for it.
    const struct {
        QString file;
        Tiivistys result;
    } cases[] = {{path, Tiivistys::EiVoitu}, {damaged, Tiivistys::Vioittunut}, {foreign, Tiivistys::EiVoitu}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QByteArray was = readBytes(c.file);
        EXPECT_EQ(tietokantakorjaus::KorjaaJaTiivista(c.file), c.result);
        EXPECT_EQ(readBytes(c.file), was);
    }
    other.Rollback();
    other.Close();

    // The menu tells the user; a damaged file with the way to rescue what can be read.
    frmYritykset *f = frmYritykset::lataa();
    chooseFile(damaged, QStringLiteral("Anna korjattavan/tiivistettävän tietokannan nimi"), kKaikkiTietokannat);
    // Both the file choice and the answer to the message box must be queued before trigger, which
    // does not return until the menu item has run through.
    hook::queueMsgBoxAnswer(vbOK);
    f->mnuTiedostoTiivista->trigger();
    // The shown text must equal what the function builds, and the checks after it pin the wording:
    // both results share the first sentence, and damage adds the advice to rebuild the database.
    EXPECT_EQ(hook::lastShown().text, tietokantakorjaus::tiivistysEiOnnistunut(Tiivistys::Vioittunut));
    EXPECT_TRUE(hook::lastShown().text.startsWith(QStringLiteral("Tietokannan korjausta/tiivistämistä ei voitu tehdä.")));
    EXPECT_TRUE(hook::lastShown().text.contains(QStringLiteral("Rakenna tietokanta uudelleen")));
    EXPECT_EQ(tietokantakorjaus::tiivistysEiOnnistunut(Tiivistys::EiVoitu),
              QStringLiteral("Tietokannan korjausta/tiivistämistä ei voitu tehdä."));
}

// Fills the ledger and two tables with the same id and number pairs, so that one pair of expected
// lists, repaired and original, serves each table a test looks at.
class CustomerNumbers : public RepairsFixture {
protected:
    void SetUp() override
    {
        // This override replaces the base set-up, so it has to be called here, ahead of the
        // inserts.
        RepairsFixture::SetUp();
        // Two ledger rows of invoice 1: the later one decides.
        for (const auto &[id, asno] : QList<std::pair<QVariant, QVariant>>{{"1", "100"},
                                                                            {"1", "200"},
                                                                            {"2", "O'Neil"},
                                                                            {"3", QVariant()},
                                                                            {QVariant(), "900"}})
            exec(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Asiakasnumero) VALUES (?, ?)"), {id, asno});
        // ALV-erittely is not filled here: the tests that need it first call addOldVatBreakdown
        // and then insertRows.
        for (const QString &table : {QStringLiteral("Tuoterivit"), QStringLiteral("Laskuotsikot")})
            insertRows(table);
    }

    // The table name goes in brackets because ALV-erittely has a hyphen; the values are bound as
    // parameters, so NULL and an empty text stay different.
    void insertRows(const QString &table)
    {
        for (const auto &[id, asno] : QList<std::pair<QVariant, QVariant>>{{"1", "100"},
                                                                            {"1", QVariant()},
                                                                            {"2", "5"},
                                                                            {"3", "7"},
                                                                            {"4", "8"},
                                                                            {"", "9"},
                                                                            {QVariant(), "10"}})
            exec(QStringLiteral("INSERT INTO [%1] (Laskuntunniste, Asiakasnumero) VALUES (?, ?)").arg(table), {id, asno});
    }

    // Gives one "id|number" text per row, with NULL as <null>, so "3|" and "1|<null>" tell an
    // empty number from a missing one. The query has no ORDER BY; the expected lists follow the
    // order of insertion.
    QStringList numbers(const QString &table)
    {
        return rows(QStringLiteral("SELECT Laskuntunniste, Asiakasnumero FROM [%1]").arg(table));
    }

    // 1: the later ledger row; a NULL number untouched; 2: the apostrophe; 3: a NULL in the ledger
    // reads as empty; 4: no ledger row; "": the ledger row without an id; NULL ids match nothing.
    const QStringList repaired = {"1|200", "1|<null>", "2|O'Neil", "3|", "4|8", "|900", "<null>|10"};
    // The rows just as insertRows writes them. Set against repaired, the first, third, fourth and
    // sixth differ, so a repair that did nothing or was undone shows clearly.
    const QStringList original = {"1|100", "1|<null>", "2|5", "3|7", "4|8", "|9", "<null>|10"};
};

// The menu item repairs the two tables first; then the VAT breakdown is added and the repair is
// called directly, now meeting two tables that are already right and one that is not.
TEST_F(CustomerNumbers, TheLastLedgerRowOfAnInvoiceDecides)
{
    frmYritykset *f = frmYritykset::lataa();
    chooseFile(path, QStringLiteral("Asiakasnumerot reskontran mukaisiksi"));
    f->mnuAsnotRsMuk->trigger();
    EXPECT_EQ(numbers(QStringLiteral("Tuoterivit")), repaired);
    EXPECT_EQ(numbers(QStringLiteral("Laskuotsikot")), repaired);

    // An old database's VAT breakdown too.
    addOldVatBreakdown();
    insertRows(QStringLiteral("ALV-erittely"));
    tietokantakorjaus::AsiakasnumerotReskontranMukaisiksi(path);
    EXPECT_EQ(numbers(QStringLiteral("ALV-erittely")), repaired);
}

// Updates of Laskuotsikot are made to fail while the other two tables could be repaired. All three
// must still hold the original numbers, so the repair has to be one transaction over all tables.
TEST_F(CustomerNumbers, AFailureInTheLastTableLeavesAllAsTheyWere)
{
    addOldVatBreakdown();
    insertRows(QStringLiteral("ALV-erittely"));
    failUpdatesOf(QStringLiteral("Laskuotsikot"));
    frmYritykset *f = frmYritykset::lataa();
    chooseFile(path, QStringLiteral("Asiakasnumerot reskontran mukaisiksi"));
    hook::queueMsgBoxAnswer(vbOK);
    f->mnuAsnotRsMuk->trigger();
    EXPECT_TRUE(hook::lastShown().text.contains(QStringLiteral("häiriö"))) << hook::lastShown().text.toStdString();
    // The mask 0x70 keeps the icon bits of a message box style and drops the buttons and the
    // default button; the exclamation icon is 48, or 0x30.
    EXPECT_EQ(hook::lastShown().style & 0x70, vbExclamation);
    for (const QString &table : {QStringLiteral("Tuoterivit"), QStringLiteral("ALV-erittely"), QStringLiteral("Laskuotsikot")})
        EXPECT_EQ(numbers(table), original) << table.toStdString();
}

// Needs no database. A CR LF pair turns into one space where it would otherwise join two words,
// and into nothing at either end of the text or beside existing white space. A lone CR or LF is
// left alone.
TEST(LineBreaks, PairsGoAndWordsStayApart)
{
    // Two pairs in a row give one space, not two. In "a\n\r\nb" the lone LF already parts the
    // letters, so the pair goes without a space and "a\nb" remains.
    const struct {
        const char *in, *out;
    } cases[] = {
        {"Katu 1\r\n00100 Helsinki", "Katu 1 00100 Helsinki"},
        {"Katu 1 \r\n00100", "Katu 1 00100"},
        {"Katu 1\r\n 00100", "Katu 1 00100"},
        {"Katu 1\r\n\r\n00100", "Katu 1 00100"},
        {"\r\nAlku", "Alku"},
        {"Loppu\r\n", "Loppu"},
        {"yksi\rkaksi\nkolme", "yksi\rkaksi\nkolme"},
        {"a\n\r\nb", "a\nb"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tietokantakorjaus::ilmanRivinvaihtoja(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// Sets up a folder with three databases and a text file, answers No and then Yes to the question,
// and checks which fields change.
TEST_F(DatabaseRepairs, LineBreaksLeaveEveryDatabaseOfTheFolderAndMemosKeepTheirs)
{
    const QString address = QStringLiteral("Katu 1\r\n00100 Helsinki");
    const QString register_ = company + QStringLiteral("asiakas.wak");
    {
        Database db = Database::create(register_);
        db.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Nimi TEXT (50), Osoite TEXT (80), Muistio MEMO)"));
        // A name with the MSys prefix of system tables: its text field holds the same address as
        // Asiakkaat, yet must keep its line break.
        db.Execute(QStringLiteral("CREATE TABLE MSysVanha (Teksti TEXT (80))"));
        // One row for three rules: the lone CR in Nimi stays, the pair in Osoite becomes a space,
        // and the pair in the memo field stays.
        db.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES (?, ?, ?)"),
                   {QStringLiteral("Oy\rAb"), address, QStringLiteral("rivi 1\r\nrivi 2")});
        db.Execute(QStringLiteral("INSERT INTO MSysVanha VALUES (?)"), {address});
    }
    // The mixed case extension must be found like a lower case one.
    const QString upper = company + QStringLiteral("X.Qas");
    ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(upper));
    // The neighbouring column has a space and a per cent sign in its name, and its 5 must come
    // through the rewriting of the address unchanged.
    for (const QString &file : {path, upper})
        exec(QStringLiteral("INSERT INTO Laskuotsikot (Laskutusosoite, [Ale %]) VALUES (?, 5)"), {address}, file);
    const QString other = company + QStringLiteral("muu.txt");
    writeBytes(other, "ei tietokanta");

    frmYritykset *f = frmYritykset::lataa();
    const QString title = QStringLiteral("Mistä kansiosta poistetaan rivinvaihdot qas, wak ja wtk-tiedostoista?");
    // No: nothing.
    chooseFile(path, title, kKaikkiTietokannat);
    hook::queueMsgBoxAnswer(vbNo);
    f->mnuPoistaRivinvaihdot->trigger();
    // The chosen file serves to pick the folder: the question names company, not the file itself.
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Poistetaan rivinvaihdot kaikista *.w*-tiedostoista kansiosta ") + company);
    // The second button, No, is the default, so pressing Enter changes nothing.
    EXPECT_EQ(hook::lastShown().style, vbYesNo + vbDefaultButton2);
    EXPECT_EQ(rows(QStringLiteral("SELECT Laskutusosoite FROM Laskuotsikot")), QStringList{address});

    chooseFile(path, title, kKaikkiTietokannat);
    hook::queueMsgBoxAnswer(vbYes);
    f->mnuPoistaRivinvaihdot->trigger();
    for (const QString &file : {path, upper})
        EXPECT_EQ(rows(QStringLiteral("SELECT Laskutusosoite, [Ale %] FROM Laskuotsikot"), file),
                  QStringList{"Katu 1 00100 Helsinki|5"});
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM Asiakkaat"), register_),
              QStringList{QStringLiteral("Oy\rAb|Katu 1 00100 Helsinki|rivi 1\r\nrivi 2")});
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM MSysVanha"), register_), QStringList{address});
    EXPECT_EQ(readBytes(other), QByteArray("ei tietokanta"));
}

// Three files are taken in order and the middle one is no database. The first stays repaired, the
// third is not reached: each file is finished by itself, not the folder as a whole.
TEST_F(DatabaseRepairs, LineBreaksEndAtAFileThatIsNoDatabaseAndKeepWhatWasDone)
{
    const QString address = QStringLiteral("Katu 1\r\n00100");
    exec(QStringLiteral("INSERT INTO Laskuotsikot (Laskutusosoite) VALUES (?)"), {address});
    // Although the dialog title names qas, wak and wtk, any extension beginning with w is taken,
    // as the question's *.w* says; that is how this file gets into the list.
    const QString broken = company + QStringLiteral("vanha.wri");
    writeBytes(broken, "ei tietokanta");
    const QString later = company + QStringLiteral("x.wtk");
    ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(later));
    exec(QStringLiteral("INSERT INTO Laskuotsikot (Laskutusosoite) VALUES (?)"), {address}, later);
    // The order matters to the checks below: path must come before the broken file and x.wtk after
    // it.
    EXPECT_EQ(tietokantakorjaus::rivinvaihtojenTiedostot(company),
              QStringList({path, broken, later}));

    frmYritykset *f = frmYritykset::lataa();
    chooseFile(path, QStringLiteral("Mistä kansiosta poistetaan rivinvaihdot qas, wak ja wtk-tiedostoista?"),
               kKaikkiTietokannat);
    hook::queueMsgBoxAnswer(vbYes);
    expectReport();
    f->mnuPoistaRivinvaihdot->trigger();
    EXPECT_EQ(rows(QStringLiteral("SELECT Laskutusosoite FROM Laskuotsikot")), QStringList{"Katu 1 00100"});
    EXPECT_EQ(rows(QStringLiteral("SELECT Laskutusosoite FROM Laskuotsikot"), later), QStringList{address});
    // The log must name both the menu routine and the file at which the run ended.
    EXPECT_TRUE(logText().contains(QStringLiteral("mnuPoistaRivinvaihdot_Click")));
    EXPECT_TRUE(logText().contains(broken));
}

// The amount decides over the number: 0 or NULL in the amount makes both NULL, even where a number
// such as 5 or 7 was stored. The date is judged by itself and becomes NULL when it is empty or
// blank, so row 1 keeps 1.2.2024.
TEST_F(DatabaseRepairs, EmptyPaymentFieldsBecomeNull)
{
    const QList<QVariantList> ledger = {
        {QStringLiteral("1"), 0.0, QStringLiteral("5"), QStringLiteral("1.2.2024")},
        {QStringLiteral("2"), 12.5, QStringLiteral("6"), QStringLiteral("2.2.2024")},
        {QStringLiteral("3"), QVariant(), QStringLiteral("7"), QStringLiteral("  ")},
        {QStringLiteral("4"), QVariant(), QVariant(), QStringLiteral("")},
    };
    for (const QVariantList &r : ledger)
        exec(QStringLiteral("INSERT INTO Reskontra (Reskontratunniste, [Viimeisin suoritus mk], "
                            "[Viimeisin suoritus numero], [Viimeisin suorituspäivä]) VALUES (?, ?, ?, ?)"),
             r);
    frmYritykset *f = frmYritykset::lataa();
    chooseFile(path, QStringLiteral("Valitse muokattava laskutustietokanta"));
    f->mnuTyhjatSuorituskentatNulleksi->trigger();
    EXPECT_EQ(rows(QStringLiteral("SELECT Reskontratunniste, [Viimeisin suoritus mk], [Viimeisin suoritus numero], "
                                  "[Viimeisin suorituspäivä] FROM Reskontra")),
              QStringList({"1|<null>|<null>|1.2.2024", "2|12.5|6|2.2.2024", "3|<null>|<null>|<null>",
                           "4|<null>|<null>|<null>"}));
}

// One row needs all three fields cleared and the change of the date is made to fail; the amount
// and the number must then read 0 and 5 as before.
TEST_F(DatabaseRepairs, EmptyPaymentFieldsChangeNothingOnAFailure)
{
    exec(QStringLiteral("INSERT INTO Reskontra (Reskontratunniste, [Viimeisin suoritus mk], "
                        "[Viimeisin suoritus numero], [Viimeisin suorituspäivä]) VALUES ('1', 0, '5', ' ')"));
    // Fails just those updates that leave the date NULL. Clearing the amount or the number alone
    // gets through, so work already done has to be rolled back.
    failUpdatesOf(QStringLiteral("Reskontra"), QStringLiteral("NEW.[Viimeisin suorituspäivä] IS NULL"));
    frmYritykset *f = frmYritykset::lataa();
    chooseFile(path, QStringLiteral("Valitse muokattava laskutustietokanta"));
    expectReport();
    f->mnuTyhjatSuorituskentatNulleksi->trigger();
    EXPECT_EQ(rows(QStringLiteral("SELECT [Viimeisin suoritus mk], [Viimeisin suoritus numero] FROM Reskontra")),
              QStringList{"0|5"});
    EXPECT_TRUE(logText().contains(QStringLiteral("mnuTyhjatSuorituskentatNulleksi_Click")));
}

}  // namespace
