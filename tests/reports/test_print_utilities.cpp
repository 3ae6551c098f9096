// The print utilities: heading of a hand-built page, word wrap, fixed texts in font roles, the
// barcode bars in printer pixels, boxes and right-aligned text.
#include "reports/reports_fixture.h"

#include "foundation/text_printing.h"
#include "platform/text/textfiles.h"
#include "report_engine/bars_boxes.h"
#include "report_engine/print_utilities.h"
#include "report_engine/report_furniture.h"

#include <cmath>

using namespace VareZevYht2;

// Calls the print utilities on a recording printer and checks the position, size and font of what
// they drew. Most tests set the scale through cm(), draw, and then close the page with ended() to
// read it from the finished job. Some utilities leave the document open and others end it
// themselves, which decides whether a test reads openDocument(), ended() or the jobs directly.
// Scale, font and line width belong to the shared current printer, so each test also watches what
// a call leaves behind.
class PrintUtilities : public ReportsFixture {
protected:
    printer::Printer &cm()
    {
        printer::Printer &p = printer::current();
        p.setScaleMode(printer::ScaleMode::Centimeters);
        return p;
    }
    // Closes the open document first, because a job can be read from jobs only after it has ended.
    // Printer state that a test needs from the open page must be read before this call.
    const printer::Document &ended()
    {
        printer::current().endDoc();
        EXPECT_FALSE(jobs->empty());
        return jobs->back();
    }
    // The pointers refer to drawings inside the page, so they hold only as long as the page itself
    // does.
    static std::vector<const printer::DrawOp *> boxes(const printer::Page &page, printer::DrawOp::Kind kind)
    {
        std::vector<const printer::DrawOp *> out;
        for (const printer::DrawOp &op : page.ops) {
            if (op.kind == kind)
                out.push_back(&op);
        }
        return out;
    }
};

TEST_F(PrintUtilities, PageHeadingWithoutSubtitles)
{
    // The printed date is taken from this setting, which keeps the expected texts the same on any
    // day.
    se_IniKirjoita(company + "tulpvm.oma", {}, "txtTulostuspaiva", "1.2.2026");
    printer::Printer &p = cm();
    p.setFontName("Times New Roman");
    p.setFontSize(10);
    se_PaperilleOtsikko("Avoimet laskut", "", "");
    // The line height and the cursor are taken while the page is still open, in the font the
    // heading left behind.
    const double h = p.textHeight("dq");
    const double y = p.currentY();
    const printer::Page &page = ended().pages.at(0);
    EXPECT_EQ(texts(page), (QStringList{"1.2.2026", "Avoimet laskut", "Testiyritys Oy"}));
    const printer::DrawOp *title = find(page, "Avoimet laskut");
    EXPECT_NEAR(title->scaledAt.y(), 1.0, 1e-9);
    EXPECT_TRUE(title->font.bold);
    // Title line (14 pt), an empty line, the company line (one step), an empty line, then the
    // rule one step below less a step plus 0.1 cm.
    const printer::DrawOp *name = find(page, "Testiyritys Oy");
    const auto rules = lines(page);
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_NEAR(rules[0]->scaledAt.y(), name->scaledAt.y() + 1.1 * h + h + 0.1, 1e-6);
    EXPECT_NEAR(y, rules[0]->scaledAt.y() + 0.2 * h, 1e-6);
}

TEST_F(PrintUtilities, WordWrapKeepsLinesIndentsAndEveryWord)
{
    printer::Printer &p = cm();
    p.setFontName("Times New Roman");
    p.setFontSize(12);
    const double h = p.textHeight("dq");
    // The usable width is the page less 2.5 cm: the text begins at 1.5 cm, which leaves 1 cm on
    // the right.
    const double width = p.scaleWidth() - 2.5;
    QString longLine = "    ";
    // At 2.5 times the usable width the line cannot fit on fewer than three lines.
    while (p.textWidth(longLine) < 2.5 * width)
        longLine += "sana ";
    // 400 letters without a blank offer no place to wrap, so the word has to be cut.
    const QString word = QString(400, 'x');
    VareZevYhteinen::se_TulostaTekstiRivittaen("Eka  \r\nToka\r\n" + longLine + "\r\n" + word + "\r\n");
    // The job is read without calling ended(), since this routine ends its document itself.
    const printer::Page &page = jobs->back().pages.at(0);
    QStringList t = texts(page);
    ASSERT_EQ(t.takeFirst(), " ");  // the blank in Courier New
    EXPECT_EQ(t.at(0), "Eka");
    EXPECT_EQ(t.at(1), "Toka");
    EXPECT_NEAR(find(page, "Toka")->scaledAt.y() - find(page, "Eka")->scaledAt.y(), 1.2 * h, 1e-6);
    EXPECT_NEAR(find(page, "Eka")->scaledAt.x(), 1.5, 1e-9);
    // The long line: three or more lines, each starting with the indent, nothing lost.
    int wrapped = 0;
    QString joined;
    int i = 2;
    // Counts the pieces of the long line by their indent and stops at the first text without it,
    // where the long word begins. The index i carries on into the loop after this one.
    for (; i < t.size() && t.at(i).startsWith("    "); ++i) {
        ++wrapped;
        EXPECT_LE(p.textWidth(t.at(i)), width);
        joined += t.at(i).trimmed() + " ";
    }
    EXPECT_GE(wrapped, 3);
    // simplified() evens out the blanks, so the comparison checks that every word is there, in
    // order, wherever the breaks fell.
    EXPECT_EQ(joined.simplified(), longLine.simplified());
    // The word wider than the line: broken into pieces that fit, all of it printed.
    QString rest;
    for (; i < t.size(); ++i) {
        EXPECT_LE(p.textWidth(t.at(i)), width);
        rest += t.at(i);
    }
    EXPECT_EQ(rest, word);
}

