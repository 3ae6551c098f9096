#pragma once
// What the program sets on its application object before the first window shows.
//
// The program ends only through its leave routine: Qt's own quit when the last window closes is off,
// since a work-phase switch and the new-database wizard close every window for a moment before the
// next one shows; when no window shows a second after one went, the company list shows again. Qt's
// own texts (the file dialogs, the standard buttons) are Finnish. Every window
// carries the program's icon, and a dialog opened without an owner window opens centred on the
// window the user works in.
#include <QIcon>

class QApplication;

namespace QmvAloitus {

void alustaSovellus(QApplication &app);

// The watcher that brings the company list back, which alustaSovellus installs: whether it is
// installed, and its removal (a test program's cases must not see a list brought back by an
// earlier case's watcher).
bool ikkunavahtiAsennettu();
void poistaIkkunavahti();

// Loads Qt's Finnish translations into the application once; false when they are not installed.
bool lataaQtnSuomennokset();

// The program's icon (drawn, so that it needs no file).
QIcon ohjelmanKuvake();

}  // namespace QmvAloitus
