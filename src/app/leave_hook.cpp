/*
 * Keeps one replaceable callback for ending the program; while none is set, leaving falls back to
 * ending the event loop with code 0.
 */
#include "app/leave_hook.h"

#include <QCoreApplication>

namespace QmvAloitus {

namespace {

std::function<void()> &lopetus()
{
    static std::function<void()> hook;
    return hook;
}

}  // namespace

void setYhteinenLopetus(std::function<void()> hook)
{
    lopetus() = std::move(hook);
}

void lopetaYhteisesti()
{
    if (lopetus())
        lopetus()();
    else
        QCoreApplication::exit(0);
}

}  // namespace QmvAloitus
