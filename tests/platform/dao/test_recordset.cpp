// Recordsets: moving, finding, adding, editing, deleting, bookmarks, clones, Seek.
#include "test_database_support.h"

#include "platform/dao/DaoErrors.h"
#include "platform/dao/WorkCounters.h"

using namespace platform::dao;

namespace {

// Reads the Nimi field of the current record as text. With no usable position the read itself
// raises the error, so the tests also use it inside EXPECT_VB_ERROR to check where a recordset
// stands: NoCurrentRecord past the end, RecordDeleted on a deleted row.
QString nimi(const Recordset &rs)
{
    return rs.Fields["Nimi"].Value().toString();
}

}  // namespace

// Ordered by Numero the rows are Aalto, Öhman, bergman, Ärmänen, and the expected names below
// follow from that order.
TEST_F(DaoTest, MovingThroughRowsAndPastTheEnds)
{
    auto db = customers();
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat ORDER BY Numero"));
    EXPECT_FALSE(rs.Bof());
    EXPECT_EQ(rs.RecordCount(), 4);
    EXPECT_EQ(nimi(rs), QStringLiteral("Aalto"));
    // Move counts from the current row, not from the start: from row 1, two steps lead to row 3.
    rs.Move(2);
    EXPECT_EQ(nimi(rs), QStringLiteral("bergman"));
    rs.MoveNext();
    // Stepping off the last row is allowed and sets Eof; it is the next MoveNext, made from Eof,
    // that raises NoCurrentRecord.
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_VB_ERROR(nimi(rs), err::NoCurrentRecord);
    EXPECT_VB_ERROR(rs.MoveNext(), err::NoCurrentRecord);
    // Going back from Eof lands on the last record, so one step undoes the one that went past the
    // end.
    rs.MovePrevious();
    EXPECT_EQ(nimi(rs), QStringLiteral("Ärmänen"));
    // Ten steps back from row 4 stop before the first row without an error. Eof stays false
    // because there are rows; Bof and Eof are both true only for the empty result below.
    rs.Move(-10);
    EXPECT_TRUE(rs.Bof());
    EXPECT_FALSE(rs.Eof());
    rs.MoveLast();
    EXPECT_EQ(rs.Fields[0].Value().toString(), QStringLiteral("4"));

    auto empty = db.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE Numero = ?"), dbOpenSnapshot, {"x"});
    EXPECT_TRUE(empty.Bof());
    EXPECT_TRUE(empty.Eof());
    EXPECT_EQ(empty.RecordCount(), 0);
    EXPECT_VB_ERROR(empty.MoveFirst(), err::NoCurrentRecord);
    // Two refusals would fit here, no current record and a read-only snapshot; ReadOnly is the one
    // reported.
    EXPECT_VB_ERROR(empty.Edit(), err::ReadOnly);
}

// The query has no ORDER BY, yet the checks count on customer 1 being the current record after
// opening, for the computed value as well as for the edit.
TEST_F(DaoTest, FieldsByNameOrPositionWithTypes)
{
    auto db = customers();
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Numero, Saldo * 2 AS Tupla, Nimi FROM Asiakkaat"));
    EXPECT_EQ(rs.Fields.Count(), 3);
    // Lookup ignores letter case and accepts brackets, while Name() gives the column's own
    // spelling rather than the one asked for.
    EXPECT_EQ(rs.Fields["nimi"].Name(), QStringLiteral("Nimi"));
    EXPECT_EQ(rs.Fields["[NUMERO]"].Size(), 20);
    EXPECT_EQ(rs.Fields[2].Type(), dbText);
    EXPECT_EQ(rs.Fields["Tupla"].Type(), dbDouble);
    // Computed from the first row: 21.0 is twice a Saldo of 10.5.
    EXPECT_DOUBLE_EQ(rs.Fields["Tupla"].Value().toDouble(), 21.0);
    EXPECT_VB_ERROR(rs.Fields["Puuttuva"], err::ItemNotFound);
    // Positions run from 0 to 2 for three fields, so 3 is the first one out of range. It gives the
    // same error as an unknown name.
    EXPECT_VB_ERROR(rs.Fields[3], err::ItemNotFound);
    // A computed value cannot be written back; the others can.
    rs.Edit();
    // The refused assignment must not end the edit: Nimi is set and saved under the same Edit.
    EXPECT_VB_ERROR(rs.Fields["Tupla"] = 1, err::FieldNotUpdatable);
    rs.Fields["Nimi"] = "Aaltonen";
    rs.Update();
    // Read through a second recordset, so that the value comes from the table and not from the row
    // rs holds.
    auto check = db.OpenRecordset(QStringLiteral("SELECT Nimi FROM Asiakkaat WHERE Numero = '1'"), dbOpenSnapshot);
    EXPECT_EQ(nimi(check), QStringLiteral("Aaltonen"));
}

