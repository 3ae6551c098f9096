#include "app/program_end.h"

#include "app/application_setup.h"

#include <QCoreApplication>

namespace QmvAloitus {

namespace {

std::function<void()> &lopetus()
{
    static std::function<void()> hook;
    return hook;
}

bool &lopetettu()
{
    static bool arvo = false;
    return arvo;
}

}  // namespace

void setOhjelmanLopetus(std::function<void()> hook)
{
    lopetus() = std::move(hook);
}

void lopetaOhjelma()
{
    if (lopetus()) {
        lopetus()();
        return;
    }
    lopetettu() = true;
    // Nothing may bring a window back once the program ends: the watcher would show the company
    // list again a second after the last window went, in any event loop still run on the way out.
    poistaIkkunavahti();
    QCoreApplication::exit(0);
}

bool ohjelmaLopetettu()
{
    return lopetettu();
}

void nollaaOhjelmanLopetus()
{
    lopetettu() = false;
}

}  // namespace QmvAloitus
