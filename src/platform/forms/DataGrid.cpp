/*
 * Shows the rows of a RowSource in a QTableView through a private GridModel, which shares its
 * column settings and entry state with the grid by reference. Replacing the source rebuilds the
 * columns inside a model reset, while a refresh with unchanged fields keeps their settings and may
 * announce just the changed values. Edits run from the cell editor through setData, where a check
 * may refuse them, to the source, and closeEditor then reports the stored column. Current-row
 * moves are passed to the source, except while the syncing flag marks changes the grid makes
 * itself. GridColumn objects are light handles that read and write the grid's settings by column
 * number.
 */
#include "platform/forms/DataGrid.h"

#include "platform/core/VbError.h"
#include "platform/core/twips.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/RecordsetRowSource.h"
#include "platform/forms/figures.h"
#include "platform/forms/grid_shown_cells.h"
#include "platform/forms/gridformat.h"
#include "platform/forms/grid_header.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPointer>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <cmath>

namespace platform::forms {

namespace {

// One function serves every grid of the program, since the static lives as long as the process.
// Returning a reference lets setFormatFunction replace it in place.
DataGrid::FormatFunction &formatFunction()
{
    static DataGrid::FormatFunction f = formatCellValue;
    return f;
}

// Judges by the stored type, not the content: the text "12" is not numeric and neither is a bool,
// so under dbgGeneral both are aligned left.
bool isNumeric(const QVariant &value)
{
    const int t = value.typeId();
    return t == QMetaType::Int || t == QMetaType::UInt || t == QMetaType::LongLong || t == QMetaType::ULongLong ||
           t == QMetaType::Double || t == QMetaType::Float || t == QMetaType::Short || t == QMetaType::UShort ||
           t == QMetaType::Long || t == QMetaType::ULong;
}

// A cell's value as its editor takes it: numbers and dates as text read on a Finnish workstation
// (the editor is then a line edit, as in the old grids, not a spin box of the C locale).
QVariant editValue(const QVariant &value)
{
    const int t = value.typeId();
    // The empty format means the editor starts from the default text, not from the column's
    // NumberFormat. setData compares against this same text to see whether anything was changed.
    if (isNumeric(value) || t == QMetaType::QDate || t == QMetaType::QDateTime)
        return formatCellValue(value, QString());
    return value;
}

// State of the entry grids' block (new-row line, locks, cell-update checks).
struct EntryState {
    // rowCount counts the new-row line by this flag, so it may change only between the model's
    // begin and end.
    bool addNew = false;
    // Column numbers, not field names. resetColumns does not touch them, so a lock stays with its
    // position when another source is set.
    QSet<int> locked;
    DataGrid::BeforeColUpdateFunction beforeUpdate;
    bool refused = false;         // the last commit was refused: the editor stays
    bool refusedReverts = false;  // ... unless the grid shows the stored value again instead
    int pendingAfterUpdate = -1;  // the column stored by the last commit
    // Compared by address only and not dereferenced, so it may outlast the event. The key handlers
    // clear it once they have met the event.
    const QEvent *editorKey = nullptr;  // a key press already told from the editor
};

// The position in the vector is the column number that the model, the header and GridColumn use.
// The whole set is rebuilt when the source's fields change, which drops captions, formats and
// alignments set before.
struct ColumnSettings {
    QString dataField;
    QString caption;
    QString toolTip;
    QString format;
    int alignment = dbgGeneral;
    int hiddenWidth = -1;  // pixels, while the column is hidden
};

class GridModel : public QAbstractTableModel {
public:
    // The references point into DataGrid::Private, so the model sees a changed setting at once.
    // The view still has to be told, which is why the setters call headerChanged or columnChanged.
    GridModel(DataGrid *grid, std::vector<ColumnSettings> &columns, bool &allowUpdate, EntryState &entry)
        : QAbstractTableModel(grid), m_grid(grid), m_columns(columns), m_allowUpdate(allowUpdate), m_entry(entry)
    {
    }

    int sourceRows() const { return source ? source->rowCount() : 0; }
    // Every row of the source is shown, now and after a reset.
    bool showsAllRows() const { return !m_lazy && source && (source->allRowsRead() || source->reachesAnyRow()); }
    // The cells whose values differ from those last shown; a large grid's every cell.
    void valuesChanged(ShownCells &shown, const QModelIndex &editorCell)
    {
        const int rows = rowCount(), columns = columnCount();
        const bool noted = shown.noteChanged(*this, editorCell, [&](int row, int first, int last) {
            // Named roles tell these notices from a stored edit's, which names none.
            emit dataChanged(index(row, first), index(row, last),
                             {Qt::DisplayRole, Qt::EditRole, Qt::TextAlignmentRole});
        });
        // When noteChanged does not take the work, every cell is announced at once. The row and
        // column tests keep an empty grid from asking for a corner cell at -1.
        if (!noted && rows > 0 && columns > 0)
            emit dataChanged(index(0, 0), index(rows - 1, columns - 1));
    }
    // The new-row line follows every row: while the source reads on demand, it is not in view.
    bool isNewRowLine(int row) const { return m_entry.addNew && !m_lazy && row == sourceRows(); }