TEST_F(PrintUtilities, WordWrapGoesOnOnTheNextPage)
{
    QStringList many;
    for (int i = 0; i < 80; ++i)
        many << QString("rivi %1").arg(i);
    // Eighty lines are too many for one page but fit on two. The second page must start at its top
    // edge and not at the height where the first one ended.
    VareZevYhteinen::se_TulostaTekstiRivittaen(many.join("\r\n"));
    const printer::Document &doc = jobs->back();
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_TRUE(find(doc.pages.at(1), "rivi 79"));
    EXPECT_NEAR(doc.pages.at(1).ops.front().scaledAt.y(), 0.0, 1e-9);
}

TEST_F(PrintUtilities, FixedTextInItsFontRole)
{
    printer::Printer &p = cm();
    // The name in brackets picks the font, and text after it is not printed. With an empty second
    // argument the heading is bold, and with "2" it is not.
    QmvGlobaalit::TulostaVakioteksti("Teksti[otsikko]loput", "");
    QmvGlobaalit::TulostaVakioteksti("Toinen[otsikko]", "2");
    // The role number and the setting's index differ by one: [3] takes its font from entry 4.
    platform::text::writeLines(company + "fontit.oma", {"txtFontName(4) = Arial", "txtFontSize(4) = 9"});
    QmvGlobaalit::TulostaVakioteksti("Kolmas[3]", "2");
    // The file is written anew with only the font name of entry 0, which [otsikko] uses. The size
    // is missing, so it stays at 14.
    platform::text::writeLines(company + "fontit.oma", {"txtFontName(0) = Courier New"});
    QmvGlobaalit::TulostaVakioteksti("Neljäs[otsikko]", "2");
    EXPECT_FALSE(p.fontBold());
    const printer::Page &page = ended().pages.at(0);
    EXPECT_EQ(texts(page), (QStringList{"Teksti", "Toinen", "Kolmas", "Neljäs"}));
    const printer::FontSpec a = find(page, "Teksti")->font, b = find(page, "Toinen")->font,
                            c = find(page, "Kolmas")->font, d = find(page, "Neljäs")->font;
    EXPECT_EQ(a.name, "Times New Roman");
    EXPECT_EQ(a.size, 14);
    EXPECT_TRUE(a.bold);
    EXPECT_EQ(b.size, 14);
    EXPECT_FALSE(b.bold);
    EXPECT_EQ(c.name, "Arial");
    EXPECT_EQ(c.size, 9);
    EXPECT_EQ(d.name, "Courier New");
    EXPECT_EQ(d.size, 14);
    EXPECT_FALSE(d.bold);
    EXPECT_GT(find(page, "Toinen")->scaledAt.x(), find(page, "Teksti")->scaledAt.x());  // stays on the line
}

