#pragma once
// A printer of the system (CUPS), printed through QPrinter.
#include "platform/printer/Backend.h"

#include <QPrinterInfo>
#include <memory>

namespace printer {

class SystemPrinterBackend : public Backend {
public:
    // Raises 482 when no installed printer has this name.
    explicit SystemPrinterBackend(const QString &deviceName);
    // The system's default printer; nullptr when there is none.
    static std::unique_ptr<SystemPrinterBackend> defaultPrinter();

    QString deviceName() const override { return m_info.printerName(); }
    PageGeometry geometry(const PageSetup &setup) const override;
    // As the device's driver says (QPrinter::supportsMultipleCopies).
    bool acceptsCopies() const override;
    void print(const Document &document) override;

private:
    explicit SystemPrinterBackend(QPrinterInfo info) : m_info(std::move(info)) {}
    QPrinterInfo m_info;
};

}  // namespace printer
