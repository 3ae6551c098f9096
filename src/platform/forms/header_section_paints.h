#pragma once
// A header's viewport painted section run by section run. The header paints every section between
// the left and right ends of its paint's bounding rect, but a cursor that moves from one column to
// another updates only those two sections: the sections between them are clipped away, yet each is
// laid out and its caption shaped. Split, each run of the sections the region reaches is painted
// alone, and the region's clip leaves the same pixels.
//
//   header->viewport()->installEventFilter(new HeaderSectionPaints(header));
#include <QObject>

class QHeaderView;

namespace platform::forms {

class HeaderSectionPaints : public QObject {
    Q_OBJECT
public:
    explicit HeaderSectionPaints(QHeaderView *header);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHeaderView *m_header;
    bool m_painting = false;  // the runs' own paints pass
};

}  // namespace platform::forms