TEST_F(DaoTest, FindWithJetCriteriaAndNoMatch)
{
    auto db = customers();
    auto rs = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    rs.FindFirst(QStringLiteral("[Nimi] = 'BERGMAN'"));  // text compares ignoring case
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.Fields["Numero"].Value().toString(), QStringLiteral("3"));

    rs.FindFirst(QStringLiteral("Nimi LIKE 'x*'"));
    EXPECT_TRUE(rs.NoMatch());
    EXPECT_EQ(rs.Fields["Numero"].Value().toString(), QStringLiteral("3"));  // the current record stays

    // Finnish order: Ä and Ö come after Z.
    QStringList found;
    // FindFirst starts from the top and FindNext after the current row, until NoMatch ends the
    // loop. Matches come in row order, Numero 2 and then 4, which is why Öhman precedes Ärmänen
    // here although Ä sorts before Ö.
    for (rs.FindFirst(QStringLiteral("Nimi > 'Z'")); !rs.NoMatch(); rs.FindNext(QStringLiteral("Nimi > 'Z'")))
        found << nimi(rs);
    EXPECT_EQ(found, (QStringList{"Öhman", "Ärmänen"}));

    // Searching backwards, the balances over 5 belong to rows 4 and 1. FindPrevious starts before
    // the current row, so the second call finds nothing before row 1.
    rs.FindLast(QStringLiteral("Saldo > 5"));
    EXPECT_EQ(nimi(rs), QStringLiteral("Ärmänen"));
    rs.FindPrevious(QStringLiteral("Saldo > 5"));
    EXPECT_EQ(nimi(rs), QStringLiteral("Aalto"));
    rs.FindPrevious(QStringLiteral("Saldo > 5"));
    EXPECT_TRUE(rs.NoMatch());
    // FindFirst does not depend on the current position or on the failed search before it. A null
    // Saldo is found with IS NULL; it did not count as a match for Saldo > 5.
    rs.FindFirst(QStringLiteral("Saldo IS NULL"));
    EXPECT_EQ(nimi(rs), QStringLiteral("Öhman"));
}

