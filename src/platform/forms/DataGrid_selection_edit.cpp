// The data grid's selected rows as bookmarks, its leftmost shown column and the text of its current
// cell, as the old grids gave them (SelBookmarks, LeftCol, Text).
#include "platform/forms/DataGrid.h"

#include "platform/core/VbError.h"
#include "platform/dao/DaoErrors.h"
#include "platform/forms/RecordsetRowSource.h"

#include <QAbstractSpinBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QScrollBar>

namespace platform::forms {

namespace {

RecordsetRowSource *boundSource(const DataGrid &grid)
{
    return dynamic_cast<RecordsetRowSource *>(grid.rowSource().get());
}

QByteArray bookmarkOfRow(RecordsetRowSource &source, int row)
{
    platform::dao::Recordset reader = source.recordset().Clone();
    reader.setAbsolutePosition(row);
    return reader.Bookmark();
}

// The widget editing the current cell: the grid's open editor (a direct child of the viewport).
QWidget *openEditorWidget(const DataGrid &grid, bool editing)
{
    if (!editing)
        return nullptr;
    for (QWidget *child : grid.viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isHidden())
            return child;
    }
    return nullptr;
}

QLineEdit *editorLine(QWidget *editor)
{
    if (!editor)
        return nullptr;
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        return line;
    return editor->findChild<QLineEdit *>();
}

}  // namespace

QList<QByteArray> DataGrid::SelBookmarks() const
{
    QList<QByteArray> bookmarks;
    RecordsetRowSource *source = boundSource(*this);
    if (!source || !selectionModel())
        return bookmarks;
    // selectedRows lists the rows range by range, in the order the ranges were selected.
    for (const QModelIndex &index : selectionModel()->selectedRows())
        bookmarks.append(bookmarkOfRow(*source, index.row()));
    return bookmarks;
}

void DataGrid::addSelBookmark(const QByteArray &bookmark)
{
    RecordsetRowSource *source = boundSource(*this);
    for (int row = 0; source; ++row) {
        while (row >= model()->rowCount() && model()->canFetchMore({}))
            model()->fetchMore({});  // a grid that reads on demand: the row may not be shown yet
        if (row >= model()->rowCount())
            break;
        if (bookmarkOfRow(*source, row) == bookmark) {
            selectionModel()->select(model()->index(row, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
            return;
        }
    }
    throw platform::VbError(platform::dao::err::NotAValidBookmark, QStringLiteral("Kirjanmerkki ei kelpaa."));
}

void DataGrid::removeSelBookmark(int index)
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (index < 0 || index >= rows.size())
        throw platform::VbError(platform::err::SubscriptOutOfRange,
                                QStringLiteral("Valittujen rivien luettelossa ei ole kohtaa %1").arg(index));
    selectionModel()->select(rows.at(index), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

void DataGrid::clearSelBookmarks()
{
    selectionModel()->clearSelection();
}

int DataGrid::LeftCol() const
{
    const int column = columnAt(0);
    return column < 0 ? 0 : column;
}

void DataGrid::setLeftCol(int column)
{
    checkColumn(column);
    QHeaderView *header = horizontalHeader();
    const int target = header->visualIndex(column);
    QScrollBar *bar = horizontalScrollBar();
    // Scroll right from the far left until the column (or, when hidden, the next shown one) is
    // first, or the grid scrolls no further.
    for (int value = bar->minimum(); value <= bar->maximum(); ++value) {
        bar->setValue(value);
        const int first = columnAt(0);
        if (first < 0 || header->visualIndex(first) >= target)
            break;
    }
}

bool DataGrid::EditActive() const
{
    return rowEditorOpen() || openEditorWidget(*this, state() == EditingState) != nullptr;
}

QString DataGrid::Text() const
{
    if (QLineEdit *line = editorLine(openEditorWidget(*this, state() == EditingState)))
        return line->text();
    const QModelIndex current = currentIndex();
    return current.isValid() ? Text(current.row(), current.column()) : QString();
}

void DataGrid::setText(const QString &text)
{
    if (QLineEdit *line = editorLine(openEditorWidget(*this, state() == EditingState))) {
        line->setText(text);
        line->setCursorPosition(int(text.size()));
        return;
    }
    openEditor(text);
}

bool DataGrid::openEditor(const QString &text)
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return false;
    if (state() != EditingState && !edit(current, AllEditTriggers, nullptr))
        return false;
    QLineEdit *line = editorLine(openEditorWidget(*this, state() == EditingState));
    if (!line)
        return false;
    line->setText(text);
    line->deselect();
    line->setCursorPosition(int(text.size()));
    return true;
}

}  // namespace platform::forms
