#pragma once
// The end of the process: what the leave routine and the main window's unload run last. By default
// every event loop of the application ends (also one that starts only later). Tests replace it.
#include <functional>

namespace QmvAloitus {

void lopetaOhjelma();
void setOhjelmanLopetus(std::function<void()> lopetus);

}  // namespace QmvAloitus
