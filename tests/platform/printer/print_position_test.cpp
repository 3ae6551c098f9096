// Where Print puts text and where it leaves the position, in the scales the program uses.
#include "platform/printer/printers.h"

#include <gtest/gtest.h>

using namespace printer;

namespace {

// opsOfPage counts pages from 0 while page() counts from 1, so opsOfPage(0) is page 1. It reads
// the open job; once endDoc has run, the pages are found through recorder->documents().
class PrintPosition : public ::testing::Test {
protected:
    void SetUp() override { recorder = &installRecordingPrinter(); }
    Printer &p() { return current(); }
    const std::vector<DrawOp> &opsOfPage(int index) { return p().openDocument()->pages.at(index).ops; }
    RecordingBackend *recorder = nullptr;
};

TEST_F(PrintPosition, LineEndMovesToLeftEdgeOneLineDownAndSemicolonStaysOnLine)
{
    p().setScaleMode(ScaleMode::Millimeters);
    p().setFontName("Times New Roman");
    p().setFontSize(10);
    p().setCurrentX(20);
    p().setCurrentY(30);

    // The second argument stands for the semicolon after a Print: the position stays at the end of
    // the text instead of going to the next line.
    p().print("Asiakas", true);
    const double width = p().textWidth("Asiakas");
    EXPECT_NEAR(p().currentX(), 20 + width, 1e-9);
    EXPECT_NEAR(p().currentY(), 30, 1e-9);

    p().print("1001");
    // The line end goes to 0, not back to the 20 where the line was begun.
    EXPECT_EQ(p().currentX(), 0);
    EXPECT_NEAR(p().currentY(), 30 + p().textHeight("1001"), 1e-9);

    const auto &ops = opsOfPage(0);
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].text, "Asiakas");
    EXPECT_NEAR(ops[0].scaledAt.x(), 20, 1e-9);
    EXPECT_NEAR(ops[0].scaledAt.y(), 30, 1e-9);
    // The op holds the place twice: in the scale in force and in twips, where 20 mm is about
    // 1133.86 and 30 mm about 1700.79.
    EXPECT_NEAR(ops[0].at.x(), 20 * 1440 / 25.4, 1e-6);
    EXPECT_NEAR(ops[0].at.y(), 30 * 1440 / 25.4, 1e-6);
    EXPECT_EQ(ops[0].font.name, "Times New Roman");
    EXPECT_EQ(ops[0].scaleMode, ScaleMode::Millimeters);
    // the second text starts where the first one ended
    EXPECT_NEAR(ops[1].scaledAt.x(), 20 + width, 1e-9);
    EXPECT_NEAR(ops[1].scaledAt.y(), 30, 1e-9);
}

TEST_F(PrintPosition, TwipsAndOtherScalesMeanTheSamePlace)
{
    // One unit of each scale in twips. The recording printer has 600 pixels to the inch, so a
    // pixel is 1440 / 600 = 2.4 twips and 3 pixels are 7.2.
    struct Case { ScaleMode mode; double twipsPerUnit; };
    const Case cases[] = {{ScaleMode::Twips, 1},
                          {ScaleMode::Points, 20},
                          {ScaleMode::Inches, 1440},
                          {ScaleMode::Millimeters, 1440 / 25.4},
                          {ScaleMode::Centimeters, 1440 / 2.54},
                          {ScaleMode::Pixels, 1440 / 600.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.mode));
        // A new printer for each scale gives an empty first page, so the text is op 0 every time
        // and no position is carried over from the case before.
        installRecordingPrinter();
        p().setScaleMode(c.mode);
        p().setCurrentX(3);
        p().setCurrentY(4);
        p().print("x");
        const DrawOp &op = opsOfPage(0).at(0);
        EXPECT_NEAR(op.at.x(), 3 * c.twipsPerUnit, 1e-6);
        EXPECT_NEAR(op.at.y(), 4 * c.twipsPerUnit, 1e-6);
        // currentY and textHeight are both in the scale of the case, so each is multiplied to
        // compare in twips.
        EXPECT_NEAR(p().currentY() * c.twipsPerUnit, 4 * c.twipsPerUnit + p().textHeight("x") * c.twipsPerUnit, 1e-6);
        // a change of scale keeps the physical position
        p().setScaleMode(ScaleMode::Twips);
        // textHeight now answers in twips as well, so it can be added to the recorded place as it
        // is.
        EXPECT_NEAR(p().currentY(), op.at.y() + p().textHeight("x"), 1e-6);
    }
}