    // Null means an empty grid: the model then has no rows and data gives nothing.
    std::shared_ptr<RowSource> source;

    // Pairs with end(). The source, the columns and the new-row flag are swapped between the two
    // calls, so that the view drops its old indexes before the shape of the table changes.
    void begin() { beginResetModel(); }
    void end()
    {
        // Decided anew at each reset. Only a source that has unread rows and cannot reach any row
        // directly is shown piecemeal; it starts with the rows it has already read, and fetchMore
        // adds the rest.
        m_lazy = source && !source->allRowsRead() && !source->reachesAnyRow();
        m_shown = m_lazy ? source->rowsRead() : 0;
        endResetModel();
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        if (parent.isValid() || !source)
            return 0;
        if (m_lazy)
            return m_shown;
        return source->rowCount() + (m_entry.addNew ? 1 : 0);
    }

    // A source that reads on demand shows the rows read; scrolling down reads more. An entry grid's
    // new-row line follows the last row, so it appears once every row is read.
    bool canFetchMore(const QModelIndex &parent) const override
    {
        // Rows may have been read by another user of the source, so there is more to show either
        // when it has read past m_shown or when it has rows left to read.
        return !parent.isValid() && m_lazy && (m_shown < source->rowsRead() || !source->allRowsRead());
    }

    void fetchMore(const QModelIndex &parent) override
    {
        if (!canFetchMore(parent))
            return;
        // Reads only when every row already read is shown. The request is 64 or the number shown,
        // whichever is larger: 64 with 0 or 50 shown, 200 with 200 shown, so a long source needs
        // ever fewer rounds.
        if (m_shown >= source->rowsRead())
            source->readMoreRows(qMax(64, m_shown));
        const int now = source->rowsRead();
        if (now > m_shown) {
            // The insertion is announced before m_shown changes, because rowCount answers from
            // m_shown. With 64 shown and 128 read, rows 64 to 127 are announced.
            beginInsertRows({}, m_shown, now - 1);
            m_shown = now;
            endInsertRows();
        }
        // Once all rows are shown, rowCount switches from m_shown to the source's own count plus
        // the new-row line. That line appears at the moment m_lazy falls, so the switch lies
        // inside an announced insertion: with 130 rows, row 130 is inserted and the count goes
        // from 130 to 131.
        if (source->allRowsRead() && source->rowCount() == m_shown) {
            if (m_entry.addNew)
                beginInsertRows({}, m_shown, m_shown);
            m_lazy = false;
            if (m_entry.addNew)
                endInsertRows();
        }
    }

