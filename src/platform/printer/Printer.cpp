/*
 * Records drawing calls as DrawOps in an open Document and hands the finished document to the
 * backend; nothing is drawn here. The output methods go through job(), which opens the document on
 * first use with the page setup of that moment. Coordinates arrive in the current scale and are
 * turned into twips at once. Each op carries its own copy of the font, colours and styles in
 * force, so later property changes do not reach it. endDoc() and killDoc() close the job, while
 * font, scale and device settings carry over to the next one.
 */
#include "platform/printer/Printer.h"

#include "platform/core/VbError.h"
#include "platform/printer/errors.h"
#include "platform/printer/fonts.h"
#include "platform/printer/printers.h"

#include <QFileInfo>

namespace printer {

namespace {

[[noreturn]] void invalidValue(const QString &what, const QString &value)
{
    throw platform::VbError(err::InvalidPropertyValue, QStringLiteral("Virheellinen arvo: %1 = %2").arg(what, value));
}

constexpr double PicturePixelTwips = 15.0;  // pictures keep their size at 96 dots per inch

}  // namespace

Printer::Printer(std::unique_ptr<Backend> backend) : m_backend(std::move(backend)) {}

Printer::~Printer() = default;

QString Printer::deviceName() const { return m_backend ? m_backend->deviceName() : QString(); }

Backend &Printer::requireBackend() const
{
    if (!m_backend)
        throw platform::VbError(err::PrinterError, QStringLiteral("Tulostinvirhe: tulostinta ei ole asennettu"));
    return *m_backend;
}

const PageGeometry &Printer::geometry() const
{
    // Asked of the backend once and then kept. It depends on m_setup, so whatever changes the
    // setup must reset it, as setOrientation() and setPaperSize() do.
    if (!m_geometry)
        m_geometry = requireBackend().geometry(m_setup);
    return *m_geometry;
}

// ---- scale

void Printer::setScaleMode(int mode)
{
    // Numbers not listed, such as 0 and 4, raise 380 and leave the mode as it was. A change of
    // mode does not move the position, which is held in twips: CurrentX 1 set in inches is 1440
    // twips and reads as 72 in points.
    switch (mode) {
    case 1: case 2: case 3: case 5: case 6: case 7:
        m_scaleMode = static_cast<ScaleMode>(mode);
        return;
    default:
        invalidValue(QStringLiteral("ScaleMode"), QString::number(mode));
    }
}

double Printer::twipsPerUnit() const
{
    switch (m_scaleMode) {
    case ScaleMode::Twips: return 1.0;
    case ScaleMode::Points: return 20.0;
    // At 600 dots per inch a pixel is 1440 / 600 = 2.4 twips. Only this scale needs the geometry,
    // and so an installed printer.
    case ScaleMode::Pixels: return 1440.0 / geometry().dpi;
    case ScaleMode::Inches: return 1440.0;
    case ScaleMode::Millimeters: return 1440.0 / 25.4;
    case ScaleMode::Centimeters: return 1440.0 / 2.54;
    }
    return 1.0;
}

double Printer::scaleWidth() const { return fromTwips(geometry().printable.width()); }
double Printer::scaleHeight() const { return fromTwips(geometry().printable.height()); }
double Printer::width() const { return geometry().paper.width(); }
double Printer::height() const { return geometry().paper.height(); }
double Printer::twipsPerPixelX() const { return 1440.0 / geometry().dpi; }
double Printer::twipsPerPixelY() const { return 1440.0 / geometry().dpi; }

// ---- position

double Printer::currentX() const { return fromTwips(m_x); }
double Printer::currentY() const { return fromTwips(m_y); }
void Printer::setCurrentX(double x) { m_x = toTwips(x); }
void Printer::setCurrentY(double y) { m_y = toTwips(y); }

// ---- font

void Printer::setFont(const FontSpec &font)
{
    // Checks the size first: a bad one throws before any part of the current font is replaced.
    setFontSize(font.size);
    m_font = font;
}

void Printer::setFontName(const QString &name)
{
    if (name.trimmed().isEmpty())
        invalidValue(QStringLiteral("FontName"), name);
    m_font.name = name;
}

void Printer::setFontSize(double points)
{
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(points > 0 && points <= 2160))
        invalidValue(QStringLiteral("FontSize"), QString::number(points));
    m_font.size = points;
}

QStringList Printer::fonts() const { return availableFonts(); }

// ---- drawing properties

void Printer::setDrawWidth(int pixels)
{
    if (pixels < 1 || pixels > 32767)
        invalidValue(QStringLiteral("DrawWidth"), QString::number(pixels));
    m_drawWidth = pixels;
}

