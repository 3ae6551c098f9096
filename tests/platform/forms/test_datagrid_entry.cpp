// The entry grids' block of the data grid: the new-row line, the check before a cell is stored, the
// notice after it, locked columns, the change and key signals.
#include "forms_fixture.h"
#include "platform/forms/DataGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

using namespace platform::forms;

namespace {

// An in-memory source of two columns that accepts every edit. It stores values exactly as the grid
// passes them, so the tests can read from rows what was really written.
struct EditableSource : RowSource {
    QList<QVariantList> rows;
    int columnCount() const override { return 2; }
    QString columnName(int c) const override { return c == 0 ? QStringLiteral("Otsikko") : QStringLiteral("Arvo"); }
    int rowCount() const override { return int(rows.size()); }
    QVariant value(int r, int c) const override { return rows.at(r).at(c); }
    bool setValue(int r, int c, const QVariant &v) override
    {
        rows[r][c] = v;
        return true;
    }
    int addRow(int c, const QVariant &v) override
    {
        // Both cells must exist before row[c] is assigned; the one not typed into stays Null.
        QVariantList row{QVariant(), QVariant()};
        row[c] = v;
        rows.append(row);
        // The index of the added row: with two rows before, the new one is row 2.
        return int(rows.size()) - 1;
    }
};

// Types the text into the grid's current cell (opening its editor) without committing it.
void type(DataGrid &g, const QString &text)
{
    for (QChar c : text) {
        // Looked up anew for each character: the first goes to the grid and opens the editor, the
        // following ones to the editor. An empty text sends no key at all.
        QWidget *to = g.EditActive() ? g.indexWidget(g.currentIndex()) : static_cast<QWidget *>(&g);
        // The key code is Key_A whatever the character; the text carried by the event is what gets
        // typed.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
        QApplication::sendEvent(to, &press);
    }
}

class EntryGrid : public FormsTest {
protected:
    void SetUp() override
    {
        // The base comes first, so that the hook is active before the grid is used.
        FormsTest::SetUp();
        source = std::make_shared<EditableSource>();
        // One cell of the value column is Null and one is filled, so both kinds of starting value
        // can be tried.
        source->rows = {{QStringLiteral("Nimi"), QVariant()}, {QStringLiteral("Paikka"), QStringLiteral("Turku")}};
        grid.setRowSource(source);
        grid.setAllowUpdate(true);
        // Without this trigger a key press sent to the grid would not open an editor, and type()
        // relies on that.
        grid.setEditTriggers(QAbstractItemView::AnyKeyPressed);
        grid.show();
        // Connected last, so that signals raised while the grid is set up are not counted.
        connect();
    }

    void connect()
    {
        QObject::connect(&grid, &DataGrid::AfterColUpdate, [this](int c) { stored << c; });
        QObject::connect(&grid, &DataGrid::Change, [this] { ++changes; });
    }

    // Shared with the grid; the tests look into it directly to tell a stored value from one merely
    // shown.
    std::shared_ptr<EditableSource> source;
    DataGrid grid;
    QList<int> stored;
    int changes = 0;
};

TEST_F(EntryGrid, NewRowLineAddsARowOnlyWhenSomethingIsTyped)
{
    grid.setAllowAddNew(true);
    // Two source rows and the new-row line. The model counts that line, RowCount() does not.
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.RowCount(), 2);
    grid.moveTo(2, 1);
    type(grid, QString());
    // With nothing typed the commit succeeds, yet no row is added.
    EXPECT_TRUE(grid.commitEdit());
    EXPECT_EQ(source->rows.size(), 2);
    // Row 2 does not exist in the source yet; committing "x" goes through addRow rather than
    // setValue.
    type(grid, QStringLiteral("x"));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(grid.commitEdit());
    ASSERT_EQ(source->rows.size(), 3);
    EXPECT_EQ(source->rows[2][1].toString(), QStringLiteral("x"));
    EXPECT_EQ(grid.model()->rowCount(), 4);  // a new empty line after the added row
    EXPECT_EQ(stored, QList<int>({1}));
}

TEST_F(EntryGrid, RefusedValueKeepsTheEditorAndAnAcceptedOneMayBeChanged)
{
    // The value comes by reference, so the check can replace it as well as refuse it: "oulu" is
    // stored as "OULU".
    grid.setBeforeColUpdate([](int column, QVariant &value) {
        if (value.toString() == QLatin1String("?"))
            return false;
        value = value.toString().toUpper();
        return true;
    });
    grid.moveTo(0, 1);
    type(grid, QStringLiteral("?"));
    EXPECT_FALSE(grid.commitEdit());
    EXPECT_TRUE(grid.EditActive());
    EXPECT_FALSE(source->rows[0][1].isValid());
    // The refused commit left this editor open; its text is corrected in place, as a user would do
    // it.
    auto *editor = qobject_cast<QLineEdit *>(grid.indexWidget(grid.currentIndex()));
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("oulu"));
    EXPECT_TRUE(grid.commitEdit());
    EXPECT_EQ(source->rows[0][1].toString(), QStringLiteral("OULU"));
    // One entry for two commits: the refused one raised no AfterColUpdate.
    EXPECT_EQ(stored, QList<int>({1}));
    // Leaving a cell unchanged stores nothing.
    grid.moveTo(1, 1);
    type(grid, QString());
    EXPECT_TRUE(grid.commitEdit());
    EXPECT_EQ(stored, QList<int>({1}));
}

