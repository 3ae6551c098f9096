// A grid told its values changed in place (valuesChanged, refreshValues) repaints the cells that
// changed and leaves the rest as drawn; every new value is shown all the same, also one written to
// the source without telling the grid and painted before it was written back.
#include "forms_fixture.h"
#include "platform/forms/DataGrid.h"

#include <QApplication>
#include <QPaintEvent>
#include <algorithm>

using namespace platform::forms;

namespace {

// The header arrays' kind of source: values read live, its refresh does nothing.
struct LiveCells : RowSource {
    QList<QVariantList> rows;
    int columnCount() const override { return rows.isEmpty() ? 0 : int(rows.first().size()); }
    QString columnName(int c) const override { return QStringLiteral("S%1").arg(c); }
    int rowCount() const override { return int(rows.size()); }
    QVariant value(int r, int c) const override { return rows.at(r).at(c); }
};

// The model's notices of changed cells, each as its top-left and bottom-right cell, and the roles.
struct Notices : QObject {
    QList<std::pair<QModelIndex, QModelIndex>> ranges;
    QList<QList<int>> roles;
    explicit Notices(QAbstractItemModel *model)
    {
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &a, const QModelIndex &b, const QList<int> &r) {
                    ranges.append({a, b});
                    roles.append(r);
                });
    }
};

// The parts of the viewport painted.
struct PaintedRegion : QObject {
    QRegion region;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            region += static_cast<QPaintEvent *>(e)->region();
        return false;
    }
};

class RefreshValues : public FormsTest {
protected:
    std::shared_ptr<LiveCells> cells = std::make_shared<LiveCells>();
    DataGrid grid;
    PaintedRegion painted;
    Notices notices{grid.model()};

    void SetUp() override
    {
        FormsTest::SetUp();
        cells->rows = {{"Nimi", "Oy Testi Ab"}, {"Osoite", "Katu 1"}, {"Paikka", "Tampere"}, {"Summa", 12.5}};
        grid.setRowSource(cells);
        grid.resize(300, 200);
        grid.show();
        grid.viewport()->installEventFilter(&painted);
        ASSERT_TRUE(grid.refreshValues());  // the first time every cell
        settle();
    }

    void settle()
    {
        QApplication::processEvents();
        notices.ranges.clear();
        notices.roles.clear();
        painted.region = {};
    }

    QRect cell(int r, int c) const { return grid.visualRect(grid.model()->index(r, c)); }
};

}  // namespace

TEST_F(RefreshValues, RepaintsTheChangedCellsAloneAndShowsEveryValue)
{
    // Nothing changed: no notice, nothing painted.
    ASSERT_TRUE(grid.refreshValues());
    QApplication::processEvents();
    EXPECT_EQ(notices.ranges.size(), 0);
    EXPECT_TRUE(painted.region.isEmpty());

    // One value, then two in different rows, then a number as text: the same text aligned left.
    struct Case {
        const char *what;
        std::vector<std::pair<int, QVariant>> values;  // into the rows' value column
        std::vector<int> rows;                          // the rows repainted
    };
    const Case cases[] = {
        {"one", {{2, "Oulu"}}, {2}},
        {"two", {{0, "Ab Uusi Oy"}, {3, 99.0}}, {0, 3}},
        {"alignment", {{3, "99"}}, {3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto &[row, value] : c.values)
            cells->rows[row][1] = value;
        ASSERT_TRUE(grid.refreshValues());
        QApplication::processEvents();
        ASSERT_EQ(notices.ranges.size(), qsizetype(c.rows.size()));
        for (size_t i = 0; i < c.rows.size(); ++i) {
            const auto a = notices.ranges.at(qsizetype(i)).first;
            const auto b = notices.ranges.at(qsizetype(i)).second;
            EXPECT_EQ(a, grid.model()->index(c.rows[i], 1));
            EXPECT_EQ(b, a);
            // Named roles: a stored edit's notice of its cell names none.
            EXPECT_TRUE(notices.roles.at(qsizetype(i)).contains(Qt::DisplayRole));
            EXPECT_TRUE(painted.region.contains(cell(c.rows[i], 1)));
        }
        // The captions beside stay as drawn.
        for (int r = 0; r < 4; ++r)
            EXPECT_FALSE(painted.region.intersects(cell(r, 0).adjusted(2, 2, -2, -2))) << r;
        // The other rows at most to their edges (the grid lines between the rows).
        for (int r = 0; r < 4; ++r) {
            if (std::find(c.rows.begin(), c.rows.end(), r) == c.rows.end())
                EXPECT_FALSE(painted.region.intersects(cell(r, 1).adjusted(0, 2, 0, -2))) << r;
        }
        settle();
    }
    EXPECT_EQ(grid.Text(0, 1), "Ab Uusi Oy");
    EXPECT_EQ(grid.Text(1, 1), "Katu 1");
    EXPECT_EQ(grid.Text(2, 1), "Oulu");
    EXPECT_EQ(grid.Text(3, 1), "99");
    EXPECT_EQ(grid.model()->data(grid.model()->index(3, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);
}

TEST_F(RefreshValues, AValuePaintedBeforeItWasWrittenBackIsRepainted)
{
    // Written without telling the grid, drawn (on screen or into an image) and written back: the
    // grid last drew the passing value, so reading in place repaints the cell.
    for (const bool onScreen : {true, false}) {
        SCOPED_TRACE(onScreen);
        cells->rows[1][1] = "Väliaikainen";
        if (onScreen)
            grid.viewport()->repaint();
        else
            grid.grab();
        cells->rows[1][1] = "Katu 1";
        settle();
        ASSERT_TRUE(grid.refreshValues());
        QApplication::processEvents();
        ASSERT_EQ(notices.ranges.size(), 1);
        EXPECT_EQ(notices.ranges.at(0).first.row(), 1);
        EXPECT_TRUE(painted.region.contains(cell(1, 1)));
        settle();
    }
}

TEST_F(RefreshValues, ALargeGridIsNotifiedWhole)
{
    auto many = std::make_shared<LiveCells>();
    for (int i = 0; i < 600; ++i)
        many->rows.append(QVariantList{i, QStringLiteral("Rivi %1").arg(i)});
    grid.setRowSource(many);
    ASSERT_TRUE(grid.refreshValues());
    settle();
    ASSERT_TRUE(grid.refreshValues());
    ASSERT_EQ(notices.ranges.size(), 1);
    EXPECT_EQ(notices.ranges.at(0).first, grid.model()->index(0, 0));
    EXPECT_EQ(notices.ranges.at(0).second, grid.model()->index(599, 1));
}

TEST_F(RefreshValues, AnOpenEditorTakesItsCellsValueAgain)
{
    // The editor opened in a cell whose value stays: told of the values, it holds the value again
    // (so that leaving it unchanged stores nothing); the other cells are left as drawn.
    grid.setAllowUpdate(true);
    grid.setFocus();
    grid.moveTo(1, 1);
    ASSERT_TRUE(grid.openEditor(QStringLiteral("Kirjoitettu")));
    ASSERT_EQ(grid.Text(), "Kirjoitettu");
    settle();
    grid.valuesChanged();
    EXPECT_EQ(grid.Text(), "Katu 1");
    ASSERT_EQ(notices.ranges.size(), 1);
    EXPECT_EQ(notices.ranges.at(0).first.row(), 1);
}