TEST_F(DaoTest, AddNewKeepsTheCurrentRecordAndLastModifiedFindsTheNewOne)
{
    auto db = customers();
    // The bound 5 leaves two of the four customers, Aalto and Ärmänen.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE Saldo > ?"), dbOpenDynaset, {5});
    ASSERT_TRUE(rs.Updatable());
    EXPECT_EQ(rs.RecordCount(), 2);
    rs.MoveNext();
    const QByteArray before = rs.Bookmark();
    rs.AddNew();
    EXPECT_EQ(rs.editMode(), dbEditAdd);
    rs.Fields["Numero"] = 5;  // converted to the text field
    rs.Fields["Nimi"] = "Uusi";
    rs.Fields["Saldo"] = "1,25";  // a Finnish decimal text into a number field
    rs.Update();
    // Update after AddNew returns to the record that was current before it. Code that wants the
    // new row has to go there through LastModified.
    EXPECT_EQ(rs.Bookmark(), before);
    // The new row counts although its Saldo of 1.25 does not meet the query's Saldo > 5: the
    // condition is not applied again to rows added through the recordset.
    EXPECT_EQ(rs.RecordCount(), 3);
    rs.setBookmark(rs.LastModified());
    EXPECT_EQ(rs.Fields["Numero"].Value(), QVariant(QStringLiteral("5")));
    EXPECT_DOUBLE_EQ(rs.Fields["Saldo"].Value().toDouble(), 1.25);
    // Added rows stand after those the query returned.
    rs.MoveLast();
    EXPECT_EQ(nimi(rs), QStringLiteral("Uusi"));

    rs.AddNew();
    EXPECT_VB_ERROR(rs.Fields["Saldo"] = "kymmenen", err::ConversionError);
    // The field holds 20 characters; 21 are refused, not cut. That this error is FieldTooSmall
    // also shows that the failed conversion above left the add open.
    EXPECT_VB_ERROR(rs.Fields["Numero"] = QString(21, QLatin1Char('9')), err::FieldTooSmall);
    rs.CancelUpdate();
    // CancelUpdate ended the add, so there is nothing to save and fields can no longer be
    // assigned.
    EXPECT_VB_ERROR(rs.Update(), err::UpdateWithoutEdit);
    EXPECT_VB_ERROR(rs.Fields["Nimi"] = "x", err::UpdateWithoutEdit);
    // Four original rows and the one saved add; the cancelled one left nothing in the table.
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("Asiakkaat"), dbOpenSnapshot).RecordCount(), 5);
}

TEST_F(DaoTest, EditCancelAndDeleteWriteBackByRow)
{
    auto db = customers();
    auto rs = db.OpenRecordset(QStringLiteral("Asiakkaat"), dbOpenTable);
    rs.Edit();
    rs.Fields["Nimi"] = "Muutettu";
    rs.CancelUpdate();
    EXPECT_EQ(nimi(rs), QStringLiteral("Aalto"));

    // The second row, Öhman, is edited and then deleted.
    rs.MoveNext();
    rs.Edit();
    rs.Fields["Saldo"] = 3;
    EXPECT_DOUBLE_EQ(rs.Fields["Saldo"].Value().toDouble(), 3.0);  // the edited value reads back before Update
    rs.Update();
    rs.Delete();
    // After Delete the position stays on the deleted row: reading it raises RecordDeleted, not
    // NoCurrentRecord, until a move. The count drops at once.
    EXPECT_VB_ERROR(nimi(rs), err::RecordDeleted);
    EXPECT_EQ(rs.RecordCount(), 3);
    // Moving on from the deleted row reaches its surviving neighbour, and moving back from there
    // skips the gap: bergman, then Aalto.
    rs.MoveNext();
    EXPECT_EQ(nimi(rs), QStringLiteral("bergman"));
    rs.MovePrevious();
    EXPECT_EQ(nimi(rs), QStringLiteral("Aalto"));

    auto again = db.OpenRecordset(QStringLiteral("SELECT Nimi FROM Asiakkaat ORDER BY Numero"), dbOpenSnapshot);
    EXPECT_EQ(again.RecordCount(), 3);
    again.FindFirst(QStringLiteral("Nimi = 'Öhman'"));
    EXPECT_TRUE(again.NoMatch());
    rs.MoveLast();
    rs.MoveNext();
    // Past the last row there is nothing to edit or delete, and the recordset being updatable does
    // not change that.
    EXPECT_VB_ERROR(rs.Edit(), err::NoCurrentRecord);
    EXPECT_VB_ERROR(rs.Delete(), err::NoCurrentRecord);
}

