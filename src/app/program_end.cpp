#include "app/program_end.h"

#include <QCoreApplication>
#include <QTimer>

namespace QmvAloitus {

namespace {

std::function<void()> &lopetus()
{
    static std::function<void()> hook;
    return hook;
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
    QCoreApplication::exit(0);
    // exit() does nothing while no event loop runs: end the loop that starts next as well.
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
}

}  // namespace QmvAloitus