    // Reads on until the row is shown (or the rows end).
    void showRow(int row)
    {
        // Does nothing for a negative row, or for a source whose rows are all in view already.
        while (row >= rowCount() && canFetchMore({}))
            fetchMore({});
    }

    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_columns.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // The new-row line has no row in the source behind it, so it must be answered here, before
        // the source is asked for a value.
        if (!source || !index.isValid() || isNewRowLine(index.row()))
            return {};
        const ColumnSettings &column = m_columns.at(size_t(index.column()));
        switch (role) {
        case Qt::DisplayRole:
            return formatFunction()(source->value(index.row(), index.column()), column.format);
        case Qt::EditRole:
            return editValue(source->value(index.row(), index.column()));
        case Qt::ToolTipRole: {
            const QString tip = source->toolTip(index.row(), index.column());
            return tip.isEmpty() ? QVariant() : QVariant(tip);
        }
        case Qt::TextAlignmentRole: {
            int alignment = column.alignment;
            // The general alignment is chosen cell by cell from the raw value, before formatting:
            // a number goes right even when its format adds text, and everything else goes left.
            if (alignment == dbgGeneral)
                alignment = isNumeric(source->value(index.row(), index.column())) ? dbgRight : dbgLeft;
            const Qt::Alignment horizontal = alignment == dbgRight    ? Qt::AlignRight
                                             : alignment == dbgCenter ? Qt::AlignHCenter
                                                                      : Qt::AlignLeft;
            return QVariant::fromValue(horizontal | Qt::AlignVCenter);
        }
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
            section < int(m_columns.size()))
            return m_columns.at(size_t(section)).caption;
        if (orientation == Qt::Horizontal && role == Qt::ToolTipRole && section >= 0 &&
            section < int(m_columns.size()) && !m_columns.at(size_t(section)).toolTip.isEmpty())
            return m_columns.at(size_t(section)).toolTip;
        // Row headers and the remaining roles fall through to Qt's defaults, which number the rows
        // from 1.
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        // A cell can be edited only when the grid allows updates and its column is not locked. The
        // new-row line follows the same rule.
        if (m_allowUpdate && !m_entry.locked.contains(index.column()))
            f |= Qt::ItemIsEditable;
        return f;
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!source || role != Qt::EditRole || !m_allowUpdate)
            return false;
        QVariant checked = value;
        if (!isNewRowLine(index.row())) {
            // Leaving a cell without changing it stores nothing (an empty text leaves Null as it is).
            const QVariant old = editValue(source->value(index.row(), index.column()));
            // Both sides are compared as text because the editor was filled with editValue's text,
            // not with the stored number or date. Returning false here also skips the update check
            // and leaves pendingAfterUpdate alone, so no AfterColUpdate follows.
            const QString oldText = old.isValid() ? old.toString() : QString();
            if (oldText == checked.toString() && (old.isValid() || checked.toString().isEmpty()))
                return false;
        }
        if (m_entry.beforeUpdate && !m_entry.beforeUpdate(index.column(), checked)) {
            // The false result of setData does not reach the grid through Qt's delegate, so the
            // refusal is left in this flag for commitEdit and closeEditor to read.
            m_entry.refused = true;
            return false;
        }
        // Tested before the source is changed: after addRow the same row number belongs to a
        // stored row and the test would give another answer.
        const bool newRow = isNewRowLine(index.row());
        if (newRow && (!checked.isValid() || checked.toString().isEmpty()))
            return false;  // nothing typed into the new-row line adds no row
        try {
            if (newRow) {
                const int row = index.row();
                // The row typed into keeps its number and becomes a stored row, while a fresh
                // new-row line is announced below it. With 3 stored rows the entry is in row 3,
                // row 4 is announced, and the count goes from 4 to 5.
                beginInsertRows({}, row + 1, row + 1);
                const int added = source->addRow(index.column(), checked);
                endInsertRows();
                if (added < 0)
                    return false;
            } else if (!source->setValue(index.row(), index.column(), checked)) {
                return false;
            }
        } catch (const platform::VbError &e) {
            // An error from the source is shown to the user here rather than passed on through
            // Qt's event handling. It does not count as a refusal, so refused stays false and the
            // editor closes.
            MsgBox(e.description(), vbExclamation);
            return false;
        }
        // Only noted here: the editor is still open, and closeEditor emits AfterColUpdate once it
        // is gone.
        m_entry.pendingAfterUpdate = index.column();
        emit dataChanged(index, index);
        return true;
    }

    void headerChanged(int column) { emit headerDataChanged(Qt::Horizontal, column, column); }
    void columnChanged(int column)
    {
        emit dataChanged(index(0, column), index(qMax(0, rowCount() - 1), column));
    }

private:
    bool m_lazy = false;  // the source reads on demand: the view has the m_shown rows read so far
    int m_shown = 0;
    DataGrid *m_grid;
    std::vector<ColumnSettings> &m_columns;
    bool &m_allowUpdate;
    EntryState &m_entry;
};

}  // namespace

// The model keeps references to columns, allowUpdate and entry, so these must be changed in place
// and live as long as the model is used.
struct DataGrid::Private {
    std::vector<ColumnSettings> columns;
    bool allowUpdate = false;
    GridModel *model = nullptr;
    // Set while the grid itself moves the current row or resizes columns. The source is then not
    // moved, and RowColChange and ColResize are not emitted.
    bool syncing = false;
    EntryState entry;
    QPersistentModelIndex editing;  // the cell whose editor is open
    ShownCells shown;  // what valuesChanged last told the view of the cells
    // fitColumnsToContents: the width each delegate gave a cell's text, while the font and the style
    // stay those it was measured in. A cell's size depends on its text alone (the model gives no
    // font, icon or check of its own), so a grid bound again to the same rows measures nothing anew.
    // Captions likewise, in the header's font, while it shows no sort indicator.
    struct MeasuredWidths {
        QFont font, headerFont;
        const QStyle *style = nullptr;
        QHash<const QAbstractItemDelegate *, QHash<QString, int>> widths;
        QHash<QString, int> captions;
    } measured;
};

