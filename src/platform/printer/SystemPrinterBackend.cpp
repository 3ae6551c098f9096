/*
 * Sends documents to an installed printer through QPrinter and reads its page measures. Only the
 * QPrinterInfo is kept; each call builds its own QPrinter from it, so no device state passes from
 * one call to the next. geometry() and print() both go through applySetup(), which makes the
 * measured page and the printed page follow the same settings.
 */
#include "platform/printer/SystemPrinterBackend.h"

#include "platform/core/VbError.h"
#include "platform/printer/errors.h"
#include "platform/printer/render.h"

#include <QPainter>
#include <QPrinter>

namespace printer {

namespace {


// The old bin codes 1 ... 11 are Qt's paper sources 0 ... 10; 14 and 15 are the cassette and
// the form source.
QPrinter::PaperSource paperSourceFor(int paperBin)
{
    // Relies on the order of Qt's enum: bin 1 gives value 0 and bin 11 gives 10.
    if (paperBin >= 1 && paperBin <= 11)
        return static_cast<QPrinter::PaperSource>(paperBin - 1);
    if (paperBin == 14)
        return QPrinter::Cassette;
    if (paperBin == 15)
        return QPrinter::FormSource;
    // Other codes, 12 and 13 among them, leave the choice to the printer.
    return QPrinter::Auto;
}

void applySetup(QPrinter &printer, const PageSetup &setup)
{
    // A size the printer refuses raises 380, both when measuring and when printing.
    if (!printer.setPageSize(pageSizeFor(setup.paperSize)))
        throw platform::VbError(err::InvalidPropertyValue,
                                QStringLiteral("Tulostin ei tue paperikokoa %1").arg(setup.paperSize));
    printer.setPageOrientation(setup.orientation == orientation::Landscape ? QPageLayout::Landscape
                                                                            : QPageLayout::Portrait);
    // Puts the painter's origin at the corner of the printable area instead of the corner of the
    // sheet.
    printer.setFullPage(false);
}

}  // namespace

SystemPrinterBackend::SystemPrinterBackend(const QString &deviceName)
    : m_info(QPrinterInfo::printerInfo(deviceName))
{
    // An empty name is refused whatever the lookup returned.
    if (m_info.isNull() || deviceName.isEmpty())
        err::fail(QStringLiteral("tulostinta \"%1\" ei löydy").arg(deviceName));
}

std::unique_ptr<SystemPrinterBackend> SystemPrinterBackend::defaultPrinter()
{
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    // The constructor taking a QPrinterInfo is private, out of reach of std::make_unique, hence
    // the plain new.
    return std::unique_ptr<SystemPrinterBackend>(new SystemPrinterBackend(std::move(info)));
}

bool SystemPrinterBackend::acceptsCopies() const
{
    QPrinter printer(m_info, QPrinter::HighResolution);
    return printer.supportsMultipleCopies();
}

PageGeometry SystemPrinterBackend::geometry(const PageSetup &setup) const
{
    QPrinter printer(m_info, QPrinter::HighResolution);
    applySetup(printer, setup);
    const QPageLayout layout = printer.pageLayout();
    PageGeometry g;
    const QRectF paper = layout.fullRect(QPageLayout::Point);
    // Points to twips: a sheet of 595 x 842 points is 11900 x 16840. The printable rectangle keeps
    // its offset from the sheet's corner.
    g.paper = paper.size() * 20.0;
    g.printable = QRectF(layout.paintRect(QPageLayout::Point).topLeft() * 20.0,
                         layout.paintRect(QPageLayout::Point).size() * 20.0);
    g.dpi = printer.resolution();
    return g;
}

void SystemPrinterBackend::print(const Document &document)
{
    // Looked up again because the printer may have been removed since m_info was read.
    if (QPrinterInfo::printerInfo(m_info.printerName()).isNull())
        err::fail(QStringLiteral("tulostinta \"%1\" ei löydy").arg(m_info.printerName()));
    QPrinter printer(m_info, QPrinter::HighResolution);
    applySetup(printer, document.setup);
    printer.setDocName(document.name);
    printer.setCopyCount(document.copies);
    // The first page's bin has to be set before begin(), which starts that page.
    if (!document.pages.empty())
        printer.setPaperSource(paperSourceFor(document.pages.front().paperBin));
    QPainter painter;
    if (!painter.begin(&printer))
        err::fail(QStringLiteral("tulostinta \"%1\" ei voi käyttää").arg(m_info.printerName()));
    renderDocument(painter, printer, document);
    // end() runs first, so the state is read after the job has been closed.
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        err::fail(QStringLiteral("tulostus tulostimelle \"%1\" epäonnistui").arg(m_info.printerName()));
}

}  // namespace printer
