#pragma once
// The PDF printer: every ended job becomes one PDF file named after the job's document name
// (the application title), either in a chosen folder without asking or where the user says.
#include "platform/printer/Backend.h"

#include <functional>

namespace printer {

inline const QString PdfPrinterName = QStringLiteral("PDF-tulostin");

struct PdfSettings {
    // Folder where jobs are saved as "<document name>.pdf".
    QString folder;
    // Asked for the file name at the end of every job, with the proposed path; an empty answer
    // cancels the job (error 482 with err::PdfCancelled). When not set, the job is saved in
    // `folder` without asking; with neither, the job is cancelled the same way.
    std::function<QString(const QString &proposedPath)> askFileName;
};

class PdfBackend : public Backend {
public:
    explicit PdfBackend(PdfSettings settings = {}, QString deviceName = PdfPrinterName);

    QString deviceName() const override { return m_deviceName; }
    // The sheet with a margin of 240 twips on every side, drawn at 600 dots per inch.
    PageGeometry geometry(const PageSetup &setup) const override;
    // A PDF file is written once: the copy count stays 1.
    bool acceptsCopies() const override { return false; }
    void print(const Document &document) override;

    // The file written by the last job.
    QString lastFile() const { return m_lastFile; }
    // "<document name>.pdf", with characters that a file name cannot hold replaced by "_".
    static QString fileNameFor(const QString &documentName);
    // The name part of it: the trimmed name with "/", "\", ":", "*", "?", """, "<", ">", "|" and
    // control characters as "_"; an empty name, "." or ".." is "tuloste".
    static QString safeBaseName(const QString &documentName);

private:
    PdfSettings m_settings;
    QString m_deviceName;
    QString m_lastFile;
};

}  // namespace printer
