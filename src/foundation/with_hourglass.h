#pragma once
// A routine's body run under the hourglass pointer.
#include "platform/forms/screen.h"

namespace LsTiedosto {

// Runs a routine's body with the hourglass; a failure sets the pointer back before it is reported.
template <class F>
void tiimalasilla(F &&runko)
{
    platform::forms::setMousePointer(platform::forms::vbHourglass);
    try {
        runko();
    } catch (...) {
        platform::forms::setMousePointer(platform::forms::vbDefault);
        throw;
    }
    platform::forms::setMousePointer(platform::forms::vbDefault);
}

}  // namespace LsTiedosto
