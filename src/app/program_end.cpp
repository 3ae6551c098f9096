#include "app/program_end.h"

#include "app/application_setup.h"

#include <QCoreApplication>
#include <cstdio>
#include <unistd.h>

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

// An exit() from inside the running program (how Qt and Xlib end a process whose X display went)
// would run the destructors of every static object while the windows, the open databases and the
// worker threads still live, freeing what they still use. The destructors of the main thread's
// thread-local objects run at exit() before any static one: this one ends the process at once
// instead, as a power loss would, which the databases and the settings files are made to survive.
struct KeskenLopetus {
    bool kaynnissa = false;
    ~KeskenLopetus()
    {
        if (kaynnissa) {
            std::fflush(nullptr);
            ::_exit(1);
        }
    }
};

thread_local KeskenLopetus tKeskenLopetus;

}  // namespace

void setOhjelmaKaynnissa(bool kaynnissa)
{
    tKeskenLopetus.kaynnissa = kaynnissa;
}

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
