#pragma once
// Error numbers and texts of the printer layer. Printer failures are error 482 of the old run
// time; a property value a printer does not take is error 380.
#include <QString>

namespace printer::err {

inline constexpr int InvalidPropertyValue = 380;
inline constexpr int PrinterError = 482;

// The description of error 482 when the user cancels the file name of the PDF printer (or
// none can be had). The error reporter recognises this cancel by it and may keep quiet.
inline const QString PdfCancelled = QStringLiteral("Tulostinvirhe: PDF-tiedoston tallennus peruttiin");

}  // namespace printer::err
