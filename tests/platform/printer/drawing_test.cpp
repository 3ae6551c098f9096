// Lines, boxes and pictures as recorded on the page.
#include "platform/core/VbError.h"
#include "platform/printer/colors.h"
#include "platform/printer/printers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace printer;

namespace {

// ops() reads the last page of the job still open, so the tests call it after something is drawn
// and before the job ends.
class Drawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        installRecordingPrinter();
        p().setScaleMode(ScaleMode::Millimeters);
    }
    Printer &p() { return current(); }
    const std::vector<DrawOp> &ops() { return p().openDocument()->pages.back().ops; }
};

TEST_F(Drawing, LineBoxAndFilledBoxAreRecordedWithTheirCorners)
{
    p().setDrawWidth(3);
    p().line(10, 20, 110, 20);
    p().line(10, 30, 60, 45, LineShape::Box);
    // In this colour order the lowest byte is red and the highest blue, the reverse of the usual
    // RGB notation.
    p().line(70, 30, 80, 45, LineShape::FilledBox, fromVbColor(0xFF0000));  // &HFF0000 is blue

    ASSERT_EQ(ops().size(), 3u);
    EXPECT_EQ(ops()[0].kind, DrawOp::Kind::Line);
    EXPECT_EQ(ops()[1].kind, DrawOp::Kind::Box);
    EXPECT_EQ(ops()[2].kind, DrawOp::Kind::FilledBox);
    // scaledAt and scaledTo keep the corners in the scale of the caller, here millimetres.
    EXPECT_EQ(ops()[1].scaledAt, QPointF(10, 30));
    EXPECT_EQ(ops()[1].scaledTo, QPointF(60, 45));
    // The end point is also kept in twips, 1440 to the inch: 60 mm is 60 * 1440 / 25.4, about
    // 3401.57 twips, and 45 mm about 2551.18.
    EXPECT_NEAR(ops()[1].to.x(), 60 * 1440 / 25.4, 1e-6);
    EXPECT_NEAR(ops()[1].to.y(), 45 * 1440 / 25.4, 1e-6);
    EXPECT_EQ(ops()[0].drawWidth, 3);
    EXPECT_EQ(ops()[0].color, QColor(Qt::black));
    EXPECT_EQ(ops()[2].color, QColor(Qt::blue));
    // the position is left at the end point
    EXPECT_NEAR(p().currentX(), 80, 1e-9);
    EXPECT_NEAR(p().currentY(), 45, 1e-9);
}

TEST_F(Drawing, BoxFillAndBlackDrawMode)
{
    p().setFillStyle(0);
    // The value 1 gives a red of 1, not quite black. The fill is recorded as pure black only if
    // the draw mode replaces the fill colour as well as the red line colour.
    p().setFillColor(fromVbColor(1));
    p().setForeColor(Qt::red);
    p().setDrawMode(1);  // everything drawn comes out black
    p().line(0, 0, 5, 5, LineShape::Box);
    EXPECT_EQ(ops()[0].fillStyle, 0);
    EXPECT_EQ(ops()[0].fillColor, QColor(Qt::black));
    EXPECT_EQ(ops()[0].color, QColor(Qt::black));
    // Width 0 is refused with an error, not rounded up to the thinnest line.
    EXPECT_THROW(p().setDrawWidth(0), platform::VbError);
}

TEST_F(Drawing, PicturesTakeTheirOwnSizeOrTheGivenOne)
{
    QImage logo(96, 48, QImage::Format_RGB32);
    logo.fill(Qt::green);
    p().setScaleMode(ScaleMode::Centimeters);
    p().setCurrentX(1);
    p().setCurrentY(1);
    p().paintPicture(logo, 2, 3);
    // The last two numbers are a width and a height, not a second corner: from 2, 3 a size of 4 by
    // 1 cm ends at 6, 4.
    p().paintPicture(logo, 2, 3, 4.0, 1.0);

    ASSERT_EQ(ops().size(), 2u);
    EXPECT_EQ(ops()[0].kind, DrawOp::Kind::Picture);
    EXPECT_EQ(ops()[0].picture.size(), QSize(96, 48));
    EXPECT_NEAR(ops()[0].to.x() - ops()[0].at.x(), 1440, 1e-6);  // 96 pixels at 96 per inch
    // 48 pixels are half an inch, 720 twips. The start is subtracted because the picture sits at
    // 2, 3 cm.
    EXPECT_NEAR(ops()[0].to.y() - ops()[0].at.y(), 720, 1e-6);
    EXPECT_NEAR(ops()[1].scaledTo.x(), 6, 1e-9);
    EXPECT_NEAR(ops()[1].scaledTo.y(), 4, 1e-9);
    // drawing a picture does not move the position
    EXPECT_NEAR(p().currentX(), 1, 1e-9);
}

TEST_F(Drawing, PictureFromFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("logo.png");
    QImage logo(10, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(path));
    p().paintPicture(path, 0, 0);
    EXPECT_EQ(ops().at(0).picture.size(), QSize(10, 20));

    // A missing file has to raise Visual Basic's error 53, file not found. FAIL() is reached only
    // when nothing is thrown, so a silent return fails the test too.
    try {
        p().paintPicture(dir.filePath("puuttuu.bmp"), 0, 0);
        FAIL();
    } catch (const platform::VbError &e) {
        EXPECT_EQ(e.number(), 53);
    }
}

}  // namespace
