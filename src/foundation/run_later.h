#pragma once
// Commands that must not run inside the event that asks for them (a switch that unloads the window
// whose menu asked for it) run from the event loop once that event has been handled.
#include <QCoreApplication>
#include <QMetaObject>

#include <utility>

template <class F>
void myohemmin(F &&komento)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::forward<F>(komento), Qt::QueuedConnection);
}
