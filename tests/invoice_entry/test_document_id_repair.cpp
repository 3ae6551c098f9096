// The document-id repairs of an invoicing database: filling missing ids, renumbering the ledger ids,
// and making the invoice numbers the ids; each all or nothing.
#include "reports/reports_fixture.h"
#include "app/company_list_fixture.h"

#include "app/maintenance/frmKorjataanTunnisteita.h"
#include "app/notepad/frmVelmorMuistio.h"
#include "app/start/frmYritykset.h"
#include "foundation/notepad_opener.h"
#include "documents/saving/document_id_repair.h"
#include "documents/saving/save_database.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/testhook.h"
#include "platform/shell/privatefolder.h"
#include "platform/shell/recorder.h"
#include "platform/text/codepages.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <sqlite3.h>

using platform::dao::Database;
using namespace platform::forms;

namespace {

// One row to insert. The id may be a null, an empty text or a blank, and the repair must treat
// each of them as missing.
struct Row {
    QVariant id;   // Laskuntunniste
    QVariant nro;  // Laskunnumero (Lsno of the VAT breakdown)
};

// Works on a fresh invoicing database. insert(), ids() and failUpdatesOf() each open the file for
// themselves and keep nothing open between calls, so the repairs, which are given only the path,
// find it free and the checks read what was really stored.
class DocumentIdRepair : public ReportsFixture {
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        // Moves the runtime directory of the process into the test's home. The directory is
        // created right after, since the variable alone does not make it.
        qputenv("XDG_RUNTIME_DIR", (home + QStringLiteral("/ajo")).toUtf8());
        QDir().mkpath(home + QStringLiteral("/ajo"));
        path = company + QStringLiteral("kausi.qas");
        // A failed ASSERT in SetUp() keeps the test body from running, so no repair is tried
        // without a database.
        ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(path));
    }

    void insert(const QString &table, const QList<Row> &rows)
    {
        Database db = Database::open(path);
        // The VAT breakdown calls its number field Lsno, the other tables Laskunnumero. ids()
        // makes the same choice.
        const QString field = table == QLatin1String("ALV-erittely uusi") ? QStringLiteral("Lsno") : QStringLiteral("Laskunnumero");
        for (const Row &r : rows)
            db.Execute(QStringLiteral("INSERT INTO [%1] (Laskuntunniste, %2) VALUES (?, ?)").arg(table, field), {r.id, r.nro});
    }

    // "number=id" of every row, in table order.
    QStringList ids(const QString &table, const QString &extra = QString())
    {
        // Opened anew on each call, and read without an ORDER BY, so the expected lists follow the
        // order of insertion.
        Database db = Database::open(path);
        const QString field = table == QLatin1String("ALV-erittely uusi") ? QStringLiteral("Lsno") : QStringLiteral("Laskunnumero");
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [%1]").arg(table), platform::dao::dbOpenSnapshot);
        QStringList out;
        for (; !rs.Eof(); rs.MoveNext()) {
            // A null and an empty text both come out as nothing, so "1003=" means a missing id of
            // either kind.
            QString s = rs.Fields[field].Value().toString() + u'=' + rs.Fields["Laskuntunniste"].Value().toString();
            // The extra field follows a slash: "a=10/2" is number a, document id 10, ledger id 2.
            if (!extra.isEmpty())
                s += u'/' + rs.Fields[extra].Value().toString();
            out << s;
        }
        return out;
    }

    // Makes every change of the table fail, as a damaged or locked file does half-way.
    void failUpdatesOf(const QString &table)
    {
        // Uses SQLite directly and closes it again. The trigger is stored in the file, so it also
        // stops the repair, which opens the file later, and stays there for the rest of the test.
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        // RAISE(ABORT) undoes the failing statement only and leaves an open transaction open.
        // Taking back the tables changed earlier is therefore left to the repair, which is what
        // the tests check. Reading and inserting still work.
        const QByteArray sql = QStringLiteral("CREATE TRIGGER hairio BEFORE UPDATE ON [%1] BEGIN SELECT RAISE(ABORT, 'häiriö'); END")
                                   .arg(table)
                                   .toUtf8();
        EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    QString path;
};

// ---- filling missing ids ----------------------------------------------------------------------

