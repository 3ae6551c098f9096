#pragma once
// The one interface behind which the printer object prints: a system printer, a PDF file
// or the recording backend of the tests.
#include "platform/printer/Document.h"

#include <QPageSize>
#include <QString>

namespace printer {

class Backend {
public:
    virtual ~Backend() = default;

    virtual QString deviceName() const = 0;
    // The paper and printable area for a page set-up; raises 380 for a paper size the
    // device does not have.
    virtual PageGeometry geometry(const PageSetup &setup) const = 0;
    // Whether the device takes this paper bin code (the printer's bin codes, 1 = upper ... 7 = auto).
    virtual bool acceptsPaperBin(int paperBin) const;
    // Whether the device prints more than one copy of a job (the copy count of the printer).
    virtual bool acceptsCopies() const { return true; }
    // Prints a finished job. Raises VbError 482 when the device fails or refuses the job.
    virtual void print(const Document &document) = 0;
};

// The page size of a paper size code; raises 380 for a code not supported.
QPageSize pageSizeFor(int paperSize);
// A sheet of the given set-up with the same unprintable margin on every side.
PageGeometry sheetGeometry(const PageSetup &setup, double marginTwips, double dpi);
// The bin codes of the old run time: 1 to 11, 14 and 15.
bool isKnownPaperBin(int paperBin);

}  // namespace printer
