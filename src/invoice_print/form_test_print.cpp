#include "invoice_print/form_test_print.h"

#include "foundation/error_reporter.h"
#include "invoice_print/frmPsLomakePiirto.h"
#include "platform/core/VbError.h"
#include "platform/printer/printers.h"

#include <QCoreApplication>

namespace {

// The print start of a test print. Until the reports' print start (printer choice and set-up) is
// in this tree, a test print goes to the PDF printer, which asks where to save; the printer that
// was current is chosen again when the job has ended (tulostinTakaisin).
bool aloitaTestituloste(QString &edellinen)
{
    edellinen = printer::current().deviceName();
    printer::selectPrinter(printer::PdfPrinterName);
    printer::Printer &p = printer::current();
    p.setScaleMode(printer::ScaleMode::Centimeters);
    p.setFontName(QStringLiteral("Times New Roman"));
    p.setFontSize(10);
    return true;
}

void tulostinTakaisin(const QString &edellinen)
{
    try {
        if (edellinen.isEmpty() || edellinen == printer::PdfPrinterName)
            return;
        printer::selectPrinter(edellinen);
    } catch (const platform::VbError &) {
        printer::selectDefaultPrinter();
    }
}

}  // namespace

namespace LsTulosta {

void se_LomakkeenTestituloste(const QString &koodi, const QString &moduuli)
{
    QString edellinen;
    bool aloitettu = false;
    VareZevYht2::trap({0, moduuli, QStringLiteral("Testituloste")}, {}, [&] {
        if (!aloitaTestituloste(edellinen))
            return;
        aloitettu = true;
        try {
            frmPsLomakePiirto::lomake().pyynto(koodi, koodi);
            printer::current().endDoc();
        } catch (const platform::VbError &e) {
            if (printer::current().jobOpen())
                printer::current().killDoc();
            if (!printer::isPdfCancel(e))
                throw;
        }
        QCoreApplication::processEvents();
    });
    if (aloitettu)
        tulostinTakaisin(edellinen);
}

}  // namespace LsTulosta