TEST_F(DocumentIdRepair, MissingIdsFollowTheTableWithTheLargestId)
{
    // The headers hold the largest id, 120, so the new ids go on from 121 in this table: 1001 gets
    // 121 and 1002 gets 122.
    insert("Laskuotsikot", {{"120", "1000"}, {"", "1001"}, {QVariant(), "1002"}});
    // The largest id here, 118, is below that of the headers, so this table only receives ids. The
    // single blank counts as missing.
    insert("Reskontra", {{"118", "999"}, {" ", "1002"}});
    insert("Tuoterivit", {{"120", "1000"}, {"", "1001"}, {"", "1003"}, {QVariant(), "1001"}});
    testhook::queueMsgBoxAnswer(vbOK);
    LsTiedosto::TaydennaLaskuntunnisteet(path);

    EXPECT_EQ(ids("Laskuotsikot"), QStringList({"1000=120", "1001=121", "1002=122"}));
    EXPECT_EQ(ids("Reskontra"), QStringList({"999=118", "1002=122"}));
    // Both rows of 1001 take the header's 121. Number 1003 has no header to take an id from and
    // stays empty.
    EXPECT_EQ(ids("Tuoterivit"), QStringList({"1000=120", "1001=121", "1003=", "1001=121"}));
    // One message for the whole run: only 1003 is a problem, and the ids filled in elsewhere are
    // not reported.
    ASSERT_EQ(testhook::shown().size(), 1);
    EXPECT_EQ(testhook::lastShown().text,
              QStringLiteral("Pulma: Tuoterivit-taulukossa on laskunnumero 1003, jota ei ole Laskuotsikot-taulukossa."));
}

TEST_F(DocumentIdRepair, WithoutAnyIdTheHeadersAreNumberedFromOneInTextOrder)
{
    // Rows of one number share their id; "1000" comes before "999"; a row without a number has
    // nothing to share with and gets an id of its own.
    insert("Laskuotsikot", {{"", "999"}, {"", "1000"}, {QVariant(), QVariant()}, {"", "1000"}, {"", ""}, {"", "1000"}});
    insert("Reskontra", {{"", "999"}});
    LsTiedosto::TaydennaLaskuntunnisteet(path);

    const QStringList otsikot = ids("Laskuotsikot");
    // The two rows without a number use up 1 and 2, then "1000" gets 3 and "999" gets 4, as in
    // text order.
    EXPECT_EQ(otsikot.mid(0, 2), QStringList({"999=4", "1000=3"}));
    EXPECT_EQ(otsikot.at(3), "1000=3");
    EXPECT_EQ(otsikot.at(5), "1000=3");
    // The two rows without a number: ids 1 and 2, one each.
    QStringList ilman = {otsikot.at(2), otsikot.at(4)};
    // Sorted because either of the two rows may come first: the null and the empty number have no
    // fixed order between them.
    ilman.sort();
    EXPECT_EQ(ilman, QStringList({"=1", "=2"}));
    // The ledger row takes the id that its number got in the headers, not the next one in a count
    // of its own.
    EXPECT_EQ(ids("Reskontra"), QStringList({"999=4"}));
    EXPECT_TRUE(testhook::shown().isEmpty());
}

TEST_F(DocumentIdRepair, AFailureHalfWayLeavesEveryTableAsItWas)
{
    insert("Laskuotsikot", {{"7", "1"}, {"", "2"}});
    insert("Tuoterivit", {{"", "2"}});
    // The headers can still be updated, so invoice 2 could get its id there before the repair
    // fails on the product rows.
    failUpdatesOf("Tuoterivit");
    expectReport();
    LsTiedosto::TaydennaLaskuntunnisteet(path);
    // Invoice 2 is without an id again, so the header change did not outlive the failure.
    EXPECT_EQ(ids("Laskuotsikot"), QStringList({"1=7", "2="}));
    EXPECT_EQ(ids("Tuoterivit"), QStringList({"2="}));
    // The log names the procedure that failed, which tells this report from one made by the other
    // repairs.
    EXPECT_TRUE(logText().contains(QStringLiteral("TaydennaLaskuntunnisteet")));
}

// ---- renumbering the ledger ids ---------------------------------------------------------------

