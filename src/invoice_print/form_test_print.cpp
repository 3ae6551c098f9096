/*
 * Prints one part of the form as a separate job and ends it, or drops it when the drawing fails.
 */
#include "invoice_print/form_test_print.h"

#include "foundation/error_reporter.h"
#include "invoice_print/frmPsLomakePiirto.h"
#include "platform/core/VbError.h"
#include "platform/printer/printers.h"
#include "report_engine/print_start.h"

#include <QCoreApplication>

namespace LsTulosta {

void se_LomakkeenTestituloste(const QString &koodi, const QString &moduuli)
{
    VareZevYht2::trap({0, moduuli, QStringLiteral("Testituloste")}, {}, [&] {
        // Leaves only the lambda; no job has been opened here yet.
        if (!VareZevYht2::fe_AloitaTulostus())
            return;
        try {
            frmPsLomakePiirto::lomake().pyynto(koodi, koodi);
            printer::current().endDoc();
        } catch (const platform::VbError &e) {
            // Dropping the job keeps a half-drawn page from being printed.
            if (printer::current().jobOpen())
                printer::current().killDoc();
            // Cancelling the PDF is the user's choice and ends quietly; other errors go on to the
            // trap.
            if (!printer::isPdfCancel(e))
                throw;
        }
        QCoreApplication::processEvents();
    });
}

}  // namespace LsTulosta