TEST_F(DaoTest, SnapshotsAndJoinsAreReadOnly)
{
    auto db = customers();
    // Laskut also has a Numero column, so the SELECT * over the join below returns two fields of
    // that name.
    db.Execute(QStringLiteral("CREATE TABLE Laskut (Numero TEXT(20), Summa DOUBLE)"));
    db.Execute(QStringLiteral("INSERT INTO Laskut (Numero, Summa) VALUES ('1', 100)"));
    auto snap = db.OpenRecordset(QStringLiteral("Asiakkaat"), dbOpenSnapshot);
    EXPECT_FALSE(snap.Updatable());
    EXPECT_VB_ERROR(snap.AddNew(), err::ReadOnly);
    auto join = db.OpenRecordset(QStringLiteral("SELECT Asiakkaat.Nimi, Laskut.Summa FROM Asiakkaat INNER JOIN Laskut "
                                                "ON Asiakkaat.Numero = Laskut.Numero"));
    EXPECT_FALSE(join.Updatable());
    EXPECT_EQ(nimi(join), QStringLiteral("Aalto"));
    auto both = db.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat INNER JOIN Laskut ON Asiakkaat.Numero = Laskut.Numero"));
    // A qualified name picks one of the two Numero fields, with or without brackets, and
    // SourceTable tells which table it came from.
    EXPECT_EQ(both.Fields["Laskut.Numero"].SourceTable(), QStringLiteral("Laskut"));
    EXPECT_EQ(both.Fields["[Asiakkaat].[Numero]"].SourceTable(), QStringLiteral("Asiakkaat"));
    auto grouped = db.OpenRecordset(QStringLiteral("SELECT Nimi, Count(*) AS N FROM Asiakkaat GROUP BY Nimi"));
    EXPECT_FALSE(grouped.Updatable());
    // The table type takes a table's name; a SELECT is refused even when it returns the whole
    // table.
    EXPECT_VB_ERROR(db.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat"), dbOpenTable), err::InvalidOperation);
}

TEST_F(DaoTest, ClonesShareBookmarksAndRequerySeesNewRows)
{
    auto db = customers();
    auto rs = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    rs.MoveLast();
    auto clone = rs.Clone();
    EXPECT_VB_ERROR(clone.Fields["Nimi"].Value(), err::NoCurrentRecord);  // no position until a move
    // The clone accepts a bookmark taken from rs, and this is what gives it its first position.
    clone.setBookmark(rs.Bookmark());
    EXPECT_EQ(nimi(clone), QStringLiteral("Ärmänen"));
    clone.MoveFirst();
    EXPECT_EQ(nimi(rs), QStringLiteral("Ärmänen"));  // each keeps its own position

    auto other = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    // Reading the same table is not enough to share bookmarks: this recordset was opened
    // separately and is no clone of rs.
    EXPECT_VB_ERROR(other.setBookmark(rs.Bookmark()), err::NotAValidBookmark);

    db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi) VALUES ('9', 'Myöhäinen')"));
    // An open recordset keeps its set of rows, so the row inserted by a statement is counted only
    // after Requery. Requery also moves from the last row back to the first.
    EXPECT_EQ(rs.RecordCount(), 4);
    rs.Requery();
    EXPECT_EQ(rs.RecordCount(), 5);
    EXPECT_EQ(nimi(rs), QStringLiteral("Aalto"));
    rs.Close();
    EXPECT_VB_ERROR(rs.MoveFirst(), err::ObjectInvalid);
    db.Close();
    // Closing the database invalidates the recordsets opened from it, a clone included.
    EXPECT_VB_ERROR(clone.MoveFirst(), err::ObjectInvalid);
}