TEST_F(EntryGrid, RefusedValueCanCloseTheEditorAndShowTheStoredValueAgain)
{
    // Changes what follows a refusal: the commit still returns false, but the editor closes and
    // the stored "Turku" shows again.
    grid.setRefusedValueReverts(true);
    grid.setBeforeColUpdate([](int, QVariant &value) { return value.toString() != QLatin1String("?"); });
    grid.moveTo(1, 1);
    type(grid, QStringLiteral("?"));
    EXPECT_FALSE(grid.commitEdit());
    EXPECT_FALSE(grid.EditActive());
    EXPECT_EQ(source->rows[1][1].toString(), QStringLiteral("Turku"));
    EXPECT_EQ(grid.Text(1, 1), QStringLiteral("Turku"));
    EXPECT_TRUE(stored.isEmpty());
    // The cell can be edited again after the refusal, and the typed character replaces the old
    // text: "x", not "Turkux".
    type(grid, QStringLiteral("x"));
    EXPECT_TRUE(grid.commitEdit());
    EXPECT_EQ(source->rows[1][1].toString(), QStringLiteral("x"));
    EXPECT_EQ(stored, QList<int>({1}));
}

TEST_F(EntryGrid, LockedColumnIsNotEditableAndKeysComeWithTheOldCodes)
{
    grid.setColumnLocked(0, true);
    // The lock applies to the column alone, although AllowUpdate is on for the whole grid.
    EXPECT_FALSE(grid.model()->flags(grid.model()->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(grid.model()->flags(grid.model()->index(0, 1)) & Qt::ItemIsEditable);
    QList<std::pair<int, int>> ylos;
    QObject::connect(&grid, &DataGrid::KeyUp, [&](int k, int s) { ylos.append({k, s}); });
    QKeyEvent f7(QEvent::KeyRelease, Qt::Key_F7, Qt::NoModifier);
    QApplication::sendEvent(&grid, &f7);
    QKeyEvent enter(QEvent::KeyRelease, Qt::Key_Return, Qt::ShiftModifier);
    QApplication::sendEvent(&grid, &enter);
    // Pairs of key code and shift state: F1 is 112, so F7 is 118; Return is 13, with 1 for Shift.
    EXPECT_EQ(ylos, (QList<std::pair<int, int>>{{118, 0}, {13, 1}}));
    EXPECT_EQ(DataGrid::vbKeyCode(Qt::Key_Down), 40);
    // The states add up: 2 for Ctrl and 4 for Alt.
    EXPECT_EQ(DataGrid::vbShiftState(Qt::ControlModifier | Qt::AltModifier), 6);
}

}  // namespace

namespace {

TEST_F(EntryGrid, KeysTypedInTheCellEditorAreTheGridsOnceEach)
{
    grid.show();
    grid.setFocus();
    grid.moveTo(0, 1);
    QList<int> alas, ylos;
    QObject::connect(&grid, &DataGrid::KeyDown, [&](int k, int) { alas << k; });
    QObject::connect(&grid, &DataGrid::KeyUp, [&](int k, int) { ylos << k; });
    // Sends press and release to the same widget, so the first key's release still goes to the
    // grid although its press has opened the editor.
    auto paina = [&](QWidget *w, int avain, const QString &teksti) {
        QKeyEvent p(QEvent::KeyPress, avain, Qt::NoModifier, teksti);
        QApplication::sendEvent(w, &p);
        QKeyEvent r(QEvent::KeyRelease, avain, Qt::NoModifier, teksti);
        QApplication::sendEvent(w, &r);
    };
    paina(&grid, Qt::Key_A, QStringLiteral("a"));  // opens the editor
    ASSERT_TRUE(grid.EditActive());
    // Fetched only now, since the editor exists from the first key press on.
    QWidget *editori = grid.indexWidget(grid.currentIndex());
    ASSERT_NE(editori, nullptr);
    EXPECT_EQ(grid.EditRow(), 0);
    paina(editori, Qt::Key_B, QStringLiteral("b"));
    paina(editori, Qt::Key_F8, QString());
    // B and F8 went to the editor, yet the grid reports them, and once each; a key passed on by
    // the editor and counted again by the grid would appear twice. F8 is 119, and letters have
    // their capital's code.
    EXPECT_EQ(alas, QList<int>({'A', 'B', 119}));
    EXPECT_EQ(ylos, QList<int>({'A', 'B', 119}));
}

}  // namespace
