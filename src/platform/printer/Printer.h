#pragma once
// The printer object the program draws on: a scale, a current position, a font and the
// drawing methods, with the behaviour the old run time's printer object had.
//
// - Positions and sizes are given and read in the current scale (ScaleMode); x = 0, y = 0 is
//   the top-left corner of the printable area. ScaleWidth/ScaleHeight are the printable area,
//   Width/Height the whole sheet in twips.
// - print(text) prints with the text's top-left corner at CurrentX/CurrentY, then moves to
//   x = 0 one text line lower; print(text, true) (the ";" form) leaves CurrentX after the
//   text and CurrentY unchanged. A line that does not fit below the current position goes to
//   a new page. Line breaks inside the text start new lines at x = 0.
// - The job starts with the first output and ends with endDoc() (printed) or killDoc()
//   (discarded). Page counts from 1; newPage() and endDoc() put the position back to 0, 0.
// - Graphics never start a page of their own; what falls off the page is clipped.
// - Failures of the printer raise platform::VbError 482; a property value the printer does
//   not take raises 380.
#include "platform/printer/Backend.h"
#include "platform/printer/Document.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace printer {

class Printer {
public:
    // A printer without a backend is "no printer installed": output raises 482.
    explicit Printer(std::unique_ptr<Backend> backend = nullptr);
    ~Printer();
    Printer(const Printer &) = delete;
    Printer &operator=(const Printer &) = delete;

    Backend *backend() const { return m_backend.get(); }
    QString deviceName() const;

    // Scale
    ScaleMode scaleMode() const { return m_scaleMode; }
    void setScaleMode(ScaleMode mode) { m_scaleMode = mode; }
    void setScaleMode(int mode);  // the old run time's numbers; 380 for one not supported
    double scaleLeft() const { return 0; }
    double scaleTop() const { return 0; }
    double scaleWidth() const;
    double scaleHeight() const;
    double width() const;   // twips
    double height() const;  // twips
    double twipsPerPixelX() const;
    double twipsPerPixelY() const;

    // Current position, in the scale
    double currentX() const;
    double currentY() const;
    void setCurrentX(double x);
    void setCurrentY(double y);

    // Font
    const FontSpec &font() const { return m_font; }
    void setFont(const FontSpec &font);
    QString fontName() const { return m_font.name; }
    void setFontName(const QString &name);
    double fontSize() const { return m_font.size; }
    void setFontSize(double points);
    bool fontBold() const { return m_font.bold; }
    void setFontBold(bool on) { m_font.bold = on; }
    bool fontItalic() const { return m_font.italic; }
    void setFontItalic(bool on) { m_font.italic = on; }
    bool fontUnderline() const { return m_font.underline; }
    void setFontUnderline(bool on) { m_font.underline = on; }
    bool fontStrikethru() const { return m_font.strikethru; }
    void setFontStrikethru(bool on) { m_font.strikethru = on; }
    bool fontTransparent() const { return m_fontTransparent; }
    void setFontTransparent(bool on) { m_fontTransparent = on; }
    QStringList fonts() const;
    int fontCount() const { return fonts().size(); }

    // Colours and drawing properties
    QColor foreColor() const { return m_foreColor; }
    void setForeColor(const QColor &color) { m_foreColor = color; }
    int drawWidth() const { return m_drawWidth; }
    void setDrawWidth(int pixels);   // 1 and up
    int drawStyle() const { return m_drawStyle; }
    void setDrawStyle(int style);    // 0 solid ... 6 inside solid
    int drawMode() const { return m_drawMode; }
    void setDrawMode(int mode);      // 1 ... 16; 1 draws black, 16 white, the rest as 13 (copy pen)
    int fillStyle() const { return m_fillStyle; }
    void setFillStyle(int style);    // 0 solid, 1 transparent, 2 ... 7 hatches
    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor &color) { m_fillColor = color; }

    // Text output and measurement, in the scale
    void print(const QString &text = {}, bool keepPosition = false);
    void printNoNewline(const QString &text) { print(text, true); }
    double textWidth(const QString &text) const;
    double textHeight(const QString &text) const;

    // Line (x1, y1)-(x2, y2) [, colour] [, B | BF]; afterwards CurrentX/CurrentY is (x2, y2).
    void line(double x1, double y1, double x2, double y2, LineShape shape = LineShape::Line,
              std::optional<QColor> color = std::nullopt);

    // PaintPicture picture, x, y [, width [, height]]: without a size the picture takes its
    // own size (15 twips to a pixel).
    void paintPicture(const QImage &picture, double x, double y, std::optional<double> width = std::nullopt,
                      std::optional<double> height = std::nullopt);
    // From a file: 53 when it does not exist, 481 when it is not a picture.
    void paintPicture(const QString &path, double x, double y, std::optional<double> width = std::nullopt,
                      std::optional<double> height = std::nullopt);

    // Pages and jobs
    int page() const { return m_page; }
    void newPage();
    void endDoc();
    void killDoc();
    bool jobOpen() const { return m_document.has_value(); }
    const Document *openDocument() const { return m_document ? &*m_document : nullptr; }

    // Device settings
    int copies() const { return m_copies; }
    void setCopies(int copies);
    int paperBin() const { return m_paperBin; }
    void setPaperBin(int paperBin);
    int orientation() const { return m_setup.orientation; }
    void setOrientation(int orientation);
    int paperSize() const { return m_setup.paperSize; }
    void setPaperSize(int paperSize);

private:
    Backend &requireBackend() const;
    const PageGeometry &geometry() const;
    double twipsPerUnit() const;
    double toTwips(double value) const { return value * twipsPerUnit(); }
    double fromTwips(double twips) const { return twips / twipsPerUnit(); }
    Document &job();
    void startPage();
    DrawOp makeOp(DrawOp::Kind kind, QPointF at, QPointF to) const;
    QColor drawingColor(const QColor &color) const;
    void record(DrawOp op);
    void resetAfterJob();

    std::unique_ptr<Backend> m_backend;
    mutable std::optional<PageGeometry> m_geometry;

    ScaleMode m_scaleMode = ScaleMode::Twips;
    double m_x = 0;  // twips
    double m_y = 0;  // twips
    FontSpec m_font;
    bool m_fontTransparent = true;
    QColor m_foreColor = Qt::black;
    int m_drawWidth = 1;
    int m_drawStyle = 0;
    int m_drawMode = 13;
    int m_fillStyle = 1;
    QColor m_fillColor = Qt::black;

    int m_page = 1;
    int m_copies = 1;
    int m_paperBin = bin::Auto;
    PageSetup m_setup;
    std::optional<Document> m_document;
    QHash<QString, QImage> m_pictures;  // pictures loaded during the job, shared by its pages
};

}  // namespace printer
