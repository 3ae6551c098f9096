#pragma once
// The error handling of a whole paper report: the printer's 482 discards the job (nothing
// half-printed comes out), any other error ends it; both are reported once from the report's
// place. The error reporter keeps quiet only for a cancelled PDF file name.
#include "foundation/error_reporter.h"
#include "platform/core/VbError.h"
#include "platform/forms/screen.h"
#include "platform/printer/errors.h"
#include "platform/printer/printers.h"

namespace VareZevYht2 {

template <class F>
void raportinVirheet(const Paikka &paikka, F &&body)
{
    int numero = 0;
    QString kuvaus;
    try {
        body();
        return;
    } catch (const platform::VbError &e) {
        numero = e.number();
        kuvaus = e.description();
    } catch (const std::bad_alloc &) {
        numero = detail::OutOfMemory;
        kuvaus = QStringLiteral("Out of memory");
    } catch (const std::exception &e) {
        numero = detail::InternalError;
        kuvaus = QString::fromLocal8Bit(e.what());
    }
    if (numero == printer::err::PrinterError)
        printer::current().killDoc();
    else
        ignoreErrors([] { printer::current().endDoc(); });
    platform::forms::setMousePointer(platform::forms::vbDefault);
    setErr(numero, kuvaus);
    detail::report(paikka, numero, kuvaus);
}

}  // namespace VareZevYht2