DataGrid::DataGrid(QWidget *parent) : QTableView(parent), d(std::make_unique<Private>())
{
    setHorizontalHeader(new GridHeader(Qt::Horizontal, this));
    setVerticalHeader(new GridHeader(Qt::Vertical, this));
    d->model = new GridModel(this, d->columns, d->allowUpdate, d->entry);
    // setModel creates the selection model, so the connection to currentRowChanged below can only
    // be made after it.
    setModel(d->model);
    setItemDelegate(new FigureDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Lets a column be made as narrow as 0 pixels, which GridColumn::setWidth accepts.
    horizontalHeader()->setMinimumSectionSize(0);
    // A caption wider than its column ends in "…" rather than losing letters at both ends.
    horizontalHeader()->setTextElideMode(Qt::ElideRight);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &) {
                if (d->syncing)
                    return;
                if (d->model->source && current.isValid()) {
                    try {
                        // The source follows the grid's current row. Its error is caught here
                        // because Qt does not support exceptions leaving a slot; RowColChange is
                        // emitted even then.
                        d->model->source->setCurrentRow(current.row());
                    } catch (const platform::VbError &e) {
                        MsgBox(e.description(), vbExclamation);
                    }
                }
                emit RowColChange();
            });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int) {
        if (!d->syncing)
            emit ColResize(column);
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit Scroll(); });
    // Rows or columns coming or going leave no cell's values known.
    const auto forget = [this] { d->shown.forget(); };
    connect(d->model, &QAbstractItemModel::modelReset, this, forget);
    connect(d->model, &QAbstractItemModel::rowsInserted, this, forget);
    connect(d->model, &QAbstractItemModel::rowsRemoved, this, forget);
    connect(d->model, &QAbstractItemModel::columnsInserted, this, forget);
    connect(d->model, &QAbstractItemModel::columnsRemoved, this, forget);
    connect(d->model, &QAbstractItemModel::layoutChanged, this, forget);
}

// Defined here, where Private is a complete type, as unique_ptr needs for deleting it.
DataGrid::~DataGrid() = default;

// Has to run between the model's begin and end, since columnCount reads the vector. A new column's
// caption is its field name until setCaption replaces it.
void DataGrid::resetColumns()
{
    d->columns.clear();
    const auto &source = d->model->source;
    const int count = source ? source->columnCount() : 0;
    for (int i = 0; i < count; ++i) {
        ColumnSettings c;
        c.dataField = source->columnName(i);
        c.caption = c.dataField;
        d->columns.push_back(c);
    }
}

void DataGrid::setRowSource(std::shared_ptr<RowSource> source)
{
    d->syncing = true;
    d->model->begin();
    d->model->source = std::move(source);
    resetColumns();
    d->model->end();
    // Columns of the new source start visible, whatever was hidden at the same positions before.
    for (int i = 0; i < int(d->columns.size()); ++i)
        setColumnHidden(i, false);
    d->syncing = false;
    // Comes after syncing is cleared, so a valid current row is handed back to the source and
    // RowColChange is emitted for it.
    if (d->model->source)
        setRow(d->model->source->currentRow());
}

void DataGrid::setRecordset(const platform::dao::Recordset &recordset)
{
    setRowSource(std::make_shared<RecordsetRowSource>(recordset));
}

const std::shared_ptr<RowSource> &DataGrid::rowSource() const
{
    return d->model->source;
}

// True when number, order and exact names of the fields match the settings. Only then do the
// settings still belong to the right columns and may be kept across a refresh.
bool DataGrid::sameFields() const
{
    const auto &source = d->model->source;
    bool same = source && source->columnCount() == int(d->columns.size());
    for (int i = 0; same && i < int(d->columns.size()); ++i)
        same = source->columnName(i) == d->columns[size_t(i)].dataField;
    return same;
}

void DataGrid::Refresh()
{
    if (const auto &source = d->model->source)
        source->refresh();
    resetToSource();
}

bool DataGrid::refreshValues()
{
    const auto &source = d->model->source;
    // Taken before the refresh, to be compared with the count after it.
    const int rows = d->model->rowCount();
    const bool editing = EditActive();
    if (source)
        source->refresh();
    // Telling values alone is enough only if the table keeps its shape: 20 rows before and 21
    // after need a reset. An open edit, changed fields or a source still read on demand also lead
    // to the reset. The result tells the caller which way was taken: true means no reset.
    if (!editing && d->model->showsAllRows() && sameFields() && d->model->rowCount() == rows) {
        valuesChanged();
        return true;
    }
    resetToSource();
    return false;
}

void DataGrid::valuesChanged()
{
    // The editing index covers editors noted by edit(). If the view is in its editing state
    // without one, the current cell is taken as the editor's.
    QModelIndex editorCell = d->editing;
    if (!editorCell.isValid() && state() == EditingState)
        editorCell = currentIndex();
    d->model->valuesChanged(d->shown, editorCell);
}

