#pragma once
// The printer list and the one current printer that the program's modules print to, as the
// old program's global Printer object.
//
//   printer::current().setScaleMode(printer::ScaleMode::Centimeters);
//   printer::current().print("Sivu 1");
//   printer::current().endDoc();
//
// Tests print on the recording printer: `auto &rec = printer::installRecordingPrinter();`
// and read `rec.documents()` after endDoc() (or current().openDocument() before it).
#include "platform/printer/PdfBackend.h"
#include "platform/printer/Printer.h"
#include "platform/printer/RecordingBackend.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace platform { class VbError; }

namespace printer {

// The current printer. Until one is chosen it is the system's default printer, or a printer
// that raises 482 on output when none is installed.
Printer &current();
// Makes a fresh printer object on the backend current (nullptr: no printer). A job still open
// on the previous printer is ended (printed) first.
void setCurrent(std::unique_ptr<Backend> backend);
// Makes the printer of that device name current, compared ignoring case; raises 482 when no
// printer of the list has that name.
void selectPrinter(const QString &deviceName);
// Makes the system's default printer current again.
void selectDefaultPrinter();
// Makes a new recording printer current and returns it (tests).
RecordingBackend &installRecordingPrinter(const QString &deviceName = QStringLiteral("Testitulostin"));

// The printer list: the device names of the installed printers, then the PDF printer and any
// printer added with addPrinter().
QStringList printerNames();
// The device name of the system's default printer; empty when none.
QString defaultPrinterName();
// Makes a printer of the list count as the system's default (tests, with printers added by
// addPrinter); an empty name gives the system's own default back.
void setDefaultPrinterName(const QString &deviceName);
// Adds a printer to the list, made by the factory whenever it is chosen (tests add recording
// printers under names of their own).
void addPrinter(const QString &deviceName, std::function<std::unique_ptr<Backend>()> factory);
// Takes the printers added with addPrinter off the list again and forgets the default set by
// setDefaultPrinterName (tests).
void clearAddedPrinters();

// Where the PDF printer saves (or whom it asks); read when the PDF printer is chosen.
void setPdfSettings(PdfSettings settings);
const PdfSettings &pdfSettings();

// The application title: the document name of every print job started after it is set, which
// the PDF printer takes for the file name.
void setApplicationTitle(const QString &title);
QString applicationTitle();

// True for the error of a PDF job whose file name was cancelled.
bool isPdfCancel(const platform::VbError &error);

}  // namespace printer