TEST_F(DaoTest, TableTypeSeeksOnAnIndex)
{
    auto db = customers();
    db.Execute(QStringLiteral("CREATE INDEX Nimet ON Asiakkaat (Nimi)"));
    auto rs = db.OpenRecordset(QStringLiteral("Asiakkaat"), dbOpenTable);
    // Seek needs a current index, so setIndex has to come first. An unknown index name is refused,
    // and a known one is matched without regard to letter case.
    EXPECT_VB_ERROR(rs.Seek(QStringLiteral("="), {"Aalto"}), err::OperationWithoutIndex);
    EXPECT_VB_ERROR(rs.setIndex(QStringLiteral("Puuttuva")), err::ItemNotFound);
    rs.setIndex(QStringLiteral("nimet"));
    EXPECT_EQ(nimi(rs), QStringLiteral("Aalto"));  // rows in index order
    // The last row tells the orders apart: Öhman is Numero 2, so it comes last only when the rows
    // follow the names.
    rs.MoveLast();
    EXPECT_EQ(nimi(rs), QStringLiteral("Öhman"));

    rs.Seek(QStringLiteral("="), {"BERGMAN"});
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.Fields["Numero"].Value().toString(), QStringLiteral("3"));
    // In index order the names are Aalto, bergman, Ärmänen, Öhman. No name equals "C", so >= gives
    // the first one after it, Ärmänen, and < the nearest one before it, bergman.
    rs.Seek(QStringLiteral(">="), {"C"});
    EXPECT_EQ(nimi(rs), QStringLiteral("Ärmänen"));
    rs.Seek(QStringLiteral("<"), {"C"});
    EXPECT_EQ(nimi(rs), QStringLiteral("bergman"));
    rs.Seek(QStringLiteral("="), {"Puuttuu"});
    EXPECT_TRUE(rs.NoMatch());

    // A row added by someone else after the rows were read is still found.
    db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi) VALUES ('7', 'Kettunen')"));
    rs.Seek(QStringLiteral("="), {"kettunen"});
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.Fields["Numero"].Value().toString(), QStringLiteral("7"));

    // The default type for a table name is not the table type, so it has no index to set.
    auto dyn = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    EXPECT_VB_ERROR(dyn.setIndex(QStringLiteral("Nimet")), err::NotSupportedForType);
}

TEST_F(DaoTest, DatesAndBooleansRoundTrip)
{
    auto db = Database::create(path("pvm.oma"));
    db.Execute(QStringLiteral("CREATE TABLE T (Pvm DATETIME, Onko BIT, Raha CURRENCY, Luku LONG)"));
    const QDateTime when(QDate(2024, 12, 31), QTime(14, 30, 5));
    db.Execute(QStringLiteral("INSERT INTO T (Pvm, Onko, Raha, Luku) VALUES (?, ?, ?, ?)"), {when, true, 1.23456, 7});
    auto rs = db.OpenRecordset(QStringLiteral("T"));
    EXPECT_EQ(rs.Fields["Pvm"].Value().toDateTime(), when);
    EXPECT_EQ(rs.Fields["Onko"].Value(), QVariant(true));
    EXPECT_EQ(rs.Fields["Luku"].Value(), QVariant(7));
    rs.Edit();
    // Text dates are read day first: 5 January 2024.
    rs.Fields["Pvm"] = "5.1.2024";
    // A currency field keeps four decimals, so 1.23456 is stored as 1.2346.
    rs.Fields["Raha"] = 1.23456;
    rs.Fields["Luku"] = 2.5;  // whole-number fields round half to even
    rs.Update();
    EXPECT_EQ(rs.Fields["Pvm"].Value().toDate(), QDate(2024, 1, 5));
    EXPECT_DOUBLE_EQ(rs.Fields["Raha"].Value().toDouble(), 1.2346);
    EXPECT_EQ(rs.Fields["Luku"].Value(), QVariant(2));
    // Jet's True is -1 in statements.
    db.Execute(QStringLiteral("UPDATE T SET Luku = 9 WHERE Onko = True AND Pvm < #1/6/2024#"));
    // The literal #1/6/2024# is month first, 6 January, just after the 5 January stored above. One
    // affected row shows that both the Boolean and the date condition matched.
    EXPECT_EQ(db.RecordsAffected(), 1);
}