TEST_F(DocumentIdRepair, LedgerIdsAreNumberedInTheOrderOfTheDocumentIds)
{
    LsTiedosto::NumeroiReskontratunnisteet(path);  // an empty ledger: nothing to do
    EXPECT_TRUE(ids("Reskontra").isEmpty());

    // The document ids are compared as numbers: 9, 10, 10, 100. As text, 9 would come last. The
    // two rows with id 10 keep their table order, so a gets 2 and c gets 3.
    insert("Reskontra", {{"10", "a"}, {"9", "b"}, {"10", "c"}, {"100", "d"}});
    LsTiedosto::NumeroiReskontratunnisteet(path);
    EXPECT_EQ(ids("Reskontra", "Reskontratunniste"), QStringList({"a=10/2", "b=9/1", "c=10/3", "d=100/4"}));
}

// ---- invoice numbers as ids -------------------------------------------------------------------

TEST_F(DocumentIdRepair, NumbersBecomeTheIdsOfAllFourTablesAndAdvancePaymentsGetFreshIds)
{
    insert("Laskuotsikot", {{"3", "1001"}, {"4", "17K"}});
    insert("Tuoterivit", {{"3", "1001"}, {"3", "1001"}, {"4", "17K"}});
    insert("ALV-erittely uusi", {{"3", "1001"}});
    // The two ENSU rows are advance payments. They have no header, so their number cannot serve as
    // an id, and both share the same number.
    insert("Reskontra", {{"3", "1001"}, {"2000", "ENSU"}, {"4", "17K"}, {"5", "ENSU"}});
    {
        Database db = Database::open(path);
        int i = 0;
        // Gives the ledger rows their old ids, paired by position with the document ids in the
        // list below: 12 to document 3, 3 to document 2000, 40 to document 4 and 7 to document 5.
        // In numeric order that is 3, 7, 12, 40, which become 0, 1, 2, 3.
        for (const char *vanha : {"12", "3", "40", "7"})
            db.Execute(QStringLiteral("UPDATE Reskontra SET Reskontratunniste = ? WHERE Laskuntunniste = ?"),
                       {QString::fromLatin1(vanha), QStringList({"3", "2000", "4", "5"}).at(i++)});
    }
    QStringList vaiheet;
    // Collects the stage texts the repair reports as it goes. The second member is left empty, and
    // the other calls pass nothing at all.
    LsTiedosto::KorjaaTunnisteet(path, {[&](const QString &v) { vaiheet << v; }, {}});

    EXPECT_EQ(vaiheet, QStringList({"Esitarkistus: Etsitään tuplatunnisteita, odota ...", "Korjataan tunnisteita, odota..."}));
    // The receipt number 17K becomes an id as it stands, letter included, so the ids are texts and
    // not always numbers.
    EXPECT_EQ(ids("Laskuotsikot"), QStringList({"1001=1001", "17K=17K"}));
    EXPECT_EQ(ids("Tuoterivit"), QStringList({"1001=1001", "1001=1001", "17K=17K"}));
    EXPECT_EQ(ids("ALV-erittely uusi"), QStringList({"1001=1001"}));
    // Ledger ids from "0" in the order of the old ones; the advance payments above the largest id
    // (2000, the old id of an advance payment).
    EXPECT_EQ(ids("Reskontra", "Reskontratunniste"),
              QStringList({"1001=1001/2", "ENSU=2001/0", "17K=17K/3", "ENSU=2002/1"}));
    // No number had two different ids, so the question about duplicates never came up.
    EXPECT_TRUE(testhook::shown().isEmpty());
}

// A database the repair must stop at: invoice 5 has the two ids 1 and 2 in the headers. The other
// tables hold what must not count as a duplicate: two VAT rows with the same id, and two advance
// payments that share a number.
class DuplicateIds : public DocumentIdRepair {
protected:
    void SetUp() override
    {
        DocumentIdRepair::SetUp();
        insert("Laskuotsikot", {{"1", "5"}, {"2", "5"}, {"3", "6"}});
        insert("ALV-erittely uusi", {{"1", "5"}, {"1", "5"}});
        insert("Reskontra", {{"8", "ENSU"}, {"9", "ENSU"}, {"1", "5"}});
        before = ids("Laskuotsikot");
    }

