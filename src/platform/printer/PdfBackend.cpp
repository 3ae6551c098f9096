/*
 * Turns a finished Document into one PDF file and tells the printer object what sheet it is
 * drawing on. geometry() and print() use the same margin and resolution constants, so both
 * describe the same sheet. print() settles the path first, then draws through QPdfWriter into a
 * QSaveFile, and remembers the path only after the commit has succeeded. A step that fails throws,
 * and the last file name then stays that of the job before.
 */
#include "platform/printer/PdfBackend.h"

#include "platform/core/VbError.h"
#include "platform/printer/errors.h"
#include "platform/printer/render.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace printer {

namespace {
constexpr double MarginTwips = 240.0;
constexpr int Dpi = 600;

}  // namespace

PdfBackend::PdfBackend(PdfSettings settings, QString deviceName)
    : m_settings(std::move(settings)), m_deviceName(std::move(deviceName))
{
}

PageGeometry PdfBackend::geometry(const PageSetup &setup) const
{
    return sheetGeometry(setup, MarginTwips, Dpi);
}

QString PdfBackend::fileNameFor(const QString &documentName)
{
    return safeBaseName(documentName) + QStringLiteral(".pdf");
}

QString PdfBackend::safeBaseName(const QString &documentName)
{
    QString name;
    // Replaces one character by one, so the trimmed length stays: " Lasku 3/4: A " becomes "Lasku
    // 3_4_ A".
    for (const QChar c : documentName.trimmed()) {
        const bool forbidden = c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c);
        name += forbidden ? QChar('_') : c;
    }
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("tuloste");
    return name;
}

void PdfBackend::print(const Document &document)
{
    const QString proposed = QDir(m_settings.folder.isEmpty() ? QDir::homePath() : m_settings.folder)
                                 .filePath(fileNameFor(document.name));
    QString path;
    // The callback wins even when a folder is set; the folder then only shapes the proposed path.
    if (m_settings.askFileName)
        path = m_settings.askFileName(proposed);
    else if (!m_settings.folder.isEmpty())
        path = proposed;
    if (path.trimmed().isEmpty())
        throw platform::VbError(err::PrinterError, err::PdfCancelled);

    // Written aside and renamed over the target only when complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        err::fail(QStringLiteral("PDF-tiedostoa ei voi kirjoittaa: %1 (%2)").arg(path, file.errorString()));
    {
        // The inner scope destroys the painter before the writer and the writer before commit(),
        // so the PDF is complete when the file is renamed. An exception in here skips the commit,
        // and QSaveFile then drops what was written and leaves an existing target as it was.
        QPdfWriter writer(&file);
        writer.setResolution(Dpi);
        writer.setTitle(document.name);
        writer.setCreator(QCoreApplication::applicationName());
        // Twips to points, 20 to one: 240 twips give 12 points.
        const double margin = MarginTwips / 20.0;
        const QPageLayout layout(pageSizeFor(document.setup.paperSize),
                                 document.setup.orientation == orientation::Landscape ? QPageLayout::Landscape
                                                                                      : QPageLayout::Portrait,
                                 QMarginsF(margin, margin, margin, margin), QPageLayout::Point);
        if (!writer.setPageLayout(layout))
            err::fail(QStringLiteral("sivun asettelua ei hyväksytty"));
        QPainter painter;
        if (!painter.begin(&writer))
            err::fail(QStringLiteral("PDF-tiedostoa ei voi aloittaa: %1").arg(path));
        renderDocument(painter, writer, document);
        if (!painter.end())
            err::fail(QStringLiteral("PDF-tiedostoa ei voi päättää: %1").arg(path));
    }
    if (!file.commit())
        err::fail(QStringLiteral("PDF-tiedostoa ei voi tallentaa: %1 (%2)").arg(path, file.errorString()));
    m_lastFile = path;
}

}  // namespace printer
