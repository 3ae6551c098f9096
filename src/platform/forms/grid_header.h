#pragma once
// The header of a data grid: QTableView's own (clickable sections highlighted by the selection),
// painted run by run of sections (header_section_paints.h), and updated for a change of selection
// only where a section's look can change. A section is drawn as raised, highlighted or sunk by
// whether its row (column) has selected cells and whether all of them are selected; a cursor that
// moves along a row leaves its row's section as it was, and the section is not painted again.
#include <QHeaderView>

namespace platform::forms {

class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    GridHeader(Qt::Orientation orientation, QWidget *parent);

protected:
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

private:
    // Some but not all of the section's cells are in the selection; false when that cannot be told.
    bool partlySelected(const QItemSelection &selection, int section) const;
};

}  // namespace platform::forms
