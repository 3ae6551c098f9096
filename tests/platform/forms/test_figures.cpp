// Figures shown whole or marked: a total panel or a grid cell too narrow for its figure shows a row
// of "#", never the figure with its leading characters cut; texts are left as Qt shows them.
#include "forms_fixture.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/figures.h"

#include <QApplication>
#include <QFontMetricsF>

using namespace platform::forms;

namespace {

struct FigureRows : RowSource {
    int columnCount() const override { return 2; }
    QString columnName(int c) const override { return c == 0 ? QStringLiteral("Nimike") : QStringLiteral("Summa"); }
    int rowCount() const override { return 2; }
    QVariant value(int r, int c) const override
    {
        if (c == 0)
            return r == 0 ? QStringLiteral("Suunnittelu ja asennus") : QStringLiteral("Hyvitys");
        return r == 0 ? 72820.99 : -161.05;
    }
};

bool onlyMarks(const QString &shown)
{
    return !shown.isEmpty() && shown.count(QLatin1Char('#')) == shown.size();
}

}  // namespace

TEST(Figures, AFigureFitsOrIsAllMarks)
{
    const QFont fontti = QApplication::font();
    const int leveys = int(QFontMetricsF(fontti).horizontalAdvance(QStringLiteral("-161,05"))) + 1;
    EXPECT_EQ(figureShown(QStringLiteral("-161,05"), fontti, leveys), QStringLiteral("-161,05"));
    EXPECT_TRUE(onlyMarks(figureShown(QStringLiteral("-161,05"), fontti, leveys - 2)));
    EXPECT_EQ(figureShown(QStringLiteral("-161,05"), fontti, 0), QStringLiteral("#"));
}

TEST(Figures, NarrowPanelMarksItsFigureAndAWideOneShowsItWhole)
{
    FigureLabel paneeli;
    paneeli.setFrameShape(QFrame::Panel);
    paneeli.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (const char *luku : {"-161,05", "72820,99", "-9999999,99"}) {
        paneeli.setText(QString::fromLatin1(luku));
        paneeli.resize(30, 18);
        EXPECT_TRUE(onlyMarks(paneeli.shownText())) << luku << " " << paneeli.shownText().toStdString();
        paneeli.resize(200, 18);
        EXPECT_EQ(paneeli.shownText(), paneeli.text()) << luku;
    }
    // A left-aligned label holds no figure: its text is shown as Qt shows it.
    paneeli.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    paneeli.resize(30, 18);
    EXPECT_EQ(paneeli.shownText(), paneeli.text());
}

TEST(Figures, NarrowGridCellMarksItsFigureAndCellWidthForHoldsIt)
{
    DataGrid grid;
    grid.setRowSource(std::make_shared<FigureRows>());
    grid.Columns(1).setAlignment(dbgRight);
    grid.Columns(1).setNumberFormat(QStringLiteral("###########0.00"));
    grid.setColumnWidth(0, 30);
    grid.setColumnWidth(1, 30);
    for (int r : {0, 1}) {
        EXPECT_TRUE(onlyMarks(grid.ShownText(r, 1))) << r << " " << grid.ShownText(r, 1).toStdString();
        EXPECT_EQ(grid.ShownText(r, 0), grid.Text(r, 0));  // a text, not a figure
    }
    grid.setColumnWidth(1, qMax(grid.cellWidthFor(grid.Text(0, 1)), grid.cellWidthFor(grid.Text(1, 1))));
    EXPECT_EQ(grid.ShownText(0, 1), QStringLiteral("72820,99"));
    EXPECT_EQ(grid.ShownText(1, 1), QStringLiteral("-161,05"));
    // Fitted to its contents, a column holds its caption and its rows.
    grid.fitColumnsToContents(3000);
    EXPECT_GE(grid.columnWidth(0), grid.cellWidthFor(grid.Text(0, 0)) - 1);
    EXPECT_GE(grid.columnWidth(1), grid.captionWidth(1));
}
