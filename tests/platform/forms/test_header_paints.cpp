// A header painted run by run of the sections its paint reaches gives the same pixels as a header
// painted whole: the captions of a current column and of a selected row, sections far apart and
// side by side, and a rect beyond the last section. A change of selection updates the sections whose
// look it changes.
#include "platform/forms/DataGrid.h"
#include "platform/forms/header_section_paints.h"

#include <QApplication>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QPixmap>
#include <QScreen>
#include <QHeaderView>
#include <QImage>
#include <QPaintEvent>
#include <QSet>
#include <QStyle>
#include <QStyleFactory>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace platform::forms;

namespace {

// The first test paints chosen regions of a header twice, with its HeaderSectionPaints event
// filter at work and with that filter taken off, and compares the pictures and the number of paint
// events. The second takes one grid through a chain of selection changes and compares what stands
// on the screen with a fresh painting after each. Both watch the paints of a single viewport
// through a counter installed on the application for just the stretch being measured.
struct CaptionedRows : RowSource {
    int columnCount() const override { return 6; }
    QString columnName(int c) const override
    {
        static const char *names[] = {"Tuotenumero", "Nimike", "Piilossa", "Määrä", "Yksikkö", "Á-hinta"};
        return QString::fromUtf8(names[c]);
    }
    int rowCount() const override { return 5; }
    QVariant value(int r, int c) const override { return r * 10 + c; }
};

// Counts the paint events sent to one widget. It is installed on the application, whose filters
// run before those of the widget itself, so a paint that another filter on the viewport takes over
// is still counted. It returns false to let the event go on, and counts nothing until watched is
// set.
struct PaintCount : QObject {
    QObject *watched = nullptr;
    int paints = 0;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == watched && e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

QImage rendered(QHeaderView &header, const QRegion &region)
{
    QImage image(header.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    // A transparent start gives the pixels outside the region the same value in both pictures, so
    // only what was painted can differ.
    image.fill(Qt::transparent);
    header.viewport()->render(&image, QPoint(), region);
    return image;
}

// Gives the section's rect in viewport coordinates: its own extent along the header and the
// viewport's full extent across it.
QRect sectionRect(const QHeaderView &header, int logical)
{
    const int at = header.sectionViewportPosition(logical), size = header.sectionSize(logical);
    return header.orientation() == Qt::Horizontal ? QRect(at, 0, size, header.viewport()->height())
                                                  : QRect(0, at, header.viewport()->width(), size);
}

}  // namespace

TEST(HeaderPaints, SectionRunsPaintAsTheWholeHeader)
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    DataGrid grid;
    grid.setStyle(fusion.get());
    grid.resize(640, 160);
    grid.setRowSource(std::make_shared<CaptionedRows>());
    // With section 2 hidden, sections 1 and 3 stand next to each other on the screen although
    // their logical numbers do not.
    grid.Columns(2).setVisible(false);
    grid.setSelectionBehavior(QAbstractItemView::SelectItems);
    grid.show();
    grid.setFocus();
    grid.moveTo(3, 3);  // the current column's and row's captions highlighted
    // Pending show, focus and layout events are handled first, because the section positions read
    // below must be final.
    QApplication::processEvents();