TEST_F(PrintUtilities, BarcodeBarsInPrinterPixels)
{
    printer::Printer &p = cm();
    double x = 0, y = 0, h = 0;
    // Opens a page with one drawing on it. The empty code that follows must add nothing to the
    // page and leave x at 0.
    p.print("lasku");
    se_PiirraViivakoodiLaatikoin("", x, y, h);
    EXPECT_TRUE(p.jobOpen());
    EXPECT_EQ(x, 0);
    EXPECT_EQ(p.openDocument()->pages.at(0).ops.size(), 1u);

    se_PiirraViivakoodiLaatikoin("101", x, y, h);
    // At 600 dpi a pixel is 1440 / 600 = 2.4 twips. 5953.5 / 2.4 is cut to 2480, and the integer
    // division by 332 gives 7 pixels for a module.
    const int module = int(std::floor(5953.5 / 2.4)) / 332;  // 600 dpi: 7 pixels
    EXPECT_EQ(module, 7);
    // 623.7 / 2.4 is 259.875, so the height is cut to 259 pixels. The position comes back in
    // pixels too: 5 cm is about 1181 and 25 cm about 5906.
    EXPECT_EQ(h, std::floor(623.7 / 2.4));
    EXPECT_NEAR(x, 5 / 2.54 * 600, 0.5);
    EXPECT_NEAR(y, 25 / 2.54 * 600, 0.5);
    // The routine leaves the printer in pixels, so a caller that goes on in centimeters has to set
    // the scale again.
    EXPECT_EQ(p.scaleMode(), printer::ScaleMode::Pixels);
    EXPECT_TRUE(p.jobOpen());
    const printer::Document *open = p.openDocument();
    ASSERT_TRUE(open);
    const auto bars = boxes(open->pages.at(0), printer::DrawOp::Kind::FilledBox);
    // Only the ones of "101" are drawn. The zero leaves a gap of one module, so the second bar
    // starts 14 pixels after the first.
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_NEAR(bars[0]->scaledAt.x(), x, 1e-6);
    EXPECT_NEAR(bars[0]->scaledTo.x() - bars[0]->scaledAt.x(), module, 1e-6);
    EXPECT_NEAR(bars[1]->scaledAt.x(), x + 2 * module, 1e-6);
    EXPECT_NEAR(bars[1]->scaledTo.y() - bars[1]->scaledAt.y(), h, 1e-6);
}

TEST_F(PrintUtilities, FramedBarsBoxesAndRightAlignedText)
{
    printer::Printer &p = cm();
    // An unusual line width and a scale in millimeters are set, so that a call which failed to
    // restore them would be noticed.
    p.setDrawWidth(4);
    p.setScaleMode(printer::ScaleMode::Millimeters);
    // The width covers the whole code: 3 mm over the three modules of "101" makes each 1 mm, with
    // bars at 5 to 6 and 7 to 8.
    double x = 5, y = 25, h = 1.1, w = 3;
    raamit::PiirraViivakoodi("101", x, y, h, w);
    EXPECT_EQ(p.drawWidth(), 4);
    EXPECT_EQ(p.scaleMode(), printer::ScaleMode::Millimeters);
    double x0 = 0, y0 = 0, h0 = 0, w0 = 0;
    // Zeros ask for the defaults, and the values used are written back into the arguments.
    raamit::PiirraViivakoodi("1", x0, y0, h0, w0);
    EXPECT_EQ(std::vector<double>({x0, y0, h0, w0}), std::vector<double>({5, 25, 1.1, 10}));
    EXPECT_TRUE(p.jobOpen());

    p.setScaleMode(printer::ScaleMode::Centimeters);
    // The last two arguments shift the box: the corners (1, 2) and (3, 4) move by 0.5 and 0.25 to
    // (1.5, 2.25) and (3.5, 4.25).
    raamit::PiirraLaatikko(1, 2, 3, 4, 0.13, 0.5, 0.25);
    EXPECT_EQ(p.drawWidth(), 3);  // 0.13 mm at 2.4 twips a pixel
    raamit::PiirraLaatikko(1, 2, 3, 2, 0.01);
    // 0.01 mm is about a quarter of a pixel. The width is raised to 1, as a line cannot be thinner
    // than that.
    EXPECT_EQ(p.drawWidth(), 1);
    raamit::TulostaOikeaanReunaan("Pitkä teksti oikeaan reunaan", 1.0);

    const printer::Page &page = ended().pages.at(0);
    const auto bars = boxes(page, printer::DrawOp::Kind::FilledBox);
    // Two bars come from "101" and one from the single "1" drawn with the defaults.
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_NEAR(bars[0]->scaledAt.x(), 5, 1e-9);
    EXPECT_NEAR(bars[0]->scaledTo.x(), 6, 1e-9);
    EXPECT_NEAR(bars[1]->scaledAt.x(), 7, 1e-9);
    EXPECT_NEAR(bars[1]->scaledTo.x(), 8, 1e-9);
    EXPECT_NEAR(bars[1]->scaledTo.y() - bars[1]->scaledAt.y(), 1.1, 1e-9);
    const auto frames = boxes(page, printer::DrawOp::Kind::Box);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_NEAR(frames[0]->scaledAt.x(), 1.5, 1e-9);
    EXPECT_NEAR(frames[0]->scaledAt.y(), 2.25, 1e-9);
    EXPECT_NEAR(frames[0]->scaledTo.x(), 3.5, 1e-9);
    EXPECT_NEAR(frames[0]->scaledTo.y(), 4.25, 1e-9);
    EXPECT_EQ(frames[0]->drawWidth, 3);
    const printer::DrawOp *text = find(page, "Pitkä teksti oikeaan reunaan");
    ASSERT_TRUE(text);
    // The text is wider than the 1 cm to its right edge, so it begins left of zero. It is neither
    // moved nor shortened to fit.
    EXPECT_LT(text->scaledAt.x(), 0);
}
