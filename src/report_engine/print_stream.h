#pragma once
// A control-coded letter print stream (the print-and-post service's file) printed on the user's own
// printer: each line's first character is a zone digit or a line-spacing code, its second the font,
// the rest the text; a line beginning "EPLK" starts a letter on a new sheet, other lines beginning
// "E" are control lines and print nothing. The file is read in the OEM code page (850), its lines
// ended by CR LF or LF.
#include <QString>
#include <QStringList>

namespace VareZevVemu {

// The letters of the file as one print job after the print start (no printer: the file is not
// read). Mode 2 prints a sample of the first three letters, any other mode the whole file. A
// failure discards the job and is reported once. True when the letters were printed.
bool se_TulostaOhjauskoodeilla(const QString &polku, int tapa);

// The letters of the file as PDF files: on the printer of that device name (a PDF printer, which
// saves each job under its document name), each letter a print job of its own whose document name
// is the letter's entry of `pdfNimet`, in the order of the letters (a letter past the end of the
// list: the application title, "-" and its number). No printer question. The printer that was
// current and the application title come back afterwards; a failure is reported once. True when
// every letter was printed.
bool se_TulostaOhjauskoodeillaPdf(const QString &polku, const QString &tulostin, const QStringList &pdfNimet);

}  // namespace VareZevVemu
