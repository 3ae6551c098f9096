// Table copy, the sorted rewrite, an empty row put before the current one, and the sort dialog.
#include "reports/list_output_fixture.h"

#include "foundation/data_control.h"
#include "report_engine/frmAakkostaRs.h"
#include "platform/forms/DataGrid.h"
#include "report_engine/recordset_sort.h"
#include "report_engine/table_copy.h"

#include <QListWidget>
#include <QRadioButton>

using namespace VareZevYht2;
using namespace platform::forms;
namespace hook = platform::forms::testhook;

namespace {

// The functions that take dbPath work on the file by its path, not through the fixture's db. The
// tests therefore reopen db before they look at tables that such a call has made, replaced or
// dropped.
class TableCopy : public ListOutputFixture {
protected:
    // Gives "name:type" for each field in table order, so that one comparison covers names, types
    // and order together.
    QStringList fieldNames(const QString &t)
    {
        QStringList names;
        for (int i = 0; i < db.TableDefs[t].Fields.Count(); ++i)
            names << db.TableDefs[t].Fields[i].name + u':' + QString::number(db.TableDefs[t].Fields[i].type);
        return names;
    }
    // Some tests have closed db themselves before they come here, so Close must also do for a
    // database that is already closed.
    void reopen()
    {
        db.Close();
        db = platform::dao::Database::open(dbPath);
    }
};

TEST_F(TableCopy, ACopyReplacesTheTableAndAnEmptyCopyKeepsTheColumns)
{
    table(QStringLiteral("CREATE TABLE [Lahde] (Nimi TEXT(20), Summa DOUBLE, Kpl LONG, Muistio MEMO, Pvm DATETIME)"),
          {{"a", 1.5, 2, "pitkä", QDate(2024, 5, 6)}, {"b", QVariant(), 3, QVariant(), QVariant()}});
    // The target already exists with a different column, so a copy that only added rows to it
    // would show in the field list below.
    table(QStringLiteral("CREATE TABLE [zzKopio] (Vanha TEXT(5))"), {{"x"}});
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Lahde"));
    se_KopioiRsTauluksi(rs, dbPath, QStringLiteral("zzKopio"));
    reopen();
    // The numbers are DAO field types: 10 text, 7 double, 4 long, 12 memo and 8 date, the same as
    // the columns of Lahde.
    EXPECT_EQ(fieldNames(QStringLiteral("zzKopio")),
              (QStringList{"Nimi:10", "Summa:7", "Kpl:4", "Muistio:12", "Pvm:8"}));
    EXPECT_EQ(column(QStringLiteral("zzKopio"), QStringLiteral("Summa")), (QStringList{"1.5", "<null>"}));
    EXPECT_EQ(column(QStringLiteral("zzKopio"), QStringLiteral("Pvm")), (QStringList{"2024-05-06T00:00:00.000", "<null>"}));

    // No Kpl is above 10, so the recordset has fields but no rows. That counts as success: the new
    // table gets all five columns and stays empty.
    auto empty = db.OpenRecordset(QStringLiteral("SELECT * FROM Lahde WHERE Kpl > 10"));
    EXPECT_TRUE(fe_OnnistuikoKopioiRsTauluksi(empty, dbPath, QStringLiteral("zzTyhja")));
    reopen();
    EXPECT_EQ(db.TableDefs[QStringLiteral("zzTyhja")].Fields.Count(), 5);
    EXPECT_TRUE(column(QStringLiteral("zzTyhja"), QStringLiteral("Nimi")).isEmpty());
}

TEST_F(TableCopy, AFailedCopyKeepsTheOldTable)
{
    table(QStringLiteral("CREATE TABLE [zzKopio] (Vanha TEXT(5))"), {{"x"}});
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM zzKopio"));
    expectReport();
    // The bracket in the target name makes the copy fail. The caller gets false besides the
    // report, and the table that was there keeps its row.
    EXPECT_FALSE(fe_OnnistuikoKopioiRsTauluksi(rs, dbPath, QStringLiteral("zz]Kopio")));
    reopen();
    EXPECT_EQ(column(QStringLiteral("zzKopio"), QStringLiteral("Vanha")), QStringList{"x"});
}

TEST_F(TableCopy, RowOrderOfInvoiceRowsIsNumeric)
{
    table(QStringLiteral("CREATE TABLE [Tuoterivit] (Nimike TEXT(20), Järjestys TEXT(10))"), {{"vanha", "9"}});
    table(QStringLiteral("CREATE TABLE [zzTuoterivit] (Nimike TEXT(20), Järjestys TEXT(10))"),
          {{"b", "2"}, {"c", "10"}, {"a", "1"}});
    // The fixture's own connection is closed first, because the call rewrites tables in the same
    // file.
    db.Close();
    QString second, order = QStringLiteral("ASC");
    // The order goes in as ASC and comes back as NUMEERINEN, since it is passed by reference and
    // this column is sorted by number. As text the rows would run 1, 10, 2. The old row "9" is
    // replaced, and the source table is dropped once its rows are over.
    se_PalautaTauluAakkostettuna(dbPath, QStringLiteral("Tuoterivit"), QStringLiteral("zzTuoterivit"),
                                 QStringLiteral("Järjestys"), second, order);
    EXPECT_EQ(order, QStringLiteral("NUMEERINEN"));
    reopen();
    EXPECT_EQ(column(QStringLiteral("Tuoterivit"), QStringLiteral("Järjestys")), (QStringList{"1", "2", "10"}));
    EXPECT_FALSE(db.TableDefs.Exists(QStringLiteral("zzTuoterivit")));
}

TEST_F(TableCopy, NonNumericKeySaysSoAndSortsAsText)
{
    table(QStringLiteral("CREATE TABLE [Asiakkaat] (Numero TEXT(10), Nimi TEXT(20))"));
    table(QStringLiteral("CREATE TABLE [zzA] (Numero TEXT(10), Nimi TEXT(20))"),
          {{"10", "x"}, {"A2", "y"}, {"9", "z"}});
    db.Close();
    QString second, order = QStringLiteral("NUMEERINEN");
    // The answer has to be queued before the call, as the message box opens inside it.
    hook::queueMsgBoxAnswer(vbOK);
    se_PalautaTauluAakkostettuna(dbPath, QStringLiteral("Asiakkaat"), QStringLiteral("zzA"), QStringLiteral("Numero"),
                                 second, order);
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("kentässä Numero muitakin kuin numeerisia arvoja"));
    EXPECT_EQ(hook::lastShown().title, QStringLiteral("NUMEERINEN AAKKOSTUS EI ONNISTU !"));
    reopen();
    // "A2" is no number, so the whole sort falls back to text: "10" comes before "9" because 1
    // sorts before 9, and letters follow digits. The rows are still brought over despite the
    // message.
    EXPECT_EQ(column(QStringLiteral("Asiakkaat"), QStringLiteral("Numero")), (QStringList{"10", "9", "A2"}));
}

