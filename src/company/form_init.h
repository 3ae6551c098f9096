#pragma once
// The common initialisation of the program's windows and the menu rights of the start-up
// password: the user of the alternative password sees no sales ledger, no quick register and,
// unless allowed, no statistics menu.
class QWidget;
class QString;

namespace QmvAloitus {

// Hides the menus the restricted user may not use (QmvAloitus::gTaydetOikeudet false): the menu
// items named "mnuTyovaiheMyyntireskontra", "mnuTyovaihePikakortisto", "mnuTyovaiheMr",
// "mnuTyovaihePika", and "mnuTilasto" when gTilastotNakyvat is false. Nothing with full rights.
void PaaseekoTilastoihinJaReskontraan(QWidget *form);

// Whether the user's rights allow the work phase ("rs" and "pk" need full rights).
bool tyovaiheSallittu(const QString &vaihe);

}  // namespace QmvAloitus

namespace QmvGlobaalit {

// The menu rights, the user's grid colours and fonts, and the euro calculator's menu item hidden.
void se_AlustaLomake(QWidget *form);

}  // namespace QmvGlobaalit
