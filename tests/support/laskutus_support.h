#pragma once
// Support of the test programs that link the whole program (every subsystem).

namespace QmvAloitus {

// The company globals and those of the subsystems back to the values the program starts with.
void resetGlobals();

}  // namespace QmvAloitus
