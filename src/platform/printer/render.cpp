#include "platform/printer/render.h"

#include "platform/core/VbError.h"
#include "platform/printer/errors.h"
#include "platform/printer/fonts.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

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

void drawOp(QPainter &painter, const DeviceUnits &units, const DrawOp &op)
{
    switch (op.kind) {
    case DrawOp::Kind::Text: {
        // Text is drawn in twips with a font sized in twips, so that it has on every device
        // exactly the width it was measured to have.
        const QFont font = makeTwipsFont(op.font);
        const QFontMetricsF metrics(font);
        painter.save();
        units.toTwips(painter);
        painter.setFont(font);
        const QStringList lines = textLines(op.text);
        for (int i = 0; i < lines.size(); ++i) {
            const QPointF lineTop = op.at + QPointF(0, i * metrics.height());
            if (!op.fontTransparent)
                painter.fillRect(QRectF(lineTop, QSizeF(metrics.horizontalAdvance(lines[i]), metrics.height())), Qt::white);
            painter.setPen(op.color);
            painter.drawText(lineTop + QPointF(0, metrics.ascent()), lines[i]);
        }
        painter.restore();
        break;
    }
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

}  // namespace

void renderDocument(QPainter &painter, QPagedPaintDevice &device, const Document &document)
{
    bool first = true;
    for (const Page &page : document.pages) {
        if (!first && !device.newPage())
            throw platform::VbError(err::PrinterError, QStringLiteral("Tulostinvirhe: uutta sivua ei voitu aloittaa"));
        first = false;
        renderPage(painter, device, page);
    }
}

void renderPage(QPainter &painter, const QPaintDevice &device, const Page &page)
{
    const DeviceUnits units(device);
    painter.save();
    for (const DrawOp &op : page.ops)
        drawOp(painter, units, op);
    painter.restore();
}

}  // namespace printer
