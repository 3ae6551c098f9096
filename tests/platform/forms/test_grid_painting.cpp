// Grid cells drawn from laid-out text look exactly as the style draws them: plain and figure cells,
// a selected row, the current cell, a long text wrapped and a long word elided, a figure too wide for
// its column, an empty cell and a text of two lines, compared pixel by pixel with the style's own
// item drawing.
#include "platform/forms/DataGrid.h"
#include "platform/forms/figures.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QPainter>
#include <QSet>
#include <QStyle>
#include <QStyleFactory>
#include <gtest/gtest.h>
#include <memory>

using namespace platform::forms;

namespace {

struct PaintedRows : RowSource {
    int columnCount() const override { return 4; }
    QString columnName(int c) const override
    {
        static const char *names[] = {"Numero", "Nimike", "Summa", "Kapea"};
        return QString::fromLatin1(names[c]);
    }
    int rowCount() const override { return 6; }
    QVariant value(int r, int c) const override
    {
        static const char *texts[] = {"Asiakas 99990 Oy", "Suunnittelu, asennus ja käyttöönotto kahdessa toimipisteessä",
                                      "", "Kaksi\nriviä", "Äyräpää & Öljynen",
                                      "Toimitusvarmuusvarastosopimuskorvausmaksut"};
        switch (c) {
        case 0:
            return 1001 + r;
        case 1:
            return QString::fromUtf8(texts[r]);
        case 2:
            return r == 2 ? QVariant() : QVariant(-161.05 + r * 72820.99);
        default:
            return 1234567.5 * (r + 1);
        }
    }
};

// The style's own drawing of an item, as the delegate drew every cell before: the figure whole or
// marked, never elided by the style.
class StyleDrawnCells : public FigureDelegate {
public:
    using FigureDelegate::FigureDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        if (opt.displayAlignment & Qt::AlignRight) {
            opt.text = shownText(option, index);
            opt.textElideMode = Qt::ElideNone;
        }
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    }
};

// The grid's item option as the view gives it to its delegate.
struct OpenGrid : DataGrid {
    using DataGrid::initViewItemOption;
};

QImage painted(DataGrid &grid)
{
    QImage image(grid.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    grid.viewport()->render(&image);
    return image;
}

}  // namespace

// The cells of a grid drawn by the Fusion style: both ways give the same pixels, enabled and
// disabled, and the plain cells are drawn from laid-out text.
void expectSameDrawing(DataGrid &grid, const char *what)
{
    grid.resize(520, 200);
    grid.setRowSource(std::make_shared<PaintedRows>());
    grid.Columns(2).setNumberFormat(QStringLiteral("###########0.00"));
    grid.Columns(3).setNumberFormat(QStringLiteral("###########0.00"));
    grid.setColumnWidth(0, 60);
    grid.setColumnWidth(1, 150);  // the long names wrapped or elided
    grid.setColumnWidth(2, 110);
    grid.setColumnWidth(3, 30);  // too narrow: marks
    grid.show();
    grid.setFocus();
    grid.selectRow(1);
    grid.moveTo(4, 1);  // the current cell: the style's own focus frame
    QApplication::processEvents();

    for (bool enabled : {true, false}) {
        grid.setEnabled(enabled);
        const int before = FigureDelegate::cellsDrawnFromLaidOutText();
        const QImage fromLaidOut = painted(grid);
        const QImage fromLaidOutAgain = painted(grid);  // the texts now known
        EXPECT_GE(FigureDelegate::cellsDrawnFromLaidOutText() - before, 2 * 16) << what << enabled;

        StyleDrawnCells reference;
        QAbstractItemDelegate *ours = grid.itemDelegate();
        grid.setItemDelegate(&reference);
        const QImage byStyle = painted(grid);
        grid.setItemDelegate(ours);

        EXPECT_TRUE(fromLaidOut == byStyle) << what << " enabled " << enabled;
        EXPECT_TRUE(fromLaidOutAgain == byStyle) << what << " enabled " << enabled;
        // Something was drawn: texts smoothed into many shades.
        QSet<QRgb> shades;
        for (int y = 0; y < byStyle.height(); ++y)
            for (int x = 0; x < byStyle.width(); ++x)
                shades.insert(byStyle.pixel(x, y));
        EXPECT_GT(shades.size(), 20) << what << " enabled " << enabled;
    }
}

TEST(GridPainting, CellsFromLaidOutTextLookAsTheStyleDrawsThem)
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_TRUE(fusion);
    DataGrid grid;
    grid.setStyle(fusion.get());
    expectSameDrawing(grid, "Fusion");
}

TEST(GridPainting, CellsUnderAStyleSheetLookAsTheStyleDrawsThem)
{
    // A coloured grid as the screen appearance makes it: its palette and a sheet for the dividers.
    ASSERT_EQ(QApplication::style()->name(), QStringLiteral("fusion"));
    DataGrid grid;
    QPalette palette = grid.palette();
    palette.setColor(QPalette::Base, QColor(192, 192, 192));
    palette.setColor(QPalette::Text, Qt::black);
    grid.setPalette(palette);
    grid.setStyleSheet(QStringLiteral("QTableView { gridline-color: #ffffff; }"));
    expectSameDrawing(grid, "style sheet");
}

// An editor opens where the style puts the cell's text, with or without a style sheet on the grid:
// texts short and long, figures, an empty cell and two lines, unselected, selected and current.
TEST(GridPainting, EditorsOpenWhereTheStyleDrawsTheText)
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_TRUE(fusion);
    for (const bool sheet : {false, true}) {
        OpenGrid grid;
        if (sheet)
            grid.setStyleSheet(QStringLiteral("QTableView { gridline-color: #ffffff; }"));
        else
            grid.setStyle(fusion.get());
        grid.resize(520, 200);
        grid.setRowSource(std::make_shared<PaintedRows>());
        grid.Columns(2).setNumberFormat(QStringLiteral("###########0.00"));
        grid.setColumnWidth(1, 150);
        grid.setColumnWidth(3, 30);
        grid.show();
        grid.selectRow(1);
        grid.moveTo(4, 1);
        QApplication::processEvents();
        QLineEdit editor(grid.viewport());
        QStyledItemDelegate reference;
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 4; ++c) {
                const QModelIndex index = grid.model()->index(r, c);
                QStyleOptionViewItem option;
                grid.initViewItemOption(&option);
                option.rect = grid.visualRect(index);
                if (index == grid.currentIndex())
                    option.state |= QStyle::State_HasFocus;
                grid.itemDelegate()->updateEditorGeometry(&editor, option, index);
                const QRect ours = editor.geometry();
                editor.setGeometry(QRect());
                reference.updateEditorGeometry(&editor, option, index);
                EXPECT_EQ(ours, editor.geometry()) << "sheet " << sheet << " row " << r << " column " << c;
            }
        }
    }
}
