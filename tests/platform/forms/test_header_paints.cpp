// A header painted run by run of the sections its paint reaches gives the same pixels as a header
// painted whole: the captions of a current column and of a selected row, sections far apart and
// side by side, and a rect beyond the last section.
#include "platform/forms/DataGrid.h"
#include "platform/forms/header_section_paints.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPaintEvent>
#include <QSet>
#include <QStyle>
#include <QStyleFactory>
#include <gtest/gtest.h>
#include <memory>

using namespace platform::forms;

namespace {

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
    image.fill(Qt::transparent);
    header.viewport()->render(&image, QPoint(), region);
    return image;
}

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
    grid.Columns(2).setVisible(false);
    grid.setSelectionBehavior(QAbstractItemView::SelectItems);
    grid.show();
    grid.setFocus();
    grid.moveTo(3, 3);  // the current column's and row's captions highlighted
    QApplication::processEvents();

    QHeaderView *horizontal = grid.horizontalHeader(), *vertical = grid.verticalHeader();
    const QRect beyond(horizontal->length() + 2, 0, 30, horizontal->viewport()->height());
    const struct {
        QHeaderView *header;
        QRegion region;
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
        qApp->removeEventFilter(&count);
        EXPECT_EQ(count.paints, c.paints) << c.region.boundingRect().x() << "," << c.region.rectCount();

        auto *runs = c.header->findChild<HeaderSectionPaints *>();
        ASSERT_TRUE(runs);
        c.header->viewport()->removeEventFilter(runs);
        const QImage whole = rendered(*c.header, c.region);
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
