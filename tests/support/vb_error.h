#pragma once
// The platform::VbError number a call raises; 0 when it raises none.
#include "platform/core/VbError.h"

template <typename F>
int errorNumber(F &&f)
{
    try {
        f();
    } catch (const platform::VbError &e) {
        return e.number();
    }
    return 0;
}
