#pragma once
// Displays, centring a window, and the short error box of the settings-file routines.
#include <functional>

class QWidget;
class QString;

namespace VareZevYht2 {

// The number of displays attached.
int fe_LaskeNaytot();
int fe_NaytojenMaara();
// With exactly one display, puts the window in the middle of the screen; with several it stays.
void se_KeskitaLomake(QWidget *form);
// A warning box titled `title`: "Virhe:" + the pending error's number (Err()), a line feed, its text.
void se_NaytaVirhe(const QString &title);

// Runs body; after a failure (platform::VbError, or any other exception as error 51) the failure is
// the pending error (Err()) and the answer is false. The settings-file routines show it with
// se_NaytaVirhe instead of the problem dialog.
bool catchToErr(const std::function<void()> &body);

}  // namespace VareZevYht2
