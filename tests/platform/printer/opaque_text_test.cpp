// The white box behind an opaque text: on blank paper it is left out where nothing has been drawn
// yet, and the page must look exactly as it does with every box drawn.
#include "platform/printer/RecordingBackend.h"
#include "platform/printer/printers.h"
#include "platform/printer/render.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

using namespace printer;

namespace {

constexpr double kDpi = 600.0;

QImage pageImage(const Page &page, bool blankPaper)
{
    QImage image(2400, 900, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(kDpi / 0.0254));
    image.setDotsPerMeterY(qRound(kDpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    renderPage(painter, image, page, blankPaper);
    return image;
}

struct Case {
    const char *name;
    bool covers;  // the opaque text hides something drawn before it
    std::function<void(Printer &)> drawBefore;
};

// Twips; the text is printed at 500, 500.
const Case kCases[] = {
    {"nothing before it", false, [](Printer &) {}},
    {"far from a line", false, [](Printer &p) { p.line(200, 1500, 3000, 1500); }},
    {"the line above it", false,
     [](Printer &p) {
         p.setCurrentX(500);
         p.setCurrentY(500 - p.textHeight("x"));
         p.print("Rivi yllä");
     }},
    {"a line through it", true, [](Printer &p) { p.line(200, 600, 3000, 600); }},
    {"a thick line ending under it", true,
     [](Printer &p) {
         p.setDrawWidth(6);
         p.line(550, 100, 550, 520);
     }},
    {"the edge of a box", true, [](Printer &p) { p.line(300, 580, 3000, 2000, LineShape::Box); }},
    {"a filled box", true, [](Printer &p) { p.line(700, 520, 800, 560, LineShape::FilledBox); }},
    {"a text under it", true,
     [](Printer &p) {
         p.setCurrentX(650);
         p.setCurrentY(540);
         p.print("MMMMMMMMMM");
     }},
    {"an underline under it", true,
     [](Printer &p) {
         p.setFontUnderline(true);
         p.setCurrentX(200);
         p.setCurrentY(500 - 0.5 * p.textHeight("x"));
         p.print(QStringLiteral("        "));
         p.setFontUnderline(false);
     }},
    {"a picture", true,
     [](Printer &p) {
         QImage dark(20, 20, QImage::Format_RGB32);
         dark.fill(Qt::darkGray);
         p.paintPicture(dark, 600, 450, 100, 100);
     }},
};

Page drawnPage(const Case &c, bool transparent)
{
    RecordingBackend &recorder = installRecordingPrinter();
    Printer &p = current();
    p.setScaleMode(ScaleMode::Twips);
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(10);
    c.drawBefore(p);
    p.setFontTransparent(transparent);
    p.setCurrentX(500);
    p.setCurrentY(500);
    p.print(QStringLiteral("Läpinäkymätön teksti"));
    p.endDoc();
    return recorder.documents().back().pages.front();
}

TEST(OpaqueText, OnBlankPaperThePageIsTheSameWithTheWhiteBoxesLeftOut)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        const Page page = drawnPage(c, false);
        const QImage everyBox = pageImage(page, false);
        EXPECT_TRUE(everyBox == pageImage(page, true)) << "the white box was needed";
        // The case shows a box that matters only when the text hides something.
        EXPECT_EQ(everyBox != pageImage(drawnPage(c, true), false), c.covers);
    }
}

}  // namespace