void Printer::setDrawStyle(int style)
{
    if (style < 0 || style > 6)
        invalidValue(QStringLiteral("DrawStyle"), QString::number(style));
    m_drawStyle = style;
}

void Printer::setDrawMode(int mode)
{
    if (mode < 1 || mode > 16)
        invalidValue(QStringLiteral("DrawMode"), QString::number(mode));
    m_drawMode = mode;
}

void Printer::setFillStyle(int style)
{
    if (style < 0 || style > 7)
        invalidValue(QStringLiteral("FillStyle"), QString::number(style));
    m_fillStyle = style;
}

QColor Printer::drawingColor(const QColor &color) const
{
    // Applied by line() to its pen and fill colours; text ops keep the plain foreground colour.
    if (m_drawMode == 1)
        return Qt::black;
    if (m_drawMode == 16)
        return Qt::white;
    return color;
}

// ---- jobs and pages

Document &Printer::job()
{
    if (!m_document) {
        // Throws before anything is stored, so without a printer no job is left open. m_document
        // must be set before startPage(), which adds the page to it.
        requireBackend();
        Document document;
        document.name = applicationTitle();
        document.setup = m_setup;
        m_document = std::move(document);
        startPage();
    }
    return *m_document;
}

void Printer::startPage()
{
    // Leaves m_page and the position to the callers: for the first page of a job m_page is 1
    // already, and the later page breaks count it up themselves.
    Page page;
    page.paperBin = m_paperBin;
    // A batch prints page after page alike: room for as many drawings as the page before had.
    if (!m_document->pages.empty())
        page.ops.reserve(m_document->pages.back().ops.size());
    m_document->pages.push_back(std::move(page));
}

void Printer::record(DrawOp op)
{
    job().pages.back().ops.push_back(std::move(op));
}

DrawOp Printer::makeOp(DrawOp::Kind kind, QPointF at, QPointF to) const
{
    DrawOp op;
    op.kind = kind;
    op.at = at;
    op.to = to;
    // The same points in the units of the current scale, beside the twips: 1440 twips in inches is
    // 1.0.
    op.scaledAt = at / twipsPerUnit();
    op.scaledTo = to / twipsPerUnit();
    op.scaleMode = m_scaleMode;
    op.font = m_font;
    op.fontTransparent = m_fontTransparent;
    op.color = m_foreColor;
    op.drawWidth = m_drawWidth;
    op.drawStyle = m_drawStyle;
    op.fillStyle = m_fillStyle;
    op.fillColor = m_fillColor;
    return op;
}

void Printer::newPage()
{
    // Opens the job if needed, so newPage() as the first call leaves a blank page 1 and goes on
    // with page 2.
    job();
    startPage();
    ++m_page;
    m_x = 0;
    m_y = 0;
}

void Printer::resetAfterJob()
{
    m_document.reset();
    m_pictures.clear();
    m_page = 1;
    m_x = 0;
    m_y = 0;
}

void Printer::endDoc()
{
    // With no job open nothing is printed, but the position still goes back to the corner.
    if (!m_document) {
        m_x = 0;
        m_y = 0;
        return;
    }
    // The document is moved out and the job state cleared before the backend runs, so when print()
    // throws the failed job is gone and the next output starts a new one. The copy count is the
    // one in force now, not the one at the start of the job.
    Document document = std::move(*m_document);
    document.copies = m_copies;
    resetAfterJob();
    requireBackend().print(document);
}

void Printer::killDoc()
{
    resetAfterJob();
}

// ---- text

double Printer::textWidth(const QString &text) const { return fromTwips(textWidthTwips(m_font, text)); }
double Printer::textHeight(const QString &text) const { return fromTwips(textHeightTwips(m_font, text)); }

void Printer::print(const QString &text, bool keepPosition)
{
    job();
    const double lineHeight = lineHeightTwips(m_font);
    const double pageBottom = geometry().printable.height();
    const QStringList lines = textLines(text);
    for (int i = 0; i < lines.size(); ++i) {
        // A line break inside the text returns to x = 0; only the first line starts at the current
        // x.
        if (i > 0) {
            m_x = 0;
            m_y += lineHeight;
        }
        // A line that ends exactly at the bottom still fits: with height 200 and bottom 1000 it
        // stays at y = 800 and moves at 801. The test for m_y > 0 keeps a line taller than the
        // page from leaving a blank page before it. m_x is kept over the break, so text continued
        // after a ";" print goes on at its x.
        if (m_y > 0 && m_y + lineHeight > pageBottom) {
            startPage();
            ++m_page;
            m_y = 0;
        }
        const QString &line = lines[i];
        const double width = textWidthTwips(m_font, line);
        // Empty lines record no op but still take their height.
        if (!line.isEmpty()) {
            DrawOp op = makeOp(DrawOp::Kind::Text, QPointF(m_x, m_y), QPointF(m_x + width, m_y + lineHeight));
            op.text = line;
            record(std::move(op));
        }
        // Only the last line moves x: after "ab\ncd" the position is behind "cd", on the second
        // line.
        if (i == lines.size() - 1 && keepPosition)
            m_x += width;
    }
    if (!keepPosition) {
        m_x = 0;
        m_y += lineHeight;
    }
}

