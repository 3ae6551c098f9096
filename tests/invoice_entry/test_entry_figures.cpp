// The entry window's figures read whole at the widths the window starts with: the total panels
// under the row grid, the summary grid, the row grid's cells and its column captions, for a credit
// note, a big invoice and the widest amount the columns are made for.
#include "entry_window_fixture.h"

#include "documents/document/arithmetic_globals.h"
#include "documents/screen/summary_totals.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QPlainTextEdit>

using namespace LsGlobaalit;
using platform::forms::DataGrid;

namespace {

// The label's whole text fits where QLabel lays it out (inside its frame, half an "x" in).
bool labelShowsItWhole(const QLabel *l)
{
    const int inset = l->frameWidth() ? l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    return QFontMetricsF(l->font()).horizontalAdvance(l->text()) <= l->contentsRect().width() - inset;
}

// The text fits a cell of the column with the margins the style keeps beside a cell's text.
bool cellShowsItWhole(const QTableView *g, int column, const QString &text)
{
    const int margin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
    return QFontMetricsF(g->font()).horizontalAdvance(text) + 2 * margin <=
           g->columnWidth(column) - (g->showGrid() ? 1 : 0);
}

class EntryFigures : public EntryWindowFixture {
protected:
    void TearDown() override
    {
        EntryWindowFixture::TearDown();
        resetArithmeticGlobals();
    }

    // One row of the row buffer with these amounts (gross prices, no discount).
    static void figureRow(double maara, double yhteensa, double netto, double alv)
    {
        auto db = platform::dao::Database::open(LsLaskunSyotto::tuoteriviApuTietokanta());
        db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Nimike, Määrä, [a-hinta], [yhteensä mk], [ale %], [ale mk], "
                                  "[netto mk], [alv %], [alv mk], [brutto mk], [Järjestys]) "
                                  "VALUES ('Suunnittelu', ?, ?, ?, 0, 0, ?, 25.5, ?, ?, '1')"),
                   {maara, maara == 0 ? 0.0 : yhteensa / maara, yhteensa, netto, alv, yhteensa});
    }
};

TEST_F(EntryFigures, PanelsSummaryAndCellsReadWholeAtTheFirstWidths)
{
    writeSettings({{QStringLiteral("PENNINPYÖRISTYS"), QStringLiteral("e")}});
    const struct {
        const char *tapaus;
        double maara, yhteensa, netto, alv;
        QStringList paneelit;  // quantity, total, discount, net, VAT, gross
    } tapaukset[] = {
        {"hyvityslasku", -1, -161.05, -128.33, -32.72, {"-1", "-161,05", "0,00", "-128,33", "-32,72", "-161,05"}},
        {"iso lasku", 12345.5, 72820.99, 58024.69, 14796.30,
         {"12345,5", "72820,99", "0,00", "58024,69", "14796,30", "72820,99"}},
        {"levein summa", -9999999.99, -9999999.99, -9999999.99, -9999999.99,
         {"-9999999,99", "-9999999,99", "0,00", "-9999999,99", "-9999999,99", "-9999999,99"}}};
    for (const auto &t : tapaukset) {
        window.reset();
        resetEntryDocument();
        QFile::remove(company + QStringLiteral("saratruu.oma"));  // the widths the window starts with
        LsLaskunSyotto::LuoTuoteriviApuTietokanta();
        figureRow(t.maara, t.yhteensa, t.netto, t.alv);
        frmLasku &w = open();
        w.show();
        LsLaskunSyotto::LaskeSummat();

        const QLabel *paneelit[] = {w.pnlMaaraYht, w.pnlYhtMkYht, w.pnlAleMkYht,
                                    w.pnlNtoMkYht, w.pnlAlvMkYht, w.pnlLoppusumma};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(paneelit[i]->text(), t.paneelit[i]) << t.tapaus << " " << i;
            EXPECT_TRUE(labelShowsItWhole(paneelit[i]))
                << t.tapaus << " " << paneelit[i]->objectName().toStdString() << " " << paneelit[i]->width();
        }
        // The summary: every caption and the final sum.
        for (int r = 0; r < SummatMR(); ++r)
            EXPECT_TRUE(cellShowsItWhole(w.grdSummat, 0, UserDataSummat(r, 0).toString())) << t.tapaus << " " << r;
        EXPECT_EQ(UserDataSummat.arvo(5), t.paneelit[5]);
        EXPECT_TRUE(cellShowsItWhole(w.grdSummat, 1, UserDataSummat.arvo(5))) << t.tapaus;
        // The row's figures in their cells.
        for (int c : {3, 5, 6, 8, 9, 11, 12})
            EXPECT_TRUE(cellShowsItWhole(w.grdTuoterivit, c, w.grdTuoterivit->Text(0, c)))
                << t.tapaus << " " << c << " " << w.grdTuoterivit->Text(0, c).toStdString();
    }
}

TEST_F(EntryFigures, CaptionsOfTheGridsAreWholeAtTheFirstWidths)
{
    frmLasku &w = open();
    w.show();
    // The row grid's captions ("numero", "yht.euro", ...) in its header.
    QHeaderView *otsikot = w.grdTuoterivit->horizontalHeader();
    for (int c = 0; c < w.grdTuoterivit->model()->columnCount(); ++c)
        EXPECT_GE(otsikot->sectionSize(c), otsikot->sectionSizeHint(c))
            << c << " " << w.grdTuoterivit->model()->headerData(c, Qt::Horizontal).toString().toStdString();
    // The header grids' captions ("Huomautusaika", "Loppusumma", "Lisänimi", ...).
    for (const QTableView *g : {static_cast<QTableView *>(w.grdOts1), static_cast<QTableView *>(w.grdOts2),
                                static_cast<QTableView *>(w.grdLaskOs), static_cast<QTableView *>(w.grdToimOs),
                                static_cast<QTableView *>(w.grdSummat), static_cast<QTableView *>(w.grdOts3)}) {
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            const QString otsikko = g->model()->index(r, 0).data().toString();
            EXPECT_TRUE(cellShowsItWhole(g, 0, otsikko)) << g->objectName().toStdString() << " " << otsikko.toStdString();
        }
        // The grid fits its panel, and no panel lies over another.
        EXPECT_LE(g->columnWidth(0) + g->columnWidth(1), g->viewport()->width()) << g->objectName().toStdString();
    }
    EXPECT_GE(w.pnlOts2->x(), w.pnlOts1->x() + w.pnlOts1->width());
    EXPECT_GE(w.pnlSummat->x(), w.pnlOts1->x() + w.pnlOts1->width());
    EXPECT_GE(w.txtAsiakkaanMuistio1->x(), w.pnlOts4->x() + w.pnlOts4->width());
}

TEST_F(EntryFigures, RowGridFiguresTooNarrowForTheirColumnShowMarksNotACutFigure)
{
    figureRow(-1, -161.05, -128.33, -32.72);
    frmLasku &w = open();
    w.show();
    DataGrid *g = w.grdTuoterivit;
    for (int c : {3, 5, 6, 9, 10, 11, 12}) {
        g->setColumnWidth(c, 12);
        const QString naytetty = g->ShownText(0, c);
        EXPECT_FALSE(naytetty.isEmpty()) << c;
        EXPECT_EQ(naytetty, QString(naytetty.size(), QLatin1Char('#'))) << c << " " << naytetty.toStdString();
    }
    // A text stays as Qt shows it.
    g->setColumnWidth(2, 12);
    EXPECT_EQ(g->ShownText(0, 2), g->Text(0, 2));
}

}  // namespace