void DataGrid::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    // After painting, the values now on screen are noted for the next valuesChanged to compare
    // with. With nothing known yet there is nothing to add to, and the search for rows is saved.
    if (!d->shown.anyKnown())
        return;
    const QRegion &region = event->region();
    int first = 0, last = d->model->rowCount() - 1;
    // The region's top and bottom give a row range only while the rows stand in their own order.
    // Once some were moved, every row is tested against the region.
    if (!verticalHeader()->sectionsMoved()) {
        // The rows in their own order: those the region reaches.
        const QRect bounds = region.boundingRect();
        first = rowAt(bounds.top());
        if (first < 0)
            return;  // below the rows
        // rowAt gives -1 below the last row, and last then stays at the final row: with 10 rows
        // and a region from row 3 into the blank area, rows 3 to 9 are noted.
        if (const int bottom = rowAt(bounds.bottom()); bottom >= 0)
            last = bottom;
    }
    d->shown.painted(*d->model, first, last,
                     [&](const QModelIndex &index) { return region.intersects(visualRect(index)); });
}

void DataGrid::resetToSource()
{
    const auto &source = d->model->source;
    if (!sameFields()) {
        // The parameter is taken by value, so this reference into the model is copied before the
        // model's own pointer is replaced.
        setRowSource(source);
        return;
    }
    // Keep the widths and hidden columns across the reset.
    std::vector<int> widths;
    std::vector<bool> hidden;
    for (int i = 0; i < int(d->columns.size()); ++i) {
        hidden.push_back(isColumnHidden(i));
        widths.push_back(columnWidth(i));
    }
    d->syncing = true;
    // Nothing is swapped between the two calls: the reset makes the view ask for everything again,
    // and end() decides anew whether the source is read on demand.
    d->model->begin();
    d->model->end();
    for (int i = 0; i < int(d->columns.size()); ++i) {
        // A hidden column measures 0 here, so its width is not put back. The width to show it with
        // stays in hiddenWidth.
        if (!hidden[size_t(i)])
            setColumnWidth(i, widths[size_t(i)]);
        setColumnHidden(i, hidden[size_t(i)]);
    }
    d->syncing = false;
    setRow(source ? source->currentRow() : -1);
}

int DataGrid::ColumnCount() const
{
    return int(d->columns.size());
}

void DataGrid::checkColumn(int index) const
{
    if (index < 0 || index >= int(d->columns.size()))
        throw platform::VbError(platform::err::SubscriptOutOfRange,
                                QStringLiteral("Sarakkeen numero %1 on sallitun alueen ulkopuolella").arg(index));
}

GridColumn DataGrid::Columns(int index)
{
    checkColumn(index);
    // The handle carries a column number, not a field, so after the columns are rebuilt it means
    // whatever column stands at that number.
    return GridColumn(this, index);
}

// Ignores case, and the first match wins if two fields have the same name.
GridColumn DataGrid::Columns(const QString &dataField)
{
    for (int i = 0; i < int(d->columns.size()); ++i) {
        if (d->columns[size_t(i)].dataField.compare(dataField, Qt::CaseInsensitive) == 0)
            return GridColumn(this, i);
    }
    throw platform::VbError(platform::err::ItemNotFound,
                            QStringLiteral("Saraketta '%1' ei ole tässä kokoelmassa").arg(dataField));
}

int DataGrid::Row() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void DataGrid::setRow(int row)
{
    // Reading on comes first, or a row further down an on-demand source would look out of range.
    d->model->showRow(row);
    if (row < 0 || row >= d->model->rowCount()) {
        // A row outside the grid leaves no current cell. That is done silently: the source keeps
        // its position and RowColChange is not emitted.
        d->syncing = true;
        setCurrentIndex(QModelIndex());
        d->syncing = false;
        return;
    }
    // Keeps the current column. With no current cell the column is -1, and 0 is used.
    const int column = qMax(0, currentIndex().column());
    setCurrentIndex(d->model->index(row, column));
}

bool DataGrid::AllowUpdate() const
{
    return d->allowUpdate;
}

void DataGrid::setAllowUpdate(bool allow)
{
    d->allowUpdate = allow;
}

// A bad column raises an error, but a bad row, like the new-row line, gives an empty text.
QString DataGrid::Text(int row, int column) const
{
    checkColumn(column);
    return d->model->data(d->model->index(row, column), Qt::DisplayRole).toString();
}

