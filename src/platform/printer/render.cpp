#include "platform/printer/render.h"

#include "platform/core/VbError.h"
#include "platform/printer/errors.h"
#include "platform/printer/fonts.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QHash>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <optional>
#include <vector>

namespace printer {

namespace {

// Twips to device units: the one place where positions reach the device.
class DeviceUnits {
public:
    explicit DeviceUnits(const QPaintDevice &device)
        : m_x(device.logicalDpiX() / 1440.0), m_y(device.logicalDpiY() / 1440.0) {}
    QPointF point(QPointF twips) const { return {twips.x() * m_x, twips.y() * m_y}; }
    QRectF rect(QPointF a, QPointF b) const { return QRectF(point(a), point(b)).normalized(); }
    void toTwips(QPainter &painter) const { painter.scale(m_x, m_y); }
    double pixelsPerTwip() const { return std::min(m_x, m_y); }

private:
    double m_x;
    double m_y;
};

Qt::PenStyle penStyle(int drawStyle)
{
    switch (drawStyle) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

Qt::BrushStyle fillPattern(int fillStyle)
{
    switch (fillStyle) {
    case 0: return Qt::SolidPattern;
    case 2: return Qt::HorPattern;
    case 3: return Qt::VerPattern;
    case 4: return Qt::BDiagPattern;
    case 5: return Qt::FDiagPattern;
    case 6: return Qt::CrossPattern;
    case 7: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
    }
}

QPen linePen(const DrawOp &op)
{
    QPen pen(op.color);
    pen.setWidthF(std::max(1, op.drawWidth));
    // Patterned lines are drawn only one pixel wide, as the old drawing did.
    pen.setStyle(op.drawWidth > 1 && op.drawStyle >= 1 && op.drawStyle <= 4 ? Qt::SolidLine : penStyle(op.drawStyle));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// The Qt font of each font spec of a job with its line metrics, made once per job: a batch
// draws thousands of texts in a handful of fonts.
struct TwipsFont {
    FontSpec spec;
    QFont font;
    QFontMetricsF metrics;
    double ascent;
    double height;
    QHash<QString, QRectF> inkBounds;  // relative to the baseline's start

    QRectF inkOf(const QString &line)
    {
        auto found = inkBounds.constFind(line);
        if (found != inkBounds.cend())
            return *found;
        if (inkBounds.size() >= 16384)  // bounded as the measured widths are
            inkBounds.clear();
        return *inkBounds.insert(line, metrics.tightBoundingRect(line));
    }
};

class TwipsFonts {
public:
    TwipsFont &operator[](const FontSpec &spec)
    {
        for (TwipsFont &f : m_fonts)
            if (f.spec == spec)
                return f;
        QFont font = makeTwipsFont(spec);
        const QFontMetricsF metrics(font);
        m_fonts.push_back({spec, font, metrics, metrics.ascent(), metrics.height(), {}});
        return m_fonts.back();
    }

private:
    std::deque<TwipsFont> m_fonts;
};

// What has been drawn on a page so far (in twips, a little wider than the ink), looked up by bands
// of the page's height. On blank paper the white box behind an opaque text changes nothing where
// nothing has been drawn yet, and is left out there: a box for every text of a job would be most of
// a PDF page's content.
class InkedAreas {
public:
    void add(const QRectF &area)
    {
        const QRectF wider = area.adjusted(-Margin, -Margin, Margin, Margin);
        for (int b = band(wider.top()); b <= band(wider.bottom()); ++b)
            m_bands[b].push_back(wider);
    }
    bool touches(const QRectF &area) const
    {
        for (int b = band(area.top()); b <= band(area.bottom()); ++b)
            for (const QRectF &inked : m_bands[b])
                if (inked.intersects(area))
                    return true;
        return false;
    }

private:
    // Anti-aliasing and rounding reach a device pixel or so past an outline.
    static constexpr double Margin = 6.0;
    static constexpr double BandHeight = 720.0;
    static constexpr int Bands = 48;
    static int band(double y) { return std::clamp(int(std::floor(y / BandHeight)), 0, Bands - 1); }

    std::array<std::vector<QRectF>, Bands> m_bands;
};

// The painter of one page: text is drawn in twips, the rest in device units. The twips scale is
// kept while texts follow each other, so that a page of texts is not a save and a restore (and on a
// PDF page, a graphics state written anew) for every text.
class PagePainter {
public:
    // `blankPaper`: the page starts white, as a sheet of paper or a PDF page does.
    PagePainter(QPainter &painter, const QPaintDevice &device, TwipsFonts &fonts, bool blankPaper)
        : m_painter(painter), m_units(device), m_fonts(fonts)
    {
        if (blankPaper)
            m_inked.emplace();
        m_painter.save();
    }
    ~PagePainter()
    {
        deviceUnits();
        m_painter.restore();
    }
    PagePainter(const PagePainter &) = delete;
    PagePainter &operator=(const PagePainter &) = delete;

    void draw(const DrawOp &op);

private:
    void twips()
    {
        if (m_inTwips)
            return;
        m_painter.save();
        m_units.toTwips(m_painter);
        m_inTwips = true;
    }
    void deviceUnits()
    {
        if (!m_inTwips)
            return;
        m_painter.restore();
        m_inTwips = false;
    }
    void drawText(const DrawOp &op);
    void inked(const QRectF &twips)
    {
        if (m_inked)
            m_inked->add(twips);
    }
    void inkedShape(const DrawOp &op);
    bool coversInk(const QRectF &twips) const { return !m_inked || m_inked->touches(twips); }

    QPainter &m_painter;
    const DeviceUnits m_units;
    TwipsFonts &m_fonts;
    bool m_inTwips = false;
    std::optional<InkedAreas> m_inked;  // on blank paper only
};

void PagePainter::drawText(const DrawOp &op)
{
    // Text is drawn in twips with a font sized in twips, so that it has on every device
    // exactly the width it was measured to have.
    TwipsFont &font = m_fonts[op.font];
    twips();
    m_painter.setFont(font.font);
    const bool lined = op.font.underline || op.font.strikethru;
    const auto drawLine = [&](const QString &line, int i) {
        const QPointF lineTop = op.at + QPointF(0, i * font.height);
        const QRectF box(lineTop, QSizeF(textWidthTwips(op.font, line), font.height));
        if (!op.fontTransparent && coversInk(box))
            m_painter.fillRect(box, Qt::white);
        m_painter.setPen(op.color);
        const QPointF baseline = lineTop + QPointF(0, font.ascent);
        m_painter.drawText(baseline, line);
        if (m_inked) {
            inked(font.inkOf(line).translated(baseline));
            if (lined)  // the underline and the strike-out line run the whole advance
                inked(box);
        }
    };
    // One line (the usual case) is drawn without splitting it.
    if (!op.text.contains(u'\r') && !op.text.contains(u'\n')) {
        drawLine(op.text, 0);
        return;
    }
    const QStringList lines = textLines(op.text);
    for (int i = 0; i < lines.size(); ++i)
        drawLine(lines[i], i);
}

void PagePainter::inkedShape(const DrawOp &op)
{
    const QRectF area = QRectF(op.at, op.to).normalized();
    if (op.kind == DrawOp::Kind::FilledBox || op.kind == DrawOp::Kind::Picture) {
        inked(area);
        return;
    }
    // A line reaches half its width past its ends and sides (round caps); the width is in device pixels.
    const double reach = std::max(1, op.drawWidth) / m_units.pixelsPerTwip();
    const auto stroke = [&](QPointF a, QPointF b) {
        inked(QRectF(a, b).normalized().adjusted(-reach, -reach, reach, reach));
    };
    if (op.kind == DrawOp::Kind::Line) {
        stroke(op.at, op.to);
        return;
    }
    if (op.fillStyle != 1) {  // a box filled or hatched inside
        inked(area.adjusted(-reach, -reach, reach, reach));
        return;
    }
    stroke(area.topLeft(), area.topRight());
    stroke(area.topRight(), area.bottomRight());
    stroke(area.bottomLeft(), area.bottomRight());
    stroke(area.topLeft(), area.bottomLeft());
}

void PagePainter::draw(const DrawOp &op)
{
    if (op.kind == DrawOp::Kind::Text) {
        drawText(op);
        return;
    }
    if (m_inked)
        inkedShape(op);
    deviceUnits();
    QPainter &painter = m_painter;
    const DeviceUnits &units = m_units;
    switch (op.kind) {
    case DrawOp::Kind::Text:  // drawn above
        break;
    case DrawOp::Kind::Line:
        painter.setPen(linePen(op));
        painter.setBrush(Qt::NoBrush);
        painter.drawLine(units.point(op.at), units.point(op.to));
        break;
    case DrawOp::Kind::Box: {
        painter.setPen(linePen(op));
        QBrush brush(op.fillColor, fillPattern(op.fillStyle));
        painter.setBrush(brush);
        painter.drawRect(units.rect(op.at, op.to));
        break;
    }
    case DrawOp::Kind::FilledBox: {
        // A filled box covers exactly the area between its corners in the line colour, whatever the
        // line width: barcode bars drawn as filled boxes must keep their width to the device pixel.
        painter.setPen(Qt::NoPen);
        painter.setBrush(op.color);
        painter.drawRect(units.rect(op.at, op.to));
        break;
    }
    case DrawOp::Kind::Picture:
        painter.drawImage(units.rect(op.at, op.to), op.picture);
        break;
    }
}

void drawPage(QPainter &painter, const QPaintDevice &device, const Page &page, TwipsFonts &fonts, bool blankPaper)
{
    PagePainter pagePainter(painter, device, fonts, blankPaper);
    for (const DrawOp &op : page.ops)
        pagePainter.draw(op);
}

}  // namespace

void renderDocument(QPainter &painter, QPagedPaintDevice &device, const Document &document)
{
    TwipsFonts fonts;
    bool first = true;
    for (const Page &page : document.pages) {
        if (!first && !device.newPage())
            throw platform::VbError(err::PrinterError, QStringLiteral("Tulostinvirhe: uutta sivua ei voitu aloittaa"));
        first = false;
        drawPage(painter, device, page, fonts, true);
    }
}

void renderPage(QPainter &painter, const QPaintDevice &device, const Page &page, bool blankPaper)
{
    TwipsFonts fonts;
    drawPage(painter, device, page, fonts, blankPaper);
}

}  // namespace printer
