#pragma once
// Error numbers and texts of the printer layer. Printer failures are error 482 of the old run
// time; a property value a printer does not take is error 380.
#include "platform/core/VbError.h"

#include <QString>

namespace printer::err {

inline constexpr int InvalidPropertyValue = 380;
inline constexpr int PrinterError = 482;

// The description of error 482 when the user cancels the file name of the PDF printer (or
// none can be had). The error reporter recognises this cancel by it and may keep quiet.
inline const QString PdfCancelled = QStringLiteral("Tulostinvirhe: PDF-tiedoston tallennus peruttiin");

// Throws error 482 with the printer's description.
[[noreturn]] inline void fail(const QString &text)
{
    throw platform::VbError(PrinterError, QStringLiteral("Tulostinvirhe: ") + text);
}

}  // namespace printer::err