TEST_F(DaoTest, AnUpdateNeverOverwritesAnotherUsersChange)
{
    // The helper creates the file; it is closed so that two separate connections, standing for two
    // users, can open it.
    customers().Close();
    auto mine = Database::open(path(QStringLiteral("asiakas.wak")));
    auto theirs = Database::open(path(QStringLiteral("asiakas.wak")));
    auto a = mine.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE Numero = '1'"));
    auto b = theirs.OpenRecordset(QStringLiteral("Asiakkaat"));
    a.Edit();
    // Both edits begin before either is saved, so each holds the row as it was before the other's
    // change.
    b.Edit();
    a.Fields["Saldo"] = 20.0;
    a.Update();
    b.Fields["Nimi"] = "Toisen muutos";
    // The two users changed different fields, Saldo and Nimi, and the second save is still
    // refused: the whole row is compared with what Edit read, not just the fields being written.
    EXPECT_VB_ERROR(b.Update(), err::DataChanged);
    // The row is as the first user left it, and the second sees it so.
    EXPECT_EQ(b.editMode(), dbEditNone);
    EXPECT_EQ(nimi(b), QStringLiteral("Aalto"));
    EXPECT_DOUBLE_EQ(b.Fields["Saldo"].Value().toDouble(), 20.0);
    auto check = mine.OpenRecordset(QStringLiteral("SELECT Nimi, Saldo FROM Asiakkaat WHERE Numero = '1'"), dbOpenSnapshot);
    EXPECT_EQ(nimi(check), QStringLiteral("Aalto"));
    EXPECT_DOUBLE_EQ(check.Fields["Saldo"].Value().toDouble(), 20.0);

    // Edit reads the row as it is now: an edit begun after the other's change keeps it, and a change
    // of letter case alone is a change.
    b.Edit();
    b.Fields["Nimi"] = "Toisen muutos";
    b.Update();
    a.Edit();
    theirs.Execute(QStringLiteral("UPDATE Asiakkaat SET Nimi = 'TOISEN MUUTOS' WHERE Numero = '1'"));
    a.Fields["Saldo"] = 30.0;
    // Criteria treat these two names as equal, so the check for changes has to compare more
    // strictly than they do, or the other user's correction would be lost unnoticed.
    EXPECT_VB_ERROR(a.Update(), err::DataChanged);
    EXPECT_EQ(nimi(a), QStringLiteral("TOISEN MUUTOS"));

    // A row deleted meanwhile is 3167.
    a.Edit();
    theirs.Execute(QStringLiteral("DELETE FROM Asiakkaat WHERE Numero = '1'"));
    a.Fields["Saldo"] = 40.0;
    EXPECT_VB_ERROR(a.Update(), err::RecordDeleted);
}

