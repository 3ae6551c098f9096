// Text widths and heights: the layout fonts resolve to the Liberation fonts with the same
// metrics, so that widths match what the layouts were made for.
#include "platform/printer/fonts.h"
#include "platform/printer/printers.h"

#include <QFontInfo>
#include <gtest/gtest.h>

using namespace printer;

namespace {

TEST(TextMetrics, LayoutFontsResolveToLiberation)
{
    struct Case { const char *name; const char *family; };
    for (const Case &c : {Case{"Arial", "Liberation Sans"}, Case{"Courier New", "Liberation Mono"},
                          Case{"Times New Roman", "Liberation Serif"}}) {
        FontSpec spec;
        spec.name = c.name;
        EXPECT_EQ(QFontInfo(makeFont(spec)).family(), c.family) << c.name;
        FontSpec liberation = spec;
        liberation.name = c.family;
        EXPECT_DOUBLE_EQ(textWidthTwips(spec, "Laskun loppusumma 1 234,56"),
                         textWidthTwips(liberation, "Laskun loppusumma 1 234,56"))
            << c.name;
    }
}

TEST(TextMetrics, ArialWidthsAreArialsOwn)
{
    // Advance widths of Arial in 1/2048 em: H 1479, e 1139, l 455, o 1139; 10 pt is 200 twips.
    installRecordingPrinter();
    Printer &p = current();
    p.setFontName("Arial");
    p.setFontSize(10);
    const double expected = (1479 + 1139 + 455 + 455 + 1139) / 2048.0 * 200;
    EXPECT_NEAR(p.textWidth("Hello"), expected, 1.0);
    EXPECT_LT(p.textWidth("iiii"), p.textWidth("MMMM"));  // proportional
    EXPECT_GT(p.textHeight("Hello"), 200);                  // a line is higher than the em
    EXPECT_LT(p.textHeight("Hello"), 260);

    p.setFontBold(true);
    EXPECT_GT(p.textWidth("Hello"), expected + 5);

    // the same widths in another scale
    p.setFontBold(false);
    p.setScaleMode(ScaleMode::Centimeters);
    EXPECT_NEAR(p.textWidth("Hello"), expected / (1440 / 2.54), 1.0 / 567);
    p.setFontSize(20);
    EXPECT_NEAR(p.textWidth("Hello"), 2 * expected / (1440 / 2.54), 2.0 / 567);
}

TEST(TextMetrics, CourierNewIsMonospaced)
{
    installRecordingPrinter();
    Printer &p = current();
    p.setFontName("Courier New");
    p.setFontSize(10);
    EXPECT_GT(p.textWidth("i"), 0);
    EXPECT_NEAR(p.textWidth("iiii"), p.textWidth("MMMM"), 1e-6);
    EXPECT_NEAR(p.textWidth("1234567890"), 10 * p.textWidth("0"), 1e-6);
    EXPECT_NEAR(p.textWidth("0"), 1229 / 2048.0 * 200, 1.0);  // Courier New's one advance width
}

}  // namespace
