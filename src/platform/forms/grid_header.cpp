#include "platform/forms/grid_header.h"

#include "platform/forms/header_section_paints.h"

#include <QItemSelectionModel>
#include <QSet>

namespace platform::forms {

namespace {

// A change reaching more sections, or a section of more cells, updates as QHeaderView does.
constexpr int kMostSections = 64;
constexpr int kMostCells = 256;

}  // namespace

GridHeader::GridHeader(Qt::Orientation orientation, QWidget *parent) : QHeaderView(orientation, parent)
{
    // As QTableView makes its own headers.
    setSectionsClickable(true);
    setHighlightSections(true);
    viewport()->installEventFilter(new HeaderSectionPaints(this));
}

bool GridHeader::partlySelected(const QItemSelection &selection, int section) const
{
    const QAbstractItemModel *m = model();
    const QModelIndex root = rootIndex();
    const bool horizontal = orientation() == Qt::Horizontal;
    const int cells = horizontal ? m->rowCount(root) : m->columnCount(root);
    if (cells > kMostCells)
        return false;
    // Cells that cannot be selected would count as selected to the header.
    for (int i = 0; i < cells; ++i) {
        const QModelIndex cell = horizontal ? m->index(i, section, root) : m->index(section, i, root);
        if ((m->flags(cell) & (Qt::ItemIsSelectable | Qt::ItemIsEnabled)) != (Qt::ItemIsSelectable | Qt::ItemIsEnabled))
            return false;
    }
    // Ranges that overlap count too many cells, so an overlap can only make a section look whole.
    qint64 selected = 0;
    for (const QItemSelectionRange &range : selection) {
        if (range.parent() != root)
            continue;
        if (horizontal ? (range.left() <= section && section <= range.right())
                       : (range.top() <= section && section <= range.bottom()))
            selected += horizontal ? range.height() : range.width();
    }
    return selected > 0 && selected < cells;
}

void GridHeader::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    const QItemSelectionModel *selection = selectionModel();
    if (!selection || !model() || !sectionsClickable() || !highlightSections()) {
        QHeaderView::selectionChanged(selected, deselected);
        return;
    }
    const bool horizontal = orientation() == Qt::Horizontal;
    QSet<int> sections;
    for (const QItemSelection *change : {&selected, &deselected}) {
        for (const QItemSelectionRange &range : *change) {
            const int first = horizontal ? range.left() : range.top();
            const int last = horizontal ? range.right() : range.bottom();
            if (last - first >= kMostSections || sections.size() >= kMostSections) {
                QHeaderView::selectionChanged(selected, deselected);
                return;
            }
            for (int s = first; s <= last; ++s)
                sections.insert(s);
        }
    }
    const QItemSelection now = selection->selection();
    QItemSelection before = now;
    before.merge(selected, QItemSelectionModel::Deselect);
    before.merge(deselected, QItemSelectionModel::Select);
    for (const int s : sections) {
        if (!partlySelected(before, s) || !partlySelected(now, s)) {
            QHeaderView::selectionChanged(selected, deselected);
            return;
        }
    }
    // Every section the change reaches had some but not all of its cells selected and still has:
    // each looks as it did, and so do its neighbours, drawn by whether it is wholly selected.
}

}  // namespace platform::forms
