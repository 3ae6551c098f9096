/*
 * Stands in for a device by answering with fixed page measures and switchable refusals, and by
 * storing a copy of each job that does not fail.
 */
#include "platform/printer/RecordingBackend.h"

#include "platform/core/VbError.h"
#include "platform/printer/errors.h"

namespace printer {

RecordingBackend::RecordingBackend(QString deviceName, std::shared_ptr<Jobs> jobs)
    : m_deviceName(std::move(deviceName)), m_documents(jobs ? std::move(jobs) : std::make_shared<Jobs>())
{
}

PageGeometry RecordingBackend::geometry(const PageSetup &setup) const
{
    return sheetGeometry(setup, 240.0, 600.0);
}

bool RecordingBackend::acceptsPaperBin(int paperBin) const
{
    return !m_paperBinRefused && Backend::acceptsPaperBin(paperBin);
}

void RecordingBackend::print(const Document &document)
{
    // Thrown before the job is stored, so a failed job does not show up in documents().
    if (m_failing)
        throw platform::VbError(err::PrinterError, QStringLiteral("Tulostinvirhe: %1 ei vastaa").arg(m_deviceName));
    m_documents->push_back(document);
}

}  // namespace printer