TEST_F(DaoTest, FindsTakeBoundValues)
{
    auto db = customers();
    db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi) VALUES ('5', ?)"), {"O'Brien' OR 'a'='a"});
    auto rs = db.OpenRecordset(QStringLiteral("Asiakkaat"), dbOpenSnapshot);
    // A value with quotes finds exactly its row; as text it would have matched the first row.
    rs.FindFirst(QStringLiteral("Nimi = ?"), {"O'Brien' OR 'a'='a"});
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.Fields["Numero"].Value().toString(), QStringLiteral("5"));
    // Bound, the quotes are part of the text looked for and no name equals it, so the position
    // stays on row 5.
    rs.FindFirst(QStringLiteral("Nimi = ?"), {"x' OR 'a'='a"});
    EXPECT_TRUE(rs.NoMatch());
    EXPECT_EQ(rs.Fields["Numero"].Value().toString(), QStringLiteral("5"));

    // Several values, bound in order after the row's own; Jet's LIKE and the Finnish collation.
    rs.FindFirst(QStringLiteral("Saldo > ? AND Nimi LIKE ?"), {5, "ä*"});
    // Aalto also has a Saldo over 5, so a match here needs both values in their right places.
    EXPECT_EQ(nimi(rs), QStringLiteral("Ärmänen"));
    // Numero is text and compared as text: the last row below "4" is 3, bergman. From there
    // FindPrevious skips row 2 and stops at row 1.
    rs.FindLast(QStringLiteral("Numero < ?"), {"4"});
    EXPECT_EQ(nimi(rs), QStringLiteral("bergman"));
    rs.FindPrevious(QStringLiteral("Numero <> ?"), {"2"});
    EXPECT_EQ(nimi(rs), QStringLiteral("Aalto"));
    rs.FindNext(QStringLiteral("Nimi = ?"), {"ÖHMAN"});
    EXPECT_EQ(rs.Fields["Numero"].Value().toString(), QStringLiteral("2"));

    // The number of values must equal the number of question marks; too few and too many raise
    // different errors.
    EXPECT_VB_ERROR(rs.FindFirst(QStringLiteral("Nimi = ? AND Numero = ?"), {"x"}), err::TooFewParameters);
    EXPECT_VB_ERROR(rs.FindFirst(QStringLiteral("Nimi = ?"), {"x", "y"}), err::InvalidOperation);
    // A criterion reads its row, nothing else.
    EXPECT_VB_ERROR(rs.FindFirst(QStringLiteral("Numero IN (SELECT Numero FROM Asiakkaat)")), err::SyntaxError);
    EXPECT_VB_ERROR(rs.FindFirst(QStringLiteral("EXISTS (SELECT 1 FROM sqlite_master)")), err::SyntaxError);
    EXPECT_VB_ERROR(rs.FindFirst(QStringLiteral("Nimi = (SELECT max(Nimi) FROM Asiakkaat)")), err::SyntaxError);
}

TEST_F(DaoTest, AddingToATableReadsNoneOfItsRowsAndStatementsArePreparedOnce)
{
    auto db = customers();
    // Four copies of the four-row table joined without a condition give 4 x 4 x 4 x 4 = 256 rows,
    // each with its own four-digit Numero.
    db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi) SELECT a.Numero & b.Numero & c.Numero & d.Numero, "
                              "'x' FROM Asiakkaat AS a, Asiakkaat AS b, Asiakkaat AS c, Asiakkaat AS d"));
    auto rs = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    auto save = [&](const QString &numero) {
        rs.AddNew();
        rs.Fields["Numero"] = numero;
        rs.Fields["Nimi"] = QStringLiteral("Uusi");
        rs.Update();
    };
    // The first save prepares the INSERT; the counters are read after it, so that they measure
    // only a repeated save.
    save(QStringLiteral("u1"));
    const WorkCounters before = workCounters();
    save(QStringLiteral("u2"));
    const WorkCounters after = workCounters();
    EXPECT_EQ(after.rowsRead - before.rowsRead, 0);            // 260 rows, none read
    EXPECT_EQ(after.statementsPrepared - before.statementsPrepared, 0);  // the INSERT of the first save

    // Read when used, the added rows among them.
    rs.setBookmark(rs.LastModified());
    EXPECT_EQ(rs.Fields["Numero"].Value().toString(), QStringLiteral("u2"));
    EXPECT_EQ(rs.RecordCount(), 4 + 256 + 2);
    rs.MoveFirst();
    EXPECT_EQ(nimi(rs), QStringLiteral("Aalto"));

    // An edit of one row prepares its statements once too.
    rs.Edit();
    rs.Fields["Saldo"] = 1.0;
    rs.Update();
    // The edit above has prepared what Edit and Update need, so a second edit of the same row
    // should add nothing to the count.
    const WorkCounters editBefore = workCounters();
    rs.Edit();
    rs.Fields["Saldo"] = 2.0;
    rs.Update();
    EXPECT_EQ(workCounters().statementsPrepared - editBefore.statementsPrepared, 0);
}

