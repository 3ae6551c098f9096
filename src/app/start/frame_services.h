#pragma once
// The frame's services to the subsystems (company/frame.h): set by the start-up, and by test
// programs before their first case.

namespace QmvAloitus {

void asennaKehys();

}  // namespace QmvAloitus