QString DataGrid::ShownText(int row, int column) const
{
    checkColumn(column);
    const QModelIndex index = d->model->index(row, column);
    const auto *figures = qobject_cast<const FigureDelegate *>(itemDelegateForIndex(index));
    if (!figures)
        return Text(row, column);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int grid = showGrid() ? 1 : 0;
    // The cell as it is drawn, less the grid line, because the delegate's text can depend on the
    // room it has. Other delegates get the full text from Text().
    option.rect = QRect(0, 0, columnWidth(column) - grid, rowHeight(row) - grid);
    return figures->shownText(option, index);
}

// For an advance of 40.3 pixels, a frame margin of 2 and a visible grid: 41 + 1 + 2 * 3 + 1 = 49.
int DataGrid::cellWidthFor(const QString &text) const
{
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // Whole pixels above the text's own width, which may have a fraction.
    return int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text))) + 1 + 2 * margin + (showGrid() ? 1 : 0);
}

int DataGrid::captionWidth(int column) const
{
    checkColumn(column);
    return horizontalHeader()->sectionSizeHint(column);
}

void DataGrid::fitColumnsToContents(int maxTwips)
{
    const int most = platform::twips::toPixels(maxTwips);
    // The first rows stand for the rest, whatever part of them the grid shows now.
    const int rows = qMin(d->model->rowCount(), 50);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    Private::MeasuredWidths &measured = d->measured;
    const QHeaderView *header = horizontalHeader();
    // The cached widths hold for one style and one pair of fonts, so a change in any of the three
    // drops them all.
    if (measured.style != style() || measured.font != font() || measured.headerFont != header->font()) {
        measured.widths.clear();
        measured.captions.clear();
        measured.style = style();
        measured.font = font();
        measured.headerFont = header->font();
    }
    auto captionWidthOf = [&](int column) {
        // The sort indicator takes room of its own in the header, so the width then no longer
        // depends on the caption alone and is measured each time.
        if (header->isSortIndicatorShown())
            return captionWidth(column);
        const QString &caption = d->columns.at(size_t(column)).caption;
        auto found = measured.captions.constFind(caption);
        if (found == measured.captions.cend()) {
            if (measured.captions.size() >= 4096)
                measured.captions.clear();
            found = measured.captions.insert(caption, captionWidth(column));
        }
        return *found;
    };
    d->syncing = true;
    for (int i = 0; i < int(d->columns.size()); ++i) {
        if (isColumnHidden(i))
            continue;
        int width = captionWidthOf(i);
        // Stops as soon as the limit is reached. With a limit of 200, a caption of 80 and texts of
        // 120 and 210, the second text ends the loop and the column becomes 200 wide.
        for (int r = 0; r < rows && width < most; ++r) {
            const QModelIndex index = d->model->index(r, i);
            const QAbstractItemDelegate *delegate = itemDelegateForIndex(index);
            QHash<QString, int> &known = measured.widths[delegate];
            const QString text = d->model->data(index, Qt::DisplayRole).toString();
            auto found = known.constFind(text);
            if (found == known.cend()) {
                if (known.size() >= 4096)  // bounded: the first rows of a grid rarely hold so many texts
                    known.clear();
                found = known.insert(text, delegate->sizeHint(option, index).width());
            }
            // The grid line is added outside the cache, so switching the grid on or off leaves the
            // measured widths valid.
            width = qMax(width, *found + (showGrid() ? 1 : 0));
        }
        setColumnWidth(i, qMin(most, width));
    }
    d->syncing = false;
}

void DataGrid::setFormatFunction(FormatFunction format)
{
    // An empty function brings back formatCellValue. Open grids get no notice, so they show the
    // new format when their cells are next drawn.
    formatFunction() = format ? std::move(format) : FormatFunction(formatCellValue);
}

QString GridColumn::DataField() const
{
    return m_grid->d->columns.at(size_t(m_index)).dataField;
}

QString GridColumn::Caption() const
{
    return m_grid->d->columns.at(size_t(m_index)).caption;
}

// A setting that changes nothing tells the model nothing: each notice lays the header out again, and
// a batch sets the same columns for every document.
void GridColumn::setCaption(const QString &caption)
{
    QString &c = m_grid->d->columns.at(size_t(m_index)).caption;
    if (c == caption)
        return;
    c = caption;
    m_grid->d->model->headerChanged(m_index);
}

QString GridColumn::ToolTip() const
{
    return m_grid->d->columns.at(size_t(m_index)).toolTip;
}

void GridColumn::setToolTip(const QString &tip)
{
    // Needs no notice to the model: the header asks for the tip when it is about to show it.
    m_grid->d->columns.at(size_t(m_index)).toolTip = tip;
}

