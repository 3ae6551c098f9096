#include "platform/forms/DataGrid.h"

#include "platform/core/VbError.h"
#include "platform/core/twips.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/RecordsetRowSource.h"
#include "platform/forms/gridformat.h"

#include <QAbstractTableModel>
#include <QHeaderView>

namespace platform::forms {

namespace {

DataGrid::FormatFunction &formatFunction()
{
    static DataGrid::FormatFunction f = formatCellValue;
    return f;
}

bool isNumeric(const QVariant &value)
{
    const int t = value.typeId();
    return t == QMetaType::Int || t == QMetaType::UInt || t == QMetaType::LongLong || t == QMetaType::ULongLong ||
           t == QMetaType::Double || t == QMetaType::Float || t == QMetaType::Short || t == QMetaType::UShort ||
           t == QMetaType::Long || t == QMetaType::ULong;
}

struct ColumnSettings {
    QString dataField;
    QString caption;
    QString format;
    int alignment = dbgGeneral;
    int hiddenWidth = -1;  // pixels, while the column is hidden
};

class GridModel : public QAbstractTableModel {
public:
    GridModel(DataGrid *grid, std::vector<ColumnSettings> &columns, bool &allowUpdate)
        : QAbstractTableModel(grid), m_grid(grid), m_columns(columns), m_allowUpdate(allowUpdate)
    {
    }

    std::shared_ptr<RowSource> source;

    void begin() { beginResetModel(); }
    void end() { endResetModel(); }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() || !source ? 0 : source->rowCount();
    }

    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_columns.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!source || !index.isValid())
            return {};
        const ColumnSettings &column = m_columns.at(size_t(index.column()));
        switch (role) {
        case Qt::DisplayRole:
            return formatFunction()(source->value(index.row(), index.column()), column.format);
        case Qt::EditRole:
            return source->value(index.row(), index.column());
        case Qt::TextAlignmentRole: {
            int alignment = column.alignment;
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
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        if (m_allowUpdate)
            f |= Qt::ItemIsEditable;
        return f;
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!source || role != Qt::EditRole || !m_allowUpdate)
            return false;
        try {
            if (!source->setValue(index.row(), index.column(), value))
                return false;
        } catch (const platform::VbError &e) {
            MsgBox(e.description(), vbExclamation);
            return false;
        }
        emit dataChanged(index, index);
        return true;
    }

    void headerChanged(int column) { emit headerDataChanged(Qt::Horizontal, column, column); }
    void columnChanged(int column)
    {
        emit dataChanged(index(0, column), index(qMax(0, rowCount() - 1), column));
    }

private:
    DataGrid *m_grid;
    std::vector<ColumnSettings> &m_columns;
    bool &m_allowUpdate;
};

}  // namespace

struct DataGrid::Private {
    std::vector<ColumnSettings> columns;
    bool allowUpdate = false;
    GridModel *model = nullptr;
    bool syncing = false;
};

DataGrid::DataGrid(QWidget *parent) : QTableView(parent), d(std::make_unique<Private>())
{
    d->model = new GridModel(this, d->columns, d->allowUpdate);
    setModel(d->model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    horizontalHeader()->setMinimumSectionSize(0);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &) {
                if (d->syncing)
                    return;
                if (d->model->source && current.isValid()) {
                    try {
                        d->model->source->setCurrentRow(current.row());
                    } catch (const platform::VbError &e) {
                        MsgBox(e.description(), vbExclamation);
                    }
                }
                emit RowColChange();
            });
}

DataGrid::~DataGrid() = default;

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
    for (int i = 0; i < int(d->columns.size()); ++i)
        setColumnHidden(i, false);
    d->syncing = false;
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

void DataGrid::Refresh()
{
    const auto &source = d->model->source;
    if (source)
        source->refresh();
    bool same = source && source->columnCount() == int(d->columns.size());
    for (int i = 0; same && i < int(d->columns.size()); ++i)
        same = source->columnName(i) == d->columns[size_t(i)].dataField;
    if (!same) {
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
    d->model->begin();
    d->model->end();
    for (int i = 0; i < int(d->columns.size()); ++i) {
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
    return GridColumn(this, index);
}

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
    if (row < 0 || row >= d->model->rowCount()) {
        d->syncing = true;
        setCurrentIndex(QModelIndex());
        d->syncing = false;
        return;
    }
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

QString DataGrid::Text(int row, int column) const
{
    checkColumn(column);
    return d->model->data(d->model->index(row, column), Qt::DisplayRole).toString();
}

void DataGrid::setFormatFunction(FormatFunction format)
{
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

void GridColumn::setCaption(const QString &caption)
{
    m_grid->d->columns.at(size_t(m_index)).caption = caption;
    m_grid->d->model->headerChanged(m_index);
}

int GridColumn::Width() const
{
    const ColumnSettings &c = m_grid->d->columns.at(size_t(m_index));
    const int pixels = m_grid->isColumnHidden(m_index) ? c.hiddenWidth : m_grid->columnWidth(m_index);
    return platform::twips::fromPixels(qMax(0, pixels));
}

void GridColumn::setWidth(int twips)
{
    const int pixels = qMax(0, platform::twips::toPixels(twips));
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
        if (c.hiddenWidth >= 0)
            m_grid->setColumnWidth(m_index, c.hiddenWidth);
        c.hiddenWidth = -1;
    } else {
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
    m_grid->d->columns.at(size_t(m_index)).format = format;
    m_grid->d->model->columnChanged(m_index);
}

int GridColumn::Alignment() const
{
    return m_grid->d->columns.at(size_t(m_index)).alignment;
}

void GridColumn::setAlignment(int alignment)
{
    m_grid->d->columns.at(size_t(m_index)).alignment = alignment;
    m_grid->d->model->columnChanged(m_index);
}

}  // namespace platform::forms
