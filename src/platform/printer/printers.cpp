/*
 * Keeps one process-wide state: the current printer, the added printers, the PDF settings, the
 * title and the default override. Choosing a printer by name searches the PDF and added entries,
 * then the installed ones, builds a backend and hands it to setCurrent, which replaces the Printer
 * object. References from current() therefore last only until the next choice.
 */
#include "platform/printer/printers.h"

#include "platform/core/VbError.h"
#include "platform/printer/SystemPrinterBackend.h"
#include "platform/printer/errors.h"

#include <QCoreApplication>
#include <QPrinterInfo>
#include <vector>

namespace printer {

namespace {

struct AddedPrinter {
    QString name;
    std::function<std::unique_ptr<Backend>()> factory;
};

struct State {
    std::unique_ptr<Printer> current;
    std::vector<AddedPrinter> added;
    PdfSettings pdf;
    QString applicationTitle;
    QString defaultOverride;
};

State &state()
{
    static State s;
    return s;
}

// The PDF entry is put in afresh on each call and not stored in the state, so clearAddedPrinters()
// cannot remove it.
std::vector<AddedPrinter> addedPrinters()
{
    std::vector<AddedPrinter> list;
    list.push_back({PdfPrinterName, [] { return std::make_unique<PdfBackend>(pdfSettings()); }});
    for (const AddedPrinter &p : state().added)
        list.push_back(p);
    return list;
}

}  // namespace

Printer &current()
{
    State &s = state();
    if (!s.current)
        s.current = std::make_unique<Printer>(SystemPrinterBackend::defaultPrinter());
    return *s.current;
}

void setCurrent(std::unique_ptr<Backend> backend)
{
    State &s = state();
    // The open job must end before the assignment below destroys its printer.
    if (s.current && s.current->jobOpen())
        s.current->endDoc();
    s.current = std::make_unique<Printer>(std::move(backend));
}

void selectPrinter(const QString &deviceName)
{
    // These entries come first, so an added "Office" wins over an installed "office".
    for (const AddedPrinter &p : addedPrinters()) {
        if (p.name.compare(deviceName, Qt::CaseInsensitive) == 0) {
            setCurrent(p.factory());
            return;
        }
    }
    for (const QString &name : QPrinterInfo::availablePrinterNames()) {
        if (name.compare(deviceName, Qt::CaseInsensitive) == 0) {
            setCurrent(std::make_unique<SystemPrinterBackend>(name));
            return;
        }
    }
    // Thrown before setCurrent() is reached, so the current printer and its open job stay as they
    // were.
    throw platform::VbError(err::PrinterError, QStringLiteral("Tulostinvirhe: tulostinta \"%1\" ei löydy").arg(deviceName));
}

void selectDefaultPrinter()
{
    if (!state().defaultOverride.isEmpty()) {
        selectPrinter(state().defaultOverride);
        return;
    }
    setCurrent(SystemPrinterBackend::defaultPrinter());
}

RecordingBackend &installRecordingPrinter(const QString &deviceName)
{
    auto backend = std::make_unique<RecordingBackend>(deviceName);
    // The reference is taken before the move, which leaves `backend` null.
    RecordingBackend &recorder = *backend;
    setCurrent(std::move(backend));
    return recorder;
}

QStringList printerNames()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    for (const AddedPrinter &p : addedPrinters())
        names << p.name;
    return names;
}

QString defaultPrinterName()
{
    if (!state().defaultOverride.isEmpty())
        return state().defaultOverride;
    return QPrinterInfo::defaultPrinterName();
}

// The name is not checked here: an unknown one raises only when selectDefaultPrinter() looks it
// up.
void setDefaultPrinterName(const QString &deviceName) { state().defaultOverride = deviceName; }

void clearAddedPrinters()
{
    // The current printer stays, even if a factory dropped here made it.
    state().added.clear();
    state().defaultOverride.clear();
}

void addPrinter(const QString &deviceName, std::function<std::unique_ptr<Backend>()> factory)
{
    state().added.push_back({deviceName, std::move(factory)});
}

void setPdfSettings(PdfSettings settings) { state().pdf = std::move(settings); }
const PdfSettings &pdfSettings() { return state().pdf; }

void setApplicationTitle(const QString &title) { state().applicationTitle = title; }

QString applicationTitle()
{
    const QString &title = state().applicationTitle;
    if (!title.isEmpty())
        return title;
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Velmor Laskutus") : name;
}

bool isPdfCancel(const platform::VbError &error)
{
    // The number alone is not enough: selectPrinter() raises the same one for an unknown name.
    return error.number() == err::PrinterError && error.description() == err::PdfCancelled;
}

}  // namespace printer
