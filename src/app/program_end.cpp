#include "app/program_end.h"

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
