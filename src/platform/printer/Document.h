#pragma once
// What a print job is made of: the drawing calls of each page, kept until the job ends.
// The printer object builds a Document; a backend prints it, writes it to a PDF file or
// keeps it for a test to read.
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

namespace printer {

// The printer's scale modes with the numbers the old run time gives them.
enum class ScaleMode { Twips = 1, Points = 2, Pixels = 3, Inches = 5, Millimeters = 6, Centimeters = 7 };

// Line shapes of the Line method: a line, a box (B) or a filled box (BF).
enum class LineShape { Line, Box, FilledBox };

// Paper bins (the printer's bin codes), orientations and paper sizes as numbered by the old run time.
namespace bin {
inline constexpr int Upper = 1;
inline constexpr int Lower = 2;
inline constexpr int Middle = 3;
inline constexpr int Manual = 4;
inline constexpr int Auto = 7;
}  // namespace bin
namespace orientation {
inline constexpr int Portrait = 1;
inline constexpr int Landscape = 2;
}  // namespace orientation
namespace paper {
inline constexpr int Letter = 1;
inline constexpr int Legal = 5;
inline constexpr int A3 = 8;
inline constexpr int A4 = 9;
inline constexpr int A5 = 11;
}  // namespace paper

struct FontSpec {
    QString name = QStringLiteral("Arial");
    double size = 10.0;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;

    bool operator==(const FontSpec &) const = default;
};

struct DrawOp {
    enum class Kind { Text, Line, Box, FilledBox, Picture };
    Kind kind = Kind::Text;

    // Positions relative to the top-left corner of the printable area. For text and pictures
    // `at` is the top-left corner; for lines and boxes `at` and `to` are the two end points;
    // for pictures `to` is the bottom-right corner.
    QPointF at;         // twips
    QPointF to;         // twips
    QPointF scaledAt;   // in the scale in force at the call
    QPointF scaledTo;
    ScaleMode scaleMode = ScaleMode::Twips;

    QString text;
    FontSpec font;
    bool fontTransparent = true;

    QColor color;           // text colour, line colour, filled-box colour
    int drawWidth = 1;      // device pixels
    int drawStyle = 0;
    int fillStyle = 1;      // for boxes: 1 transparent, 0 solid, 2..7 hatches
    QColor fillColor;

    QImage picture;
};

struct Page {
    int paperBin = bin::Auto;
    std::vector<DrawOp> ops;
};

struct PageSetup {
    int orientation = orientation::Portrait;
    int paperSize = paper::A4;

    bool operator==(const PageSetup &) const = default;
};

struct Document {
    QString name;   // the job's document name; a PDF printer names the file by it
    int copies = 1;
    PageSetup setup;
    std::vector<Page> pages;
};

// The sheet as a backend sees it: the whole paper and its printable area (relative to the
// paper's top-left corner) in twips, and the device resolution.
struct PageGeometry {
    QSizeF paper;
    QRectF printable;
    double dpi = 600.0;
};

}  // namespace printer