    // Had the repair gone on, the headers would read "5=5" and the advance payments would have new
    // ids, so these two tables are enough to show it.
    void expectUnchanged()
    {
        EXPECT_EQ(ids("Laskuotsikot"), before);
        EXPECT_EQ(ids("Reskontra"), QStringList({"ENSU=8", "ENSU=9", "5=1"}));
    }

    // Runs the repair with one answer to the duplicate question. None of the three answers lets it
    // go on to change the ids, so each run ends with expectUnchanged().
    void answer(int vastaus)
    {
        testhook::queueMsgBoxAnswer(vastaus);
        LsTiedosto::KorjaaTunnisteet(path);
        // Takes the first box shown, so a second call in the same test needs clearShown() before
        // it, or it would look at the box of the earlier run.
        const auto box = testhook::shown().first();
        EXPECT_EQ(box.text, LsTiedosto::tuplatunnisteidenKysymys());
        EXPECT_EQ(box.title, QStringLiteral("Samalla laskunnumerolla eri laskuntunnisteita"));
        EXPECT_EQ(box.buttons, QStringList({"Kyllä", "Ei", "Peruuta"}));
        expectUnchanged();
    }

    QStringList before;
};

TEST_F(DuplicateIds, YesPrintsTheListAndChangesNothing)
{
    neverAsk();
    answer(vbYes);
    ASSERT_EQ(jobs->size(), 1u);
    QStringList printed;
    // Gathers the texts of every page, so the checks do not depend on where the list breaks.
    for (const auto &page : jobs->front().pages)
        printed += texts(page);
    EXPECT_TRUE(printed.contains(LsTiedosto::tuplatunnisteidenOtsikko()));
    EXPECT_TRUE(printed.contains(path));
    EXPECT_TRUE(printed.contains("Laskuotsikot"));
    // The number of different ids that invoice 5 has.
    EXPECT_TRUE(printed.contains("2"));
    // Advance payments may share a number.
    EXPECT_FALSE(printed.contains("Reskontra"));
    // The VAT breakdown has two rows for invoice 5, but both carry id 1, which makes one id and no
    // duplicate.
    EXPECT_FALSE(printed.contains("ALV-erittely"));
}

TEST_F(DuplicateIds, NoShowsTheListAsTextAndCancelShowsNothing)
{
    platform::shell::ShellRecorder shell;
    const QString tiedosto = platform::shell::privateWorkFolder() + QStringLiteral("/~tunnist.tmp");
    answer(vbNo);
    // The list is written in the ANSI code page, so the bytes must be decoded before they are
    // compared with Unicode text.
    const QString teksti = platform::text::decode(readBytes(tiedosto), platform::text::Codec::Ansi);
    EXPECT_TRUE(teksti.startsWith(LsTiedosto::tuplatunnisteidenOtsikko() + QStringLiteral("\r\n")));
    EXPECT_TRUE(teksti.contains(QStringLiteral("\r\n") + path + QStringLiteral("\r\n")));
    // A heading and a single line with tabs between the fields: table Laskuotsikot, number 5, two
    // different ids. Invoice 6 has only one id and is not listed.
    EXPECT_TRUE(teksti.contains(QStringLiteral("Taulukko\tLsno\tEri tunnisteita kpl\t\r\nLaskuotsikot\t5\t2\t\r\n")));
    // Closes the notepad window in which the list was opened. The cast gives null when there is no
    // such window, and then nothing is closed.
    if (auto *m = qobject_cast<frmVelmorMuistio *>(VareZevVemu::viimeksiAvattuMuistio()))
        m->close();

    // The file of the No answer has to go first, or its absence after Cancel would prove nothing.
    QFile::remove(tiedosto);
    testhook::clearShown();
    answer(vbCancel);
    EXPECT_EQ(testhook::shown().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(tiedosto));
    EXPECT_TRUE(jobs->empty());
}