TEST_F(TableCopy, TownOrderThenNameAndAFailureKeepsBothTables)
{
    table(QStringLiteral("CREATE TABLE [Asiakkaat] (Nimi TEXT(20), Paikka TEXT(30))"), {{"vanha", "00100 X"}});
    table(QStringLiteral("CREATE TABLE [zzA] (Nimi TEXT(20), Paikka TEXT(30))"),
          {{"Öljy", "00100 HELSINKI"}, {"Aho", "90100 OULU"}, {"Berg", "99999 ESPOO"}, {"Aalto", "00100 HELSINKI"}});
    db.Close();
    // This order goes by the town after the postal code: ESPOO, HELSINKI, OULU. Sorting the whole
    // text would put Berg last because of 99999. The two HELSINKI rows are settled by name, Aalto
    // before Öljy, and the empty second key comes back filled with Nimi.
    QString second, order = QStringLiteral("PAIKKANOUSEVA");
    se_PalautaTauluAakkostettuna(dbPath, QStringLiteral("Asiakkaat"), QStringLiteral("zzA"), QStringLiteral("Nimi"),
                                 second, order);
    EXPECT_EQ(second, QStringLiteral("Nimi"));
    reopen();
    EXPECT_EQ(column(QStringLiteral("Asiakkaat"), QStringLiteral("Nimi")), (QStringList{"Berg", "Aalto", "Öljy", "Aho"}));

    // A source whose rows the target refuses: the target keeps its rows, the source stays.
    table(QStringLiteral("CREATE TABLE [zzB] (Nimi TEXT(20), Paikka TEXT(30))"), {{"a", "1"}, {"a", "2"}});
    // The four names now in the target differ, so the index can be made, but the second "a" of zzB
    // will break it. The refusal comes while rows are being written, so the four old rows survive
    // only if their removal is undone as well.
    db.Execute(QStringLiteral("CREATE UNIQUE INDEX Avain ON [Asiakkaat] (Nimi)"));
    db.Close();
    // The call above filled this in through the reference; it is emptied so that the next sort
    // starts without a second key.
    second.clear();
    order = QStringLiteral("ASC");
    expectReport();
    se_PalautaTauluAakkostettuna(dbPath, QStringLiteral("Asiakkaat"), QStringLiteral("zzB"), QStringLiteral("Nimi"),
                                 second, order);
    reopen();
    EXPECT_EQ(column(QStringLiteral("Asiakkaat"), QStringLiteral("Nimi")).size(), 4);
    EXPECT_TRUE(db.TableDefs.Exists(QStringLiteral("zzB")));
}

