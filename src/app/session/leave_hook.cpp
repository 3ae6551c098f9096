/*
 * Holds one process-wide callback that ends the program, and asks the Qt event loop to exit with
 * code 0 while none is set.
 */
#include "app/session/leave_hook.h"

#include <QCoreApplication>

namespace QmvAloitus {

namespace {

std::function<void()> &yhteinenLopetus()
{
    // Made on first use, so it does not depend on the order in which source files initialise their
    // statics.
    static std::function<void()> hook;
    return hook;
}

}  // namespace

void setYhteinenLopetus(std::function<void()> hook)
{
    yhteinenLopetus() = std::move(hook);
}

void lopetaYhteisesti()
{
    if (yhteinenLopetus())
        yhteinenLopetus()();
    else
        QCoreApplication::exit(0);
}

}  // namespace QmvAloitus
