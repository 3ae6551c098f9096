#pragma once
// The program-wide mouse pointer and letting window events run.
//
//   setMousePointer(vbHourglass); ... setMousePointer(vbDefault);     // as the old Screen.MousePointer
//   { HourGlass wait; longWork(); }                                   // restores the pointer it found
//   DoEvents();                                                       // keeps the windows alive in a loop
#include "platform/forms/vbconstants.h"

namespace platform::forms {

// vbDefault, vbArrow, vbCrosshair, vbIbeam or vbHourglass, over every window of the program.
void setMousePointer(int vbPointer);
int mousePointer();

class HourGlass {
public:
    HourGlass();
    ~HourGlass();
    HourGlass(const HourGlass &) = delete;
    HourGlass &operator=(const HourGlass &) = delete;

private:
    int m_previous;
};

// Lets pending window events (painting, input, timers) run, then returns.
void DoEvents();

}  // namespace platform::forms
