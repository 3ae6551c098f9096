// Barcode bars drawn as filled boxes keep their exact width to the device pixel, whatever the line
// width: on a page image rendered at the recording printer's resolution and in a 600 dpi raster of
// the PDF printer's file.
#include "platform/printer/RecordingBackend.h"
#include "platform/printer/printers.h"
#include "platform/printer/render.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace printer;

namespace {

// The bars of a Code 128 start C symbol and a few modules more; every run of dark and light modules
// from one to four modules long.
const QString kModules = QStringLiteral("110100111001011110001101");
constexpr int kModulePixels = 7;  // the bank barcode's module at 600 dpi
constexpr int kLeft = 200;        // pixels, in the printable area
constexpr int kTop = 300;
constexpr int kHeight = 150;

// Runs of the module string in pixels, from its first dark module: {dark?, length}.
std::vector<std::pair<bool, int>> expectedRuns()
{
    std::vector<std::pair<bool, int>> runs;
    for (const QChar c : kModules) {
        const bool dark = c == u'1';
        if (!runs.empty() && runs.back().first == dark)
            runs.back().second += kModulePixels;
        else
            runs.push_back({dark, kModulePixels});
    }
    return runs;
}

// Runs of one image row from the first dark pixel, as many as expected.
std::vector<std::pair<bool, int>> runsOfRow(const QImage &image, int y, size_t count)
{
    std::vector<std::pair<bool, int>> runs;
    int x = 0;
    while (x < image.width() && qGray(image.pixel(x, y)) >= 128)
        ++x;
    for (; x < image.width() && runs.size() <= count; ++x) {
        const bool dark = qGray(image.pixel(x, y)) < 128;
        if (!runs.empty() && runs.back().first == dark)
            ++runs.back().second;
        else
            runs.push_back({dark, 1});
    }
    if (runs.size() > count)
        runs.resize(count);
    return runs;
}

void drawBars(Printer &p)
{
    p.setScaleMode(ScaleMode::Pixels);
    p.setDrawWidth(kModulePixels);  // a wide line must not widen a filled box
    for (int i = 0; i < kModules.size(); ++i)
        if (kModules.at(i) == u'1')
            p.line(kLeft + i * kModulePixels, kTop, kLeft + (i + 1) * kModulePixels, kTop + kHeight,
                   LineShape::FilledBox);
}

TEST(BarWidth, FilledBoxesOnThePageImageOfTheRecordingPrinter)
{
    RecordingBackend &rec = installRecordingPrinter();
    Printer &p = current();
    drawBars(p);
    p.endDoc();
    ASSERT_EQ(rec.documents().size(), 1u);
    const Page &page = rec.documents().front().pages.front();
    const DrawOp &first = page.ops.front();
    EXPECT_NEAR(first.to.x() - first.at.x(), kModulePixels * p.twipsPerPixelX(), 1e-9);

    const double dpi = 1440.0 / p.twipsPerPixelX();
    ASSERT_DOUBLE_EQ(dpi, 600.0);
    QImage image(kLeft + (int(kModules.size()) + 20) * kModulePixels, kTop + kHeight + 20, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        renderPage(painter, image, page);
    }
    for (int y : {kTop, kTop + kHeight / 2, kTop + kHeight - 1}) {
        const auto expected = expectedRuns();
        EXPECT_EQ(runsOfRow(image, y, expected.size()), expected) << "row " << y;
    }
    EXPECT_EQ(qGray(image.pixel(kLeft - 1, kTop + 10)), 255) << "nothing left of the first bar";
    EXPECT_EQ(qGray(image.pixel(kLeft + 5, kTop - 1)), 255) << "nothing above the bars";
    EXPECT_EQ(qGray(image.pixel(kLeft + 5, kTop + kHeight)), 255) << "nothing below the bars";
}

TEST(BarWidth, FilledBoxesInA600DpiRasterOfThePdf)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    ASSERT_FALSE(pdftoppm.isEmpty()) << "pdftoppm (poppler-utils) is needed: scripts/install-deps.sh";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    setPdfSettings({dir.path(), {}});
    selectPrinter(PdfPrinterName);
    setApplicationTitle(QStringLiteral("viivat"));
    drawBars(current());
    current().endDoc();

    QProcess raster;
    raster.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-aa"), QStringLiteral("no"),
                            QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-gray"),
                            // the top-left corner of the sheet, where the bars are
                            QStringLiteral("-W"), QStringLiteral("800"), QStringLiteral("-H"), QStringLiteral("800"),
                            QStringLiteral("-png"), QStringLiteral("-singlefile"), dir.filePath("viivat.pdf"),
                            dir.filePath("viivat")});
    ASSERT_TRUE(raster.waitForFinished(60000));
    ASSERT_EQ(raster.exitCode(), 0) << raster.readAllStandardError().toStdString();
    QImage image(dir.filePath("viivat.png"));
    ASSERT_FALSE(image.isNull());

    constexpr int margin = 100;  // 240 twips at 600 dpi
    const auto expected = expectedRuns();
    for (int y : {margin + kTop + 2, margin + kTop + kHeight / 2, margin + kTop + kHeight - 3})
        EXPECT_EQ(runsOfRow(image, y, expected.size()), expected) << "row " << y;
    // The first bar starts at its own pixel.
    EXPECT_GE(qGray(image.pixel(margin + kLeft - 1, margin + kTop + 10)), 128);
    EXPECT_LT(qGray(image.pixel(margin + kLeft, margin + kTop + 10)), 128);
}

}  // namespace
