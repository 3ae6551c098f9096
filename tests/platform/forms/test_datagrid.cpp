// The data grid: captions, widths in twips, hidden columns and formats over a row source, and a
// recordset bound to it.
#include "forms_fixture.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/vbconstants.h"
#include "platform/forms/gridformat.h"

#include <QDate>
#include <QHeaderView>
#include <QTemporaryDir>

using namespace platform::forms;

namespace {

struct TableSource : RowSource {
    QStringList names;
    QList<QVariantList> rows;
    int columnCount() const override { return int(names.size()); }
    QString columnName(int c) const override { return names.at(c); }
    int rowCount() const override { return int(rows.size()); }
    QVariant value(int r, int c) const override { return rows.at(r).at(c); }
};

std::shared_ptr<TableSource> invoices()
{
    auto s = std::make_shared<TableSource>();
    s->names = {"Numero", "Asiakas", "Summa", "Eräpäivä"};
    s->rows = {{1001, "Oy Testi Ab", 1234567.891, QDate(2024, 1, 5)},
               {1002, "Matti Meikäläinen", 5.0, QVariant()},
               {1003, QVariant(), -0.004, QDate(2024, 12, 31)}};
    return s;
}

}  // namespace

TEST(GridFormat, DigitPatternsAndDefaults)
{
    struct Case {
        double number;
        const char *pattern;
        const char *text;
    };
    const Case cases[] = {
        {12.5, "0.00", "12,50"},
        {1.005, "0.00", "1,01"},  // rounded on the decimal digits, not the binary value
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {-0.004, "0.00", "0,00"},
        {999.999, "0.00", "1000,00"},
        {3.14159, "###########0.00###", "3,14159"},
        {2.5, "###########0.00###", "2,50"},
        {1234567.891, "### ### ##0.00", "1 234 567,89"},
        {5, "### ### ##0.00", "  5,00"},  // the literal blanks stay, as the old Format left them
        {1234567.5, "#,##0.00", "1 234 567,50"},
        {0.5, "#,##0.00", "0,50"},
        {123456789012.0, "0.00", "123456789012,00"},
    };
    // The second pass gets the texts kept from the first: the same number under another pattern
    // (2.5) and another number under the same pattern each keep their own.
    for (int pass = 0; pass < 2; ++pass)
        for (const Case &c : cases)
            EXPECT_EQ(formatNumberPattern(c.number, c.pattern), c.text) << c.number << " " << c.pattern << " " << pass;

    EXPECT_EQ(formatCellValue(QVariant(), "0.00"), "");
    EXPECT_EQ(formatCellValue(12.5, ""), "12,5");
    EXPECT_EQ(formatCellValue(12.5, "General Number"), "12,5");
    EXPECT_EQ(formatCellValue("12,5", "0.00"), "12,50");
    EXPECT_EQ(formatCellValue("ei luku", "0.00"), "ei luku");
    EXPECT_EQ(formatCellValue(QDate(2024, 1, 5), ""), "5.1.2024");
}

