#pragma once
// The help menu of the main window, the database list and the phase windows; the web links behind
// it; the help commands and the F1 key; opening addresses in the browser.
//
// The handbook is "ohjeqa.pdf" in the data root, opened with the desktop's handler; without it
// the handbook's web copy is opened. The maker's addresses are installation settings
// (installation_settings.h): a command whose address is not set is hidden. The handbook command
// stays, and says so when there is no handbook to open.
#include "foundation/web_pages.h"

#include <QString>

class QMenu;
class QMenuBar;
class QWidget;

namespace VareZevYhteinen {

// 0 the product page, 1 the update from the net (asks, opens the download page, then leaves
// through the common leave routine), 2 the support search for the problem dialog's terms, 3 the
// handbook; any other mode the product page.
void se_Nettilinkki(int mode, const QString &hakuehdot = QString());

}  // namespace VareZevYhteinen

namespace QmvGlobaalit {

// The help commands: each opens the handbook. The form argument of the old interface is ignored.
void OhjeAihe();
void OhjeSisallys(QWidget *form = nullptr);
void OhjeEtsi(QWidget *form = nullptr);
void OhjeOhje(QWidget *form = nullptr);

}  // namespace QmvGlobaalit

namespace QmvAloitus {

// The handbook to open: the path of "ohjeqa.pdf" in the data root, else its web address, else "".
QString ohjekirja();
// True when the web link of that mode has somewhere to go (its command is shown only then).
bool nettilinkkiKaytettavissa(int mode);

// Adds the menu "&Ohje" (mnuOhje) with mnuOhjeEtatuki, mnuAvaaOhjekirja, mnuTukisivut,
// mnuPaivitaOhjelmaNetista and mnuOhjeTietoja to the menu bar; remote support, the support pages and
// the update are hidden whenever the menu opens while their settings are not filled in.
QMenu *lisaaOhjevalikko(QMenuBar *valikkorivi, QWidget *omistaja);
// Hides the items of such a menu whose settings are empty (the menu's actions found by object name).
void paivitaOhjevalikko(QMenu *mnuOhje);

// Start-up: F1 in any window opens the handbook; the text-file opener becomes the editor of the
// error reporter's trace; the problem dialog's web advice searches the maker's support pages.
void asennaOhjeJaMuistio();

}  // namespace QmvAloitus
