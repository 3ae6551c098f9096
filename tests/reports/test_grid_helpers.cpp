// Recordset and grid conveniences: rows test, card numbers, column jump, F2 and the dittos.
#include "reports/list_output_fixture.h"

#include "platform/forms/ControlArray.h"
#include "platform/forms/DataGrid.h"
#include "report_engine/grid_helpers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

using namespace VareZevYht2;
using namespace platform::forms;
using platform::forms::DataGrid;

namespace {

// The grid and the tests share one recordset of three rows, so a move made through rs concerns the
// same data that the grid shows. Fields A to F only make the grid wide enough to scroll.
class GridHelpers : public ListOutputFixture {
protected:
    void SetUp() override
    {
        ListOutputFixture::SetUp();
        table(QStringLiteral("CREATE TABLE [Rivit] (Nimike TEXT(20), Maara DOUBLE, A TEXT(5), B TEXT(5), "
                             "C TEXT(5), D TEXT(5), E TEXT(5), F TEXT(5))"),
              {{"eka", 1.0}, {"toka", 2.5}, {"kolmas", 3.0}});
        rs = db.OpenRecordset(QStringLiteral("Rivit"));
        grid.setRecordset(rs);
        grid.setAllowUpdate(true);
        grid.resize(300, 200);
        grid.show();
    }

    // Leaves the cell being edited without storing its text (Escape), then moves.
    void onCell(int row, int column)
    {
        // Qt makes cell editors children of the viewport. A closed editor can linger there until
        // its deferred deletion, hence the visibility test.
        for (QLineEdit *editor : grid.viewport()->findChildren<QLineEdit *>()) {
            if (editor->isVisible() && grid.EditActive()) {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                // sendEvent returns only after the key is handled, so the edit is over before the
                // current cell changes.
                QApplication::sendEvent(editor, &escape);
            }
        }
        grid.setCurrentIndex(grid.model()->index(row, column));
    }