TEST(DataGrid, CaptionsWidthsHiddenColumnsAndFormats)
{
    DataGrid grid;
    grid.setRowSource(invoices());
    ASSERT_EQ(grid.ColumnCount(), 4);
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.Columns(1).Caption(), "Asiakas");  // the field's name until captioned
    grid.Columns(1).setCaption("Asiakkaan nimi");
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), "Asiakkaan nimi");
    EXPECT_EQ(grid.Columns("summa").ColIndex(), 2);

    grid.Columns("Summa").setNumberFormat("### ### ##0.00");
    EXPECT_EQ(grid.Text(0, 2), "1 234 567,89");
    EXPECT_EQ(grid.Text(2, 2), "  0,00");
    EXPECT_EQ(grid.Text(2, 1), "");  // Null
    EXPECT_EQ(grid.Text(0, 3), "5.1.2024");
    const auto alignment = [&](int row, int col) {
        return grid.model()->index(row, col).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(alignment(0, 2), Qt::AlignRight);  // numbers right, texts left
    EXPECT_EQ(alignment(0, 1), Qt::AlignLeft);
    grid.Columns(1).setAlignment(dbgCenter);
    EXPECT_EQ(alignment(0, 1), Qt::AlignHCenter);

    grid.Columns(0).setWidth(1500);
    EXPECT_EQ(grid.columnWidth(0), 100);
    EXPECT_EQ(grid.Columns(0).Width(), 1500);
    grid.Columns(0).setVisible(false);
    EXPECT_TRUE(grid.isColumnHidden(0));
    EXPECT_EQ(grid.Columns(0).Width(), 1500);  // a hidden column keeps its width
    grid.Columns(0).setWidth(45);
    grid.Columns(0).setVisible(true);
    EXPECT_EQ(grid.Columns(0).Width(), 45);
    EXPECT_EQ(grid.columnWidth(0), 3);

    grid.Columns(3).setVisible(false);
    grid.Refresh();  // the same fields: the settings stay
    EXPECT_TRUE(grid.isColumnHidden(3));
    EXPECT_EQ(grid.Columns(1).Caption(), "Asiakkaan nimi");
    EXPECT_EQ(grid.Columns(0).Width(), 45);

    try {
        grid.Columns(4);
        FAIL() << "no error";
    } catch (const platform::VbError &e) {
        EXPECT_EQ(e.number(), 9);
    }
}

using BoundGridTest = FormsTest;

TEST_F(BoundGridTest, RecordsetRowsCurrentRecordAndUpdates)
{
    using namespace platform::dao;
    QTemporaryDir dir;
    Database db = Database::create(dir.filePath("koe.qas"));
    db.Execute("CREATE TABLE Asiakkaat (Numero LONG, Nimi TEXT(50), Saldo DOUBLE)");
    db.Execute("INSERT INTO Asiakkaat VALUES (1, 'Aalto', 10.5)");
    db.Execute("INSERT INTO Asiakkaat VALUES (2, 'Böök', 0)");
    db.Execute("INSERT INTO Asiakkaat VALUES (3, 'Öhman', -7.25)");
    Recordset rs = db.OpenRecordset("SELECT * FROM Asiakkaat ORDER BY Numero");

    DataGrid grid;
    grid.setRecordset(rs);
    grid.Columns("Saldo").setNumberFormat("0.00");
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.Columns(1).Caption(), "Nimi");
    EXPECT_EQ(grid.Text(2, 1), "Öhman");
    EXPECT_EQ(grid.Text(0, 2), "10,50");
    EXPECT_EQ(grid.Row(), 0);  // the recordset's current record
    EXPECT_EQ(rs.Fields["Nimi"].Value().toString(), "Aalto");  // drawing did not move it

    int changes = 0;
    QObject::connect(&grid, &DataGrid::RowColChange, [&] { ++changes; });
    grid.setRow(2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(rs.Fields["Nimi"].Value().toString(), "Öhman");  // the bound record follows the grid

    const QModelIndex saldo = grid.model()->index(1, 2);
    EXPECT_FALSE(grid.model()->setData(saldo, 99.5));  // read-only until AllowUpdate
    grid.setAllowUpdate(true);
    EXPECT_TRUE(grid.model()->setData(saldo, 99.5));
    EXPECT_EQ(grid.Text(1, 2), "99,50");
    EXPECT_DOUBLE_EQ(db.OpenRecordset("SELECT Saldo FROM Asiakkaat WHERE Numero = 2").Fields[0].Value().toDouble(),
                     99.5);

    // A value the field refuses: its error is shown and the cell keeps its value.
    platform::forms::testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    EXPECT_FALSE(grid.model()->setData(grid.model()->index(1, 1), QString(60, 'x')));
    EXPECT_EQ(platform::forms::testhook::lastShown().kind, platform::forms::testhook::Kind::MsgBox);
    EXPECT_EQ(grid.Text(1, 1), "Böök");

    rs.AddNew();
    rs.Fields["Numero"] = 4;
    rs.Fields["Nimi"] = "Uusi";
    rs.Update();
    grid.Refresh();
    EXPECT_EQ(grid.model()->rowCount(), 4);
    EXPECT_EQ(grid.Text(3, 1), "Uusi");
    EXPECT_EQ(grid.Text(3, 2), "");
}