// A counter value cannot be chosen to fall between two others, so the room is made by moving
// contents. One row is added at the end, the values shift down by one, and the current row is
// emptied: Id 1 becomes null, "a" goes to 2, "b" to 3 and "c" to 4.
TEST_F(TableCopy, InsertBeforeMovesRowsDownAndCountersStay)
{
    db.Execute(QStringLiteral("CREATE TABLE [Asiakkaat] (Id COUNTER, Nimi TEXT(20), Kpl LONG)"));
    for (const char *n : {"a", "b", "c"})
        db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Nimi, Kpl) VALUES (?, 1)"), {QString::fromLatin1(n)});
    auto rs = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    rs.MoveFirst();
    VareZevYhteinen::se_RsLisaaEteen(rs);
    EXPECT_EQ(column(QStringLiteral("Asiakkaat"), QStringLiteral("Nimi"), QStringLiteral("ORDER BY Id")),
              (QStringList{"<null>", "a", "b", "c"}));
    EXPECT_EQ(column(QStringLiteral("Asiakkaat"), QStringLiteral("Id"), QStringLiteral("ORDER BY Id")),
              (QStringList{"1", "2", "3", "4"}));
    // The recordset must end on the emptied row, so that the caller can fill it in at once.
    EXPECT_TRUE(rs.Fields["Nimi"].isNull());

    // An empty recordset has no current row to insert before; this is reported and the table keeps
    // its four rows.
    auto empty = db.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE Kpl = 7"));
    expectReport();
    VareZevYhteinen::se_RsLisaaEteen(empty);
    EXPECT_EQ(column(QStringLiteral("Asiakkaat"), QStringLiteral("Id")).size(), 4);
}

TEST(SortDialog, OrderClauses)
{
    // Each case holds the shown name, the field name, whether the order is descending, and the
    // clause. Joining with '' turns a null into empty text before Val or ISDATE sees it. A value
    // that is no date sorts as the year 100, ahead of real dates. Ylipäiviä resembles a date name
    // but is sorted as a number, and zKorko mk is used bare, with two spaces before it. The clause
    // names the field, never the shown text.
    const QList<std::tuple<QString, QString, bool, QString>> cases = {
        {"Eräpäivä", "Eräpäivä", false, "ORDER BY IIF(ISDATE('' & [Eräpäivä]), CDATE('' & [Eräpäivä]), CDATE('0100-01-01'))"},
        {"Laskunnumero", "Laskunnumero", true, "ORDER BY Val('' & [Laskunnumero]) DESC"},
        {"Asiakkaan nimi", "Asiakkaan nimi", false, "ORDER BY '' & [Asiakkaan nimi]"},
        {"Ylipäiviä", "Ylipäiviä", false, "ORDER BY Val('' & [Ylipäiviä])"},
        {"Summa euro", "Summa mk", false, "ORDER BY Val('' & [Summa mk])"},
        {"zKorko euro", "zKorko mk", false, "ORDER BY  [zKorko mk]"},
    };
    for (const auto &[shown, field, down, clause] : cases)
        EXPECT_EQ(frmAakkostaRs::jarjestysLause(shown, field, down), clause) << shown.toStdString();
}

TEST_F(TableCopy, ResortingAWindowOfABareTable)
{
    table(QStringLiteral("CREATE TABLE [Reskontra] (Laskunnumero TEXT(10), [Summa mk] DOUBLE)"),
          {{"10", 1.0}, {"9", 2.0}, {"100", 3.0}});
    Datakontrolli dat;
    dat.DatabaseName = dbPath;
    // The source is a bare table name, which cannot carry an ORDER BY; the sort has to turn it
    // into a SELECT first.
    dat.RecordSource = QStringLiteral("Reskontra");
    dat.Refresh();
    platform::forms::DataGrid grid;
    grid.setRecordset(dat.Recordset);
    // The caption differs from both the field name and the dialog's text, so the check after the
    // sort shows that it outlives the new recordset.
    grid.Columns(1).setCaption(QStringLiteral("Summa"));

    // The handler is queued beforehand because the dialog blocks inside the call. The two lists
    // run in parallel: lst shows the name for the user, and lst2 holds the real field name at the
    // same index.
    hook::queueModal<frmAakkostaRs>([](frmAakkostaRs &d) {
        EXPECT_EQ(d.lst->item(1)->text(), QStringLiteral("Summa euro"));
        EXPECT_EQ(d.lst2->item(1)->text(), QStringLiteral("Summa mk"));
        d.lst->setCurrentRow(0);
        d.optLaskeva->setChecked(true);
        d.cmdOk->click();
    });
    VareZevYhteinen::se_aakkostaRs(dat, &grid);
    EXPECT_EQ(dat.RecordSource, QStringLiteral("SELECT * FROM [Reskontra]"));
    EXPECT_EQ(dat.OrderBy, QStringLiteral("ORDER BY Val('' & [Laskunnumero]) DESC"));
    // By number, descending, the rows are 100, 10, 9; as text "9" would have come first.
    EXPECT_EQ(grid.Text(0, 0), QStringLiteral("100"));
    EXPECT_EQ(grid.Columns(1).Caption(), QStringLiteral("Summa"));

    // Cancel leaves the order as it was; a chosen order is offered again.
    hook::queueModal<frmAakkostaRs>([](frmAakkostaRs &d) {
        EXPECT_EQ(d.lst->currentRow(), -1);
        d.cmdPeruuta->click();
    });
    VareZevYhteinen::se_aakkostaRs(dat, &grid);
    EXPECT_EQ(dat.OrderBy, QStringLiteral("ORDER BY Val('' & [Laskunnumero]) DESC"));
    dat.sulje();
}

}  // namespace
