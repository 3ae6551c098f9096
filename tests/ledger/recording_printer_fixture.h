#pragma once
// The ledger's list printouts recorded: a default printer "Testitulostin" whose jobs the test reads,
// the print switches reset and the printer question off; everything put back after.
#include "foundation/settings_files.h"
#include "platform/printer/RecordingBackend.h"
#include "platform/printer/printers.h"
#include "report_engine/print_globals.h"
#include "report_engine/print_start.h"

#include <memory>

struct TallennettuTulostin {
    std::shared_ptr<printer::RecordingBackend::Jobs> jobs;

    void asenna(const QString &juuri)
    {
        VareZevYht2::resetPrintGlobals();
        VareZevYhteinen::resetPrinterSwitch();
        printer::clearAddedPrinters();
        jobs = std::make_shared<printer::RecordingBackend::Jobs>();
        printer::addPrinter("Testitulostin", [j = jobs] { return std::make_unique<printer::RecordingBackend>("Testitulostin", j); });
        printer::setDefaultPrinterName("Testitulostin");
        printer::selectDefaultPrinter();
        VareZevYht2::se_IniKirjoita(juuri + "/kysytulo.oma", {}, "chkKysyTulostin", "0");
    }
    static void pura()
    {
        printer::clearAddedPrinters();
        printer::installRecordingPrinter();
        VareZevYht2::resetPrintGlobals();
    }
};