TEST_F(DocumentIdRepair, WithoutTheVatBreakdownOrOnAFailureNothingChanges)
{
    insert("Laskuotsikot", {{"7", "1"}});
    insert("Reskontra", {{"7", "1"}});
    // The ledger refuses changes, so the repair fails even though the headers alone could have
    // been renumbered.
    failUpdatesOf("Reskontra");
    expectReport();
    LsTiedosto::KorjaaTunnisteet(path);
    // A change that stayed would read "1=1", the number as the id.
    EXPECT_EQ(ids("Laskuotsikot"), QStringList({"1=7"}));

    {
        Database db = Database::open(path);
        db.Execute(QStringLiteral("DROP TABLE [ALV-erittely uusi]"));
    }
    expectReport();
    LsTiedosto::KorjaaTunnisteet(path);
    EXPECT_EQ(ids("Laskuotsikot"), QStringList({"1=7"}));
    EXPECT_TRUE(logText().contains(QStringLiteral("KorjaaTunnisteet")));
}

// ---- the company list's commands ----------------------------------------------------------------

class CompanyListIdCommands : public CompanyListFixture {};

// Runs the three commands in turn on one database, each first with the file dialog cancelled and
// then with the file chosen. A later case works on what the earlier ones left behind.
TEST_F(CompanyListIdCommands, EachAsksForAnInvoicingDatabaseAndRunsItsRepairOnIt)
{
    const QString path = root + QStringLiteral("/kausi.qas");
    ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(path));
    {
        Database db = Database::open(path);
        // The header of invoice 5 has no id and the ledger row has 9. Filling gives the header 9,
        // renumbering gives the ledger row its id 1, and the last repair turns the ledger's 9 into
        // 5.
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero) VALUES ('', '5')"));
        db.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Laskunnumero) VALUES ('9', '5')"));
    }
    // Opens the database for one query and closes it on return, so it is not held open while a
    // command runs.
    auto value = [&](const char *sql) {
        Database db = Database::open(path);
        auto rs = db.OpenRecordset(QString::fromUtf8(sql), platform::dao::dbOpenSnapshot);
        return rs.Fields[0].Value().toString();
    };
    frmYritykset *f = frmYritykset::lataa();
    const struct {
        QAction *action;
        const char *title;
        const char *check;
        const char *expected;
    } cases[] = {
        {f->mnuTaydennaLaskuntunnisteet, "Täydennä laskuntunnisteet", "SELECT Laskuntunniste FROM Laskuotsikot", "9"},
        {f->mnuNumeroiReskontratunnisteet, "Uudelleennumeroi reskontratunnisteet",
         "SELECT Reskontratunniste FROM Reskontra", "1"},
        {f->mnuTiedostoKorjaaTunnisteet, "Korjaa tunnisteet", "SELECT Laskuntunniste FROM Reskontra", "5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        // Cancelled: nothing.
        testhook::queueCommonDialogCancel();
        c.action->trigger();
        // Shows that cancelling left the database alone, and also that the expected value was not
        // there beforehand, so the check after the second run means something.
        EXPECT_NE(value(c.check), QString::fromUtf8(c.expected));

        // Stands in for the user: checks how the command has set up the dialog, then picks the
        // file and accepts with true.
        testhook::queueCommonDialog([&](CommonDialog &d) {
            EXPECT_EQ(d.DialogTitle, QString::fromUtf8(c.title));
            EXPECT_EQ(d.Filter, QStringLiteral("Laskutustietokannat (*.qas)|*.qas||"));
            EXPECT_EQ(d.Flags, 4100);
            EXPECT_EQ(d.DefaultExt, QStringLiteral("qas"));
            EXPECT_EQ(d.InitDir, VareZevYht2::gJuurenPolku);
            d.FileName = path;
            return true;
        });
        c.action->trigger();
        EXPECT_EQ(value(c.check), QString::fromUtf8(c.expected));
    }
    // The wait window of the last one is gone again.
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<frmKorjataanTunnisteita *>(w) && w->isVisible());
}

TEST(WaitWindow, TellsWhatIsBeingDone)
{
    frmKorjataanTunnisteita w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Korjataan tunnisteita"));
    // The window's own starting text, with a space before the dots. The stage text that
    // KorjaaTunnisteet reports is written without it.
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Korjataan tunnisteita, odota ..."));
    EXPECT_EQ(w.lblLaskuri->objectName(), QStringLiteral("lblLaskuri"));
}

}  // namespace
