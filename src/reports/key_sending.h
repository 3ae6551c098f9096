#pragma once
// Keystrokes to the program's own focused control. An arrow pair makes a grid commit its edited
// cell and show its current row again. Nothing is sent outside the program, so the keyboard's
// lock keys are never touched.
#include <QString>

namespace VareZevYht2 {

// Down then Up (each pressed and released) to the focused control; they arrive when the caller
// returns to the event loop.
void se_NappainAlasYlos();
// Up then Down.
void se_NappainYlosAlas();

}  // namespace VareZevYht2

namespace QmvGlobaalit {

// "{UP}{DOWN}" and "{DOWN}{UP}" go as the arrow pairs above; any other key string through the
// forms layer's send-keys, processed before the return when `odota` is set.
void LahetaNappaimia(const QString &nappaimet, bool odota);

}  // namespace QmvGlobaalit