TEST_F(PrintPosition, LineBreaksInsideTextStartAtLeftEdge)
{
    p().setScaleMode(ScaleMode::Centimeters);
    p().setCurrentX(5);
    p().setCurrentY(2);
    const double h = p().textHeight("x");
    // A CR LF pair is one break, as a lone LF is. Were it counted as two, there would be an empty
    // line and the second text would stand at 2 + 2h instead of 2 + h.
    p().print("rivi 1\r\nrivi 2\nrivi 3");

    const auto &ops = opsOfPage(0);
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_NEAR(ops[0].scaledAt.x(), 5, 1e-9);
    EXPECT_NEAR(ops[1].scaledAt.x(), 0, 1e-9);
    EXPECT_NEAR(ops[1].scaledAt.y(), 2 + h, 1e-9);
    EXPECT_NEAR(ops[2].scaledAt.y(), 2 + 2 * h, 1e-9);
    // Two breaks inside the text and the line end after it make three lines down.
    EXPECT_NEAR(p().currentY(), 2 + 3 * h, 1e-9);
    EXPECT_NEAR(p().textHeight("a\r\nb"), 2 * h, 1e-9);
}

TEST_F(PrintPosition, EmptyPrintOpensTheJobAndEndsTheLine)
{
    EXPECT_FALSE(p().jobOpen());
    // An empty text records no op, yet it opens the job, so an otherwise blank page still belongs
    // to a document.
    p().print("", true);
    EXPECT_TRUE(p().jobOpen());
    EXPECT_TRUE(opsOfPage(0).empty());
    p().print();
    // The position began at 0 and the semicolon kept it there, so the whole move comes from the
    // second Print, one line of the current font.
    EXPECT_NEAR(p().currentY(), p().textHeight(""), 1e-9);
}

TEST_F(PrintPosition, NewPageCountsPagesAndReturnsToTopLeft)
{
    p().setScaleMode(ScaleMode::Centimeters);
    EXPECT_EQ(p().page(), 1);
    p().setCurrentX(3);
    p().setCurrentY(10);
    // The semicolon leaves the position away from the left edge, so the zeros checked after
    // newPage come from the new page and not from a line end.
    p().print("sivu 1", true);
    p().newPage();
    EXPECT_EQ(p().page(), 2);
    EXPECT_EQ(p().currentX(), 0);
    EXPECT_EQ(p().currentY(), 0);
    p().print("sivu 2");

    ASSERT_EQ(p().openDocument()->pages.size(), 2u);
    EXPECT_EQ(opsOfPage(1).at(0).text, "sivu 2");

    // endDoc hands both pages over as one document and sets the page number back to 1 for the next
    // job.
    p().endDoc();
    EXPECT_EQ(p().page(), 1);
    EXPECT_FALSE(p().jobOpen());
    ASSERT_EQ(recorder->documents().size(), 1u);
    EXPECT_EQ(recorder->documents()[0].pages.size(), 2u);
    // the scale stays after the job, as the old printer object kept it
    EXPECT_EQ(p().scaleMode(), ScaleMode::Centimeters);
}

TEST_F(PrintPosition, TextThatDoesNotFitGoesToNextPageButGraphicsDoNot)
{
    p().setScaleMode(ScaleMode::Centimeters);
    const double bottom = p().scaleHeight();
    p().line(0, bottom - 0.1, 5, bottom + 1);  // a graphic past the edge is only clipped
    EXPECT_EQ(p().page(), 1);

    p().setCurrentX(2);
    // Half a line of room is left. The text is not split or clipped: it moves whole to the top of
    // the next page and keeps its horizontal place, 2 cm.
    p().setCurrentY(bottom - p().textHeight("x") / 2);
    p().print("viimeinen");
    EXPECT_EQ(p().page(), 2);
    ASSERT_EQ(p().openDocument()->pages.size(), 2u);
    const DrawOp &op = opsOfPage(1).at(0);
    EXPECT_EQ(op.text, "viimeinen");
    EXPECT_NEAR(op.scaledAt.y(), 0, 1e-9);
    EXPECT_NEAR(op.scaledAt.x(), 2, 1e-9);
}

TEST_F(PrintPosition, KillDocDiscardsTheJob)
{
    // The job has two pages when it is killed; both are dropped and the page number returns to 1.
    p().print("ei tulostu");
    p().newPage();
    p().killDoc();
    EXPECT_FALSE(p().jobOpen());
    EXPECT_EQ(p().page(), 1);
    p().endDoc();  // nothing open: nothing printed
    EXPECT_TRUE(recorder->documents().empty());
}

}  // namespace
