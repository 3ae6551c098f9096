#pragma once
// The error handling of a whole paper report: the printer's 482 discards the job (nothing
// half-printed comes out), any other error ends it; both are reported once from the report's
// place. The error reporter keeps quiet only for a cancelled PDF file name.
//
// The page furniture's own: any error but 482 ends the job (when asked) and is reported from the
// furniture's place, and the caller goes on; 482 goes on to the report that called.
#include "foundation/error_reporter.h"
#include "platform/core/VbError.h"
#include "platform/forms/screen.h"
#include "platform/printer/errors.h"
#include "platform/printer/printers.h"

#include <type_traits>
#include <utility>

namespace VareZevYht2 {

namespace detail {
// Runs the body; the error that left it (number 0 when none). With `tulostinvirheEteenpain` the
// printer's 482 goes on to the caller.
template <class F>
PendingError raportinVirhe(F &&body, bool tulostinvirheEteenpain)
{
    try {
        body();
        return {};
    } catch (const platform::VbError &e) {
        if (tulostinvirheEteenpain && e.number() == printer::err::PrinterError)
            throw;
        return {e.number(), e.description(), e.systemText()};
    } catch (const std::bad_alloc &) {
        return {OutOfMemory, QStringLiteral("Out of memory"), {}};
    } catch (const std::exception &e) {
        return {InternalError, QString::fromLocal8Bit(e.what()), {}};
    }
}

inline void ilmoitaRaportinVirhe(const Paikka &paikka, const PendingError &virhe)
{
    platform::forms::setMousePointer(platform::forms::vbDefault);
    setErr(virhe.number, virhe.description);
    report(paikka, virhe.number, virhe.description);
}
}  // namespace detail

template <class F>
void raportinVirheet(const Paikka &paikka, F &&body)
{
    const PendingError virhe = detail::raportinVirhe(body, false);
    if (virhe.number == 0)
        return;
    if (virhe.number == printer::err::PrinterError)
        printer::current().killDoc();
    else
        ignoreErrors([] { printer::current().endDoc(); });
    detail::ilmoitaRaportinVirhe(paikka, virhe);
}

// The place may be given by a callable, worked out only for a report: a cell of a long report
// stays cheap.
template <class P, class F>
    requires std::is_invocable_r_v<Paikka, P>
void kalusteenVirheet(P &&paikka, bool lopetaTyo, F &&body)
{
    const PendingError virhe = detail::raportinVirhe(body, true);
    if (virhe.number == 0)
        return;
    if (lopetaTyo)
        ignoreErrors([] { printer::current().endDoc(); });
    detail::ilmoitaRaportinVirhe(paikka(), virhe);
}

template <class F>
void kalusteenVirheet(const Paikka &paikka, bool lopetaTyo, F &&body)
{
    kalusteenVirheet([&] { return paikka; }, lopetaTyo, std::forward<F>(body));
}

// Runs a report's body under raportinVirheet; false when it failed (the failure is reported).
template <class F>
bool raportinVirheetOnnistui(const Paikka &paikka, F &&body)
{
    bool valmis = false;
    raportinVirheet(paikka, [&] {
        body();
        valmis = true;
    });
    return valmis;
}

}  // namespace VareZevYht2