    QHeaderView *horizontal = grid.horizontalHeader(), *vertical = grid.verticalHeader();
    // Starts two pixels past the end of the last section, so this part of a region touches no
    // section.
    const QRect beyond(horizontal->length() + 2, 0, 30, horizontal->viewport()->height());
    const struct {
        QHeaderView *header;
        QRegion region;
        // Sections 0 and 3 have section 1 between them, so they make two runs and 1 + 2 = 3
        // paints. Sections 3 and 4 touch and make one run, which needs no further paint, and a
        // rect beyond the sections adds no run, so both of those cases expect 1. In the
        // side-by-side case three pixels are cut from the top of section 3, because two touching
        // rects of equal height would merge into one and fail the rectCount check.
        int paints;  // the paint itself and each run's
    } cases[] = {
        {horizontal, QRegion(sectionRect(*horizontal, 0)) | sectionRect(*horizontal, 3), 3},
        {horizontal, QRegion(sectionRect(*horizontal, 1).adjusted(4, 2, 0, -2)) | sectionRect(*horizontal, 5), 3},
        {horizontal, QRegion(sectionRect(*horizontal, 3).adjusted(0, 3, 0, 0)) | sectionRect(*horizontal, 4), 1},  // side by side
        {horizontal, QRegion(sectionRect(*horizontal, 0)) | beyond, 1},
        {vertical, QRegion(sectionRect(*vertical, 0)) | sectionRect(*vertical, 3), 3},
    };
    for (const auto &c : cases) {
        PaintCount count;
        count.watched = c.header->viewport();
        qApp->installEventFilter(&count);
        const QImage split = rendered(*c.header, c.region);
        // The counter comes off before the second rendering, so the count covers the split one
        // alone.
        qApp->removeEventFilter(&count);
        EXPECT_EQ(count.paints, c.paints) << c.region.boundingRect().x() << "," << c.region.rectCount();

        auto *runs = c.header->findChild<HeaderSectionPaints *>();
        ASSERT_TRUE(runs);
        // Without this filter the header receives the whole region in one paint event, which gives
        // the picture to compare with.
        c.header->viewport()->removeEventFilter(runs);
        const QImage whole = rendered(*c.header, c.region);
        // Put back because the next cases use the same header and count on its runs.
        c.header->viewport()->installEventFilter(runs);
        EXPECT_TRUE(split == whole) << c.region.boundingRect().x() << "," << c.region.rectCount();
        EXPECT_GT(c.region.rectCount(), 1);
        QSet<QRgb> shades;  // captions drawn: smoothed into many shades
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                shades.insert(whole.pixel(x, y));
        EXPECT_GT(shades.size(), 10);
    }
}

namespace {

// The header as it stands on the screen, and as it is painted anew.
QImage onScreen(QWidget &w)
{
    // Reads the pixels already on the screen, so a section that should have been updated but was
    // not shows its old look here. The widget's corner is mapped to its window because the grab is
    // measured from there.
    const QPoint at = w.mapTo(w.window(), QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(w.window()->winId(), at.x(), at.y(), w.width(), w.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage paintedAnew(QWidget &w)
{
    // A grab paints the widget afresh whatever updates are pending; both pictures are brought to
    // RGB32 so that they compare in one format.
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

// Whatever the selection does, each header shows its sections as they are painted anew; a cursor
// moving along a row does not paint the row's section again.
TEST(HeaderPaints, HeadersShowTheSelectionAfterEveryChange)
{
    DataGrid grid;
    grid.resize(640, 160);
    grid.setRowSource(std::make_shared<CaptionedRows>());
    grid.setSelectionBehavior(QAbstractItemView::SelectItems);
    grid.setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid.show();
    grid.setFocus();
    grid.moveTo(1, 0);
    // Paints left over from showing the grid must be done before the first step, or they would be
    // counted as its own.
    QApplication::processEvents();
    QItemSelectionModel *selection = grid.selectionModel();
    const auto cells = [&](int top, int left, int bottom, int right) {
        // Both corners are included: cells(2, 0, 2, 5) is all six cells of row 2.
        return QItemSelection(grid.model()->index(top, left), grid.model()->index(bottom, right));
    };
    // The steps build on each other, so their order matters. Row 2 is selected whole, then loses
    // cell 1 and is only partly selected, which changes its section; losing cell 2 as well leaves
    // it partly selected, so that step expects no paint.
    const struct {
        const char *what;
        std::function<void()> change;
        bool rowSectionPainted;
    } steps[] = {
        {"along the row", [&] { grid.moveTo(1, 3); }, false},
        {"along the row again", [&] { grid.moveTo(1, 4); }, false},
        {"to the next row", [&] { grid.moveTo(2, 4); }, true},
        {"the whole row", [&] { selection->select(cells(2, 0, 2, 5), QItemSelectionModel::Select); }, true},
        {"one cell off the whole row", [&] { selection->select(cells(2, 1, 2, 1), QItemSelectionModel::Deselect); }, true},
        {"a cell more", [&] { selection->select(cells(2, 2, 2, 2), QItemSelectionModel::Deselect); }, false},
        {"a whole column", [&] { selection->select(cells(0, 3, 4, 3), QItemSelectionModel::Select); }, true},
        {"a block", [&] { selection->select(cells(0, 0, 1, 1), QItemSelectionModel::ClearAndSelect); }, true},
        {"nothing", [&] { selection->clearSelection(); }, true},
    };
    for (const auto &step : steps) {
        PaintCount count;
        count.watched = grid.verticalHeader()->viewport();
        qApp->installEventFilter(&count);
        step.change();
        // An update only schedules a paint, so the events are handled while the counter is still
        // installed; it is removed before the grabs below, which paint too.
        QApplication::processEvents();
        qApp->removeEventFilter(&count);
        // Only steps marked false are held to a count; for the others the comparison of pictures
        // below decides.
        if (!step.rowSectionPainted)
            EXPECT_EQ(count.paints, 0) << step.what;
        for (QHeaderView *header : {grid.horizontalHeader(), grid.verticalHeader()})
            EXPECT_TRUE(onScreen(*header->viewport()) == paintedAnew(*header->viewport()))
                << step.what << (header == grid.verticalHeader() ? " (rows)" : " (columns)");
    }
}
