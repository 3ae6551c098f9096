#include "platform/printer/render.h"

#include "platform/core/VbError.h"
#include "platform/printer/errors.h"
#include "platform/printer/fonts.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <deque>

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
    double ascent;
    double height;
};

class TwipsFonts {
public:
    const TwipsFont &operator[](const FontSpec &spec)
    {
        for (const TwipsFont &f : m_fonts)
            if (f.spec == spec)
                return f;
        QFont font = makeTwipsFont(spec);
        const QFontMetricsF metrics(font);
        m_fonts.push_back({spec, std::move(font), metrics.ascent(), metrics.height()});
        return m_fonts.back();
    }

private:
    std::deque<TwipsFont> m_fonts;
};

// The painter of one page: text is drawn in twips, the rest in device units. The twips scale is
// kept while texts follow each other, so that a page of texts is not a save and a restore (and on a
// PDF page, a graphics state written anew) for every text.
class PagePainter {
public:
    PagePainter(QPainter &painter, const QPaintDevice &device, TwipsFonts &fonts)
        : m_painter(painter), m_units(device), m_fonts(fonts)
    {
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

    QPainter &m_painter;
    const DeviceUnits m_units;
    TwipsFonts &m_fonts;
    bool m_inTwips = false;
};

void PagePainter::drawText(const DrawOp &op)
{
    // Text is drawn in twips with a font sized in twips, so that it has on every device
    // exactly the width it was measured to have.
    const TwipsFont &font = m_fonts[op.font];
    twips();
    m_painter.setFont(font.font);
    const auto drawLine = [&](const QString &line, int i) {
        const QPointF lineTop = op.at + QPointF(0, i * font.height);
        if (!op.fontTransparent) {
            const double width = textWidthTwips(op.font, line);
            m_painter.fillRect(QRectF(lineTop, QSizeF(width, font.height)), Qt::white);
        }
        m_painter.setPen(op.color);
        m_painter.drawText(lineTop + QPointF(0, font.ascent), line);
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

void PagePainter::draw(const DrawOp &op)
{
    if (op.kind == DrawOp::Kind::Text) {
        drawText(op);
        return;
    }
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

void drawPage(QPainter &painter, const QPaintDevice &device, const Page &page, TwipsFonts &fonts)
{
    PagePainter pagePainter(painter, device, fonts);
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
        drawPage(painter, device, page, fonts);
    }
}

void renderPage(QPainter &painter, const QPaintDevice &device, const Page &page)
{
    TwipsFonts fonts;
    drawPage(painter, device, page, fonts);
}

}  // namespace printer