TEST_F(DaoTest, QueriesOverOneTableReadItsFieldsOnceUntilItsSchemaChanges)
{
    auto db = customers();
    // Opened only so that the table's fields are already known when the counters are reset.
    db.OpenRecordset(QStringLiteral("SELECT Nimi FROM Asiakkaat"), dbOpenSnapshot);
    resetWorkCounters();
    auto toinen = db.OpenRecordset(QStringLiteral("SELECT Numero, Nimi FROM Asiakkaat WHERE Numero <> 'x'"), dbOpenSnapshot);
    // The four rows and the schema version; the table's fields are known already.
    EXPECT_LE(workCounters().rowsRead, 5);
    EXPECT_EQ(toinen.Fields["Numero"].Size(), 20);

    // The same name made anew with other types: described from the new table.
    db.Execute(QStringLiteral("DROP TABLE Asiakkaat"));
    db.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Numero DOUBLE, Nimi TEXT(40))"));
    db.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES (7, 'Uusi')"));
    // The same statement text as before the DROP. A description kept from the old table would show
    // here as a text Numero, or as the old size for Nimi.
    auto uusi = db.OpenRecordset(QStringLiteral("SELECT Numero, Nimi FROM Asiakkaat WHERE Numero <> 'x'"), dbOpenSnapshot);
    EXPECT_EQ(uusi.Fields["Numero"].Type(), dbDouble);
    EXPECT_EQ(uusi.Fields["Nimi"].Size(), 40);
}

TEST_F(DaoTest, AnEditAfterAFieldWasAppendedWritesAndReadsTheNewField)
{
    // The SQL of Edit and Update is made for the columns as described: a field appended since, seen
    // by Requery, is read at Edit, compared and written by Update like the others.
    auto db = customers();
    // Both types run against the same table, so each pass adds a column of its own: Maa2 for the
    // dynaset first, then Maa1 for the table type.
    for (const RecordsetType type : {dbOpenDynaset, dbOpenTable}) {
        SCOPED_TRACE(type);
        auto rs = type == dbOpenTable ? db.OpenRecordset(QStringLiteral("Asiakkaat"), dbOpenTable)
                                      : db.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat"), dbOpenDynaset);
        // This edit has the SQL made for the old set of columns before the new one is added;
        // without it the later edit would have nothing outdated to replace.
        rs.Edit();
        rs.Fields["Saldo"] = 11.0;
        rs.Update();
        const QString maa = type == dbOpenTable ? QStringLiteral("Maa1") : QStringLiteral("Maa2");
        db.Execute(QStringLiteral("ALTER TABLE Asiakkaat ADD COLUMN %1 TEXT(20)").arg(maa));
        db.Execute(QStringLiteral("UPDATE Asiakkaat SET %1 = 'SE' WHERE Numero = '1'").arg(maa));
        // Requery picks up the new column and returns to the first row, customer 1, the row that
        // the statement above set to 'SE'.
        rs.Requery();
        ASSERT_TRUE(rs.Fields.Exists(maa));
        EXPECT_EQ(rs.Fields[maa].Value().toString(), QStringLiteral("SE"));
        rs.Edit();
        rs.Fields[maa] = "FI";
        rs.Fields["Saldo"] = 12.0;
        rs.Update();
        EXPECT_EQ(rs.Fields[maa].Value().toString(), QStringLiteral("FI"));
        // Read from the table past the recordset, to show that the new field and the old one were
        // both written: FI, and 12 in place of 11.
        const QList<QVariantList> rivi =
            db.ReadRows(QStringLiteral("SELECT %1, Saldo FROM Asiakkaat WHERE Numero = '1'").arg(maa));
        ASSERT_EQ(rivi.size(), 1);
        EXPECT_EQ(rivi.first().value(0).toString(), QStringLiteral("FI"));
        EXPECT_DOUBLE_EQ(rivi.first().value(1).toDouble(), 12.0);
    }
}
