// The data grid's selected rows as bookmarks, its leftmost column and its cell editor.
#include "forms_fixture.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/forms/DataGrid.h"
#include "support/vb_error.h"

#include <QLineEdit>
#include <QTemporaryDir>

using namespace platform::forms;
using namespace platform::dao;

namespace {

// The fixture builds a fresh database in a temporary directory, fills table T with four rows whose
// A runs from "0" to "3", and shows its recordset in a grid that takes no edits until a test
// allows updates. The tests reach rows through bookmark(), which turns a row number into the bytes
// the grid's selection works with. Each test gets its own fixture, so selections and edits do not
// carry over.
class GridSelectionEdit : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        db = Database::create(dir.filePath("koe.qas"));
        db.Execute("CREATE TABLE [T] (A TEXT(10), B DOUBLE, C TEXT(10), D TEXT(10), E TEXT(10))");
        for (int i = 0; i < 4; ++i)
            db.Execute("INSERT INTO T (A, B) VALUES (?, ?)", {QString::number(i), i * 1.5});
        rs = db.OpenRecordset("T");
        grid.setRecordset(rs);
        grid.resize(200, 150);
        grid.show();
    }
    QByteArray bookmark(int row)
    {
        // The moves are made on a clone, so rs keeps its own position; Move counts from the first
        // record, so row 0 stays there.
        auto r = rs.Clone();
        r.MoveFirst();
        r.Move(row);
        return r.Bookmark();
    }
    // Members are destroyed in reverse order, so the grid, recordset and database are gone before
    // the directory is removed.
    QTemporaryDir dir;
    Database db;
    Recordset rs;
    DataGrid grid;
};

TEST_F(GridSelectionEdit, BookmarksInSelectionOrder)
{
    grid.addSelBookmark(bookmark(2));
    grid.addSelBookmark(bookmark(0));
    grid.addSelBookmark(bookmark(3));
    EXPECT_EQ(grid.SelBookmarks(), (QList<QByteArray>{bookmark(2), bookmark(0), bookmark(3)}));
    // The argument is a place in the selection, not a row: place 1 holds the bookmark of row 0,
    // which leaves rows 2 and 3.
    grid.removeSelBookmark(1);
    EXPECT_EQ(grid.SelBookmarks(), (QList<QByteArray>{bookmark(2), bookmark(3)}));
    grid.clearSelBookmarks();
    EXPECT_TRUE(grid.SelBookmarks().isEmpty());
    EXPECT_EQ(errorNumber([&] { grid.addSelBookmark(QByteArray("x")); }), 3159);
}

TEST_F(GridSelectionEdit, LeftColumnScrolls)
{
    for (int i = 0; i < 5; ++i)
        grid.Columns(i).setWidth(1200);
    grid.setLeftCol(2);
    EXPECT_EQ(grid.LeftCol(), 2);
    grid.setLeftCol(0);
    EXPECT_EQ(grid.LeftCol(), 0);
}

TEST_F(GridSelectionEdit, EditorOpensWithTheTextAndTheCaretAtItsEnd)
{
    grid.setCurrentIndex(grid.model()->index(1, 0));
    EXPECT_FALSE(grid.openEditor("x"));  // read-only grid
    EXPECT_EQ(grid.Text(), "1");
    grid.setAllowUpdate(true);
    ASSERT_TRUE(grid.openEditor("abc"));
    EXPECT_TRUE(grid.EditActive());
    auto *line = grid.viewport()->findChild<QLineEdit *>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), "abc");
    // The caret stands after all three characters of "abc".
    EXPECT_EQ(line->cursorPosition(), 3);
    grid.setText("de");
    EXPECT_EQ(grid.Text(), "de");
}

}  // namespace