int GridColumn::Width() const
{
    const ColumnSettings &c = m_grid->d->columns.at(size_t(m_index));
    // A hidden column answers with the width it would be shown at, or 0 if none was noted.
    const int pixels = m_grid->isColumnHidden(m_index) ? c.hiddenWidth : m_grid->columnWidth(m_index);
    return platform::twips::fromPixels(qMax(0, pixels));
}

void GridColumn::setWidth(int twips)
{
    const int pixels = qMax(0, platform::twips::toPixels(twips));
    // Qt gives a hidden column no width, so the value is kept in hiddenWidth and applied by
    // setVisible(true).
    if (m_grid->isColumnHidden(m_index))
        m_grid->d->columns.at(size_t(m_index)).hiddenWidth = pixels;
    else
        m_grid->setColumnWidth(m_index, pixels);
}

bool GridColumn::Visible() const
{
    return !m_grid->isColumnHidden(m_index);
}

void GridColumn::setVisible(bool visible)
{
    ColumnSettings &c = m_grid->d->columns.at(size_t(m_index));
    if (visible == Visible())
        return;
    if (visible) {
        m_grid->setColumnHidden(m_index, false);
        // For example, a column 80 pixels wide is hidden, given 120 while hidden, and comes back
        // at 120. The value -1 means no width was noted, and Qt's own is left.
        if (c.hiddenWidth >= 0)
            m_grid->setColumnWidth(m_index, c.hiddenWidth);
        c.hiddenWidth = -1;
    } else {
        // Read before hiding, because a hidden column's width is 0.
        c.hiddenWidth = m_grid->columnWidth(m_index);
        m_grid->setColumnHidden(m_index, true);
    }
}

QString GridColumn::NumberFormat() const
{
    return m_grid->d->columns.at(size_t(m_index)).format;
}

void GridColumn::setNumberFormat(const QString &format)
{
    QString &f = m_grid->d->columns.at(size_t(m_index)).format;
    if (f == format)
        return;
    f = format;
    m_grid->d->model->columnChanged(m_index);
}

int GridColumn::Alignment() const
{
    return m_grid->d->columns.at(size_t(m_index)).alignment;
}

void GridColumn::setAlignment(int alignment)
{
    int &a = m_grid->d->columns.at(size_t(m_index)).alignment;
    if (a == alignment)
        return;
    a = alignment;
    m_grid->d->model->columnChanged(m_index);
}

}  // namespace platform::forms

// --- Entry grids ----------------------------------------------------------------------------------

namespace platform::forms {

bool DataGrid::AllowAddNew() const
{
    return d->entry.addNew;
}

void DataGrid::setAllowAddNew(bool allow)
{
    if (allow == d->entry.addNew)
        return;
    d->syncing = true;
    // The new-row line changes rowCount by one, so the flag is switched inside a reset.
    d->model->begin();
    d->entry.addNew = allow;
    d->model->end();
    d->syncing = false;
}

int DataGrid::RowCount() const
{
    return d->model->sourceRows();
}

int DataGrid::Col() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : -1;
}

void DataGrid::setCol(int column)
{
    checkColumn(column);
    // With no current row the cell in row 0 is taken. In a grid without rows the call does nothing
    // beyond checking the column.
    const int row = qMax(0, Row());
    if (row < d->model->rowCount())
        setCurrentIndex(d->model->index(row, column));
}

void DataGrid::moveTo(int row, int column)
{
    checkColumn(column);
    d->model->showRow(row);
    // Unlike setRow, a row outside the grid leaves the current cell as it is.
    if (row >= 0 && row < d->model->rowCount())
        setCurrentIndex(d->model->index(row, column));
}

bool DataGrid::rowEditorOpen() const
{
    // Both tests are needed: a reset makes the persistent index invalid, and a valid index may
    // have no editor any more.
    return d->editing.isValid() && indexWidget(d->editing) != nullptr;
}

int DataGrid::EditRow() const
{
    return rowEditorOpen() ? d->editing.row() : -1;
}

bool DataGrid::commitEdit()
{
    if (!rowEditorOpen())
        return true;
    QWidget *editor = indexWidget(d->editing);
    // commitData leads through the delegate to setData, which sets the flag again if the check
    // refuses. Clearing it first keeps an earlier refusal out of the answer.
    d->entry.refused = false;
    commitData(editor);
    // Read before closeEditor, which clears the flag. After a refusal that call leaves the editor
    // open, unless refused values revert.
    const bool accepted = !d->entry.refused;
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return accepted;
}

void DataGrid::setColumnLocked(int column, bool locked)
{
    if (locked)
        d->entry.locked.insert(column);
    else
        d->entry.locked.remove(column);
}

bool DataGrid::ColumnLocked(int column) const
{
    return d->entry.locked.contains(column);
}

