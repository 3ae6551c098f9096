#pragma once
// The error handler of the invoice-entry arithmetic: as VareZevYht2::trap, but the mouse pointer is
// set back to normal before the problem is reported.
#include "foundation/error_reporter.h"
#include "platform/forms/screen.h"

namespace LsLaskunSyotto {

template <class R, class F>
R laskentaTrap(VareZevYht2::Paikka paikka, R tyhja, F &&runko)
{
    return VareZevYht2::trap(std::move(paikka), {}, tyhja, [&](VareZevYht2::Paikka &p) {
        try {
            return static_cast<R>(VareZevYht2::detail::callBody(runko, p));
        } catch (...) {
            platform::forms::setMousePointer(platform::forms::vbDefault);
            throw;
        }
    });
}

template <class F>
void laskentaTrap(VareZevYht2::Paikka paikka, F &&runko)
{
    laskentaTrap(std::move(paikka), 0, [&](VareZevYht2::Paikka &p) {
        VareZevYht2::detail::callBody(runko, p);
        return 0;
    });
}

inline VareZevYht2::Paikka paikka(int rivi, const char *rutiini, const char *moduuli = "LsLaskunSyotto")
{
    return VareZevYht2::Paikka(rivi, QString::fromUtf8(moduuli), QString::fromUtf8(rutiini));
}

}  // namespace LsLaskunSyotto
