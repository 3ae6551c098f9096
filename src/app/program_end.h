#pragma once
// The end of the process: what the leave routine and the main window's unload run last. By default
// the running event loops end, the watcher that brings the company list back goes, and a leave asked
// for before the main event loop started keeps it from starting (ohjelmaLopetettu). Tests replace it.
#include <functional>

namespace QmvAloitus {

void lopetaOhjelma();
void setOhjelmanLopetus(std::function<void()> lopetus);

// True once the default end has run; start-up then does not enter the event loop.
bool ohjelmaLopetettu();
// While set (the program's own start, from its application object to the end of its event loop),
// an exit() called from inside the program, as on a lost X display, ends the process at once
// without running the destructors of the static objects. Set from the thread that runs main().
void setOhjelmaKaynnissa(bool kaynnissa);

// Forgets an earlier end (a test that runs the program's event loop more than once).
void nollaaOhjelmanLopetus();

}  // namespace QmvAloitus
