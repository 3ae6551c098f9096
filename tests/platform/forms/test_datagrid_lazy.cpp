// A grid bound to a large recordset reads the rows it shows, and more as it is scrolled: binding it
// does not read the whole result (counted through the database layer, not timed).
#include "forms_fixture.h"
#include "platform/dao/Database.h"
#include "platform/dao/WorkCounters.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/RecordsetRowSource.h"

#include <QItemSelectionModel>
#include <QTemporaryDir>

using namespace platform::forms;
using platform::dao::Database;

namespace {

class LazyGrid : public FormsTest {};

qint64 rowsReadBy(const std::function<void()> &work)
{
    const qint64 before = platform::dao::workCounters().rowsRead;
    work();
    return platform::dao::workCounters().rowsRead - before;
}

}  // namespace

TEST_F(LazyGrid, BindingReadsOneBatchAndScrollingReadsOn)
{
    QTemporaryDir dir;
    auto db = Database::create(dir.filePath("asiakas.wak"));
    db.Execute("CREATE TABLE Asiakkaat (Numero LONG, Nimi TEXT(50))");
    db.BeginTrans();
    for (int i = 1; i <= 20000; ++i)
        db.Execute("INSERT INTO Asiakkaat (Numero, Nimi) VALUES (?, 'Asiakas')", {i});
    db.CommitTrans();

    for (const char *source : {"Asiakkaat", "SELECT * FROM Asiakkaat ORDER BY Numero"}) {
        SCOPED_TRACE(source);
        auto rs = db.OpenRecordset(QString::fromLatin1(source));
        DataGrid grid;
        grid.resize(600, 400);
        const qint64 binding = rowsReadBy([&] {
            grid.setRecordset(rs);
            grid.grab();  // drawn
        });
        EXPECT_LE(binding, 200);
        EXPECT_LT(grid.model()->rowCount(), 20000);
        EXPECT_EQ(grid.Row(), 0);
        EXPECT_EQ(grid.Text(0, 0), "1");

        // A row further down is read when the grid goes there; the bound record follows.
        grid.setRow(5000);
        EXPECT_EQ(grid.Row(), 5000);
        EXPECT_EQ(grid.Text(5000, 0), "5001");
        EXPECT_EQ(rs.Fields["Numero"].Value().toInt(), 5001);
        EXPECT_LT(grid.model()->rowCount(), 20000);
        // Scrolled to the end, everything is there; the grid's own count is exact all along.
        EXPECT_EQ(grid.RowCount(), 20000);
        while (grid.model()->canFetchMore({}))
            grid.model()->fetchMore({});
        EXPECT_EQ(grid.model()->rowCount(), 20000);
        EXPECT_EQ(grid.Text(19999, 0), "20000");
    }
}

TEST_F(LazyGrid, ASourceReachingAnyRowShowsThemAllAndReadsOnlyThoseInView)
{
    QTemporaryDir dir;
    auto db = Database::create(dir.filePath("asiakas.wak"));
    db.Execute("CREATE TABLE Asiakkaat (Numero LONG, Nimi TEXT(50))");
    db.BeginTrans();
    for (int i = 1; i <= 20000; ++i)
        db.Execute("INSERT INTO Asiakkaat (Numero, Nimi) VALUES (?, 'Asiakas')", {i});
    db.CommitTrans();
    auto rs = db.OpenRecordset("Asiakkaat");
    DataGrid grid;
    grid.resize(600, 400);
    grid.setAllowAddNew(true);
    const qint64 luettu = rowsReadBy([&] {
        auto rivit = std::make_shared<RecordsetRowSource>(rs);
        rivit->setReachAnyRow(true);
        grid.setRowSource(rivit);
        grid.grab();
        EXPECT_EQ(grid.model()->rowCount(), 20001);  // with the new-row line
        grid.setRow(19990);
        grid.grab();
        EXPECT_EQ(grid.Text(19990, 0), "19991");
        EXPECT_EQ(rs.Fields["Numero"].Value().toInt(), 19991);
        EXPECT_EQ(rs.AbsolutePosition(), 19990);
        grid.selectionModel()->clearSelection();
        grid.selectionModel()->select(grid.model()->index(19995, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
        const QList<QByteArray> valitut = grid.SelBookmarks();
        ASSERT_EQ(valitut.size(), 1);
        rs.setBookmark(valitut.first());
        EXPECT_EQ(rs.Fields["Numero"].Value().toInt(), 19996);
    });
    EXPECT_LT(luettu, 400);
}
