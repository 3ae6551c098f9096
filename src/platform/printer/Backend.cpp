/*
 * Turns paper codes into Qt page sizes and sheet measures in twips, and gives backends a default
 * check of bin codes.
 */
#include "platform/printer/Backend.h"

#include "platform/core/VbError.h"
#include "platform/printer/errors.h"

namespace printer {

bool Backend::acceptsPaperBin(int paperBin) const { return isKnownPaperBin(paperBin); }

bool isKnownPaperBin(int paperBin)
{
    return (paperBin >= 1 && paperBin <= 11) || paperBin == 14 || paperBin == 15;
}

QPageSize pageSizeFor(int paperSize)
{
    switch (paperSize) {
    case paper::Letter: return QPageSize(QPageSize::Letter);
    case paper::Legal: return QPageSize(QPageSize::Legal);
    case paper::A3: return QPageSize(QPageSize::A3);
    case paper::A4: return QPageSize(QPageSize::A4);
    case paper::A5: return QPageSize(QPageSize::A5);
    default:
        // Unknown codes raise an error instead of falling back to a default size.
        throw platform::VbError(err::InvalidPropertyValue, QStringLiteral("Virheellinen paperikoko %1").arg(paperSize));
    }
}

PageGeometry sheetGeometry(const PageSetup &setup, double marginTwips, double dpi)
{
    // An inch is 1440 twips or 25.4 mm, so A4's 210 x 297 mm become about 11906 x 16838 twips;
    // landscape swaps the two.
    QSizeF paper = pageSizeFor(setup.paperSize).size(QPageSize::Millimeter) * (1440.0 / 25.4);
    if (setup.orientation == orientation::Landscape)
        paper.transpose();
    PageGeometry g;
    g.paper = paper;
    // The margin counts twice in each direction: 240 twips leave about 11426 of A4's width.
    g.printable = QRectF(QPointF(marginTwips, marginTwips), paper - QSizeF(2 * marginTwips, 2 * marginTwips));
    g.dpi = dpi;
    return g;
}

}  // namespace printer
