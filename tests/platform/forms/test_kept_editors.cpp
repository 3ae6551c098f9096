// A grid's cell editor is kept when it closes and opened again for the next cell: it must open as a new
// one would, whatever the previous edit left in it, and go with its grid or its delegate.
#include "forms_fixture.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/decimal_comma_editor.h"

#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <functional>

using namespace platform::forms;

namespace {

// The tests open, commit and reopen cell editors over a small source of three rows, the last of
// them Null, with a DecimalCommaDelegate on column 1 and the grid's own delegate on column 0. One
// records an editor's state, spoils an editor in another cell in many ways and checks that the
// next one opened matches the record. The others check that a reused editor reports each key and
// change once, and that it is destroyed along with its owner. Committed edits are stored in the
// source, so they last through the test.
struct TextSource : RowSource {
    QList<QVariantList> rows{{QStringLiteral("eka"), QStringLiteral("1,5")},
                             {QStringLiteral("toka"), QStringLiteral("2,5")},
                             {QVariant(), QVariant()}};
    int columnCount() const override { return 2; }
    QString columnName(int c) const override { return c == 0 ? QStringLiteral("Nimi") : QStringLiteral("Summa"); }
    int rowCount() const override { return int(rows.size()); }
    QVariant value(int r, int c) const override { return rows.at(r).at(c); }
    bool setValue(int r, int c, const QVariant &v) override
    {
        rows[r][c] = v;
        return true;
    }
};

// What a cell's editor shows and does, as text for a readable difference.
QStringList stateOf(const QLineEdit &e)
{
    QStringList s;
    // Each entry carries its name, so a failed comparison of two lists shows which property
    // differs.
    const auto add = [&](const char *name, const QVariant &value) { s << QString::fromLatin1(name) + "=" + value.toString(); };
    add("text", e.text());
    add("cursor", e.cursorPosition());
    add("selected", e.selectedText());
    add("undo", e.isUndoAvailable());
    add("redo", e.isRedoAvailable());
    add("modified", e.isModified());
    // Only the presence of a validator or completer is noted, since the pointers themselves would
    // differ between two equally new editors.
    add("validator", e.validator() != nullptr);
    add("completer", e.completer() != nullptr);
    add("mask", e.inputMask());
    add("readOnly", e.isReadOnly());
    add("maxLength", e.maxLength());
    add("echo", int(e.echoMode()));
    add("alignment", int(e.alignment()));
    add("placeholder", e.placeholderText());
    add("base", e.palette().color(QPalette::Base).name());
    add("bold", e.font().bold());
    add("styleSheet", e.styleSheet());
    add("frame", e.hasFrame());
    add("drag", e.dragEnabled());
    add("clearButton", e.isClearButtonEnabled());
    add("enabled", e.isEnabled());
    add("toolTip", e.toolTip());
    // A dynamic property that was never set reads as an invalid variant and gives an empty text.
    add("property", e.property("merkki"));
    add("margins", e.textMargins().left());
    add("actions", int(e.actions().size()));
    add("minWidth", e.minimumWidth());
    add("maxWidth", e.maximumWidth());
    add("moveStyle", int(e.cursorMoveStyle()));
    const QRect g = e.geometry();
    add("geometry", QStringLiteral("%1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()));
    add("visible", e.isVisible());
    return s;
}

class KeptEditors : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        grid = new DataGrid;
        source = std::make_shared<TextSource>();
        grid->setRowSource(source);
        // A view does not own the delegate of a column; the grid is passed as its parent so that
        // it is deleted with the grid, unless a test deletes it earlier.
        grid->setItemDelegateForColumn(1, new DecimalCommaDelegate(grid));
        grid->setAllowUpdate(true);
        grid->resize(400, 200);
        grid->show();
    }
    void TearDown() override
    {
        // The grid goes before the base fixture is torn down; a test that has deleted it already
        // must have set the pointer to null.
        delete grid;
        FormsTest::TearDown();
    }

    // Makes the cell current, starts an edit and returns the widget the view holds for that cell.
    // The result is null when no editor opened or when it is not a QLineEdit.
    QLineEdit *open(int row, int column)
    {
        grid->setCurrentIndex(grid->model()->index(row, column));
        grid->edit(grid->currentIndex());
        return qobject_cast<QLineEdit *>(grid->indexWidget(grid->currentIndex()));
    }

    DataGrid *grid = nullptr;
    std::shared_ptr<TextSource> source;
};

TEST_F(KeptEditors, AnEditorOpensAsNewWhateverTheLastEditLeftInIt)
{
    // One way of leaving an editor. Whether or not the widget is used again, the next editor must
    // look new; kept tells which of the two is expected.
    struct Case {
        const char *left;
        bool kept;  // the same widget opens again
        std::function<void(QLineEdit &)> leave;
    };
    const QList<Case> cases = {
        {"typed text, undo steps, selection", true,
         [](QLineEdit &e) {
             // Undoing the insertion leaves a redo step behind, so both the history and the
             // selection have something to clear.
             e.insert(QStringLiteral("abc"));
             e.undo();
             e.setSelection(0, 2);
         }},
        {"read-only", true, [](QLineEdit &e) { e.setReadOnly(true); }},
        {"input mask", true, [](QLineEdit &e) { e.setInputMask(QStringLiteral("999")); }},
        {"length, echo, alignment", true,
         [](QLineEdit &e) {
             // A length limit cuts the text it finds, so "eka" becomes "ek"; were it to stay,
             // "toka" in the next cell would open as "to".
             e.setMaxLength(2);
             e.setEchoMode(QLineEdit::Password);
             e.setAlignment(Qt::AlignRight);
         }},
        {"frame, placeholder, drag, tip, move style", true,
         [](QLineEdit &e) {
             // Turned to the opposite of whatever the delegate chose, so the frame differs from a
             // new editor's in both columns.
             e.setFrame(!e.hasFrame());
             e.setPlaceholderText(QStringLiteral("?"));
             e.setDragEnabled(true);
             e.setToolTip(QStringLiteral("vihje"));
             e.setCursorMoveStyle(Qt::VisualMoveStyle);
         }},
        {"disabled, widths", true,
         [](QLineEdit &e) {
             // Limits left in place would force the next editor to at least 300 pixels and so show
             // in its geometry.
             e.setMinimumWidth(300);
             e.setMaximumWidth(310);
             e.setEnabled(false);
         }},
        {"clear button", true, [](QLineEdit &e) { e.setClearButtonEnabled(true); }},
        {"validator", false, [](QLineEdit &e) { e.setValidator(new QIntValidator(&e)); }},
        {"completer", false, [](QLineEdit &e) { e.setCompleter(new QCompleter(QStringList{"a"}, &e)); }},
        {"palette", false,
         [](QLineEdit &e) {
             QPalette p = e.palette();
             p.setColor(QPalette::Base, Qt::red);
             e.setPalette(p);
         }},
        {"font", false,
         [](QLineEdit &e) {
             QFont f = e.font();
             f.setBold(true);
             e.setFont(f);
         }},
        {"style sheet", false, [](QLineEdit &e) { e.setStyleSheet(QStringLiteral("color: red")); }},
        {"dynamic property", false, [](QLineEdit &e) { e.setProperty("merkki", 1); }},
        {"text margins", false, [](QLineEdit &e) { e.setTextMargins(5, 0, 0, 0); }},
        {"action", false, [](QLineEdit &e) { e.addAction(new QAction(&e), QLineEdit::LeadingPosition); }},
    };
    // Two columns, two rows and fifteen cases make sixty rounds, each checked against the state
    // recorded for its own cell.
    for (int column : {0, 1}) {
        for (int row : {1, 2}) {  // a value and Null
            QLineEdit *fresh = open(row, column);
            ASSERT_NE(fresh, nullptr);
            // Recorded for each cell separately, because the text, selection and geometry depend
            // on the cell.
            const QStringList asNew = stateOf(*fresh);
            grid->commitEdit();
            for (const Case &c : cases) {
                SCOPED_TRACE(std::string(c.left) + ", column " + std::to_string(column) + ", row " + std::to_string(row));
                // The spoiled edit is made in row 0, so whatever it commits leaves the values of
                // rows 1 and 2 as they were when recorded.
                QLineEdit *last = open(0, column);
                ASSERT_NE(last, nullptr);
                c.leave(*last);
                // A QPointer turns null when its widget is destroyed, so a new editor that happens
                // to get the old address is not taken for the old one.
                const QPointer<QLineEdit> left(last);
                grid->commitEdit();
                QLineEdit *next = open(row, column);
                ASSERT_NE(next, nullptr);
                EXPECT_EQ(next == left.data(), c.kept);
                EXPECT_EQ(stateOf(*next), asNew);
                grid->commitEdit();
                // Widgets given to deleteLater wait for an event loop, which this test does not
                // run, so their deletion is carried out here before the next case.
                QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        }
    }
}

TEST_F(KeptEditors, AKeptEditorTellsEachKeyAndChangeOnce)
{
    int keys = 0, changes = 0;
    QObject::connect(grid, &DataGrid::KeyDown, [&](int, int) { ++keys; });
    QObject::connect(grid, &DataGrid::Change, [&] { ++changes; });
    QLineEdit *first = open(0, 0);
    grid->commitEdit();
    for (int i = 0; i < 2; ++i) {
        QLineEdit *e = open(1, 0);
        // The same widget has to come back, or the counts below would say nothing about reuse. If
        // each opening hooked the editor up once more, the first key here would already count
        // twice.
        ASSERT_EQ(e, first);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(e, &press);
        EXPECT_EQ(keys, i + 1);
        EXPECT_EQ(changes, i + 1);
        grid->commitEdit();
    }
    // The first round turns "toka" into "x" and the second replaces that "x" with another; a key
    // added to the text instead would have left "xx".
    EXPECT_EQ(source->rows[1][0].toString(), QStringLiteral("x"));  // each key replaced the text selected on opening
}

TEST_F(KeptEditors, AKeptEditorGoesWithItsGridOrDelegate)
{
    // Column 1 is edited through its own delegate, so this editor is the one that must go when
    // that delegate is deleted.
    QPointer<QLineEdit> kept = open(0, 1);
    grid->commitEdit();
    ASSERT_FALSE(kept.isNull());
    EXPECT_TRUE(kept->isHidden());
    EXPECT_FALSE(grid->EditActive());
    delete grid->itemDelegateForColumn(1);
    // No events are handled after the delete, so the editor must be destroyed at once and not
    // merely scheduled for it.
    EXPECT_TRUE(kept.isNull());

    kept = open(0, 0);
    grid->commitEdit();
    ASSERT_FALSE(kept.isNull());
    delete grid;
    // Cleared so that TearDown deletes a null pointer, which does nothing, and not the same grid
    // again.
    grid = nullptr;
    EXPECT_TRUE(kept.isNull());
}

}  // namespace
