#pragma once
// Support of the test programs that link the whole program (every subsystem).

namespace QmvAloitus {

// The company globals and those of the subsystems back to the values the program starts with, and
// the application without the frame's window watcher.
void resetGlobals();

}  // namespace QmvAloitus
