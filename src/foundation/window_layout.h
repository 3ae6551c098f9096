#pragma once
// Window positions in settings key files: five lines per window, keyed by the window's name,
//   frmX.WindowState = 0        0 normal, 1 minimised, 2 maximised
//   frmX.Height = 6000          twips (15 to a pixel), so files of the old program keep their meaning
//   frmX.Left = 1200
//   frmX.Top = 900
//   frmX.Width = 9000
// A window is restored only when its ".Height" key is there: first set normal, then sized and
// moved, then given its stored state (a window stored maximised keeps its normal size under it).
// A place stored on a larger screen is brought inside the available area (platform/forms/screen_fit.h).
//
// The child-window layout files ("lsmdikk.oma", "akmdikk.oma", "tkmdikk.oma") in the company folder
// hold the same lines for every open child window of the main window, in load order: the windows of
// its MDI area and the windows it owns directly.
#include <QString>

class QWidget;

namespace VareZevYht2 {

void se_TallennaIkkunanPaikka(QWidget *form, const QString &path);
void se_LueIkkunanPaikka(QWidget *form, const QString &path);

// The main window is the given one, or the program's window named "frmMDI".
void se_TallennaIkkunoidenPaikat(const QString &fileName, QWidget *mainWindow = nullptr);
void se_PalautaIkkunoidenPaikat(const QString &fileName, QWidget *mainWindow = nullptr);

// Stretches the control to the lower right corner of the container's inner area; the second leaves
// 420 twips free at the bottom. Nothing happens when there is no room.
void se_VenytaKontrolli(QWidget *control, QWidget *container);
void se_VenytaKontrolliAlavaralla(QWidget *control, QWidget *container);

}  // namespace VareZevYht2
