/*
 * Splits a header's paint event into one event per run of neighbouring sections, so that sections
 * lying between the runs are not asked for. The filter maps the region's rects to visual sections,
 * merges them into runs and sends each to the viewport itself. Whenever splitting does not apply
 * or gains nothing, it returns false and the header paints the event whole.
 */
#include "platform/forms/header_section_paints.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QPaintEvent>
#include <algorithm>
#include <vector>

namespace platform::forms {

HeaderSectionPaints::HeaderSectionPaints(QHeaderView *header) : QObject(header), m_header(header) {}

bool HeaderSectionPaints::eventFilter(QObject *watched, QEvent *event)
{
    // The part events come through this same filter; m_painting lets them pass on to the header
    // instead of being split again.
    if (event->type() != QEvent::Paint || m_painting || watched != m_header->viewport())
        return false;
    const QRegion &region = static_cast<QPaintEvent *>(event)->region();
    if (region.rectCount() < 2 || m_header->isRightToLeft())
        return false;
    const bool horizontal = m_header->orientation() == Qt::Horizontal;
    // The visual sections each rect reaches; a rect beyond the sections (where the header paints
    // its empty area) leaves the paint whole.
    struct Run {
        int first, last;
        QRect rect;
    };
    std::vector<Run> runs;
    for (const QRect &r : region) {
        const int first = m_header->visualIndexAt(horizontal ? r.left() : r.top());
        const int last = m_header->visualIndexAt(horizontal ? r.right() : r.bottom());
        if (first < 0 || last < 0)
            return false;
        runs.push_back({qMin(first, last), qMax(first, last), r});
    }
    std::sort(runs.begin(), runs.end(), [](const Run &a, const Run &b) { return a.first < b.first; });
    std::vector<Run> merged;
    for (const Run &run : runs) {
        // Sorted by first section, a run can only join the last merged one. Sections 2 to 3 and 4
        // become 2 to 4, while 6 starts a new run.
        if (!merged.empty() && run.first <= merged.back().last + 1) {
            merged.back().last = qMax(merged.back().last, run.last);
            merged.back().rect |= run.rect;
        } else {
            merged.push_back(run);
        }
    }
    if (merged.size() < 2)
        return false;
    m_painting = true;
    for (const Run &run : merged) {
        QPaintEvent part(run.rect);
        QCoreApplication::sendEvent(watched, &part);
    }
    m_painting = false;
    // The parts were delivered synchronously, so the original event is stopped here; otherwise the
    // header would paint it all again.
    return true;
}

}  // namespace platform::forms