// ---- graphics

void Printer::line(double x1, double y1, double x2, double y2, LineShape shape, std::optional<QColor> color)
{
    const QPointF from(toTwips(x1), toTwips(y1));
    const QPointF to(toTwips(x2), toTwips(y2));
    const DrawOp::Kind kind = shape == LineShape::Box         ? DrawOp::Kind::Box
                              : shape == LineShape::FilledBox ? DrawOp::Kind::FilledBox
                                                              : DrawOp::Kind::Line;
    DrawOp op = makeOp(kind, from, to);
    // Replaces the colours makeOp() copied, as the draw mode may turn both into black or white.
    op.color = drawingColor(color.value_or(m_foreColor));
    op.fillColor = drawingColor(m_fillColor);
    record(std::move(op));
    m_x = to.x();
    m_y = to.y();
}

void Printer::paintPicture(const QImage &picture, double x, double y, std::optional<double> width,
                           std::optional<double> height)
{
    const QPointF at(toTwips(x), toTwips(y));
    // Width and height fall back separately: a picture 100 pixels wide without a given width takes
    // 1500 twips, whatever height was passed. The current position does not change.
    const double w = width ? toTwips(*width) : picture.width() * PicturePixelTwips;
    const double h = height ? toTwips(*height) : picture.height() * PicturePixelTwips;
    DrawOp op = makeOp(DrawOp::Kind::Picture, at, at + QPointF(w, h));
    op.picture = picture;
    record(std::move(op));
}

void Printer::paintPicture(const QString &path, double x, double y, std::optional<double> width,
                           std::optional<double> height)
{
    const QFileInfo info(path);
    if (!info.isFile())
        throw platform::VbError(platform::err::FileNotFound, QStringLiteral("Tiedostoa ei löydy: %1").arg(path));
    // Time and size are part of the key, so a file rewritten during the job is loaded again
    // instead of taken from the cache. A file that fails to load is not remembered.
    const QString key = info.absoluteFilePath() + QLatin1Char('|') +
                        QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char('|') +
                        QString::number(info.size());
    auto cached = m_pictures.constFind(key);
    QImage picture;
    if (cached != m_pictures.constEnd()) {
        picture = *cached;
    } else {
        if (!picture.load(path))
            throw platform::VbError(481, QStringLiteral("Virheellinen kuva: %1").arg(path));
        m_pictures.insert(key, picture);
    }
    paintPicture(picture, x, y, width, height);
}

// ---- device settings

void Printer::setCopies(int copies)
{
    if (copies < 1)
        invalidValue(QStringLiteral("Copies"), QString::number(copies));
    // A count of 1 is taken without asking the backend, so it can be set with no printer
    // installed; a higher one then raises 482, not 380.
    if (copies > 1 && !requireBackend().acceptsCopies())
        invalidValue(QStringLiteral("Copies"), QString::number(copies));
    m_copies = copies;
}

void Printer::setPaperBin(int paperBin)
{
    if (!requireBackend().acceptsPaperBin(paperBin))
        invalidValue(QStringLiteral("PaperBin"), QString::number(paperBin));
    m_paperBin = paperBin;
    // A bin chosen before anything is drawn on the page still takes that page.
    if (m_document && m_document->pages.back().ops.empty())
        m_document->pages.back().paperBin = paperBin;
}

void Printer::setOrientation(int orientation)
{
    if (orientation != orientation::Portrait && orientation != orientation::Landscape)
        invalidValue(QStringLiteral("Orientation"), QString::number(orientation));
    // One setup serves the whole document, so an open job takes the change only while its single
    // page is still blank. Otherwise the value waits in m_setup for the next job.
    m_setup.orientation = orientation;
    m_geometry.reset();
    if (m_document && m_document->pages.size() == 1 && m_document->pages.front().ops.empty())
        m_document->setup = m_setup;
}

void Printer::setPaperSize(int paperSize)
{
    // The returned size is not used; the call comes before the assignments so that an exception
    // from it leaves the setup unchanged.
    pageSizeFor(paperSize);
    m_setup.paperSize = paperSize;
    m_geometry.reset();
    if (m_document && m_document->pages.size() == 1 && m_document->pages.front().ops.empty())
        m_document->setup = m_setup;
}

}  // namespace printer