void DataGrid::setBeforeColUpdate(BeforeColUpdateFunction check)
{
    // An empty function removes the check, since setData tests for one before calling it.
    d->entry.beforeUpdate = std::move(check);
}

bool DataGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (!QTableView::edit(index, trigger, event))
        return false;
    QWidget *editor = indexWidget(index);
    // Qt may call edit again for the cell already being edited, and Change must not be emitted
    // twice for its opening key. An edit that opened no widget is not noted.
    if (editor && d->editing != index) {
        d->editing = index;
        editor->installEventFilter(this);
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            // Once: a cell's editor is opened again for a later cell (figures.h).
            connect(line, &QLineEdit::textEdited, this, &DataGrid::Change, Qt::UniqueConnection);
            // The key that opened the editor was typed into it before the connection.
            if (trigger == AnyKeyPressed && line->isModified())
                emit Change();
        }
    }
    return true;
}

void DataGrid::setRefusedValueReverts(bool reverts)
{
    d->entry.refusedReverts = reverts;
}

void DataGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (d->entry.refused && d->entry.refusedReverts) {
        // The stored value stays: the editor closes as it would have, and nothing was stored.
        d->entry.refused = false;
        d->entry.pendingAfterUpdate = -1;
    }
    if (d->entry.refused) {
        // The check refused the value: the editor stays open with the text as typed.
        d->entry.refused = false;
        d->entry.pendingAfterUpdate = -1;
        editor->setFocus();
        return;
    }
    // Cleared before the signal below, so that a handler of AfterColUpdate finds no editor open
    // and may start another edit or move on.
    d->editing = QPersistentModelIndex();
    // Copied and reset first, because a handler may commit another cell before this call returns.
    // It is -1 when nothing was stored, as after Escape, and no signal follows.
    const int stored = d->entry.pendingAfterUpdate;
    d->entry.pendingAfterUpdate = -1;
    QTableView::closeEditor(editor, hint);
    if (stored >= 0)
        emit AfterColUpdate(stored);
}

void DataGrid::keyPressEvent(QKeyEvent *event)
{
    // A key the editor leaves unhandled travels up to the grid as the same event object.
    // eventFilter has already emitted KeyDown for it, so it is not told twice.
    if (event != d->entry.editorKey)
        emit KeyDown(vbKeyCode(event->key()), vbShiftState(event->modifiers()));
    d->entry.editorKey = nullptr;
    QTableView::keyPressEvent(event);
}

void DataGrid::keyReleaseEvent(QKeyEvent *event)
{
    // A handler of the key may close the grid's window and so delete the grid.
    const QPointer<DataGrid> self(this);
    // A key held down sends repeated releases, which are left out: KeyUp is emitted once, when the
    // key is let go.
    if (!event->isAutoRepeat() && event != d->entry.editorKey)
        emit KeyUp(vbKeyCode(event->key()), vbShiftState(event->modifiers()));
    if (!self)
        return;
    d->entry.editorKey = nullptr;
    QTableView::keyReleaseEvent(event);
}

bool DataGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Keys pressed in the cell editor count as the grid's.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && d->editing.isValid() &&
        indexWidget(d->editing) == watched) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Marked before the signal is emitted, so the mark is in place when the same event reaches
        // keyPressEvent.
        d->entry.editorKey = event;
        emit KeyDown(vbKeyCode(key->key()), vbShiftState(key->modifiers()));
    }
    // The editor keeps its key releases: they are the grid's too.
    if (event->type() == QEvent::KeyRelease && watched->isWidgetType() && d->editing.isValid() &&
        indexWidget(d->editing) == watched) {
        auto *key = static_cast<QKeyEvent *>(event);
        d->entry.editorKey = event;
        const QPointer<DataGrid> self(this);
        if (!key->isAutoRepeat())
            emit KeyUp(vbKeyCode(key->key()), vbShiftState(key->modifiers()));
        if (!self)
            return true;
    }
    return QTableView::eventFilter(watched, event);
}

int DataGrid::vbKeyCode(int qtKey)
{
    // Visual Basic's function key codes run on from 112, as Qt's do from Key_F1: F5 gives 112 + 4
    // = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    // Qt's values for digits and capital letters are their character codes, which are the Visual
    // Basic key codes too: A is 65 in both.
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey;
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    // Qt reports Shift+Tab as Backtab. Both give 9, and the shift shows in vbShiftState.
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Period: return 190;
    default: return qtKey & 0xffff;
    }
}

int DataGrid::vbShiftState(Qt::KeyboardModifiers modifiers)
{
    // The bits add up, so Shift with Ctrl gives 3 and all three keys give 7. Other modifiers, such
    // as the keypad flag, are dropped.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

}  // namespace platform::forms
