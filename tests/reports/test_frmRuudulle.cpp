// The screen grid: sums under double columns, one window at a time, placement and the copy button.
#include "reports/list_output_fixture.h"

#include "app/frame/frmMDI.h"
#include "platform/forms/DataGrid.h"
#include "report_engine/frmRuudulle.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>

using namespace VareZevYht2;
using namespace platform::forms;
namespace hook = platform::forms::testhook;

namespace {

// The main window is shown before each test because the output window opens inside it as an MDI
// child. Table Lista holds a text, a LONG and two DOUBLE fields, so the tests can tell summed
// columns from the rest.
class ScreenGrid : public ListOutputFixture {
protected:
    void SetUp() override
    {
        ListOutputFixture::SetUp();
        // Summa has a Null between two amounts, and Tyhja is Null on every row, so both a partly
        // and a wholly empty DOUBLE column get a sum.
        table(QStringLiteral("CREATE TABLE [Lista] (Nimi TEXT(20), Kpl LONG, Summa DOUBLE, Tyhja DOUBLE)"),
              {{"a", 1, 1234566.391, QVariant()}, {"b", 2, QVariant(), QVariant()}, {"c", 3, 1.5, QVariant()}});
        frmMDI &mdi = frmMDI::instance();
        mdi.resize(1000, 700);
        mdi.show();
    }
    void TearDown() override
    {
        QmvAloitus::gVaihtoKaynnissa = true;
        frmMDI::unload();
        // Objects released with deleteLater go only when the event loop delivers the request. No
        // loop runs here, so the requests are delivered by hand before the base class cleans up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ListOutputFixture::TearDown();
    }
};

TEST_F(ScreenGrid, SumsStandUnderDoubleColumnsOnly)
{
    se_RsRuudulle(db.OpenRecordset(QStringLiteral("Lista")), false, QStringLiteral("Myynnit"));
    frmRuudulle *w = frmRuudulle::nykyinen();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Myynnit"));
    // The sum labels are indexed by column. Kpl holds numbers too, but as a LONG it gets no sum.
    EXPECT_TRUE(w->lblSumma[0]->isHidden());
    EXPECT_TRUE(w->lblSumma[1]->isHidden());
    EXPECT_FALSE(w->lblSumma[2]->isHidden());
    // 1234566.391 + 1.5 = 1234567.891, shown with two decimals; the Null on row b adds nothing.
    EXPECT_EQ(w->lblSumma[2]->text(), QStringLiteral("1 234 567,89"));
    EXPECT_EQ(w->lblSumma[3]->text(), QStringLiteral("0,00"));
    EXPECT_EQ(w->grdRuudulle->Text(2, 2), QStringLiteral("1,50"));

    // The panels follow their columns, also when the grid scrolls sideways.
    const int left = w->grdRuudulle->viewport()->mapTo(w, QPoint(0, 0)).x();
    // A column position counts from the grid's viewport and a label position from the window, so
    // the viewport's offset is added.
    EXPECT_EQ(w->lblSumma[2]->x(), left + w->grdRuudulle->columnViewportPosition(2));
    EXPECT_EQ(w->lblSumma[2]->width(), w->grdRuudulle->columnWidth(2));
    // The wide columns overflow the viewport and give the scroll bar a range to move in.
    for (int i = 0; i < 4; ++i)
        w->grdRuudulle->Columns(i).setWidth(6000);
    w->grdRuudulle->horizontalScrollBar()->setValue(w->grdRuudulle->horizontalScrollBar()->maximum());
    EXPECT_EQ(w->lblSumma[2]->x(), left + w->grdRuudulle->columnViewportPosition(2));
    w->grdRuudulle->Columns(2).setVisible(false);
    EXPECT_TRUE(w->lblSumma[2]->isHidden());
    w->grdRuudulle->Columns(2).setVisible(true);
    EXPECT_FALSE(w->lblSumma[2]->isHidden());
    EXPECT_TRUE(w->lblSumma[1]->isHidden());

    // The copy button puts the rows on the clipboard.
    w->cmdLeikepoydalle->click();
    // The clipboard takes stored values, not cell texts: 1.5 is copied as 1,5 though the grid
    // shows 1,50. A Null leaves its field empty, and neither captions nor sums are copied.
    EXPECT_EQ(clipboard(), QStringLiteral("a\t1\t1234566,391\t\r\nb\t2\t\t\r\nc\t3\t1,5\t\r\n"));
}

TEST_F(ScreenGrid, NormalWindowPlacedInTheClientAreaAndASecondOutputReplacesTheFirst)
{
    se_RsRuudulle(db.OpenRecordset(QStringLiteral("Lista")));
    // QPointer turns null when the window is destroyed, which the check after the second output
    // relies on.
    QPointer<frmRuudulle> first = frmRuudulle::nykyinen();
    auto *frame = qobject_cast<QMdiSubWindow *>(first->parentWidget());
    ASSERT_NE(frame, nullptr);
    const QSize area = frmMDI::instance().mdiArea->viewport()->size();
    // Both offsets come from the width. A client area of 1000 by 600 gives a frame at 100, 100,
    // sized 800 by 480.
    EXPECT_EQ(frame->geometry(), QRect(int(0.1 * area.width()), int(0.1 * area.width()), int(0.8 * area.width()),
                                       int(0.8 * area.height())));
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Tuloste ruudulle"));
    frame->showMaximized();

    se_RsRuudulle(db.OpenRecordset(QStringLiteral("SELECT * FROM Lista WHERE Kpl = 2")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    frmRuudulle *second = frmRuudulle::nykyinen();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->grdRuudulle->model()->rowCount(), 1);
    EXPECT_EQ(frmMDI::instance().lapset(), QStringList{QStringLiteral("frmRuudulle")});
}

TEST_F(ScreenGrid, EmptyResultOpensNoWindow)
{
    // No row has Kpl 9, so the recordset is empty from the start.
    auto empty = db.OpenRecordset(QStringLiteral("SELECT * FROM Lista WHERE Kpl = 9"));
    hook::queueMsgBoxAnswer(vbOK);
    se_RsRuudulle(empty);
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Ei tulostettavia rivejä."));
    se_RsRuudulle(empty, true);
    EXPECT_EQ(frmRuudulle::nykyinen(), nullptr);
}

}  // namespace
