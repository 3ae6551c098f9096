#pragma once
// The way out of the program for the commands of this folder that end it (the update from the
// net): the common leave routine, which writes the end stamp, unloads the main window with its
// backup offer and ends the process. Start-up installs it; until then the application quits.
#include <functional>

namespace QmvAloitus {

void setYhteinenLopetus(std::function<void()> lopetus);
void lopetaYhteisesti();

}  // namespace QmvAloitus