    platform::dao::Recordset rs;
    DataGrid grid;
};

TEST_F(GridHelpers, RowsTestMovesToTheFirstRowWhenThereIsNoCurrentOne)
{
    // The clone has its own position, so the move to the first row leaves rs where it was.
    auto clone = rs.Clone();
    EXPECT_TRUE(fe_RsSisaltaaRiveja(clone));
    EXPECT_EQ(clone.Fields["Nimike"].Value().toString(), QStringLiteral("eka"));
    // The largest Maara is 3, so this query gives no rows.
    auto empty = db.OpenRecordset(QStringLiteral("SELECT * FROM Rivit WHERE Maara > 5"));
    EXPECT_FALSE(fe_RsSisaltaaRiveja(empty));
}

TEST_F(GridHelpers, CardNumbersInMachineForm)
{
    // The field type at a box's index decides what happens to its text: boxes 1 and 2 stand for
    // the LONG and DOUBLE fields, 0 and 3 for text fields.
    table(QStringLiteral("CREATE TABLE [Kortti] (Nimi TEXT(20), Kpl LONG, Hinta DOUBLE, Teksti TEXT(20))"));
    auto card = db.OpenRecordset(QStringLiteral("Kortti"));
    QWidget form;
    platform::forms::ControlArray<QLineEdit> boxes(QStringLiteral("Text1"));
    const QStringList texts = {"12 abc", "12abc", "1 234,50", "1 234,50"};
    for (int i = 0; i < 4; ++i)
        boxes.add(i, new QLineEdit(texts[i], &form));
    se_MuunnaKortinLuvut(card, &form);
    EXPECT_EQ(boxes[0]->text(), QStringLiteral("12 abc"));
    // Only the leading number is kept for a number field. The similar text in box 0 stays whole
    // because Nimi is text.
    EXPECT_EQ(boxes[1]->text(), QStringLiteral("12"));
    // The grouping space and the closing zero go, but the decimal comma stays. Box 3 has the same
    // text and keeps it, being a text field.
    EXPECT_EQ(boxes[2]->text(), QStringLiteral("1234,5"));
    EXPECT_EQ(boxes[3]->text(), QStringLiteral("1 234,50"));
}

TEST_F(GridHelpers, ColumnJumpSetsTheLeftmostColumnAndKeepsHiddenColumns)
{
    // With columns this wide they can't all fit in 300 pixels, so the grid has room to scroll to
    // column 3.
    for (int i = 0; i < grid.ColumnCount(); ++i)
        grid.Columns(i).setWidth(1500);
    grid.Columns(1).setVisible(false);
    se_KelaaKentta(grid, 3);
    EXPECT_EQ(grid.LeftCol(), 3);
    EXPECT_FALSE(grid.Columns(1).Visible());
    // The jump back to the left is tested too, since it passes the hidden column again and must
    // not bring it into view.
    se_KelaaKentta(grid, 0);
    EXPECT_EQ(grid.LeftCol(), 0);
    EXPECT_FALSE(grid.Columns(1).Visible());
}

TEST_F(GridHelpers, F2OpensTheCellWithItsTextOnlyWithoutShift)
{
    grid.activateWindow();
    grid.setFocus();
    QApplication::processEvents();
    // se_GridF2Muokkaus gets a key code and a shift state but no grid, so the grid has to hold the
    // focus first.
    ASSERT_EQ(QApplication::focusWidget(), &grid);
    onCell(1, 0);
    // Key 113 opens the cell only with shift state 0; with shift, or with key 114, the cell stays
    // closed.
    VareZevYhteinen::se_GridF2Muokkaus(113, 1);
    EXPECT_FALSE(grid.EditActive());
    VareZevYhteinen::se_GridF2Muokkaus(114, 0);
    EXPECT_FALSE(grid.EditActive());
    VareZevYhteinen::se_GridF2Muokkaus(113, 0);
    ASSERT_TRUE(grid.EditActive());
    EXPECT_EQ(grid.Text(), QStringLiteral("toka"));
    auto *editor = grid.viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    // The cursor stands after the four letters of "toka" and nothing is selected, so typing adds
    // to the text instead of replacing it.
    EXPECT_EQ(editor->cursorPosition(), 4);
    EXPECT_FALSE(editor->hasSelectedText());
}

TEST_F(GridHelpers, DittoByDataRows)
{
    // A new row after three stored rows: no current record, so the last record gives the value.
    rs.MoveLast();
    rs.MoveNext();
    onCell(2, 1);
    // The move past the end is repeated so that rs has no current record at the call, whatever the
    // cell change did to its position.
    rs.MoveLast();
    rs.MoveNext();
    grid.openEditor(QStringLiteral("."));
    se_TrueGridPisteellaKopiointi(grid, rs);
    // The row above holds 2.5, so a 3 can only come from the last record.
    EXPECT_EQ(grid.Text(), QStringLiteral("3"));

    // The first of several stored rows: nothing above.
    onCell(0, 0);
    // A comma works as a mark just like a full stop. With no row above, the mark is cleared and
    // not left in the cell.
    grid.openEditor(QStringLiteral(","));
    se_TrueGridPisteellaKopiointi(grid, rs);
    EXPECT_EQ(grid.Text(), QString());

    // The second row takes the first row's value; a text without the mark stays.
    onCell(1, 0);
    // The mark needs only to begin the text: the whole ".x" gives way to the value above.
    grid.openEditor(QStringLiteral(".x"));
    se_TrueGridPisteellaKopiointi(grid, rs);
    EXPECT_EQ(grid.Text(), QStringLiteral("eka"));
    grid.openEditor(QStringLiteral("oma"));
    se_TrueGridPisteellaKopiointi(grid, rs);
    EXPECT_EQ(grid.Text(), QStringLiteral("oma"));
}

TEST_F(GridHelpers, DittoByScreenRows)
{
    onCell(0, 0);
    grid.openEditor(QStringLiteral("."));
    // These two variants get no recordset and take the value from the row above in the grid; the
    // first row gives an empty text.
    se_GridPisteellaKopiointi2(grid);
    EXPECT_EQ(grid.Text(), QString());
    onCell(1, 0);
    grid.openEditor(QStringLiteral(","));
    se_TrueGridPisteellaKopiointi2(grid);
    EXPECT_EQ(grid.Text(), QStringLiteral("eka"));
}

}  // namespace
